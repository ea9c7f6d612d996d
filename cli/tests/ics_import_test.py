#!/usr/bin/python3
"""quelin --ics read by parsers nobody here wrote (Debian's python3-icalendar
and python3-vobject), held to libical's restriction check, and imported into
a real calendar program (Debian's khal), each run under a scratch HOME with
XDG folders of its own.

The events must be exactly those of the text forms: the phases of --phases,
the rises and sets of --month --rise-set, the eclipses and the apsides, the
moonless dark windows of --dark, at the minutes they print, an instant
without DTEND. Each UID names its event
whatever file, month or zone writes it, so that importing again, or another
month, updates the calendar instead of filling it twice or losing an event.

  ics_import_test.py --quelin PROGRAM --restriction-check PROGRAM"""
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

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "testsupport"))
import unittest_main  # noqa: E402

ARGS = None
icalendar = None  # python3-icalendar and python3-vobject, imported by main()
vobject = None
UTC = datetime.timezone.utc
PHASE_SUMMARIES = {"new moon": "New moon", "first quarter": "First quarter",
                   "full moon": "Full moon", "last quarter": "Last quarter"}
PARIS = ("48.85", "2.35")
SYDNEY = ("-33.87", "151.21")
SVALBARD = ("78.22", "15.65")
# The UT minute as UIDs write it.
UID_MINUTE = "%Y-%m-%dT%H%MZ"
# The four forms, and zones whose offsets are whole hours and not.
FORMS = {"phases": ["--phases", "2025"],
         "rise-set": ["--month", "--rise-set", *SVALBARD, "2025", "6"],
         "eclipses": ["--eclipses", "2025"],
         "apsides": ["--apsides", "2025"],
         "dark": ["--dark", *PARIS, "2025", "3"]}
ZONES = ["Europe/Oslo", "Asia/Kathmandu"]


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
                    self.assertNotIn("DTEND", event)  # an instant: DTEND would have to be later
                    self.assertIn("DTSTAMP", event)
                    self.assertEqual(str(event["TRANSP"]), "TRANSPARENT")
                    self.assertTrue(event.to_ical().decode().count("DTSTART:") == 1)
                self.assertEqual(str(calendar["VERSION"]), "2.0")
                self.assertTrue(str(calendar["PRODID"]).startswith("-//quelin//"))
                self.assertNotIn("METHOD", calendar)  # PUBLISH would need an ORGANIZER

    def test_uids_are_unique_stable_and_made_of_kind_and_minute(self):
        first = self.succeeded("--ics", "--phases", "2025", env={"SOURCE_DATE_EPOCH": "1"})
        second = self.succeeded("--ics", "--phases", "2025")
        uids = [str(e["UID"]) for e in events_of(first)[1]]
        self.assertEqual(len(set(uids)), len(uids))
        self.assertEqual(uids, [str(e["UID"]) for e in events_of(second)[1]])
        self.assertIn("full-moon-2025-01-13T2227Z@quelin", uids)
        for event in events_of(first)[1]:
            minute = event.decoded("DTSTART").strftime(UID_MINUTE)
            self.assertRegex(str(event["UID"]),
                             rf"^(new-moon|first-quarter|full-moon|last-quarter)-{minute}@quelin$")

    def test_the_stamp_follows_source_date_epoch_so_a_file_can_be_made_again(self):
        env = {"SOURCE_DATE_EPOCH": "1767225600"}
        first = self.succeeded("--ics", "--phases", "2025", env=env)
        self.assertEqual(first, self.succeeded("--ics", "--phases", "2025", env=env))
        stamps = {e.decoded("DTSTAMP") for e in events_of(first)[1]}
        self.assertEqual(stamps, {datetime.datetime(2026, 1, 1, tzinfo=UTC)})

    def test_rises_and_sets_of_a_month_are_those_of_the_month_table(self):
        for place, where in [(PARIS, "48.85N2.35E"), (SYDNEY, "33.87S151.21E")]:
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
                self.assertEqual([str(e["UID"]) for e in events],
                                 [f"{str(e['SUMMARY']).lower()}-"
                                  f"{e.decoded('DTSTART').strftime(UID_MINUTE)}-{where}@quelin"
                                  for e in events])
                self.assertTrue(all("DTEND" not in e for e in events))
                geo = events[0]["GEO"]
                self.assertAlmostEqual(geo.latitude, float(place[0]))
                self.assertAlmostEqual(geo.longitude, float(place[1]))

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
                    start, end = (times[0], times[-1]) if times else (greatest, None)
                    kind = "lunar" if "lunar" in summary else "solar"
                    expected.append((summary, start, end,
                                     f"{kind}-eclipse-{greatest.strftime(UID_MINUTE)}@quelin"))
                events = events_of(self.succeeded("--ics", "--eclipses", year))[1]
                self.assertEqual([(str(e["SUMMARY"]), e.decoded("DTSTART"),
                                   e.decoded("DTEND") if "DTEND" in e else None, str(e["UID"]))
                                  for e in events], expected)
                self.assertGreaterEqual(len(events), 4)

                lines = self.succeeded("--apsides", year).splitlines()
                events = events_of(self.succeeded("--ics", "--apsides", year))[1]
                self.assertEqual([(str(e["SUMMARY"]), e.decoded("DTSTART"), str(e["UID"]))
                                  for e in events],
                                 [(line.split()[0].capitalize(), minute_of(line),
                                   f"{line.split()[0]}-{minute_of(line).strftime(UID_MINUTE)}"
                                   "@quelin") for line in lines])
                self.assertTrue(all("DTEND" not in e for e in events))

    def test_moonless_windows_are_those_of_the_nights_from_start_to_end(self):
        def minute(iso):
            """The UT minute an ISO time with its offset is written at."""
            at = datetime.datetime.fromisoformat(iso.replace("Z", "+00:00")).astimezone(UTC)
            return (at + datetime.timedelta(seconds=30)).replace(second=0)

        for twilight, kind in [("astronomical", "moonless-dark"),
                               ("nautical", "moonless-nautical-dark")]:
            for zone in [[], ["--tz", "Europe/Paris"]]:
                with self.subTest(twilight=twilight, zone=zone):
                    form = [*zone, "--twilight", twilight, "--dark", *PARIS, "2025", "3"]
                    expected = []
                    for row in self.succeeded("--csv", *form).splitlines()[1:]:
                        fields = row.split(",")
                        for start, end in zip(fields[12].split(), fields[13].split()):
                            expected.append((minute(start), minute(end)))
                    events = events_of(self.succeeded("--ics", *form))[1]
                    self.assertGreater(len(events), 20)
                    self.assertEqual([(e.decoded("DTSTART"), e.decoded("DTEND")) for e in events],
                                     expected)
                    self.assertEqual([str(e["UID"]) for e in events],
                                     [f"{kind}-{start.strftime(UID_MINUTE)}-48.85N2.35E@quelin"
                                      for start, _ in expected])
                    self.assertTrue(all(str(e["LOCATION"]) == "48.85° N, 2.35° E" for e in events))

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

    def test_the_name_is_told_letter_case_aside_and_a_link_keeps_its_place(self):
        env = {"SOURCE_DATE_EPOCH": "1767225600"}
        expected = self.succeeded("--ics", "--phases", "2025", env=env)
        store = self.scratch.root / "store"
        store.mkdir()
        target = store / "MOON.ICS"
        target.write_text("an older calendar")
        target.chmod(0o600)
        link = self.scratch.root / "moon.ics"
        link.symlink_to("store/MOON.ICS")
        for name in (target, link):
            with self.subTest(name):
                self.assertEqual(self.succeeded("--ics", "--phases", "2025", "--output",
                                                str(name), env=env), "")
                self.assertEqual(target.read_bytes().decode(), expected)
                self.assertEqual(target.stat().st_mode & 0o777, 0o600)
                self.assertEqual(os.readlink(link), "store/MOON.ICS")
        self.assertEqual(sorted(p.name for p in store.iterdir()), ["MOON.ICS"])

    def test_bad_input_is_refused_as_the_other_forms_refuse_it(self):
        for form in (["--phases", "2025.5"], ["--phases", "1599"],
                     ["--month", "--rise-set", "91", "2.35", "2025", "13"],
                     ["--tz", "Mars/Olympus", "--phases", "2025"],
                     ["--horizon", "50", "--twilight", "civil", "--dark", "0", "0", "2025", "13"]):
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


def written_files(scratch, forms, zones=(None,)):
    """Each form's file in UT and in each zone: {(form, zone): path}."""
    files = {}
    for form, arguments in forms.items():
        for zone in zones:
            path = scratch.root / f"{form}-{(zone or 'UT').replace('/', '-')}.ics"
            done = quelin(scratch, "--ics", *(["--tz", zone] if zone else []), *arguments,
                          "--output", str(path))
            if done != (0, "", ""):
                raise AssertionError(f"quelin --ics {' '.join(arguments)} (zone {zone}): {done}")
            files[(form, zone)] = path
    return files


def event_keys(path):
    """{UID: (summary, start, end, location)} of a file, by python3-icalendar."""
    return {str(e["UID"]): (str(e["SUMMARY"]), e.decoded("DTSTART"),
                            e.decoded("DTEND") if "DTEND" in e else None,
                            str(e.get("LOCATION", "")))
            for e in events_of(path.read_bytes())[1]}


class OtherReadersTest(unittest.TestCase):
    """Every form's file, in UT and in zones, as libical and vobject read it."""

    @classmethod
    def setUpClass(cls):
        cls.scratch = Scratch()
        cls.files = written_files(cls.scratch, FORMS, (None, *ZONES))

    @classmethod
    def tearDownClass(cls):
        cls.scratch.remove()

    def restriction_check(self, *paths):
        done = subprocess.run([ARGS.restriction_check, *map(str, paths)], capture_output=True,
                              text=True, timeout=120)
        return done.returncode, done.stdout + done.stderr

    def test_libicals_restriction_check_passes_every_form(self):
        self.assertEqual(self.restriction_check(*self.files.values()), (0, ""))

    def test_the_restriction_check_refuses_a_publish_method_without_organizer(self):
        # So the check above is no check that passes anything: METHOD:PUBLISH
        # asks for an ORGANIZER in each event (RFC 5546).
        text = self.files[("phases", None)].read_bytes().replace(
            b"CALSCALE:GREGORIAN\r\n", b"CALSCALE:GREGORIAN\r\nMETHOD:PUBLISH\r\n", 1)
        published = self.scratch.root / "published.ics"
        published.write_bytes(text)
        status, said = self.restriction_check(published)
        self.assertEqual(status, 1)
        self.assertIn("ORGANIZER", said)

    def test_vobject_reads_each_event_as_python_icalendar_does(self):
        for (form, zone), path in self.files.items():
            with self.subTest(form=form, zone=zone):
                calendar = vobject.readOne(path.read_text(encoding="utf-8"))
                read = {}
                for event in calendar.vevent_list:
                    read[event.uid.value] = (
                        event.summary.value, event.dtstart.value,
                        event.dtend.value if hasattr(event, "dtend") else None,
                        event.location.value if hasattr(event, "location") else "")
                self.assertEqual(read, event_keys(path))
                self.assertGreater(len(read), 0)


class OneUidOneEventTest(unittest.TestCase):
    """A UID names one event in every file the forms make, in any zone and month."""

    @classmethod
    def setUpClass(cls):
        cls.scratch = Scratch()
        months = {f"rise-set-{place[0]}-{month}":
                  ["--month", "--rise-set", *place, "2025", str(month)]
                  for place in [SVALBARD, PARIS, SYDNEY] for month in range(5, 9)}
        cls.files = written_files(cls.scratch, {**FORMS, **months}, (None, *ZONES))

    @classmethod
    def tearDownClass(cls):
        cls.scratch.remove()

    def test_a_uid_is_never_given_to_two_events(self):
        events_by_uid = {}
        uids_by_event = {}
        for (form, zone), path in self.files.items():
            for uid, event in event_keys(path).items():
                with self.subTest(form=form, zone=zone, uid=uid):
                    self.assertEqual(events_by_uid.setdefault(uid, event), event)
                    self.assertEqual(uids_by_event.setdefault(event, uid), uid)
        self.assertGreater(len(events_by_uid), 500)

    def test_a_zone_gives_its_events_the_uids_of_ut(self):
        # The months of June and July in a zone are within May to August of UT.
        for place in [SVALBARD, PARIS, SYDNEY]:
            universal = {}
            for month in range(5, 9):
                universal.update(event_keys(self.files[(f"rise-set-{place[0]}-{month}", None)]))
            for zone in ZONES:
                for month in (6, 7):
                    with self.subTest(place=place, zone=zone, month=month):
                        zoned = event_keys(self.files[(f"rise-set-{place[0]}-{month}", zone)])
                        self.assertGreater(len(zoned), 10)
                        self.assertEqual(zoned, {uid: universal.get(uid) for uid in zoned})
        for form in ["phases", "eclipses", "apsides", "dark"]:
            universal = event_keys(self.files[(form, None)])
            for zone in ZONES:
                with self.subTest(form=form, zone=zone):
                    zoned = event_keys(self.files[(form, zone)])
                    common = zoned.keys() & universal.keys()
                    # Only an event near the turn of the year may be in one file alone.
                    self.assertLessEqual(len(zoned.keys() ^ universal.keys()), 2)
                    self.assertEqual({uid: zoned[uid] for uid in common},
                                     {uid: universal[uid] for uid in common})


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
        """khal's output, when it ends well and warns of nothing."""
        done = subprocess.run(["khal", "-c", str(self.config), *arguments], capture_output=True,
                              text=True, timeout=300, env=self.scratch.env, stdin=subprocess.DEVNULL)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertNotIn("warning", done.stderr.lower(), arguments)
        return done.stdout

    def stored_uids(self):
        """The UIDs of the events khal holds, one file each."""
        return sorted(str(events_of(path.read_bytes())[1][0]["UID"])
                      for path in self.vdir.glob("*.ics"))

    def test_khal_imports_every_form_without_a_warning(self):
        files = written_files(self.scratch, FORMS, (None, "Europe/Oslo"))
        expected = set()
        for path in files.values():
            self.khal("import", "--batch", "-a", "moon", str(path))
            expected |= event_keys(path).keys()
        self.assertEqual(self.stored_uids(), sorted(expected))

    def test_june_and_july_of_svalbard_imported_together_keep_every_moonset(self):
        files = written_files(self.scratch, {
            f"svalbard-{month}": ["--month", "--rise-set", *SVALBARD, "2025", str(month)]
            for month in (6, 7)}, ("Europe/Oslo",))
        written = {}
        for path in files.values():
            self.khal("import", "--batch", "-a", "moon", str(path))
            written.update(event_keys(path))
        moonsets = sorted(start for summary, start, _, _ in written.values()
                          if summary == "Moonset")
        self.assertEqual(len(written), sum(len(event_keys(p)) for p in files.values()))
        self.assertEqual(self.stored_uids(), sorted(written))
        # khal lists an event under each day it touches (it gives an instant an hour).
        listed = self.khal("list", "--format", "{start} {title}", "--day-format", "",
                           "2025-05-31", "2025-08-02").splitlines()
        self.assertEqual(sorted({line for line in listed if line.endswith(" Moonset")}),
                         [f"{start:%Y-%m-%d %H:%M} Moonset" for start in moonsets])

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
    parser.add_argument("--restriction-check", required=True)
    sys.exit(unittest_main.run(parser, tools={"khal": "khal"},
                               modules={"icalendar": "python3-icalendar",
                                        "vobject": "python3-vobject"}))
