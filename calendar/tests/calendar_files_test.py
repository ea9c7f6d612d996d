#!/usr/bin/python3
"""quelin --calendar's files as a person and other programs see them: the
pages of a PDF year, its text as pdftotext reads it (every phase time of
--phases on its month's page), SVG text elements, PNG size, a file per
month by name, the refusals of bad input, and files replaced whole. Each
test runs under a scratch HOME with XDG folders of its own.

Also that quelin itself links neither the drawing nor the iCalendar library:
the forms that need them run the programs beside it."""
import argparse
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "testsupport"))
import unittest_main  # noqa: E402

ARGS = None
MONTH_NAMES = ["January", "February", "March", "April", "May", "June", "July", "August",
               "September", "October", "November", "December"]
PHASE_WORDS = {"new moon": "New moon", "first quarter": "First quarter",
               "full moon": "Full moon", "last quarter": "Last quarter"}
A4_POINTS = (595, 842)
LETTER_POINTS = (612, 792)
SVG = "{http://www.w3.org/2000/svg}"


class CalendarFilesTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(tempfile.mkdtemp(prefix="quelin-calendar-"))
        self.env = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "HOME": str(self.root / "home"),
                    "XDG_RUNTIME_DIR": str(self.root / "runtime")}
        for name, folder in [("XDG_CONFIG_HOME", ".config"), ("XDG_DATA_HOME", ".local/share"),
                             ("XDG_CACHE_HOME", ".cache")]:
            self.env[name] = str(self.root / "home" / folder)
        for folder in [self.env["HOME"], self.env["XDG_RUNTIME_DIR"], self.env["XDG_CONFIG_HOME"],
                       self.env["XDG_DATA_HOME"], self.env["XDG_CACHE_HOME"]]:
            Path(folder).mkdir(parents=True, exist_ok=True, mode=0o700)
        self.work = self.root / "work"
        self.work.mkdir()

    def tearDown(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def run_program(self, program, *arguments):
        done = subprocess.run([program, *arguments], capture_output=True, timeout=300,
                              env=self.env, cwd=self.work, stdin=subprocess.DEVNULL)
        return done.returncode, done.stdout.decode(), done.stderr.decode()

    def quelin(self, *arguments):
        return self.run_program(ARGS.quelin, *arguments)

    def succeeded(self, *arguments):
        status, out, err = self.quelin(*arguments)
        self.assertEqual((status, err), (0, ""), arguments)
        return out

    def pdf_pages(self, pdf):
        info = self.run_program("pdfinfo", str(pdf))[1]
        pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
        size = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", info, re.M)
        return pages, (round(float(size.group(1))), round(float(size.group(2))))

    def page_text(self, pdf, page):
        status, text, err = self.run_program("pdftotext", "-f", str(page), "-l", str(page),
                                             "-layout", str(pdf), "-")
        self.assertEqual(status, 0, err)
        return text

    def test_a_year_is_twelve_pages_holding_every_phase_time_on_its_month(self):
        for zone in [[], ["--tz", "Europe/Paris"], ["--tz", "Australia/Sydney"]]:
            with self.subTest(zone):
                pdf = self.work / "y.pdf"
                self.assertEqual(self.succeeded("--calendar", "2025", "--output", str(pdf), *zone),
                                 "")
                self.assertEqual(self.pdf_pages(pdf), (12, A4_POINTS))
                pages = [self.page_text(pdf, page) for page in range(1, 13)]
                for month, text in enumerate(pages, start=1):
                    self.assertIn(f"{MONTH_NAMES[month - 1]} 2025", text)
                phases = self.succeeded("--phases", "2025", *zone).splitlines()
                self.assertGreater(len(phases), 48)
                for line in phases:
                    words, month, time = re.match(
                        r"^(\D+?)\s+2025-(\d\d)-\d\d (\d\d:\d\d) ", line).groups()
                    self.assertRegex(pages[int(month) - 1], rf"{PHASE_WORDS[words]} {time}",
                                     line)

    def test_rises_and_sets_of_the_month_table_are_on_the_page(self):
        pdf = self.work / "paris.pdf"
        self.succeeded("--calendar", "2025", "3", "--output", str(pdf), "--at", "48.85", "2.35",
                       "--tz", "Europe/Paris")
        text = self.page_text(pdf, 1)
        self.assertIn("48.85° N, 2.35° E", text)
        self.assertIn("Europe/Paris", text)
        table = self.succeeded("--tz", "Europe/Paris", "--month", "--rise-set", "48.85", "2.35",
                               "2025", "3")
        for row in table.splitlines()[2:]:
            cells = re.split(r"\s{2,}", row.strip())
            for time in re.findall(r"\d\d:\d\d", cells[1] + " " + cells[3]):
                self.assertIn(time, text, row)
        self.assertIn("21:00", text)  # the hour of the pictures, said on the page

    def test_the_night_bars_say_what_they_shade_and_follow_the_hills(self):
        pdf = self.work / "nights.pdf"
        self.succeeded("--calendar", "2024", "12", "--output", str(pdf), "--at", "-53.16",
                       "-70.91", "--tz", "America/Punta_Arenas", "--dark")
        text = re.sub(r"\s+", " ", self.page_text(pdf, 1))
        self.assertIn("The bar: the night from noon to noon (tick: midnight); dark blue: the Sun "
                      "18° down, the Moon under the horizon; grey: the Moon up.", text)
        self.assertIn("at sea level with 34′ of refraction", text)
        # Over hills 3 degrees up the Moon rises later: the page's times are
        # those of --rise-set over them, and nautical darkness counts.
        self.succeeded("--calendar", "2024", "12", "--output", str(pdf), "--at", "-53.16",
                       "-70.91", "--tz", "America/Punta_Arenas", "--dark", "--horizon", "3",
                       "--twilight", "nautical")
        text = re.sub(r"\s+", " ", self.page_text(pdf, 1))
        self.assertIn("dark blue: the Sun 12° down, the Moon under a horizon 3° up", text)
        self.assertIn("rise and set of the upper limb over a horizon 3° up.", text)
        dark = self.succeeded("--csv", "--tz", "America/Punta_Arenas", "--horizon", "3", "--dark",
                              "-53.16", "-70.91", "2024", "12", "21")
        moonrise = dark.splitlines()[1].split(",")[5]
        hour, minute, second = (int(v) for v in moonrise[11:19].split(":"))
        minutes = (hour * 60 + minute + (second >= 30)) % (24 * 60)
        self.assertIn("\u2191%02d:%02d" % divmod(minutes, 60), text)

    def test_letter_paper_and_an_svg_with_real_text(self):
        pdf = self.work / "letter.pdf"
        self.succeeded("--calendar", "2025", "7", "--output", str(pdf), "--paper", "letter")
        self.assertEqual(self.pdf_pages(pdf), (1, LETTER_POINTS))
        svg = self.work / "july.svg"
        self.succeeded("--calendar", "2025", "7", "--output", str(svg))
        tree = ElementTree.parse(svg)
        text = " ".join("".join(element.itertext()) for element in tree.iter(SVG + "text"))
        self.assertIn("July 2025", text)
        self.assertRegex(text, r"Full moon \d\d:\d\d")
        self.assertRegex(tree.getroot().get("width"), r"^210(\.\d+)?mm$")

    def test_a_png_is_150_dpi_unless_told_and_a_year_takes_a_file_per_month(self):
        png = self.work / "june.png"
        self.succeeded("--calendar", "2025", "6", "--output", str(png))
        width, height = struct.unpack(">II", png.read_bytes()[16:24])
        self.assertEqual((width, height), (1240, 1754))  # A4 at 150 dpi
        self.succeeded("--calendar", "2025", "6", "--output", str(png), "--dpi", "300")
        self.assertEqual(struct.unpack(">II", png.read_bytes()[16:24]), (2480, 3508))
        self.succeeded("--calendar", "2025", "--output", str(self.work / "moon-%m.png"))
        self.assertEqual(sorted(p.name for p in self.work.glob("moon-*.png")),
                         [f"moon-{m:02d}.png" for m in range(1, 13)])

    def test_bad_input_is_refused_with_every_message_and_writes_nothing(self):
        cases = [
            (["--calendar", "2025", "--output", "y.png"],
             "an SVG or PNG file holds one month: give MONTH, or a file name with %m, such as "
             "moon-%m.png, for a file per month\n"),
            (["--calendar", "2025", "1", "--output", "y.jpg", "--paper", "legal", "--week",
              "friday", "--hour", "25"],
             'the paper must be a4 or letter, not "legal"\n'
             'the week must start on monday or sunday, not "friday"\n'
             'the hour must be a time of day such as 21 or 20:30, not "25"\n'
             'the calendar\'s file name must end in .pdf, .svg or .png, not "y.jpg"\n'),
            (["--calendar", "2025", "1", "--output", "y.pdf", "--dpi", "300"],
             "--dpi is for a PNG file; a PDF or SVG page has no pixels\n"),
            (["--calendar", "2025", "1", "--output", "y.png", "--dpi", "20", "--hour", "7:5"],
             'the hour must be a time of day such as 21 or 20:30, not "7:5"\n'
             'the resolution must be a whole number of dots per inch from 50 to 1200, not "20"\n'),
            (["--calendar", "2025", "1", "--output", "y.pdf", "--dark"],
             "--dark draws the nights of a place: give --at LAT LON\n"),
            (["--calendar", "2025", "1", "--output", "y.pdf", "--at", "0", "0", "--horizon", "3"],
             "--horizon and --twilight go with --dark\n"),
            (["--calendar", "2025", "1", "--output", "y.pdf", "--at", "0", "0", "--dark",
              "--horizon", "50", "--twilight", "civil"],
             "the horizon must be a number from -2 to 45 (degrees of altitude: hills raise it, a "
             'sea seen from a height lowers it), not "50"\n'
             'the twilight must be astronomical or nautical, not "civil"\n'),
        ]
        for arguments, messages in cases:
            with self.subTest(arguments):
                self.assertEqual(self.quelin(*arguments), (1, "", messages))
        # The same messages as the other forms for the year, month, place and zone.
        for form, calendar in [
                (["--phases", "1599"], ["--calendar", "1599"]),
                (["--tz", "Mars/Olympus", "--phases", "2025"],
                 ["--calendar", "2025", "--tz", "Mars/Olympus"]),
                (["--month", "--rise-set", "91", "2.35", "2025", "13"],
                 ["--calendar", "2025", "13", "--at", "91", "2.35"])]:
            with self.subTest(calendar):
                status, _, expected = self.quelin(*form)
                self.assertEqual(status, 1)
                status, out, err = self.quelin(*calendar, "--output", "y.pdf")
                self.assertEqual((status, out), (1, ""))
                self.assertEqual(sorted(err.splitlines()), sorted(expected.splitlines()))
        for arguments in (["--calendar", "2025"], ["--calendar", "2025", "1", "2", "--output",
                                                   "y.pdf"], ["--calendar", "--csv", "2025",
                                                               "--output", "y.pdf"]):
            with self.subTest(arguments):
                status, out, err = self.quelin(*arguments)
                self.assertEqual((status, out), (2, ""))
                self.assertTrue(err.startswith("usage: quelin"), err)
        self.assertEqual(list(self.work.iterdir()), [])

    def test_an_unwritable_path_gets_the_systems_reason_and_old_files_stay_whole(self):
        missing = self.work / "no-such-folder" / "y.pdf"
        self.assertEqual(self.quelin("--calendar", "2025", "1", "--output", str(missing)),
                         (1, "", f"cannot write {missing}: No such file or directory\n"))
        old = self.work / "moon-01.png"
        old.write_bytes(b"an older page")
        (self.work / "moon-05.png").mkdir()  # one month's name is taken by a folder
        self.assertEqual(self.quelin("--calendar", "2025", "--output",
                                     str(self.work / "moon-%m.png")),
                         (1, "", f"cannot write {self.work / 'moon-05.png'}: Is a directory\n"))
        self.assertEqual(old.read_bytes(), b"an older page")
        self.assertEqual(sorted(p.name for p in self.work.iterdir()),
                         ["moon-01.png", "moon-05.png"])
        pdf = self.work / "y.pdf"
        pdf.write_bytes(b"an older calendar")
        pdf.chmod(0o640)
        self.succeeded("--calendar", "2025", "1", "--output", str(pdf))
        self.assertTrue(pdf.read_bytes().startswith(b"%PDF-"))
        self.assertEqual(pdf.stat().st_mode & 0o777, 0o640)

    def test_quelin_links_neither_the_drawing_nor_the_icalendar_library(self):
        needed = self.run_program("readelf", "-d", ARGS.quelin)[1]
        libraries = re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", needed)
        self.assertTrue(libraries)
        for library in libraries:
            self.assertNotRegex(library, r"Qt|ical|icu|cairo|png|freetype|fontconfig")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--quelin", required=True)
    sys.exit(unittest_main.run(parser, {"pdfinfo": "poppler-utils", "pdftotext": "poppler-utils",
                                        "readelf": "binutils"}))
