#!/usr/bin/env python3
"""Writes the window's icons from their pixel drawings.

tools/icons.txt holds every icon as a 16 x 16 drawing in the sixteen colours
of the palette at its top. Each icon becomes data/icons/NAME.png and, scaled
twice by the Scale2x rule (which keeps edges sharp), data/icons/NAME@2x.png,
the picture Qt takes at a scale factor of 1.5 and above. Icons drawn larger
than 16 x 16 (the application icon) also get further doublings (NAME@4x.png).

  gen_icons.py           write the files
  gen_icons.py --check   compare them with the drawings; exit 1 on a difference
"""
import struct
import sys
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SOURCE = ROOT / "tools" / "icons.txt"
TARGET = ROOT / "data" / "icons"


def parse(text):
    palette, icons, current = {}, {}, None
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.rstrip()
        if not line or line.startswith(";"):
            continue
        words = line.split()
        if words[0] == "colour":
            palette[words[1]] = None if words[2] == "none" else int(words[2], 16)
        elif words[0] == "icon":
            current = icons.setdefault(words[1], {"rows": [], "doublings": int(words[2]) if len(words) > 2 else 1})
        else:
            if current is None:
                sys.exit(f"{SOURCE}:{number}: a drawing row before the first icon")
            if len(line) != 16 or any(c not in palette for c in line):
                sys.exit(f"{SOURCE}:{number}: a row is 16 palette letters")
            current["rows"].append(line)
    for name, icon in icons.items():
        if len(icon["rows"]) != 16:
            sys.exit(f"{SOURCE}: icon {name} has {len(icon['rows'])} rows, not 16")
    return palette, icons


def scale2x(rows):
    h, w = len(rows), len(rows[0])
    out = [[None] * (2 * w) for _ in range(2 * h)]
    for y in range(h):
        for x in range(w):
            p = rows[y][x]
            a = rows[y - 1][x] if y > 0 else p
            b = rows[y][x + 1] if x + 1 < w else p
            c = rows[y][x - 1] if x > 0 else p
            d = rows[y + 1][x] if y + 1 < h else p
            e1 = a if c == a and c != d and a != b else p
            e2 = b if a == b and a != c and b != d else p
            e3 = c if d == c and d != b and c != a else p
            e4 = d if b == d and b != a and d != c else p
            out[2 * y][2 * x], out[2 * y][2 * x + 1] = e1, e2
            out[2 * y + 1][2 * x], out[2 * y + 1][2 * x + 1] = e3, e4
    return ["".join(r) for r in out]


def png(rows, palette):
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for letter in row:
            colour = palette[letter]
            if colour is None:
                raw += b"\0\0\0\0"
            else:
                raw += bytes(((colour >> 16) & 255, (colour >> 8) & 255, colour & 255, 255))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def files(palette, icons):
    for name, icon in icons.items():
        rows = icon["rows"]
        yield f"{name}.png", png(rows, palette)
        for n in range(1, icon["doublings"] + 1):
            rows = scale2x(rows)
            yield f"{name}@{2 ** n}x.png", png(rows, palette)


def main():
    check = "--check" in sys.argv[1:]
    palette, icons = parse(SOURCE.read_text())
    TARGET.mkdir(parents=True, exist_ok=True)
    differ = []
    for file_name, content in files(palette, icons):
        path = TARGET / file_name
        if check:
            if not path.exists() or path.read_bytes() != content:
                differ.append(file_name)
        else:
            path.write_bytes(content)
    if differ:
        print("icons differ from their drawings: " + ", ".join(differ))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
