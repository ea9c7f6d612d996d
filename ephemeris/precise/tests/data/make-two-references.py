#!/usr/bin/python3
"""Writes phases-two-references.csv and rise-set-two-references.csv: the
Moon's phases, rises, transits and sets over the calendar forms' years
(1600-2200) from two independent references, so that the accuracy stated in
the README rests on a large sample and on more than one peer:

- PyEphem (Debian package python3-ephem): libastro, Moshier's analytical
  lunar ephemeris and VSOP87; its Delta T is its own (a table of observed
  values, then an extrapolation).
- astronomy-engine (npm, installed by scripts/peers/install-npm-peers.sh):
  its own truncated lunar theory and VSOP87; its Delta T is the
  Espenak-Meeus polynomials, as the program's.

Conventions, so that both mean what the program computes:
- Phases: the apparent geocentric ecliptic longitude of the Moon minus the
  Sun's is 0, 90, 180, 270 degrees (PyEphem's next_*_moon; for
  astronomy-engine, whose SearchMoonPhase takes geometric longitudes, some
  37 s earlier or later, the root of EclipticGeoMoon minus SunPosition, the
  apparent Sun, next to it). Each phase is written in Terrestrial Time with the
  reference's own Delta T beside it, so a test can compare on TT (the
  theories alone) and on UT (each tool with its own Delta T).
- Rise and set: the upper limb on the horizon seen from the place at sea
  level, 34 arc minutes of refraction (PyEphem: pressure 0 and horizon
  -0:34; astronomy-engine: SearchRiseSet, which uses the same 34 arc minutes
  at sea level). Transit: the passage over the place's meridian (PyEphem's
  next_transit, astronomy-engine's SearchHourAngle 0). Times are UT with each
  tool's own Delta T; PyEphem's Delta T is written beside them (a Delta T
  difference moves a rise by about a 28th of itself).

The sample is stated and seeded: every phase of RANDOM_YEARS years drawn
from 1600-2200 and of the FIXED_YEARS; for rise and set, RANDOM_DAYS days
drawn from 1600-2200 at each of the PLACES, and FIXED_DAYS at every place.
A day on which PyEphem's rising search does not end (it loops on some
grazing rises near the poles, such as at 77.85 S on 2132-01-11) is left out
and named on standard error.

Run: python3 make-two-references.py DIRECTORY
     (NODE_PATH from scripts/peers/install-npm-peers.sh, or it is run here)
"""

import json
import os
import pathlib
import random
import signal
import subprocess
import sys

import importlib.util

import ephem

# Importing the older generator leaves no cache in the source tree.
sys.dont_write_bytecode = True
_spec = importlib.util.spec_from_file_location(
    'moon_events', pathlib.Path(__file__).with_name('make-moon-events-reference.py'))
moon_events = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(moon_events)

SEED = 29
DUBLIN_JD_OFFSET = 2415020.0  # PyEphem counts days from 1899 December 31, 12 h
SECONDS_PER_DAY = 86400.0
MINUTE = 1 / 1440.0  # days
FIRST_YEAR, LAST_YEAR = 1600, 2200
RANDOM_YEARS = 90
FIXED_YEARS = (1600, 1700, 1800, 1900, 2000, 2024, 2025, 2050, 2100, 2150, 2200)
RANDOM_DAYS = 36
FIXED_DAYS = ((2100, 6, 1), (2024, 1, 11), (2200, 12, 31))
PHASE_FINDERS = (('new', 0, ephem.next_new_moon), ('first_quarter', 90, ephem.next_first_quarter_moon),
                 ('full', 180, ephem.next_full_moon), ('last_quarter', 270, ephem.next_last_quarter_moon))
PLACES = ((48.85, 2.35), (0.0, -78.5), (-33.87, 151.21), (40.71, -74.01),
          (-54.8, -68.3), (35.68, 139.69), (21.31, -157.86), (60.0, 10.75),
          (-60.0, -45.0), (64.15, -21.94), (69.65, 18.96), (78.22, 15.65),
          (-77.85, 166.67), (80.0, -60.0), (-80.0, 0.0))
ROOT = pathlib.Path(__file__).resolve().parents[4]

# astronomy-engine, fed one JSON request a line on standard input.
NODE_PROGRAM = r"""
const A = require('astronomy-engine');
const lines = require('fs').readFileSync(0, 'utf8').split('\n').filter(l => l);
const out = [];
for (const line of lines) {
  const q = JSON.parse(line);
  if (q.kind === 'phase') {
    // SearchMoonPhase finds the phase of geometric longitudes (no aberration,
    // some 37 s off the almanacs' phase); from there, the apparent one.
    const near = A.SearchMoonPhase(q.longitude, A.MakeTime(q.start_ut), 3);
    const apart = t => {
      const d = A.EclipticGeoMoon(t).lon - A.SunPosition(t).elon - q.longitude;
      return d - 360 * Math.round(d / 360);
    };
    const t = A.Search(apart, near.AddDays(-0.1), near.AddDays(0.1), {dt_tolerance_seconds: 0.01});
    out.push({tt: t.tt + 2451545.0, delta_t: (t.tt - t.ut) * 86400});
  } else {
    const o = new A.Observer(q.latitude, q.longitude, 0);
    const start = A.MakeTime(q.start_ut), end = q.start_ut + 1;
    const events = {rise: [], transit: [], set: []};
    for (const [name, find] of [
        ['rise', t => A.SearchRiseSet(A.Body.Moon, o, +1, t, 2)],
        ['set', t => A.SearchRiseSet(A.Body.Moon, o, -1, t, 2)],
        ['transit', t => A.SearchHourAngle(A.Body.Moon, o, 0, t, +1).time]]) {
      let t = start;
      for (;;) {
        const found = find(t);
        if (!found || found.ut >= end) break;
        events[name].push(found.ut + 2451545.0);
        t = found.AddDays(1 / 1440);
      }
    }
    out.push(events);
  }
}
process.stdout.write(JSON.stringify(out));
"""


def astronomy_engine(requests, program=NODE_PROGRAM):
    """The answers of a node program to one JSON request a line, as a list."""
    env = dict(os.environ)
    if not env.get('NODE_PATH'):
        env['NODE_PATH'] = subprocess.run(
            [str(ROOT / 'scripts/peers/install-npm-peers.sh'), str(ROOT / 'build/peers')],
            check=True, capture_output=True, text=True).stdout.strip()
    text = ''.join(json.dumps(r) + '\n' for r in requests)
    done = subprocess.run(['node', '-e', program], input=text, env=env, check=True,
                          capture_output=True, text=True)
    return json.loads(done.stdout)


def version_of_astronomy_engine():
    path = os.environ.get('NODE_PATH', str(ROOT / 'build/peers/node_modules'))
    package = pathlib.Path(path) / 'astronomy-engine' / 'package.json'
    return json.loads(package.read_text())['version']


def julian_day(date):
    return float(date) + DUBLIN_JD_OFFSET


def ut_since_j2000(julian):
    return julian - 2451545.0


def phases_of_year(year):
    """(name, longitude, PyEphem date) of every phase of the UT year, in time order."""
    start, end = ephem.Date('%d/1/1' % year), ephem.Date('%d/1/1' % (year + 1))
    phases = []
    for name, longitude, finder in PHASE_FINDERS:
        date = finder(start)
        while date < end:
            phases.append((date, name, longitude))
            date = finder(date + MINUTE)
    return [(name, longitude, date) for date, name, longitude in sorted(phases)]


PYEPHEM_SECONDS_PER_DAY = 10  # far more than a day's search takes


class PyEphemHangs(Exception):
    pass


def _hangs(*_):
    raise PyEphemHangs()


def pyephem_day(latitude, longitude, year, month, day):
    place = moon_events.observer(latitude, longitude)
    moon = ephem.Moon()
    start = ephem.Date('%d/%d/%d' % (year, month, day))
    end = ephem.Date(start + 1)
    return start, [moon_events.events_in(place, moon, f, start, end)
                   for f in (place.next_rising, place.next_transit, place.next_setting)]


def sample_years(rng):
    drawn = set(rng.sample(range(FIRST_YEAR, LAST_YEAR + 1), RANDOM_YEARS))
    return sorted(drawn | set(FIXED_YEARS))


def sample_days(rng):
    for latitude, longitude in PLACES:
        for year, month, day in FIXED_DAYS:
            yield latitude, longitude, year, month, day
        for _ in range(RANDOM_DAYS):
            yield (latitude, longitude, rng.randint(FIRST_YEAR, LAST_YEAR), rng.randint(1, 12),
                   rng.randint(1, 28))


def header(out, what):
    out.write('# %s from PyEphem %s (python3-ephem) and astronomy-engine %s (npm),\n'
              % (what, ephem.__version__, version_of_astronomy_engine()))
    out.write('# written by make-two-references.py (seed %d); see the script for the\n' % SEED)
    out.write('# conventions and the sample.\n')


def write_phases(path, years):
    rows = []
    for year in years:
        for name, longitude, date in phases_of_year(year):
            delta_t = ephem.delta_t(date)
            rows.append((year, name, julian_day(date) + delta_t / SECONDS_PER_DAY, delta_t,
                         {'kind': 'phase', 'longitude': longitude,
                          'start_ut': ut_since_j2000(julian_day(date)) - 1}))
    found = astronomy_engine([r[4] for r in rows])
    with open(path, 'w') as out:
        header(out, 'Principal phases')
        out.write('# year: the UT year of PyEphem; *_tt: Julian days of TT; *_delta_t: the\n')
        out.write('# reference\'s own TT - UT there, seconds.\n')
        out.write('year,phase,pyephem_tt,pyephem_delta_t,astronomy_tt,astronomy_delta_t\n')
        for (year, name, tt, delta_t, _), other in zip(rows, found):
            out.write('%d,%s,%.7f,%.2f,%.7f,%.2f\n' % (year, name, tt, delta_t, other['tt'],
                                                      other['delta_t']))


def write_rise_set(path, days):
    rows = []
    signal.signal(signal.SIGALRM, _hangs)
    for latitude, longitude, year, month, day in days:
        signal.alarm(PYEPHEM_SECONDS_PER_DAY)
        try:
            start, events = pyephem_day(latitude, longitude, year, month, day)
        except PyEphemHangs:
            sys.stderr.write('left out: PyEphem does not end on %g %g %d-%d-%d\n'
                             % (latitude, longitude, year, month, day))
            continue
        finally:
            signal.alarm(0)
        rows.append((latitude, longitude, year, month, day, ephem.delta_t(start), events,
                     {'kind': 'day', 'latitude': latitude, 'longitude': longitude,
                      'start_ut': ut_since_j2000(julian_day(start))}))
    found = astronomy_engine([r[7] for r in rows])
    with open(path, 'w') as out:
        header(out, 'Moonrise, transit and moonset')
        out.write('# Degrees north and east; a UT day; each event column holds the Julian\n')
        out.write('# days (UT, the tool\'s own Delta T) of that event in the day, blank-separated;\n')
        out.write('# pyephem_delta_t: PyEphem\'s TT - UT that day, seconds.\n')
        out.write('latitude,longitude,year,month,day,pyephem_delta_t,pyephem_rise,pyephem_transit,'
                  'pyephem_set,astronomy_rise,astronomy_transit,astronomy_set\n')
        for (latitude, longitude, year, month, day, delta_t, events, _), other in zip(rows, found):
            ours = [' '.join('%.7f' % julian_day(d) for d in dates) for dates in events]
            theirs = [' '.join('%.7f' % t for t in other[k]) for k in ('rise', 'transit', 'set')]
            out.write('%g,%g,%d,%d,%d,%.2f,%s\n' % (latitude, longitude, year, month, day, delta_t,
                                                    ','.join(ours + theirs)))


def main():
    directory = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else '.')
    rng = random.Random(SEED)
    write_phases(directory / 'phases-two-references.csv', sample_years(rng))
    write_rise_set(directory / 'rise-set-two-references.csv', list(sample_days(rng)))


if __name__ == '__main__':
    main()
