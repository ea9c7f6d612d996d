#!/usr/bin/python3
"""Writes moon-phases-reference.csv and moon-rise-set-reference.csv: an
independent reference for the Moon's phases, rises, transits and sets, from
PyEphem (Debian package python3-ephem), whose libastro computes the Moon from
Moshier's analytical lunar ephemeris and the Sun from VSOP87.

Conventions, so that the reference means what the program computes:
- Phases: PyEphem's next_new_moon, next_first_quarter_moon, next_full_moon
  and next_last_quarter_moon solve for the apparent geocentric ecliptic
  longitude of the Moon minus the Sun's being 0, 90, 180 and 270 degrees.
  PyEphem's dates are UT with its own Delta T (a table of observed values);
  each phase is turned into Terrestrial Time with it and back into UT with
  the Espenak-Meeus Delta T that the program uses (as make-lunar-reference.py
  does for the positions), so both times are on one scale.
- Rise and set: an observer at sea level (elevation 0) with pressure 0 (no
  refraction model) and a horizon of -0:34, and PyEphem's default of the
  upper limb: the instant the upper limb, seen from the place (parallax
  applied), is 34 arc minutes below the geometric horizon. Transit:
  next_transit, the passage over the place's meridian. These times are
  PyEphem's UT as it is; a different Delta T moves them by about a 27th of
  the difference (under a second here).
- up_at_start: whether the upper limb is above that horizon at the day's
  first instant, from PyEphem's altitude and radius of the Moon.

Run: python3 make-moon-events-reference.py DIRECTORY
"""

import importlib.util
import math
import pathlib
import random
import sys

import ephem

# Importing the position generator leaves no cache in the source tree.
sys.dont_write_bytecode = True

SEED = 20
DUBLIN_JD_OFFSET = 2415020.0  # PyEphem counts days from 1899 December 31, 12 h
SECONDS_PER_DAY = 86400.0
MINUTE = 1 / 1440.0  # days
HORIZON = '-0:34'
PHASE_YEARS = (1600, 1601, 1650, 1700, 1750, 1800, 1850, 1899,
               1900, 1950, 2000, 2024, 2025, 2050)
PHASE_FINDERS = (('new', ephem.next_new_moon), ('first_quarter', ephem.next_first_quarter_moon),
                 ('full', ephem.next_full_moon), ('last_quarter', ephem.next_last_quarter_moon))
# Places from the equator to 80 degrees north and south, and a few
# consecutive days at each, so that days without a rise or a set and, near
# the poles, days when the Moon stays up or down come in.
PLACES = ((48.85, 2.35), (0.0, -78.5), (-33.87, 151.21), (40.71, -74.01),
          (-54.8, -68.3), (35.68, 139.69), (21.31, -157.86), (60.0, 10.75),
          (-60.0, -45.0), (64.15, -21.94), (69.65, 18.96), (78.22, 15.65),
          (-77.85, 166.67), (80.0, -60.0), (-80.0, 0.0))
DAYS_IN_A_RUN = 16
RANDOM_DAYS_PER_PLACE = 8
RUN_SPANS = ((1900, 2050), (1600, 1899))

_spec = importlib.util.spec_from_file_location(
    'lunar_reference', pathlib.Path(__file__).with_name('make-lunar-reference.py'))
lunar_reference = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(lunar_reference)


def julian_day(date):
    return float(date) + DUBLIN_JD_OFFSET


def on_program_scale(date):
    """A PyEphem UT date as the Julian day of the program's UT."""
    tt = float(date) + ephem.delta_t(date) / SECONDS_PER_DAY
    jd = tt + DUBLIN_JD_OFFSET
    year = 2000 + (jd - lunar_reference.JD_OF_2000_JANUARY_0) / lunar_reference.DAYS_PER_GREGORIAN_YEAR
    return jd - lunar_reference.delta_t_espenak_meeus(year) / SECONDS_PER_DAY


def phases_of_year(year):
    """(name, PyEphem date) of every phase of the UT year, in time order."""
    start, end = ephem.Date('%d/1/1' % year), ephem.Date('%d/1/1' % (year + 1))
    phases = []
    for name, finder in PHASE_FINDERS:
        date = finder(start)
        while date < end:
            phases.append((date, name))
            date = finder(date + MINUTE)
    return [(name, date) for date, name in sorted(phases)]


def observer(latitude, longitude):
    place = ephem.Observer()
    place.lat, place.lon = str(latitude), str(longitude)
    place.elevation = 0
    place.pressure = 0
    place.horizon = HORIZON
    return place


def events_in(place, moon, finder, start, end):
    dates = []
    date = start
    while True:
        try:
            date = finder(moon, start=date)
        except (ephem.AlwaysUpError, ephem.NeverUpError):
            return dates
        if date >= end:
            return dates
        dates.append(date)
        date = ephem.Date(date + MINUTE)


def events_of_day(latitude, longitude, year, month, day):
    """The rises, transits and sets of the UT day, and whether the Moon is up at its start."""
    place = observer(latitude, longitude)
    moon = ephem.Moon()
    start = ephem.Date('%d/%d/%d' % (year, month, day))
    end = ephem.Date(start + 1)
    place.date = start
    moon.compute(place)
    up = float(moon.alt) + float(moon.radius) >= float(ephem.degrees(HORIZON))
    return (up, events_in(place, moon, place.next_rising, start, end),
            events_in(place, moon, place.next_transit, start, end),
            events_in(place, moon, place.next_setting, start, end))


def days():
    rng = random.Random(SEED)
    for index, (latitude, longitude) in enumerate(PLACES):
        first, last = RUN_SPANS[index % 2]
        start = ephem.Date('%d/%d/1' % (rng.randint(first, last), rng.randint(1, 12)))
        for offset in range(DAYS_IN_A_RUN):
            yield (latitude, longitude) + ephem.Date(start + offset).tuple()[:3]
        for _ in range(RANDOM_DAYS_PER_PLACE):
            first, last = RUN_SPANS[rng.randint(0, 1)]
            yield latitude, longitude, rng.randint(first, last), rng.randint(1, 12), rng.randint(1, 28)


def header(out, what):
    out.write('# %s from PyEphem %s (python3-ephem), written by\n' % (what, ephem.__version__))
    out.write('# make-moon-events-reference.py (seed %d); see the script for the conventions.\n'
              % SEED)


def write_phases(path):
    with open(path, 'w') as out:
        header(out, 'Principal phases')
        out.write('# julian_day_ut: UT on the Espenak-Meeus Delta T scale.\n')
        out.write('year,phase,julian_day_ut\n')
        for year in PHASE_YEARS:
            for name, date in phases_of_year(year):
                out.write('%d,%s,%.7f\n' % (year, name, on_program_scale(date)))


def write_rise_set(path):
    with open(path, 'w') as out:
        header(out, 'Moonrise, transit and moonset')
        out.write('# Degrees north and east; a UT day; each event column holds the Julian\n')
        out.write('# days (UT) of that event in the day, blank-separated, or nothing.\n')
        out.write('latitude,longitude,year,month,day,up_at_start,rise,transit,set\n')
        for latitude, longitude, year, month, day in days():
            up, rises, transits, sets = events_of_day(latitude, longitude, year, month, day)
            columns = [' '.join('%.7f' % julian_day(d) for d in dates)
                       for dates in (rises, transits, sets)]
            out.write('%g,%g,%d,%d,%d,%d,%s\n' % (latitude, longitude, year, month, day, up,
                                                   ','.join(columns)))


def main():
    directory = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else '.')
    write_phases(directory / 'moon-phases-reference.csv')
    write_rise_set(directory / 'moon-rise-set-reference.csv')


if __name__ == '__main__':
    main()
