#!/usr/bin/env python3
"""The manual page of qx48dn-cli: built from the tool's help text, it lists
every command the tool has, groff formats it without a warning, and the
reader of the help text refuses a layout it would misread.

  man_page_test.py MAN_DIR QX48DN_CLI GENERATOR
"""
import gzip
import importlib.util
import re
import subprocess
import sys
import unittest
from pathlib import Path

MAN_DIR, CLI, GENERATOR = Path(sys.argv[1]), sys.argv[2], Path(sys.argv[3])
spec = importlib.util.spec_from_file_location("gen_manpage", GENERATOR)
gen_manpage = importlib.util.module_from_spec(spec)
spec.loader.exec_module(gen_manpage)


def page(name):
    return gzip.decompress((MAN_DIR / f"{name}.1.gz").read_bytes()).decode("utf-8")


class InstalledPages(unittest.TestCase):
    def test_groff_formats_both_pages_without_a_warning(self):
        for name in ("qx48dn-cli", "qx48dn"):
            with self.subTest(page=name):
                result = subprocess.run(["groff", "-man", "-Tutf8", "-ww", "-z"],
                                        input=page(name), capture_output=True, text=True)
                self.assertEqual((result.returncode, result.stderr), (0, ""))

    def test_lists_every_command_of_the_tool(self):
        usage = subprocess.run([CLI, "--help"], capture_output=True, text=True, check=True).stdout
        commands = re.findall(r"^  ([a-z][a-z0-9-]*)", usage, re.MULTILINE)
        section = page("qx48dn-cli").split(".SH COMMANDS\n")[1].split(".SH ")[0]
        listed = [word.replace("\\-", "-")
                  for word in re.findall(r"^\.TP\n\\fB(.+?)\\fR", section, re.MULTILINE)]
        self.assertIn("check", commands)
        self.assertEqual(listed, commands)

    def test_examples_run_commands_the_tool_has(self):
        usage = subprocess.run([CLI, "--help"], capture_output=True, text=True, check=True).stdout
        commands = set(re.findall(r"^  ([a-z][a-z0-9-]*)", usage, re.MULTILINE))
        section = page("qx48dn-cli").split(".SH EXAMPLES\n")[1].split(".SH ")[0]
        lines = [line.replace("\\-", "-")
                 for line in re.findall(r"^\.TP\n\\fB(.+?)\\fR", section, re.MULTILINE)]
        used = {line.split()[1] for line in lines if line.startswith("qx48dn-cli ")}
        self.assertTrue({"pages", "cells", "dump", "apply"} <= used, used)
        self.assertTrue(used <= commands, used - commands)


class HelpReader(unittest.TestCase):
    USAGE = "usage: tool [--data DIR] COMMAND\n"

    def test_commands_with_their_descriptions(self):
        cases = [
            ("  check FILE     checks FILE\n",
             [("check FILE", "checks FILE")]),
            ("  set FILE -o OUT CELLREF=TEXT...\n                 types TEXT\n",
             [("set FILE -o OUT CELLREF=TEXT...", "types TEXT")]),
            ("  get FILE       prints\n                 each cell\n  sheet F N      draws\n",
             [("get FILE", "prints each cell"), ("sheet F N", "draws")]),
            # A syntax too long for its line goes on indented less than the descriptions.
            ("  get FILE       prints\n  sim [--model M] [--link P]\n      [--pace]\n                 plays\n",
             [("get FILE", "prints"), ("sim [--model M] [--link P] [--pace]", "plays")]),
        ]
        for body, expected in cases:
            with self.subTest(body=body):
                usage, commands, notes = gen_manpage.parse_help(self.USAGE + body)
                self.assertEqual((usage, commands, notes), ("tool [--data DIR] COMMAND", expected, []))

    def test_the_notes_after_the_commands_become_paragraphs(self):
        text = self.USAGE + "  check FILE   checks\nCELLREF is a cell.\nIt has a row.\n\nExit 0.\n"
        self.assertEqual(gen_manpage.parse_help(text)[2], ["CELLREF is a cell. It has a row.", "Exit 0."])

    def test_a_layout_it_would_misread_is_refused(self):
        cases = [
            "tool COMMAND\n  check FILE   checks\n",                  # no usage line
            self.USAGE,                                               # no commands
            self.USAGE + "  check FILE\n",                            # a command without a description
            self.USAGE + "A note first.\n  check FILE   checks\n",    # text before the commands
            self.USAGE + "  check FILE   checks\nA note.\n  new OUT   makes\n",  # a command among the notes
        ]
        for text in cases:
            with self.subTest(text=text):
                with self.assertRaises(gen_manpage.HelpLayoutError):
                    gen_manpage.parse_help(text)

    def test_roff_control_characters_are_escaped(self):
        cases = [("a-b", "a\\-b"), ("back\\slash", "back\\eslash"), (".TH", "\\&.TH"), ("'x", "\\&'x")]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(gen_manpage.escape(text), expected)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
