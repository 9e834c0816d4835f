"""Fields of the memory image: where each lies, how its value is encoded,
and the check that no two fields share a bit."""

from dataclasses import dataclass
from functools import partial

IMAGE_SIZE = 8192


@dataclass(frozen=True)
class Field:
    """A value in bits high..low (all bits when bits is None) of the big-endian
    number formed by size bytes from address. A field has either a codec (its
    value comes from the description) or derive(image, model), which computes
    it from the other fields the way the normalisation of a loaded image does."""

    name: str
    address: int
    size: int
    codec: object = None
    bits: tuple = None
    derive: object = None

    @property
    def low(self):
        return self.bits[1] if self.bits else 0

    @property
    def width(self):
        return self.bits[0] - self.bits[1] + 1 if self.bits else 8 * self.size

    def mask(self):
        return ((1 << self.width) - 1) << self.low

    def byte_masks(self):
        """(address, mask of the bits this field holds in that byte)."""
        mask = self.mask()
        return [(self.address + i, mask >> (8 * (self.size - 1 - i)) & 0xFF)
                for i in range(self.size)]

    def read(self, image):
        number = int.from_bytes(image[self.address:self.address + self.size], "big")
        return (number & self.mask()) >> self.low

    def write(self, image, value):
        end = self.address + self.size
        number = int.from_bytes(image[self.address:end], "big") & ~self.mask()
        image[self.address:end] = (number | value << self.low).to_bytes(self.size, "big")


def check_layout(fields):
    """Messages for every field that leaves the image or its bytes, repeats a
    name, or shares a bit with another field."""
    errors, owners, names = [], {}, set()
    for field in fields:
        if field.name in names:
            errors.append(f"field {field.name} is defined twice")
        names.add(field.name)
        if field.address < 0 or field.address + field.size > IMAGE_SIZE:
            errors.append(f"field {field.name} leaves the image")
            continue
        if field.bits and not 0 <= field.bits[1] <= field.bits[0] < 8 * field.size:
            errors.append(f"field {field.name} has bits outside its {field.size} bytes")
            continue
        for address, mask in field.byte_masks():
            for other, other_mask in owners.get(address, []):
                if mask & other_mask:
                    errors.append(f"fields {other} and {field.name} overlap at 0x{address:04X}")
            owners.setdefault(address, []).append((field.name, mask))
    return errors


# --- Builders for the field table ---

def byte(name, address, codec=None, bits=None, derive=None):
    return Field(name, address, 1, codec, bits, derive)


def bit(name, address, number, codec, derive=None):
    return Field(name, address, 1, codec, (number, number), derive)


def word(name, address, codec=None, bits=None, derive=None):
    return Field(name, address, 2, codec, bits, derive)


def long(name, address, codec=None, derive=None):
    return Field(name, address, 4, codec, None, derive)


def block(name, address, size, codec=None, derive=None):
    return Field(name, address, size, codec, None, derive)


def table(name, address, rows, entry_size, columns):
    """The fields of a list: row r of column c is named name[r].c (name[r]
    for a column without a name), at address + r x entry_size + the column's
    offset. A column's derive is called as derive(image, model, row address)."""
    fields = []
    for row in range(rows):
        entry = address + row * entry_size
        for column in columns:
            label = f"{name}[{row}]" + (f".{column.name}" if column.name else "")
            derive = partial(column.derive, entry=entry) if column.derive else None
            fields.append(Field(label, entry + column.address, column.size, column.codec,
                                column.bits, derive))
    return fields
