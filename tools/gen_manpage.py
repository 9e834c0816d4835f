#!/usr/bin/env python3
"""Writes the manual pages.

  gen_manpage.py cli PROGRAM VERSION OUT   the command-line tool's page, built from
                                           the text of PROGRAM --help, so that it
                                           lists every command the tool has
  gen_manpage.py copy PAGE OUT             a written page as it stands

An OUT ending in .gz is compressed the way Debian installs manual pages
(best compression, no file name, no time stamp). Exits 1 when the help text
does not have the layout read below.
"""
import gzip
import re
import subprocess
import sys
from pathlib import Path

DESCRIPTION = """\
drives the core of the QX-48DN programming software without a window. It checks,
creates, reads and edits clone files, the files in which the programming software
keeps a radio's settings, exactly as the window would, and prints pages and
consistency warnings as text, so that radios can be programmed from scripts.
It never takes the window's single-instance lock and never writes the window's
settings or recent file list, so it can run while the window is open. It never
writes FILE itself; OUT is replaced atomically."""

OPTIONS = [
    ("--data DIR", "the folder of the overlay and the initial files; by default the "
                   "program's own folder when the overlay lies there, else ../share/qx48dn beside it"),
    ("-o OUT", "the file a command writes"),
    ("--cancel", "answer every question of a command with Cancel instead of OK"),
    ("--help", "print the commands and exit"),
]


class HelpLayoutError(Exception):
    pass


def parse_help(text):
    """Splits the help text into its usage line, its commands (syntax, description)
    and the paragraphs after them."""
    lines = text.rstrip("\n").split("\n")
    if not lines or not lines[0].startswith("usage: "):
        raise HelpLayoutError("the first line is not 'usage: ...'")
    usage = lines[0][len("usage: "):]
    commands, paragraphs = [], []
    column = None  # where the descriptions beside their commands start
    for number, line in enumerate(lines[1:], 2):
        command = re.match(r"^  (\S.*?)(?: {2,}(\S.*))?$", line)
        continuation = re.match(r"^( {4,})(\S.*)$", line)
        if continuation and commands and not paragraphs:
            syntax, description = commands[-1]
            more = continuation.group(2)
            # Indented less than the descriptions, before any: the syntax goes on.
            if not description and column is not None and len(continuation.group(1)) < column:
                commands[-1] = (syntax + " " + more, description)
            else:
                commands[-1] = (syntax, (description + " " + more).strip())
        elif command and not paragraphs:
            commands.append((command.group(1), command.group(2) or ""))
            if command.group(2) and column is None:
                column = command.start(2)
        elif line and not line.startswith(" "):
            if commands and not paragraphs:
                paragraphs.append([])
            if not paragraphs:
                raise HelpLayoutError(f"line {number}: text before the first command")
            paragraphs[-1].append(line)
        elif not line:
            if paragraphs and paragraphs[-1]:
                paragraphs.append([])
        else:
            raise HelpLayoutError(f"line {number}: an indented line after the notes")
    if not commands:
        raise HelpLayoutError("no commands")
    for syntax, description in commands:
        if not description:
            raise HelpLayoutError(f"the command '{syntax}' has no description")
    return usage, commands, [" ".join(p) for p in paragraphs if p]


def escape(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def syntax_roff(syntax):
    """The command word bold, its arguments as written."""
    word, _, rest = syntax.partition(" ")
    return f"\\fB{escape(word)}\\fR" + (" " + escape(rest) if rest else "")


# Shell lines of the EXAMPLES section, each with what it does.
EXAMPLES = [
    ("qx48dn-cli pages radio.zcf", "the pages of the file's model, name and title"),
    ("qx48dn-cli cells radio.zcf Channels", "every cell of a page: its reference and its text"),
    ("qx48dn-cli set radio.zcf -o new.zcf 'Channels/4/RX frequency=146.5125'",
     "types a value into a cell named as the page shows it"),
    ("qx48dn-cli dump radio.zcf -o radio.txt", "the whole radio as text, a line per cell"),
    ("qx48dn-cli apply base.zcf radio.txt -o new.zcf",
     "types the text into base.zcf, all or nothing"),
    ("qx48dn-cli diff old.zcf new.zcf --text", "the two dumps' differing lines, as diff -u"),
    ("git config diff.zcf.textconv \"qx48dn-cli dump\"",
     "with *.zcf diff=zcf in .gitattributes, git diff shows clone files as text"),
]

def cli_page(help_text, version):
    usage, commands, paragraphs = parse_help(help_text)
    program, _, arguments = usage.partition(" ")
    out = [
        f'.TH QX48DN\\-CLI 1 "" "qx48dn {escape(version)}" "User Commands"',
        ".SH NAME",
        f"{escape(program)} \\- program QX\\-48DN radios' clone files from the command line",
        ".SH SYNOPSIS",
        f".B {escape(program)}",
        escape(arguments),
        ".SH DESCRIPTION",
        f".B {escape(program)}",
        escape(DESCRIPTION),
        ".SH OPTIONS",
    ]
    for option, meaning in OPTIONS:
        out += [".TP", f"\\fB{escape(option.split()[0])}\\fR" +
                "".join(f" \\fI{escape(a)}\\fR" for a in option.split()[1:]), escape(meaning)]
    out.append(".SH COMMANDS")
    for syntax, description in commands:
        out += [".TP", syntax_roff(syntax), escape(description)]
    for paragraph in paragraphs:
        out += [".PP", escape(paragraph)]
    out.append(".SH EXAMPLES")
    for line, meaning in EXAMPLES:
        out += [".TP", f"\\fB{escape(line)}\\fR", escape(meaning)]
    out += [
        ".SH FILES",
        ".TP",
        ".I ../share/qx48dn/",
        "beside the program: the overlay QX48DN.OVL (menus, pages and every text), the "
        "initial files of the two models and the help file QX48DN.html.",
        ".SH SEE ALSO",
        ".BR qx48dn (1)",
    ]
    return "\n".join(out) + "\n"


def write(text, path):
    data = text.encode("utf-8")
    if path.suffix == ".gz":
        with open(path, "wb") as raw, gzip.GzipFile(filename="", mode="wb", fileobj=raw,
                                                   compresslevel=9, mtime=0) as packed:
            packed.write(data)
    else:
        path.write_bytes(data)


def main(argv):
    if len(argv) == 5 and argv[1] == "cli":
        help_text = subprocess.run([argv[2], "--help"], check=True, capture_output=True,
                                   text=True).stdout
        try:
            page = cli_page(help_text, argv[3])
        except HelpLayoutError as problem:
            sys.exit(f"gen_manpage.py: {argv[2]} --help: {problem}")
        write(page, Path(argv[4]))
    elif len(argv) == 4 and argv[1] == "copy":
        write(Path(argv[2]).read_text(encoding="utf-8"), Path(argv[3]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
