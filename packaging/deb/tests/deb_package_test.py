#!/usr/bin/python3
"""The Debian package of QUELIN4 and quelin, as a user installs it: its
contents and control fields, the desktop's validators and lintian on it,
the programs run from a temporary root it is unpacked into, and the same
tree from `cmake --install`.

A checking tool that is not installed fails the test, naming it; the
`test` group of scripts/install-deps.sh installs them all."""
import argparse
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2]))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "testsupport"))
from runtime_packages import program_packages  # noqa: E402
import unittest_main  # noqa: E402

TOOLS = {"dpkg-deb": "dpkg", "desktop-file-validate": "desktop-file-utils",
         "appstreamcli": "appstream", "lintian": "lintian"}

# Warnings that lintian gives on this package and that we keep;
# docs/packaging.md says why. Any other warning fails the test.
KEPT_LINTIAN_WARNINGS = set()

# What the window shows after a calculation for 1990-01-01 at 0 h.
WINDOW_FIGURES = "age     3.60\nphase    15.43\nra    21.90\ndec   -11.99\n"

ARGS = None


def run(*command, **kwargs):
    return subprocess.run(list(command), capture_output=True, text=True, timeout=120, **kwargs)


def files_under(root):
    return sorted(str(p.relative_to(root)) for p in root.rglob("*") if not p.is_dir())


class DebPackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        debs = sorted(pathlib.Path(ARGS.deb_dir).glob("*.deb"))
        arch = run("dpkg", "--print-architecture").stdout.strip()
        cls.deb = pathlib.Path(ARGS.deb_dir) / f"quelin_{ARGS.version}_{arch}.deb"
        assert cls.deb in debs, f"no {cls.deb.name} among {[d.name for d in debs]}"
        cls.scratch = pathlib.Path(tempfile.mkdtemp(prefix="quelin-deb-test-"))
        cls.root = cls.scratch / "root"
        unpacked = run("dpkg-deb", "-x", str(cls.deb), str(cls.root))
        assert unpacked.returncode == 0, unpacked.stderr
        cls.usr = cls.root / "usr"
        cls.app = ARGS.app_id

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def field(self, name):
        return run("dpkg-deb", "-f", str(self.deb), name).stdout.strip()

    def test_contents(self):
        files = files_under(self.usr)
        expected = [
            "bin/QUELIN4", "bin/quelin",
            "libexec/quelin/quelin-calendar", "libexec/quelin/quelin-ics",
            "libexec/quelin/quelin-map",
            f"share/applications/{self.app}.desktop",
            "share/doc/quelin/changelog.gz", "share/doc/quelin/copyright",
            f"share/icons/hicolor/128x128/apps/{self.app}.png",
            f"share/icons/hicolor/32x32/apps/{self.app}.png",
            f"share/icons/hicolor/64x64/apps/{self.app}.png",
            f"share/icons/hicolor/scalable/apps/{self.app}.svg",
            "share/man/man1/QUELIN4.1.gz", "share/man/man1/quelin.1.gz",
            f"share/metainfo/{self.app}.metainfo.xml",
        ]
        self.assertEqual(files, sorted(expected))
        self.assertEqual(sorted(os.listdir(self.root)), ["usr"])

    def test_control_fields(self):
        self.assertEqual(self.field("Package"), "quelin")
        self.assertEqual(self.field("Version"), ARGS.version)
        depends = {re.split(r"[\s(]", relation.strip(), maxsplit=1)[0]
                   for relation in self.field("Depends").split(",")}
        # The packages of every library each program links, as the floppy set's list has
        # them, and the font and the zones that nothing links.
        programs = [self.usr / "bin/QUELIN4", self.usr / "bin/quelin",
                    self.usr / "libexec/quelin/quelin-calendar",
                    self.usr / "libexec/quelin/quelin-ics",
                    self.usr / "libexec/quelin/quelin-map"]
        for program in programs:
            with self.subTest(program=program.name):
                self.assertLessEqual(set(program_packages(program)), depends)
        self.assertLessEqual({"fonts-liberation2", "tzdata", "gmt-gshhg-low"}, depends)
        # The pictures are drawn at build time: the window loads no SVG
        # module; only the calendar's SVG writer needs libqt6svg6.
        needed = run("readelf", "-d", str(self.usr / "bin" / "QUELIN4")).stdout
        self.assertNotIn("libQt6Svg", needed)
        # Qt's Wayland plugin, which nothing links: a Wayland desktop without X11 needs it.
        self.assertEqual(self.field("Recommends"), "qt6-wayland")

    def test_programs_run_from_the_unpacked_tree(self):
        cases = [
            (["quelin", "1990", "1", "1", "0"], WINDOW_FIGURES),
            (["quelin", "--version"], f"quelin {ARGS.version}\n"),
            (["QUELIN4", "--version"], f"QUELIN4 {ARGS.version}\n"),
        ]
        for command, output in cases:
            with self.subTest(" ".join(command)):
                done = run(str(self.usr / "bin" / command[0]), *command[1:],
                           env={"PATH": "/usr/bin:/bin"})
                self.assertEqual((done.returncode, done.stdout, done.stderr), (0, output, ""))

    def test_calendar_and_ics_run_from_the_unpacked_tree(self):
        scratch = pathlib.Path(tempfile.mkdtemp(dir=self.scratch))
        env = {"PATH": "/usr/bin:/bin", "HOME": str(scratch), "XDG_RUNTIME_DIR": str(scratch)}
        quelin = str(self.usr / "bin" / "quelin")
        pdf = scratch / "moon.pdf"
        done = run(quelin, "--calendar", "2025", "1", "--output", str(pdf), env=env)
        self.assertEqual((done.returncode, done.stdout, done.stderr), (0, "", ""))
        self.assertTrue(pdf.read_bytes().startswith(b"%PDF-"))
        done = run(quelin, "--ics", "--phases", "2025", env=env)
        self.assertEqual((done.returncode, done.stderr), (0, ""))
        self.assertIn("UID:full-moon-2025-01-13T2227Z@quelin", done.stdout)

    def test_desktop_entry_validates(self):
        done = run("desktop-file-validate", str(self.usr / f"share/applications/{self.app}.desktop"))
        self.assertEqual((done.returncode, done.stdout + done.stderr), (0, ""))

    def test_metainfo_validates(self):
        done = run("appstreamcli", "validate", "--no-net",
                   str(self.usr / f"share/metainfo/{self.app}.metainfo.xml"))
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def test_lintian_reports_no_error_and_only_kept_warnings(self):
        done = run("lintian", "--no-cfg", "--tag-display-limit", "0", str(self.deb))
        tags = [line.split()[:3] for line in done.stdout.splitlines()
                if line[:2] in ("E:", "W:")]
        errors = [line for line in done.stdout.splitlines() if line.startswith("E:")]
        self.assertEqual(errors, [], done.stdout)
        warnings = {tag[2] for tag in tags if tag[0] == "W:"}
        self.assertEqual(warnings - KEPT_LINTIAN_WARNINGS, set(), done.stdout)
        self.assertIn(done.returncode, (0, 1), done.stderr)

    def test_cmake_install_gives_the_same_tree(self):
        prefix = self.scratch / "cmake-install"
        done = run("cmake", "--install", ARGS.build_dir, "--prefix", str(prefix), "--strip")
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertEqual(files_under(prefix), files_under(self.usr))


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--deb-dir", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--app-id", required=True)
    parser.add_argument("--build-dir", required=True)
    sys.exit(unittest_main.run(parser, TOOLS))
