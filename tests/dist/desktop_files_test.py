#!/usr/bin/env python3
"""The desktop integration files: the validators of the desktop and AppStream
specifications report nothing, the shared-mime-info entry makes clone files
of this type (by name and by content), and the files name each other
consistently: the launcher opens that type with the file, shows the icon
that is installed, and is the one the AppStream entry launches.

  desktop_files_test.py DIST_DIR CONFIGURED_DIST_DIR DATA_DIR
"""
import configparser
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

APP_ID = "com.velk.qx48dn"
MIME_NS = "{http://www.freedesktop.org/standards/shared-mime-info}"
DIST, CONFIGURED, DATA = (Path(a) for a in sys.argv[1:4])
DESKTOP = DIST / f"{APP_ID}.desktop"
METAINFO = CONFIGURED / f"{APP_ID}.metainfo.xml"
MIME = DIST / f"{APP_ID}.mime.xml"


def run(*command, env=None):
    return subprocess.run(command, capture_output=True, text=True, env=env)


def desktop_entry():
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(DESKTOP, encoding="utf-8")
    return parser["Desktop Entry"]


def mime_type():
    types = ET.parse(MIME).getroot().findall(f"{MIME_NS}mime-type")
    assert len(types) == 1
    return types[0].get("type")


class Validators(unittest.TestCase):
    def test_desktop_file_validate_reports_nothing(self):
        result = run("desktop-file-validate", str(DESKTOP))
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))

    def test_appstreamcli_validate_reports_nothing(self):
        result = run("appstreamcli", "validate", "--no-net", "--pedantic", "--explain", str(METAINFO))
        lines = [line for line in (result.stdout + result.stderr).splitlines() if line.strip()]
        self.assertEqual(result.returncode, 0, lines)
        self.assertEqual(len(lines), 1, lines)
        self.assertTrue(lines[0].endswith("Validation was successful."), lines)


class CloneFileType(unittest.TestCase):
    """The clone file type as a file manager sees it, from a mime database built
    with nothing but this entry and the system's own."""

    @classmethod
    def setUpClass(cls):
        cls.root = Path(tempfile.mkdtemp())
        packages = cls.root / "share" / "mime" / "packages"
        packages.mkdir(parents=True)
        shutil.copy(MIME, packages / f"{APP_ID}.xml")
        result = run("update-mime-database", str(cls.root / "share" / "mime"))
        assert result.returncode == 0, result.stderr
        cls.env = dict(os.environ, XDG_DATA_HOME=str(cls.root / "home"),
                       XDG_DATA_DIRS=f"{cls.root / 'share'}:/usr/share")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root)

    def content_type(self, path):
        result = run("gio", "info", "--attributes=standard::content-type", str(path), env=self.env)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout.split("standard::content-type:")[1].strip()

    def copy_as(self, source, name):
        target = self.root / name
        shutil.copy(source, target)
        return target

    def test_files_are_recognised_by_name_and_by_content(self):
        clone = DATA / "QX48DN_CPS.ZCF"
        cases = [
            (clone, mime_type()),                                        # upper-case extension
            (self.copy_as(clone, "radio.zcf"), mime_type()),
            (self.copy_as(clone, "radio-without-extension"), mime_type()),  # the header line
            (self.copy_as(DESKTOP, "not-a-clone-file"), None),
        ]
        for path, expected in cases:
            with self.subTest(path=path.name):
                found = self.content_type(path)
                if expected:
                    self.assertEqual(found, expected)
                else:
                    self.assertNotEqual(found, mime_type())


class NamesAgree(unittest.TestCase):
    def test_the_launcher_opens_clone_files_with_the_file_given(self):
        entry = desktop_entry()
        self.assertIn(mime_type(), entry["MimeType"].rstrip(";").split(";"))
        self.assertEqual(entry["Exec"].split(), ["qx48dn", "%f"])

    def test_the_launcher_shows_the_installed_icon(self):
        self.assertEqual(desktop_entry()["Icon"], APP_ID)
        self.assertTrue((DIST / f"{APP_ID}.svg").is_file())

    def test_the_appstream_entry_launches_the_launcher_and_provides_the_type(self):
        root = ET.parse(METAINFO).getroot()
        self.assertEqual(root.findtext("id"), APP_ID)
        self.assertEqual(root.findtext("launchable"), DESKTOP.name)
        self.assertEqual(root.findtext("icon"), APP_ID)
        self.assertIn(mime_type(), [m.text for m in root.iter("mediatype")])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
