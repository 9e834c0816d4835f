#!/usr/bin/env python3
"""The help file that Help, Contents opens: it lies in the data folder under
the name the overlay gives it, is well-formed, its links lead somewhere, and
it describes every page of the tree under the tree's own title and every
command of the command-line tool.

  help_file_test.py DATA_DIR QX48DN_CLI
"""
import re
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

XHTML = "{http://www.w3.org/1999/xhtml}"
DATA, CLI = Path(sys.argv[1]), sys.argv[2]


def overlay_section(key):
    lines = (DATA / "QX48DN.OVL").read_text(encoding="latin-1").splitlines()
    start = lines.index("#" + key) + 1
    end = next((i for i in range(start, len(lines)) if lines[i].startswith("#")), len(lines))
    return lines[start:end]


def help_path():
    return DATA / overlay_section("GI_Sys_MyHelpFile")[0]


def tree_pages():
    """(sheet name, node title) of every page node of the main tree."""
    pages = []
    for line in overlay_section("GI_Tree_Main_Body"):
        node = re.search(r"%CallSheet:(\w+)\).*\}(.*)$", line)
        if node:
            pages.append((node.group(1), node.group(2)))
    return pages


def tool_commands():
    usage = subprocess.run([CLI, "--help"], capture_output=True, text=True, check=True).stdout
    return re.findall(r"^  ([a-z][a-z0-9-]*)", usage, re.MULTILINE)


def own_text(element):
    """The element's text without the text of its code children."""
    parts = [element.text or ""]
    for child in element:
        if child.tag != XHTML + "code":
            parts.append("".join(child.itertext()))
        parts.append(child.tail or "")
    return " ".join("".join(parts).split())


class HelpFile(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = ET.parse(help_path()).getroot()
        cls.by_id = {}
        for element in cls.root.iter():
            if element.get("id"):
                assert element.get("id") not in cls.by_id, element.get("id")
                cls.by_id[element.get("id")] = element

    def test_is_an_html_file_in_the_data_folder(self):
        self.assertEqual(help_path().suffix, ".html")
        self.assertEqual(self.root.tag, XHTML + "html")

    def test_every_link_inside_the_file_has_its_target(self):
        targets = [a.get("href")[1:] for a in self.root.iter(XHTML + "a")
                   if a.get("href", "").startswith("#")]
        self.assertTrue(targets)
        self.assertEqual([t for t in targets if t not in self.by_id], [])

    def test_every_page_of_the_tree_is_described_under_its_title(self):
        pages = tree_pages()
        self.assertGreater(len(pages), 30)
        for name, title in pages:
            with self.subTest(page=name):
                self.assertIn(name, self.by_id)
                self.assertEqual(own_text(self.by_id[name]), title)

    def test_every_command_of_the_tool_is_described(self):
        commands = tool_commands()
        self.assertIn("check", commands)
        self.assertEqual([c for c in commands if "cli-" + c not in self.by_id], [])

    def test_serial_access_on_linux_is_explained(self):
        text = "".join(self.root.itertext())
        for needed in ("usermod -aG dialout", 'ENV{ID_MM_DEVICE_IGNORE}="1"',
                       'ATTRS{idVendor}==', "PortDevice1="):
            with self.subTest(needed=needed):
                self.assertIn(needed, text)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
