#!/usr/bin/env python3
"""Writes the initial clone files QX48DN_CPS.ZCF and QX48DN_MPT.ZCF from
their readable description.

The description is tools/initial/common.txt (the fields both models share)
plus cps.txt or mpt.txt (the fields that differ). Each line is
`name = value`, `#` starts a comment. A list row is named LIST[row].column;
the row may be a number, a range such as 0-31, or * for every row. Every
field of the table in tools/initial/fields.py must be given exactly once,
except the fields that the normalisation of a loaded image derives, which
this script computes. Bytes that no field covers are 0x00; the area behind
the last field of the memory map is the field Unmapped.

  initial_image.py                  write both files into data/
  initial_image.py --data DIR       write them into DIR
  initial_image.py --check          compare fresh files with those in data/
  initial_image.py --gaps           list the bytes that no field covers
"""

import argparse
import filecmp
import os
import re
import sys
import tempfile

sys.dont_write_bytecode = True

from initial.checks import check  # noqa: E402
from initial.errors import DescriptionError  # noqa: E402
from initial.fields import MODELS, fields  # noqa: E402
from initial.layout import IMAGE_SIZE, check_layout  # noqa: E402

TOOLS = os.path.dirname(os.path.abspath(__file__))
GAP_FILL = 0x00
HEADER = "24570000"  # model code 0x2457, model word 0
MAP_REVISION = 5
COMMENTS = (0x240, 0x250)


def file_name(model):
    return f"QX48DN_{model.upper()}.ZCF"


class Problems:
    """Collects the refusals of one model, so that one run reports them all."""

    def __init__(self, model):
        self.model, self.messages = model, []

    def add(self, where, message):
        self.messages.append(f"{self.model}: {where}: {message}")


class Entry:
    def __init__(self, value, where):
        self.value, self.where = value, where


def split_value(text):
    """The value of a line without its comment; a quoted text may hold '#'."""
    text = text.strip()
    if text.startswith('"'):
        end = text.find('"', 1)
        if end < 0:
            raise DescriptionError("the text has no closing double quote")
        rest = text[end + 1:].strip()
        if rest and not rest.startswith("#"):
            raise DescriptionError(f"unexpected '{rest}' after the text")
        return text[:end + 1]
    return text.split("#", 1)[0].strip()


SELECTOR = re.compile(r"(\w+(?:\.\w+)?)\[(\*|\d+|\d+-\d+)\](\.\w+)?")


def expand(name, table):
    """The field names a description name stands for (row selectors expanded)."""
    match = SELECTOR.fullmatch(name)
    if not match:
        return [name]
    base, rows, column = match.group(1), match.group(2), match.group(3) or ""
    if rows == "*":
        first, last = 0, table.rows.get((base, column), 0) - 1
        if last < 0:
            return [name]
    else:
        first, _, last = rows.partition("-")
        first, last = int(first), int(last or first)
    return [f"{base}[{row}]{column}" for row in range(first, last + 1)]


class Table(dict):
    """The fields by name, with the row count of each list column."""

    def __init__(self, layout):
        super().__init__((field.name, field) for field in layout)
        self.rows = {}
        for field in layout:
            match = SELECTOR.fullmatch(field.name)
            if match:
                key = (match.group(1), match.group(3) or "")
                self.rows[key] = max(self.rows.get(key, 0), int(match.group(2)) + 1)


def read_description(path, table, entries, problems):
    try:
        with open(path, encoding="ascii") as stream:
            lines = stream.read().splitlines()
    except (OSError, UnicodeDecodeError) as error:
        problems.add(path, f"cannot be read ({error})")
        return
    for number, line in enumerate(lines, 1):
        where = f"{os.path.basename(path)}:{number}"
        if not line.split("#", 1)[0].strip():
            continue
        name, equals, value = line.partition("=")
        name = name.strip()
        try:
            if not equals or not name:
                raise DescriptionError("expected name = value")
            value = split_value(value)
        except DescriptionError as error:
            problems.add(where, str(error))
            continue
        for field in expand(name, table):
            if field not in table:
                problems.add(where, f"unknown field {field}")
            elif table[field].derive:
                problems.add(where, f"{field} is derived from other fields and cannot be set")
            elif field in entries:
                problems.add(where, f"{field} is given twice (first at {entries[field].where})")
            else:
                entries[field] = Entry(value, where)


class Context:
    """What a phase-2 codec may read: the image so far and the model."""

    def __init__(self, image, model, table):
        self.image, self.model, self.table = image, model, table

    def get(self, name):
        return self.table[name].read(self.image)


def encode_fields(image, model, table, entries, problems):
    """Encodes the given values, the plain ones first, then those that read
    other fields; a stage with refusals ends the build."""
    context = Context(image, model, table)
    for phase in (1, 2):
        for name, entry in entries.items():
            field = table[name]
            if field.codec.phase == phase:
                try:
                    field.write(image, field.codec.encode(entry.value, field.width, context))
                except DescriptionError as error:
                    problems.add(entry.where, f"{name}: {error}")
        if problems.messages:
            return False
    return True


def build_image(model, description_dir, problems):
    """The model's image, or None when problems holds why not."""
    layout = fields(model)
    table = Table(layout)
    for message in check_layout(layout):
        problems.add("field table", message)
    if problems.messages:
        return None
    entries = {}
    for part in ("common.txt", f"{model}.txt"):
        read_description(os.path.join(description_dir, part), table, entries, problems)
    for name, field in table.items():
        if not field.derive and name not in entries:
            problems.add("description", f"no value for {name}")
    image = bytearray([GAP_FILL] * IMAGE_SIZE)
    if problems.messages or not encode_fields(image, model, table, entries, problems):
        return None
    for field in layout:
        if field.derive:
            field.write(image, field.derive(image, model))
    for name, message in check(image, model):
        problems.add(entries[name].where, f"{name}: {message}")
    return None if problems.messages else image


def clone_comment(image):
    """The comment line's text, built as saving a file builds it."""
    text = ""
    for address in COMMENTS:
        text += "".join(chr(b) if 32 <= b <= 126 else " " for b in image[address:address + 16]).rstrip(" ")
    return text


def clone_file(image):
    lines = [HEADER, "#Comment=" + clone_comment(image), f"#MapRev={MAP_REVISION}"]
    for address in range(0, IMAGE_SIZE, 16):
        lines.append(f"{address:04X}10" + image[address:address + 16].hex().upper())
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


def write_files(data_dir, description_dir):
    images, messages = {}, []
    for model in MODELS:
        problems = Problems(model)
        images[model] = build_image(model, description_dir, problems)
        messages += problems.messages
    if messages:
        print("\n".join(messages), file=sys.stderr)
        return 2
    os.makedirs(data_dir, exist_ok=True)
    for model, image in images.items():
        with open(os.path.join(data_dir, file_name(model)), "wb") as stream:
            stream.write(clone_file(image))
    return 0


def check_files(data_dir, description_dir):
    with tempfile.TemporaryDirectory() as fresh:
        result = write_files(fresh, description_dir)
        if result:
            return result
        differing = [file_name(model) for model in MODELS
                     if not os.path.exists(os.path.join(data_dir, file_name(model)))
                     or not filecmp.cmp(os.path.join(fresh, file_name(model)),
                                        os.path.join(data_dir, file_name(model)), shallow=False)]
    for name in differing:
        print(f"{os.path.join(data_dir, name)} differs from its description", file=sys.stderr)
    return 1 if differing else 0


def list_gaps():
    for model in MODELS:
        covered = [0] * IMAGE_SIZE
        for field in fields(model):
            for address, mask in field.byte_masks():
                covered[address] |= mask
        spans, start = [], None
        for address in range(IMAGE_SIZE + 1):
            empty = address < IMAGE_SIZE and covered[address] == 0
            if empty and start is None:
                start = address
            elif not empty and start is not None:
                spans.append(f"0x{start:04X}" + (f"-0x{address - 1:04X}" if address - 1 > start else ""))
                start = None
        partly = [f"0x{a:04X}" for a in range(IMAGE_SIZE) if 0 < covered[a] < 0xFF]
        print(f"{model}: bytes no field covers: {', '.join(spans)}")
        print(f"{model}: bytes with bits no field covers: {', '.join(partly)}")
    return 0


def main(argv=None):
    parser = argparse.ArgumentParser(description="Writes the initial clone files from their description.")
    parser.add_argument("--data", default=os.path.join(TOOLS, "..", "data"),
                        help="folder of the clone files (default: the project's data/)")
    parser.add_argument("--descriptions", default=os.path.join(TOOLS, "initial"),
                        help="folder of common.txt, cps.txt and mpt.txt")
    parser.add_argument("--check", action="store_true",
                        help="compare freshly written files with those in the data folder")
    parser.add_argument("--gaps", action="store_true", help="list the bytes that no field covers")
    args = parser.parse_args(argv)
    if args.gaps:
        return list_gaps()
    if args.check:
        return check_files(args.data, args.descriptions)
    return write_files(args.data, args.descriptions)


if __name__ == "__main__":
    sys.exit(main())
