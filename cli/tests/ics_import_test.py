#!/usr/bin/python3
"""quelin --ics read by a parser nobody here wrote (Debian's python3-icalendar)
and imported into a real calendar program (Debian's khal), each run under a
scratch HOME with XDG folders of its own.

The events must be exactly those of the text forms: the phases of --phases
and the rises and sets of --month --rise-set, at the minutes they print, with
UIDs that are unique and the same in a second run, so that importing twice
updates the calendar instead of filling it twice."""
import argparse
import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import icalendar

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "testsupport"))
import unittest_main  # noqa: E402

ARGS = None
UTC = datetime.timezone.utc
PHASE_SUMMARIES = {"new moon": "New moon", "first quarter": "First quarter",
                   "full moon": "Full moon", "last quarter": "Last quarter"}
PARIS = ("48.85", "2.35")
SYDNEY = ("-33.87", "151.21")


class Scratch:
    """A HOME, XDG folders and a working folder that no test shares."""

    def __init__(self):
        self.root = Path(tempfile.mkdtemp(prefix="quelin-ics-"))
        self.env = {"PATH": "/usr/bin:/bin", "HOME": str(self.root / "home"),
                    "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "TZ": "UTC"}
        for name, folder in [("XDG_CONFIG_HOME", ".config"), ("XDG_DATA_HOME", ".local/share"),
                             ("XDG_CACHE_HOME", ".cache"), ("XDG_STATE_HOME", ".local/state")]:
            path = self.root / "home" / folder
            path.mkdir(parents=True, exist_ok=True)
            self.env[name] = str(path)

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


def quelin(scratch, *arguments, env=None):
    done = subprocess.run([ARGS.quelin, *arguments], capture_output=True, timeout=120,
                          env={**scratch.env, **(env or {})}, cwd=scratch.root)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def events_of(text):
    calendar = icalendar.Calendar.from_ical(text)
    return calendar, [c for c in calendar.walk() if c.name == "VEVENT"]


def minute_of(line):
    """'2025-01-13 22:26' of a text line, as a UTC datetime."""
    found = re.search(r"(\d{4}-\d\d-\d\d) (\d\d:\d\d)", line)
    return datetime.datetime.strptime(" ".join(found.groups()), "%Y-%m-%d %H:%M").replace(
        tzinfo=UTC)


class IcsTest(unittest.TestCase):
    def setUp(self):
        self.scratch = Scratch()

    def tearDown(self):
        self.scratch.remove()

    def succeeded(self, *arguments, env=None):
        status, out, err = quelin(self.scratch, *arguments, env=env)
        self.assertEqual((status, err), (0, ""), arguments)
        return out

    def test_phases_are_those_of_the_text_form_at_the_same_minutes(self):
        for year in ["2025", "1600", "2200"]:
            with self.subTest(year):
                text = self.succeeded("--phases", year)
                expected = [(PHASE_SUMMARIES[re.match(r"^(\D+?)\s{2,}", line).group(1)],
                             minute_of(line)) for line in text.splitlines()]
                calendar, events = events_of(self.succeeded("--ics", "--phases", year))
                found = [(str(e["SUMMARY"]), e.decoded("DTSTART")) for e in events]
                self.assertEqual(found, expected)
                for event in events:
                    start = event.decoded("DTSTART")
                    self.assertEqual(start.utcoffset(), datetime.timedelta(0))
                    self.assertEqual(event.decoded("DTEND"), start)  # an instant: zero length
                    self.assertIn("DTSTAMP", event)
                    self.assertEqual(str(event["TRANSP"]), "TRANSPARENT")
                    self.assertTrue(event.to_ical().decode().count("DTSTART:") == 1)
                self.assertEqual(str(calendar["VERSION"]), "2.0")
                self.assertTrue(str(calendar["PRODID"]).startswith("-//quelin//"))

    def test_uids_are_unique_stable_and_made_of_kind_and_day(self):
        first = self.succeeded("--ics", "--phases", "2025", env={"SOURCE_DATE_EPOCH": "1"})
        second = self.succeeded("--ics", "--phases", "2025")
        uids = [str(e["UID"]) for e in events_of(first)[1]]
        self.assertEqual(len(set(uids)), len(uids))
        self.assertEqual(uids, [str(e["UID"]) for e in events_of(second)[1]])
        self.assertIn("full-2025-01-13@quelin", uids)
        for event in events_of(first)[1]:
            day = event.decoded("DTSTART").strftime("%Y-%m-%d")
            self.assertRegex(str(event["UID"]),
                             rf"^(new|first-quarter|full|last-quarter)-{day}@quelin$")

    def test_the_stamp_follows_source_date_epoch_so_a_file_can_be_made_again(self):
        env = {"SOURCE_DATE_EPOCH": "1767225600"}
        first = self.succeeded("--ics", "--phases", "2025", env=env)
        self.assertEqual(first, self.succeeded("--ics", "--phases", "2025", env=env))
        stamps = {e.decoded("DTSTAMP") for e in events_of(first)[1]}
        self.assertEqual(stamps, {datetime.datetime(2026, 1, 1, tzinfo=UTC)})

    def test_rises_and_sets_of_a_month_are_those_of_the_month_table(self):
        for place in [PARIS, SYDNEY]:
            with self.subTest(place):
                table = self.succeeded("--month", "--rise-set", *place, "2025", "1")
                expected = []
                for row in table.splitlines()[2:]:
                    day, rises, _, sets = re.split(r"\s{2,}", row.strip())[:4]
                    for kind, times in [("Moonrise", rises), ("Moonset", sets)]:
                        for time in times.replace("--", "").split():
                            expected.append((kind, datetime.datetime.strptime(
                                f"2025-01-{int(day):02d} {time}", "%Y-%m-%d %H:%M").replace(
                                    tzinfo=UTC)))
                events = events_of(self.succeeded("--ics", "--month", "--rise-set", *place,
                                                  "2025", "1"))[1]
                found = [(str(e["SUMMARY"]), e.decoded("DTSTART")) for e in events]
                self.assertEqual(sorted(found), sorted(expected))
                uids = [str(e["UID"]) for e in events]
                self.assertEqual(len(set(uids)), len(uids))
                geo = events[0]["GEO"]
                self.assertAlmostEqual(geo.latitude, float(place[0]))
                self.assertAlmostEqual(geo.longitude, float(place[1]))
                self.assertTrue(all(re.match(r"^(rise|set)-2025-\d\d-\d\d-[\d.]+[NS][\d.]+[EW]"
                                             r"(-\d)?@quelin$", uid) for uid in uids), uids)

    def test_eclipses_last_from_first_to_last_contact_and_apsides_are_instants(self):
        for year in ["2025", "2026"]:
            with self.subTest(year):
                text = self.succeeded("--eclipses", year)
                blocks = [b for b in text.strip().split("\n\n") if b]
                expected = []
                for block in blocks:
                    lines = block.splitlines()
                    summary = lines[0].split(",")[0]
                    times = [minute_of(line) for line in lines[1:] if re.match(r"\s+(P1|P4) ", line)]
                    greatest = minute_of(lines[0])
                    start, end = (times[0], times[-1]) if times else (greatest, greatest)
                    kind = "lunar" if "lunar" in summary else "solar"
                    expected.append((summary, start, end,
                                     f"{kind}-eclipse-{greatest:%Y-%m-%d}@quelin"))
                events = events_of(self.succeeded("--ics", "--eclipses", year))[1]
                self.assertEqual([(str(e["SUMMARY"]), e.decoded("DTSTART"), e.decoded("DTEND"),
                                   str(e["UID"])) for e in events], expected)
                self.assertGreaterEqual(len(events), 4)

                lines = self.succeeded("--apsides", year).splitlines()
                events = events_of(self.succeeded("--ics", "--apsides", year))[1]
                self.assertEqual([(str(e["SUMMARY"]), e.decoded("DTSTART"), str(e["UID"]))
                                  for e in events],
                                 [(line.split()[0].capitalize(), minute_of(line),
                                   f"{line.split()[0]}-{minute_of(line):%Y-%m-%d}@quelin")
                                  for line in lines])
                self.assertTrue(all(e.decoded("DTEND") == e.decoded("DTSTART") for e in events))

    def test_output_file_holds_the_same_text_and_is_replaced_whole(self):
        env = {"SOURCE_DATE_EPOCH": "1767225600"}
        target = self.scratch.root / "moon.ics"
        target.write_text("an older calendar")
        target.chmod(0o640)
        self.assertEqual(self.succeeded("--ics", "--phases", "2025", "--output", str(target),
                                        env=env), "")
        self.assertEqual(target.read_bytes().decode(),
                         self.succeeded("--ics", "--phases", "2025", env=env))
        self.assertEqual(target.stat().st_mode & 0o777, 0o640)
        self.assertEqual(sorted(p.name for p in self.scratch.root.iterdir()), ["home", "moon.ics"])

    def test_bad_input_is_refused_as_the_other_forms_refuse_it(self):
        for form in (["--phases", "2025.5"], ["--phases", "1599"],
                     ["--month", "--rise-set", "91", "2.35", "2025", "13"],
                     ["--tz", "Mars/Olympus", "--phases", "2025"]):
            with self.subTest(form):
                status, out, err = quelin(self.scratch, *form)
                self.assertEqual((status, out), (1, ""))
                self.assertEqual(quelin(self.scratch, "--ics", *form), (1, "", err))

    def test_a_file_that_cannot_be_written_gets_the_systems_reason_and_nothing_is_left(self):
        missing = self.scratch.root / "no-such-folder" / "moon.ics"
        taken = self.scratch.root / "taken.ics"
        taken.mkdir()
        cases = [
            (["--ics", "--tz", "Mars/Olympus", "--phases", "2025", "--output", "moon.txt"], 1,
             'unknown time zone "Mars/Olympus": give an IANA name such as Europe/Paris or '
             'America/New_York\nthe iCalendar file\'s name must end in .ics, not "moon.txt"\n'),
            (["--ics", "--phases", "2025", "--output", str(missing)], 1,
             f"cannot write {missing}: No such file or directory\n"),
            (["--ics", "--phases", "2025", "--output", str(taken)], 1,
             f"cannot write {taken}: Is a directory\n"),
        ]
        for arguments, status, messages in cases:
            with self.subTest(arguments):
                self.assertEqual(quelin(self.scratch, *arguments), (status, "", messages))
        for arguments in (["--ics", "--csv", "--phases", "2025"],
                          ["--ics", "--rise-set", "48.85", "2.35", "2025", "1", "2"]):
            with self.subTest(arguments):
                status, out, err = quelin(self.scratch, *arguments)
                self.assertEqual((status, out), (2, ""))
                self.assertTrue(err.startswith("usage: quelin"), err)
        self.assertFalse(missing.parent.exists())
        self.assertEqual(sorted(p.name for p in self.scratch.root.iterdir()), ["home", "taken.ics"])
        self.assertEqual(list(taken.iterdir()), [])


class KhalImportTest(unittest.TestCase):
    """The file as a calendar program takes it in, twice."""

    def setUp(self):
        self.scratch = Scratch()
        self.vdir = self.scratch.root / "calendars" / "moon"
        self.vdir.mkdir(parents=True)
        self.config = self.scratch.root / "khal.conf"
        self.config.write_text(
            "[calendars]\n[[moon]]\npath = {}\ntype = calendar\n"
            "[locale]\nlocal_timezone = UTC\ndefault_timezone = UTC\n"
            "timeformat = %H:%M\ndateformat = %Y-%m-%d\nlongdateformat = %Y-%m-%d\n"
            "datetimeformat = %Y-%m-%d %H:%M\nlongdatetimeformat = %Y-%m-%d %H:%M\n"
            .format(self.vdir))

    def tearDown(self):
        self.scratch.remove()

    def khal(self, *arguments):
        done = subprocess.run(["khal", "-c", str(self.config), *arguments], capture_output=True,
                              text=True, timeout=300, env=self.scratch.env, stdin=subprocess.DEVNULL)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        return done.stdout

    def test_khal_imports_the_phases_and_a_second_import_updates_them(self):
        ics = self.scratch.root / "moon-2025.ics"
        status, _, err = quelin(self.scratch, "--ics", "--phases", "2025", "--output", str(ics))
        self.assertEqual((status, err), (0, ""))
        count = len(events_of(ics.read_bytes())[1])
        for _ in range(2):
            self.khal("import", "--batch", "-a", "moon", str(ics))
            self.assertEqual(len(list(self.vdir.glob("*.ics"))), count)
        listed = self.khal("list", "--format", "{start} {title}", "--day-format", "",
                           "2025-01-01", "2025-01-31")
        self.assertIn("2025-01-13 22:2", listed)
        self.assertIn("Full moon", listed)
        self.assertIn("New moon", listed)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--quelin", required=True)
    sys.exit(unittest_main.run(parser, {"khal": "khal"}))
