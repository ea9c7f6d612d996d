#!/usr/bin/python3
"""quelin --calendar's files as a person and other programs see them: the
pages of a PDF year, its text as pdftotext reads it (every phase time of
--phases on its month's page, each day's cell told by where pdftotext finds
its words: the eclipses of --eclipses, the big and small full moons of
--apsides and --phases, the days --month --rise-set says the Moon stays up
or down, the day the clocks skipped), the year's page, the pages in the
reader's language on a machine without its system locale, SVG text
elements, PNG size, a file per month by name, the refusals of bad input,
and files replaced whole, through a link too, and kept whole on a full
disk. Each test runs under a scratch HOME with XDG folders of its own.

Also that quelin itself links neither the drawing nor the iCalendar library:
the forms that need them run the programs beside it."""
import argparse
import datetime
import html
import os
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
WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">'
                  r'([^<]*)</word>')
PAGE_WIDTH = re.compile(r'<page width="([\d.]+)"')
MARGIN_POINTS = 36
# A day's number stands at the top left of its cell, a little inside it,
# and only it is set so large: 12 points.
DAY_NUMBER_HEIGHT = (12, 16)
CELL_INSET = 4
PARIS = ["--at", "48.85", "2.35", "--tz", "Europe/Paris"]
TROMSO = ["69.65", "18.96"]
APIA = ["--at", "-13.83", "-171.76", "--tz", "Pacific/Apia"]
# The locale data of CLDR for the names a French and a German page must
# carry, Monday first.
FRENCH_DAYS = ["lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"]
GERMAN_DAYS = ["Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"]
ENGLISH_DAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"]
ECLIPSE_LINE = re.compile(r"^(\w+ (?:lunar|solar) eclipse), greatest 2025-(\d\d)-(\d\d) "
                          r"(\d\d:\d\d) ")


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

    def words(self, pdf, page):
        """The words of a page as pdftotext finds them: (x, y, text), points
        from the top left, and the page's width."""
        status, text, err = self.run_program("pdftotext", "-bbox", "-f", str(page), "-l",
                                             str(page), str(pdf), "-")
        self.assertEqual(status, 0, err)
        words = [(float(x0), float(y0), float(y1) - float(y0), html.unescape(word))
                 for x0, y0, _, y1, word in WORD.findall(text)]
        return words, float(PAGE_WIDTH.search(text).group(1))

    def cells(self, pdf, page):
        """{day: the words of its cell in reading order} of a month's page."""
        words, width = self.words(pdf, page)
        numbers = [w for w in words if w[3].isdigit()
                   and DAY_NUMBER_HEIGHT[0] <= w[2] <= DAY_NUMBER_HEIGHT[1]]
        rows = sorted({round(w[1]) for w in numbers})
        row_height = min(b - a for a, b in zip(rows, rows[1:]))
        cell_width = (width - 2 * MARGIN_POINTS) / 7
        cells = {int(n[3]): [] for n in numbers}
        for word in words:
            for number in numbers:
                left, top = number[0] - CELL_INSET, number[1] - CELL_INSET
                if left <= word[0] < left + cell_width and top <= word[1] < top + row_height:
                    cells[int(number[3])].append(word)
        return {day: " ".join(w[3] for w in sorted(found, key=lambda w: (round(w[1]), w[0])))
                for day, found in cells.items()}

    def test_a_year_is_its_page_and_twelve_more_holding_every_phase_time_on_its_month(self):
        for zone in [[], ["--tz", "Europe/Paris"], ["--tz", "Australia/Sydney"]]:
            with self.subTest(zone):
                pdf = self.work / "y.pdf"
                self.assertEqual(self.succeeded("--calendar", "2025", "--output", str(pdf), *zone),
                                 "")
                self.assertEqual(self.pdf_pages(pdf), (13, A4_POINTS))
                pages = [self.page_text(pdf, page) for page in range(2, 14)]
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

    def test_eclipses_and_the_big_and_small_full_moons_are_on_their_days(self):
        for place in [[], PARIS]:
            with self.subTest(place):
                pdf = self.work / "y.pdf"
                self.succeeded("--calendar", "2025", "--output", str(pdf), *place)
                cells = {month: self.cells(pdf, month + 1) for month in range(1, 13)}
                # The greatest eclipse, as --eclipses writes it for the place if any.
                eclipses = self.succeeded("--eclipses", "2025", *place).split("\n\n")
                self.assertEqual(len(eclipses), 4)
                for block in eclipses:
                    kind, month, day, time = ECLIPSE_LINE.match(block).groups()
                    seen = re.search(r"^  greatest +2025-(\d\d)-(\d\d) (\d\d:\d\d) \S+ +"
                                     r"(Moon|Sun) up", block, re.M)
                    if "solar" in kind and seen:
                        # Told as the place sees it: its kind and greatest there.
                        month, day, time = seen.groups()[:3]
                        kind = re.search(r": an? (\w+) eclipse", block).group(1).capitalize() \
                            + " solar eclipse"
                    cell = cells[int(month)][int(day)]
                    self.assertIn(f"{kind} {time}", cell, block)
                    if place:
                        # Seen: the Moon, or the Sun, is up at a contact or the greatest.
                        seen = re.search(r"\b(Moon|Sun) up\b", block)
                        self.assertIn("seen here", cell, block)
                        self.assertEqual("not seen here" in cell, not seen, block)
                # A full moon within a day of a perigee is big, of an apogee small.
                zone = place[3:]
                csv = self.succeeded("--csv", "--apsides", "2025", *zone)
                apsides = [(row.split(",")[0], parse_time(row.split(",")[1]))
                           for row in csv.splitlines()[1:]]
                csv = self.succeeded("--csv", "--phases", "2025", *zone)
                sizes = {"Big full moon": 0, "Small full moon": 0}
                for row in csv.splitlines()[1:]:
                    phase, written = row.split(",")
                    if phase != "full":
                        continue
                    when = parse_time(written)
                    near = [kind for kind, at in apsides if abs((at - when).total_seconds())
                            <= 86400]
                    cell = cells[when.month][when.day]
                    for kind, words in (("perigee", "Big full moon"), ("apogee", "Small full moon")):
                        if kind in near:
                            sizes[words] += 1
                            self.assertIn(words, cell, row)
                        else:
                            self.assertNotIn(words, cell, row)
                self.assertTrue(all(sizes.values()), sizes)

    def test_a_polar_january_says_which_days_the_moon_stays_up_or_down(self):
        pdf = self.work / "tromso.pdf"
        zone = ["--tz", "Europe/Oslo"]
        self.succeeded("--calendar", "2025", "1", "--output", str(pdf), "--at", *TROMSO, *zone)
        cells = self.cells(pdf, 1)
        table = self.succeeded(*zone, "--month", "--rise-set", *TROMSO, "2025", "1")
        told = {"up all day": 0, "down all day": 0}
        for row in table.splitlines()[2:]:
            if not row.split()[0].isdigit():
                continue  # the note under the table
            day = int(row.split()[0])
            for words in told:
                if row.endswith(words):
                    told[words] += 1
                    self.assertIn(words, cells[day], row)
                else:
                    self.assertNotIn(words, cells[day], row)
        self.assertTrue(all(told.values()), told)
        self.assertIn("Up all day, down all day:", self.page_text(pdf, 1))

    def test_the_day_the_clocks_skipped_is_told_and_a_change_names_each_zone(self):
        pdf = self.work / "apia.pdf"
        self.succeeded("--calendar", "2011", "12", "--output", str(pdf), *APIA)
        cells = self.cells(pdf, 1)
        self.assertEqual(cells[30], "30 skipped by the clocks")
        self.assertRegex(cells[29], r"\d+%")
        self.assertRegex(cells[31], r"\d+%")
        self.assertIn("30 December did not happen here", self.page_text(pdf, 1))
        pdf = self.work / "october.pdf"
        self.succeeded("--calendar", "2025", "10", "--output", str(pdf), *PARIS)
        cells = self.cells(pdf, 1)
        times = re.findall(r"[↑↓](\d\d:\d\d) (CES?T)", cells[26])
        self.assertEqual(len(times), 2, cells[26])
        table = self.succeeded("--tz", "Europe/Paris", "--month", "--rise-set", "48.85", "2.35",
                               "2025", "10")
        row = next(r for r in table.splitlines() if r.startswith(" 26 "))
        self.assertEqual([f"{t} {z}" for t, z in times],
                         [cell for cell in re.findall(r"\d\d:\d\d CES?T", row)
                          if "(" + cell not in row][::2])
        self.assertNotRegex(cells[25] + cells[27], r"CES?T")
        self.assertIn("26 October: the clocks change", self.page_text(pdf, 1))

    def test_each_day_says_how_much_of_its_moon_is_lit(self):
        pdf = self.work / "june.pdf"
        self.succeeded("--calendar", "2025", "6", "--output", str(pdf), "--hour", "20:30")
        cells = self.cells(pdf, 1)
        for day in range(1, 31):
            with self.subTest(day):
                header, row = self.succeeded("--csv", "--precise", "2025", "6", str(day),
                                             "20.5").splitlines()
                lit = float(row.split(",")[header.split(",").index("phase")])
                self.assertIn(f"{round(lit)}%", cells[day].split())

    def test_the_year_page_is_one_page_naming_every_full_moon_under_its_month(self):
        for paper, points in [([], A4_POINTS), (["--paper", "letter"], LETTER_POINTS)]:
            with self.subTest(paper):
                pdf = self.work / "y.pdf"
                self.succeeded("--calendar", "2025", "--output", str(pdf), *PARIS, *paper)
                self.assertEqual(self.pdf_pages(pdf), (13, points))
                months = self.year_page_months(pdf)
                phases = self.succeeded("--phases", "2025", "--tz", "Europe/Paris")
                full = re.findall(r"^full moon +2025-(\d\d)-(\d\d) (\d\d:\d\d)", phases, re.M)
                self.assertEqual(len(full), 12)
                for month, day, time in full:
                    self.assertIn(f"Full moon {int(day)}, {time}", months[int(month)])
                self.assertIn("Total lunar eclipse 14, 07:59", months[3])
                self.assertIn("Full moon 5, 14:19 (big)", months[11])
        self.succeeded("--calendar", "2025", "--output", str(pdf), "--no-year-page")
        self.assertEqual(self.pdf_pages(pdf), (12, A4_POINTS))
        self.assertIn("January 2025", self.page_text(pdf, 1))
        for one_month in (["2025", "3"], ["2025", "--output", str(self.work / "m-%m.pdf")]):
            self.succeeded("--calendar", *one_month, *(["--output", str(pdf)]
                                                       if len(one_month) == 2 else []))
        self.assertEqual(self.pdf_pages(pdf)[0], 1)
        self.assertEqual(self.pdf_pages(self.work / "m-01.pdf")[0], 1)

    def year_page_months(self, pdf):
        """{month: the text pdftotext reads from its name to the next month's}."""
        text = self.page_text(pdf, 1)
        self.assertIn("Moon calendar 2025", text)
        months, month = {}, None
        for line in text.splitlines():
            words = line.split()
            if words and words[0] in MONTH_NAMES:
                month = MONTH_NAMES.index(words[0]) + 1
                line = " ".join(words[1:])
            if month:
                months[month] = (months.get(month, "") + " " + " ".join(line.split())).strip()
        self.assertEqual(sorted(months), list(range(1, 13)))
        return months

    def test_pages_speak_the_readers_language_without_a_system_locale(self):
        # No locale of the C library can be found: the names are Qt's own.
        self.env["LOCPATH"] = str(self.root / "no-locales")
        cases = [
            ({"LANG": "fr_FR.UTF-8"}, [], "janvier 2025", FRENCH_DAYS, 0),
            ({"LANG": "C.UTF-8"}, ["--lang", "de"], "Januar 2025", GERMAN_DAYS, 0),
            ({"LANG": "de_DE.UTF-8", "LC_TIME": "fr_FR.UTF-8"}, [], "janvier 2025", FRENCH_DAYS,
             0),
            ({"LANG": "de_DE.UTF-8", "LC_ALL": "fr_CA.UTF-8"}, [], "janvier 2025", FRENCH_DAYS,
             6),  # weeks from Sunday in Canada
            ({"LANG": "en_US.UTF-8"}, [], "January 2025", ENGLISH_DAYS, 6),
            ({"LANG": "en_US.UTF-8"}, ["--week", "monday"], "January 2025", ENGLISH_DAYS, 0),
            ({"LANG": "fr_FR.UTF-8"}, ["--week", "sunday"], "janvier 2025", FRENCH_DAYS, 6),
            ({"LANG": "en_GB.UTF-8"}, [], "January 2025", ENGLISH_DAYS, 0),
            ({"LANG": "C"}, [], "January 2025", ENGLISH_DAYS, 0),
            ({}, [], "January 2025", ENGLISH_DAYS, 0),
        ]
        pdf = self.work / "january.pdf"
        for variables, options, title, days, first in cases:
            with self.subTest(variables=variables, options=options):
                for name in ("LANG", "LC_ALL", "LC_TIME"):
                    self.env.pop(name, None)
                self.env.update(variables)
                self.succeeded("--calendar", "2025", "1", "--output", str(pdf), *options)
                text = self.page_text(pdf, 1)
                self.assertIn(title, text)
                self.assertEqual(self.weekday_row(pdf), days[first:] + days[:first])

    def weekday_row(self, pdf):
        """The names over the grid's columns, left to right."""
        words, _ = self.words(pdf, 1)
        title_bottom = min(w[1] for w in words if w[3] == "2025") + 30
        row = min(w[1] for w in words if w[1] > title_bottom)
        return [w[3] for w in sorted((w for w in words if abs(w[1] - row) < 1),
                                     key=lambda w: w[0])]

    def test_the_page_words_are_the_languages_own(self):
        self.env["LOCPATH"] = str(self.root / "no-locales")
        cases = [
            ("fr", ["Pleine lune", "Éclipse totale de Lune", "visible ici", "Périgée",
                    "octobre 2025", "26 octobre"]),
            ("de", ["Vollmond", "Totale Mondfinsternis", "hier sichtbar", "Perigäum",
                    "Oktober 2025", "26. Oktober"]),
            ("es", ["Luna llena", "Eclipse lunar total", "octubre 2025", "26 de octubre"]),
            ("it", ["Luna piena", "Eclissi lunare totale", "ottobre 2025", "26 ottobre"]),
            ("pt_BR", ["Lua cheia", "Eclipse lunar total", "outubro 2025", "26 de outubro"]),
        ]
        for language, words in cases:
            with self.subTest(language):
                pdf = self.work / f"{language}.pdf"
                self.succeeded("--calendar", "2025", "--output", str(pdf), "--lang", language,
                               *PARIS)
                text = " ".join(" ".join(self.page_text(pdf, page).split())
                                for page in (4, 10, 11))
                for word in words:
                    self.assertIn(word, text)
                self.assertNotIn("Full moon", text)
        # A place's degrees with the language's decimal sign and compass.
        self.assertIn("48,85° N, 2,35° E", self.page_text(self.work / "fr.pdf", 2))
        self.assertIn("48,85° N, 2,35° O", self.page_text(self.work / "de.pdf", 2))

    def test_a_language_without_page_words_is_english_and_says_so_once(self):
        self.env["LOCPATH"] = str(self.root / "no-locales")
        pdf = self.work / "ja.pdf"
        for variables, options, where in [({"LANG": "ja_JP.UTF-8"}, [], "LANG=ja_JP.UTF-8"),
                                          ({}, ["--lang", "ja"], "--lang ja")]:
            with self.subTest(where):
                self.env.pop("LANG", None)
                self.env.update(variables)
                status, out, err = self.quelin("--calendar", "2025", "1", "--output", str(pdf),
                                               *options)
                self.assertEqual((status, out), (0, ""))
                self.assertEqual(err, f"no calendar words in Japanese ({where}): the pages are "
                                      "in English\n")
                self.assertIn("January 2025", self.page_text(pdf, 1))
                # Japan's weeks begin on Sunday.
                self.assertEqual(self.weekday_row(pdf)[0], "Sunday")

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

    def test_the_night_bars_words_are_the_pages_language(self):
        self.env["LOCPATH"] = str(self.root / "no-locales")
        cases = [
            ("fr", "La barre : la nuit de midi à midi (trait : minuit) ; bleu foncé : le Soleil à "
                   "12° sous l’horizon, la Lune sous un horizon relevé de 2,5° ; gris : la Lune "
                   "levée.",
             "lever et coucher du bord supérieur sur un horizon relevé de 2,5°."),
            ("de", "Der Balken: die Nacht von Mittag bis Mittag (Strich: Mitternacht); dunkelblau: "
                   "die Sonne 12° unter dem Horizont, der Mond unter einem um 2,5° erhöhten "
                   "Horizont; grau: der Mond über dem Horizont.",
             "Auf- und Untergang des oberen Randes über einem um 2,5° erhöhten Horizont."),
            ("es", "La barra: la noche de mediodía a mediodía (marca: medianoche); azul oscuro: el "
                   "Sol a 12° bajo el horizonte, la Luna bajo un horizonte elevado 2,5°; gris: la "
                   "Luna sobre el horizonte.",
             "salida y puesta del borde superior sobre un horizonte elevado 2,5°."),
            ("it", "La barra: la notte da mezzogiorno a mezzogiorno (tacca: mezzanotte); blu scuro: "
                   "il Sole 12° sotto l’orizzonte, la Luna sotto un orizzonte alzato di 2,5°; "
                   "grigio: la Luna sopra l’orizzonte.",
             "sorgere e tramonto del bordo superiore su un orizzonte alzato di 2,5°."),
            ("pt", "A barra: a noite de meio-dia a meio-dia (traço: meia-noite); azul-escuro: o Sol "
                   "12° abaixo do horizonte, a Lua sob um horizonte 2,5° mais alto; cinza: a Lua "
                   "acima do horizonte.",
             "nascer e ocaso do bordo superior sobre um horizonte 2,5° mais alto."),
            ("en", "The bar: the night from noon to noon (tick: midnight); dark blue: the Sun 12° "
                   "down, the Moon under a horizon 2.5° up; grey: the Moon up.",
             "rise and set of the upper limb over a horizon 2.5° up."),
        ]
        for language, bar, times in cases:
            with self.subTest(language):
                pdf = self.work / f"nights-{language}.pdf"
                self.succeeded("--calendar", "2024", "12", "--output", str(pdf), "--at", "-53.16",
                               "-70.91", "--tz", "America/Punta_Arenas", "--dark", "--horizon",
                               "2.5", "--twilight", "nautical", "--lang", language)
                # pdftotext writes the no-break and narrow spaces as blanks.
                text = re.sub(r"\s+", " ", self.page_text(pdf, 1).replace("\u202f", " ")
                              .replace("\u00a0", " "))
                self.assertIn(bar, text)
                self.assertIn(times, text)
                if language != "en":
                    self.assertNotIn("The bar", text)
                    self.assertNotIn("horizon 2.5° up", text)
        # Over the sea's horizon, the words say the horizon itself.
        self.succeeded("--calendar", "2024", "12", "--output", str(pdf), "--at", "-53.16",
                       "-70.91", "--tz", "America/Punta_Arenas", "--dark", "--lang", "fr")
        text = re.sub(r"\s+", " ", self.page_text(pdf, 1).replace("\u202f", " ")
                      .replace("\u00a0", " "))
        self.assertIn("le Soleil à 18° sous l’horizon, la Lune sous l’horizon ;", text)
        self.assertIn("au niveau de la mer, réfraction de 34′.", text)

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
        for arguments in (["--calendar", "2025"], ["--calendar", "2025", "3", "--at", "1", "2"]):
            with self.subTest(arguments):
                self.assertEqual(self.quelin(*arguments), (
                    2, "", "--calendar needs --output FILE: the .pdf, .svg or .png file to draw "
                           "the pages into\n"))
        self.assertEqual(self.quelin("--calendar", "2025", "1", "--output", "y.pdf", "--lang",
                                     "42"),
                         (1, "", 'the language must be a code such as fr, de or pt_BR, not "42"\n'))
        for arguments in (["--calendar", "2025", "1", "2", "--output", "y.pdf"],
                          ["--calendar", "--csv", "2025", "--output", "y.pdf"]):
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

    def test_a_link_into_another_folder_is_written_through_and_stays_a_link(self):
        store = self.root / "store"
        store.mkdir()
        target = store / "moon.pdf"
        target.write_bytes(b"an older calendar")
        target.chmod(0o600)
        link = self.work / "link.pdf"
        link.symlink_to("../store/moon.pdf")
        self.succeeded("--calendar", "2025", "1", "--output", str(link))
        self.assertTrue(link.is_symlink())
        self.assertEqual(os.readlink(link), "../store/moon.pdf")
        self.assertEqual(self.pdf_pages(target), (1, A4_POINTS))
        self.assertEqual(target.stat().st_mode & 0o777, 0o600)
        self.assertEqual(sorted(p.name for p in store.iterdir()), ["moon.pdf"])
        (self.work / "album").mkdir()
        folder_link = self.work / "album.pdf"
        folder_link.symlink_to("album")
        self.assertEqual(self.quelin("--calendar", "2025", "1", "--output", str(folder_link)),
                         (1, "", f"cannot write {folder_link}: it is a symbolic link to "
                                 f"{self.work}/album, which is a directory\n"))

    def test_a_full_disk_under_a_link_keeps_the_old_target_whole(self):
        # A small file system of its own, in a mount namespace of the test's
        # own: the link on the disk of the work folder, its target on the
        # full one, the old target written before the calendar is tried.
        full = self.root / "full"
        full.mkdir()
        link = self.work / "moon.pdf"
        script = (
            'mount -t tmpfs -o size=64k tmpfs "$1" || exit 90\n'
            'printf "an older calendar" > "$1/moon.pdf"\n'
            'ln -s "$1/moon.pdf" "$2"\n'
            '"$3" --calendar 2025 --output "$2"; echo "status $?"\n'
            'cat "$1/moon.pdf"; echo; ls -A "$1"\n')
        status, out, err = self.run_program("unshare", "--map-root-user", "--mount", "sh", "-c",
                                            script, "sh", str(full), str(link), ARGS.quelin)
        self.assertNotEqual(status, 90, "no small file system could be mounted here: " + err)
        self.assertEqual(status, 0, err)
        self.assertEqual(err, f"cannot write {link}, a link to {full}/moon.pdf: No space left on "
                              "device\n")
        self.assertEqual(out, "status 1\nan older calendar\nmoon.pdf\n")
        self.assertTrue(link.is_symlink())

    def test_quelin_links_neither_the_drawing_nor_the_icalendar_library(self):
        needed = self.run_program("readelf", "-d", ARGS.quelin)[1]
        libraries = re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", needed)
        self.assertTrue(libraries)
        for library in libraries:
            self.assertNotRegex(library, r"Qt|ical|icu|cairo|png|freetype|fontconfig")


def parse_time(text):
    """An ISO 8601 time with its offset, as --csv writes it."""
    return datetime.datetime.fromisoformat(text.replace("Z", "+00:00"))


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--quelin", required=True)
    sys.exit(unittest_main.run(parser, {"pdfinfo": "poppler-utils", "pdftotext": "poppler-utils",
                                        "readelf": "binutils", "unshare": "util-linux"}))
