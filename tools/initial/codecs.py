"""Value codecs: each turns the value text of a `name = value` line into the
number that the field's bits hold. `width` is the field's size in bits; `ctx`
gives phase-2 codecs the image built so far (see numbering.py)."""

import re
from fractions import Fraction

from .errors import DescriptionError


def parse_int(text):
    try:
        return int(text, 10)
    except ValueError:
        raise DescriptionError(f"'{text}' is not a decimal number") from None


def parse_decimal(text):
    if not re.fullmatch(r"-?\d+(\.\d+)?", text):
        raise DescriptionError(f"'{text}' is not a decimal number")
    return Fraction(text)


def parse_text(text):
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise DescriptionError(f"{text} is not a text in double quotes")
    inner = text[1:-1]
    for c in inner:
        if not 32 <= ord(c) <= 126:
            raise DescriptionError(f"character {ord(c):#04x} is not printable")
    return inner


def check_range(value, lo, hi, shown=None):
    if not lo <= value <= hi:
        raise DescriptionError(f"{value if shown is None else shown} is outside {lo} to {hi}")


class Codec:
    phase = 1

    def encode(self, text, width, ctx):
        raise NotImplementedError


class Number(Codec):
    """An unsigned number, optionally a multiple of step."""

    def __init__(self, lo, hi, step=1):
        self.lo, self.hi, self.step = lo, hi, step

    def encode(self, text, width, ctx):
        value = parse_int(text)
        check_range(value, self.lo, self.hi)
        if value % self.step:
            raise DescriptionError(f"{value} is not a multiple of {self.step}")
        return value


def Flag():
    return Number(0, 1)


class OneOf(Codec):
    def __init__(self, *values):
        self.values = values

    def encode(self, text, width, ctx):
        value = parse_int(text)
        if value not in self.values:
            raise DescriptionError(f"{value} is not one of {', '.join(map(str, self.values))}")
        return value


class Signed(Codec):
    """A two's-complement number."""

    def __init__(self, lo, hi):
        self.lo, self.hi = lo, hi

    def encode(self, text, width, ctx):
        value = parse_int(text)
        check_range(value, self.lo, self.hi)
        return value & ((1 << width) - 1)


class Offset(Codec):
    """A number shown with an offset added: the text is the shown value."""

    def __init__(self, lo, hi, offset):
        self.lo, self.hi, self.offset = lo, hi, offset

    def encode(self, text, width, ctx):
        shown = parse_int(text)
        check_range(shown, self.lo + self.offset, self.hi + self.offset)
        return shown - self.offset


def Prefix():
    """An MPT1327 prefix 0 to 127, shown as 200 to 327."""
    return Offset(0, 127, 200)


class Decimal(Codec):
    """A value shown divided by divisor (timers in seconds, tones in hertz)."""

    def __init__(self, divisor, lo=0, hi=255):
        self.divisor, self.lo, self.hi = divisor, lo, hi

    def encode(self, text, width, ctx):
        stored = parse_decimal(text) * self.divisor
        if stored.denominator != 1:
            raise DescriptionError(f"{text} is not a multiple of 1/{self.divisor}")
        value = int(stored)
        check_range(value, self.lo, self.hi, f"{text} ({value} stored)")
        return value


class Seconds(Codec):
    """A timer stored in milliseconds and set in whole seconds."""

    def __init__(self, lo, hi, step=1):
        self.number = Number(lo, hi, step)

    def encode(self, text, width, ctx):
        return self.number.encode(text, width, ctx) * 1000


class Scaled(Codec):
    """A value shown in other units: stored = shown x factor, rounded half up."""

    def __init__(self, lo, hi, factor):
        self.lo, self.hi, self.factor = lo, hi, factor

    def encode(self, text, width, ctx):
        shown = parse_int(text)
        check_range(shown, self.lo, self.hi)
        return int(shown * self.factor + 0.5)


class Hex(Codec):
    """Raw bytes: hexadecimal digits (blanks allowed), or `all XX` for one
    byte repeated over the field."""

    def encode(self, text, width, ctx):
        size = width // 8
        words = text.split()
        if len(words) == 2 and words[0] == "all":
            digits = words[1] * size
        else:
            digits = "".join(words)
        try:
            data = bytes.fromhex(digits)
        except ValueError:
            raise DescriptionError(f"'{text}' is not hexadecimal bytes") from None
        if len(data) != size:
            raise DescriptionError(f"{len(data)} bytes given for a field of {size}")
        return int.from_bytes(data, "big")


class Text(Codec):
    """A text padded with blanks, or with zero bytes when zero-terminated."""

    def __init__(self, zero_terminated=False):
        self.pad = b"\0" if zero_terminated else b" "

    def encode(self, text, width, ctx):
        size = width // 8
        data = parse_text(text).encode("ascii")
        if len(data) > size:
            raise DescriptionError(f"{len(data)} characters for a field of {size}")
        return int.from_bytes(data.ljust(size, self.pad), "big")


def step_kind(hz):
    return (1 if hz % 5000 == 0 else 0) | (2 if hz % 6250 == 0 else 0)


def snap_to_step(hz):
    base = hz - hz % 1000
    for candidate in (base, base + 250, base + 500, base + 750):
        if step_kind(candidate):
            return candidate
    return -1


class Frequency(Codec):
    """A channel frequency in MHz, stored in Hz; it must lie on the 5 kHz or
    6.25 kHz raster, as a typed frequency does."""

    def encode(self, text, width, ctx):
        hz = parse_decimal(text) * 1000000
        if hz.denominator != 1:
            raise DescriptionError(f"{text} MHz is not a whole number of Hz")
        hz = int(hz)
        check_range(hz, 0, 999999999, f"{text} MHz")
        if snap_to_step(hz) != hz:
            raise DescriptionError(f"{text} MHz lies on no channel raster")
        return hz


class IfFrequency(Codec):
    """The intermediate frequency in MHz: a sign bit and five packed decimal
    digits of kHz, a multiple of 25 kHz."""

    def encode(self, text, width, ctx):
        mhz = parse_decimal(text)
        khz = abs(mhz) * 1000
        if khz.denominator != 1 or khz % 25:
            raise DescriptionError(f"{text} MHz is not a multiple of 25 kHz")
        check_range(abs(mhz), 0, Fraction("99.975"), f"{text} MHz")
        digits = int(khz)
        packed = int(f"{digits:05d}", 16)
        return packed | (0x800000 if mhz < 0 else 0)


class Tone(Codec):
    """`off`, `ctcss N` (the index in the tone list, 0 to 51) or `dtcs 023N`
    (three octal digits and N or I for the polarity)."""

    def encode(self, text, width, ctx):
        words = text.split()
        if words == ["off"]:
            return 0x8000
        if len(words) == 2 and words[0] == "ctcss":
            index = parse_int(words[1])
            check_range(index, 0, 51)
            return index
        if len(words) == 2 and words[0] == "dtcs" and len(words[1]) == 4:
            code, polarity = words[1][:3], words[1][3].upper()
            if all(c in "01234567" for c in code) and polarity in "NI":
                value = int(code, 8)
                return 0x4000 | (0x2000 if polarity == "I" else 0) | value
        raise DescriptionError(f"'{text}' is not off, ctcss N or dtcs 000N")


def pack_nibbles(nibbles, count, fill):
    """The nibbles, high nibble first, followed by fill up to count nibbles."""
    value = 0
    for n in nibbles + [fill] * (count - len(nibbles)):
        value = value << 4 | n
    return value


class DialString(Codec):
    """Dial digits in double quotes, packed one per nibble, 0xF after the last."""

    def __init__(self, max_digits, star_hash):
        self.max_digits, self.star_hash = max_digits, star_hash

    def encode(self, text, width, ctx):
        digits = parse_text(text)
        allowed = "0123456789*#" if self.star_hash else "0123456789"
        if any(c not in allowed for c in digits):
            raise DescriptionError(f'"{digits}" holds characters other than {allowed}')
        if len(digits) > self.max_digits:
            raise DescriptionError(f"{len(digits)} digits, at most {self.max_digits}")
        return pack_nibbles(["0123456789*#".index(c) for c in digits], width // 4, 0xF)


class Dtmf(Codec):
    """DTMF digits in double quotes: a count byte, then one digit per nibble."""

    DIGITS = "0123456789ABCD*#"

    def __init__(self, max_digits):
        self.max_digits = max_digits

    def encode(self, text, width, ctx):
        digits = parse_text(text).upper()
        if any(c not in self.DIGITS for c in digits):
            raise DescriptionError(f'"{digits}" holds characters other than {self.DIGITS}')
        if len(digits) > self.max_digits:
            raise DescriptionError(f"{len(digits)} digits, at most {self.max_digits}")
        nibbles = pack_nibbles([self.DIGITS.index(c) for c in digits], width // 4 - 2, 0)
        return len(digits) << (width - 8) | nibbles


class MemberCode(Codec):
    """A five-digit dialling code: `none`, or a member number 20 to 29, 90 to
    99, 200 to 299 or 900 to 999, stored as its ASCII digits."""

    def encode(self, text, width, ctx):
        if text == "none":
            return 0
        n = parse_int(text)
        if not (20 <= n <= 29 or 90 <= n <= 99 or 200 <= n <= 299 or 900 <= n <= 999):
            raise DescriptionError(f"{n} is not 20-29, 90-99, 200-299 or 900-999")
        return int.from_bytes(str(n).encode("ascii").ljust(3, b"\0"), "big")


class MptFleet(Codec):
    """An Mpt fleet number 2001 to 6050, stored as its base ident 2F - 4000."""

    def encode(self, text, width, ctx):
        fleet = parse_int(text)
        check_range(fleet, 2001, 6050)
        return 2 * fleet - 4000


class Ranges(Codec):
    """A number in one of the ranges given as (low, high) pairs."""

    def __init__(self, *ranges):
        self.ranges = ranges

    def encode(self, text, width, ctx):
        value = parse_int(text)
        if not any(lo <= value <= hi for lo, hi in self.ranges):
            spans = " or ".join(f"{lo} to {hi}" for lo, hi in self.ranges)
            raise DescriptionError(f"{value} is outside {spans}")
        return value
