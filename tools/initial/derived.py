"""Values that the normalisation of a loaded image derives from other fields.
The initial files hold them already, so normalising a file against itself
changes nothing."""

from .numbering import OWN_PREFIX, decode_dialled_number, word

CONV_CHANNELS, CONV_ENTRY = 0x260, 18
DIR_MEMORIES, DIAL_ENTRY = 0x6D4, 31


def pll_bytes(image, model):
    """0x13-0x14 follow the PLL reference bit, 0x0B bit 2."""
    return 0x393F if image[0x0B] & 0x04 else 0x3B41


def first_conv_channel(image, model):
    for k in range(32):
        if not image[CONV_CHANNELS + CONV_ENTRY * k + 12] & 0x80:
            return k
    return 255


def first_dir_memory(image, model):
    """The first directory memory whose dial string is not empty; 0 when all are."""
    for i in range(24):
        if image[DIR_MEMORIES + DIAL_ENTRY * i + 12] >> 4 != 0xF:
            return i
    return 0


def query_derived(image, model):
    return 2 if image[0xB6] == 1 else 1


def zero(image, model):
    return 0


def own_prefix(image, model):
    return image[OWN_PREFIX]


def map27_speed_derived(image, model):
    speed = max(word(image, 0x10D0), 300)
    if speed < 2400:
        return 3960000 // speed + 100
    if speed >= 19200:
        return 300
    return 3840000 // speed + 100


def map27_t3_n3_derived(image, model):
    t3 = int.from_bytes(image[0x10DE:0x10E2], "big")
    return (t3 * image[0x10E8] + 1000) % (1 << 32)


def map27_10e6_derived(image, model):
    return ((image[0x10CF] >> 4) - 1) & 0xFF


def nv_derived(image, model):
    return int(image[0x1063] * 106.7 + 500) & 0xFFFF


def dialled_prefix(star_hash):
    return lambda image, model, entry: decode_dialled_number(image, model, entry, star_hash)[0]


def dialled_ident(star_hash):
    return lambda image, model, entry: decode_dialled_number(image, model, entry, star_hash)[1]
