"""The two MPT1327 numbering plans, as far as the initial files need them:
the codecs of own and special numbers, and the decoding of dial strings.
Offsets are those of the memory map; words are big-endian."""

from .codecs import Codec, check_range, parse_int
from .errors import DescriptionError

OWN_PREFIX = 0xD2C
MPT_BASE_IND, MPT_BASE_GRP, MPT_LAST_IND, MPT_LAST_GRP = 0xDBA, 0xDBC, 0xDBE, 0xDC0
BLOCK_ENDS = 0xEB3
CPS_FLEET_IND, CPS_FLEET_GRP = 0x10F1, 0x10F2

INDIVIDUAL, GROUP, EITHER = 0, 1, 2
LIST_NAMES = ("individual", "group", "")


def word(image, address):
    return image[address] << 8 | image[address + 1]


# --- Cps: two-digit fleets laid out over the idents by the block table ---

FLEETS_PER_UNIT = (2, 2, 3, 6)


def cps_blocks(image):
    """(first fleet, last fleet, highest ident, fleets per unit) of the four
    blocks, the stored ends brought into order as the cells do."""
    ends, low = [], 0
    for address in range(BLOCK_ENDS, BLOCK_ENDS + 3):
        low = min(max(image[address], low), 10)
        ends.append(low)
    ends.append(10)
    blocks, start = [], 0
    for end, per_unit in zip(ends, FLEETS_PER_UNIT):
        if start == end:
            blocks.append((0, 0, 0, per_unit))
        else:
            blocks.append((start * per_unit + 20, end * per_unit + 19, end * 810, per_unit))
        start = end
    return blocks


def cps_decode(ident, blocks):
    ident = min(max(ident, 1), 8100)
    k = ident - 1
    for index, (_, _, limit, per_unit) in enumerate(blocks):
        if limit < ident:
            continue
        if index == 0:
            unit, n = divmod(k, 810)
            if n >= 800:
                return 2 * unit + 21, 900 + n - 800
            return 2 * unit + 20, 200 + n if n < 700 else 900 + n - 700
        size = 810 // per_unit
        fleet, n = divmod(k, size)
        individuals = 7 * size // 8
        return fleet + 20, 200 + n if n < individuals else 900 + n - individuals
    return 0, 0


def cps_encode(fleet, member, blocks):
    """The ident of fleet and member, 0 when the plan has no such number."""
    for index, (first_fleet, last_fleet, _, per_unit) in enumerate(blocks):
        if not first_fleet <= fleet <= last_fleet:
            continue
        if index == 0:
            first = (fleet - 20) // 2 * 810 + 1
            group_base = first + (700 if fleet % 2 == 0 else 800)
        else:
            size = 810 // per_unit
            first = (fleet - 20) * size + 1
            group_base = first + 7 * size // 8
        ident = first + member - 200 if 200 <= member <= 899 else group_base + member - 900
        return ident if cps_decode(ident, blocks) == (fleet, member) else 0
    return 0


def cps_ident_valid(ident, number_list, blocks):
    if ident == 0:
        return False
    return number_list == EITHER or (cps_decode(ident, blocks)[1] >= 900) == (number_list == GROUP)


def cps_number(text, number_list, blocks):
    """The ident of a Cps number given as fleet and member (five digits)."""
    if len(text) != 5 or not text.isdigit():
        raise DescriptionError(f"'{text}' is not a fleet and member number of five digits")
    fleet, member = int(text[:2]), int(text[2:])
    ident = cps_encode(fleet, member, blocks)
    if not cps_ident_valid(ident, number_list, blocks):
        raise DescriptionError(f"{text} is no {LIST_NAMES[number_list]} number of the fleet plan")
    return ident


# --- Mpt: four-digit fleets, the own fleets stored as bases and last members ---

class MptPlan:
    """The own fleets as `MakeMptNum` sets them up for a list."""

    def __init__(self, image, number_list):
        last_ind, last_grp = word(image, MPT_LAST_IND), word(image, MPT_LAST_GRP)
        self.three_digit = (last_grp if number_list == GROUP else last_ind) >= 100
        self.base_ind, self.base_grp = word(image, MPT_BASE_IND), word(image, MPT_BASE_GRP)
        self.max_ind = self.base_ind + self.offset(last_ind, INDIVIDUAL)
        self.max_grp = self.base_grp + self.offset(last_grp, GROUP)

    def offset(self, member, number_list):
        if number_list == GROUP:
            return member - (900 if self.three_digit else 90)
        return member - (200 if self.three_digit else 20)

    def offset_in_range(self, offset, number_list):
        if number_list == GROUP:
            return 0 <= offset <= (98 if self.three_digit else 9)
        return 0 <= offset <= (699 if self.three_digit else 69)

    def ident_valid(self, base, offset, number_list, max_grp=None):
        ident = base + offset
        highest = (self.max_grp if max_grp is None else max_grp) if number_list == GROUP else self.max_ind
        return (2 <= ident <= 8100 and self.offset_in_range(offset, number_list)
                and 2 <= base <= 8100 and ident <= highest)

    def own_member(self, member, number_list):
        """The ident of a member of the own fleet of the list."""
        base = self.base_grp if number_list == GROUP else self.base_ind
        offset = self.offset(member, number_list)
        return base + offset if self.ident_valid(base, offset, number_list) else 0


def mpt_member(image, text, number_list):
    member = parse_int(text)
    plan = MptPlan(image, number_list)
    ident = plan.own_member(member, number_list)
    last = word(image, MPT_LAST_GRP if number_list == GROUP else MPT_LAST_IND)
    if not ident or member > last:
        raise DescriptionError(f"{member} is no {LIST_NAMES[number_list]} member of the own fleet")
    return ident


# --- Codecs of the numbers (phase 2: they read the fleet fields) ---

class NumberCodec(Codec):
    phase = 2


class CpsFleet(NumberCodec):
    """An own Cps fleet number; its first member must exist in the plan."""

    def __init__(self, number_list):
        self.number_list = number_list

    def encode(self, text, width, ctx):
        fleet = parse_int(text)
        check_range(fleet, 0, 255)
        member = 900 if self.number_list == GROUP else 200
        blocks = cps_blocks(ctx.image)
        if not cps_ident_valid(cps_encode(fleet, member, blocks), self.number_list, blocks):
            raise DescriptionError(f"fleet {fleet} has no {LIST_NAMES[self.number_list]} numbers in the fleet plan")
        return fleet


class CpsIdent(NumberCodec):
    """A Cps number of five digits (fleet, member); with special, also a
    special ident 8101 to 8191."""

    def __init__(self, number_list, special=False):
        self.number_list, self.special = number_list, special

    def encode(self, text, width, ctx):
        if self.special and len(text) == 4 and text.isdigit() and 8101 <= int(text) <= 8191:
            return int(text)
        return cps_number(text, self.number_list, cps_blocks(ctx.image))


class MptMember(NumberCodec):
    """A member number of an own Mpt fleet; the list is fixed, or read from the
    two-bit list selector field named (0 individual, 1 group)."""

    def __init__(self, number_list=INDIVIDUAL, selector=None):
        self.number_list, self.selector = number_list, selector

    def encode(self, text, width, ctx):
        number_list = ctx.get(self.selector) if self.selector else self.number_list
        return mpt_member(ctx.image, text, number_list)


class NetworkRange(NumberCodec):
    """A number whose highest value depends on the network type (0x1012 bit 7)."""

    def __init__(self, hi_type0, hi_type1):
        self.hi = (hi_type0, hi_type1)

    def encode(self, text, width, ctx):
        value = parse_int(text)
        check_range(value, 0, self.hi[ctx.image[0x1012] >> 7])
        return value


# --- Dial strings ---

def dial_digits(image, address, star_hash):
    """The digits of a dial string of 32 nibbles, or None when a star or hash
    ends it (the decoding then fails)."""
    digits = []
    for i in range(32):
        n = image[address + i // 2] >> (4 if i % 2 == 0 else 0) & 0xF
        if n <= 9:
            digits.append(str(n))
        elif star_hash and n in (10, 11):
            return None
        else:
            break
    return "".join(digits)


def decode_cps(image, digits):
    prefix = image[OWN_PREFIX]
    blocks = cps_blocks(image)
    if len(digits) == 3:
        fleet, member = image[CPS_FLEET_GRP], int(digits)
    elif len(digits) == 5:
        fleet, member = int(digits[:2]), int(digits[2:])
    elif len(digits) == 8:
        prefix, fleet, member = int(digits[:3]) - 200, int(digits[3:5]), int(digits[5:])
    else:
        return None
    ident = cps_encode(fleet, member, blocks)
    if 0 <= prefix <= 127 and cps_ident_valid(ident, GROUP, blocks):
        return prefix, ident
    return None


def decode_mpt(image, digits):
    plan = MptPlan(image, GROUP)
    prefix = image[OWN_PREFIX]
    if len(digits) in (9, 10):
        prefix, digits = int(digits[:3]) - 200, digits[3:]
    max_grp = None
    if len(digits) in (6, 7):
        base = 2 * int(digits[:4]) - 4000
        plan.three_digit = len(digits) == 7
        max_grp, digits = 8100, digits[4:]
    else:
        base = plan.base_grp
        if len(digits) != (3 if plan.three_digit else 2):
            return None
    if len(digits) not in (2, 3):
        return None
    offset = plan.offset(int(digits), GROUP)
    if 0 <= prefix <= 127 and plan.ident_valid(base, offset, GROUP, max_grp):
        return prefix, base + offset
    return None


def decode_dialled_number(image, model, entry, star_hash):
    """Prefix and ident that the dial string of a 31-byte directory or group
    entry stands for: (0, 0) for an empty string and for one that forms no
    number of the model's plan."""
    digits = dial_digits(image, entry + 12, star_hash)
    if not digits:
        return 0, 0
    decoded = (decode_cps if model == "cps" else decode_mpt)(image, digits)
    return decoded or (0, 0)
