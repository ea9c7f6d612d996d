#!/usr/bin/python3
"""Writes calendar-discs-reference.csv: how the Moon of each day of the
months the pixel tests draw looks, from PyEphem (Debian package
python3-ephem), so that the pictures are measured against a peer rather
than against the program's own figures.

Each row is one day of one month's page with a Moon (a day the clocks
skipped has none): the instant its Moon is drawn
for (the page's hour on the clocks of its zone, from the system's zone
database through zoneinfo), the lit fraction of the disc, and where the
midpoint of its lit limb points, degrees from the top of the picture
towards its left:
- without a place the picture is north up: the position angle of the
  bright limb (Meeus 48.5) from the apparent geocentric places of the Moon
  and the Sun on the equator of date, and the geocentric lit fraction;
- with a place the picture is turned as seen there, the zenith up: that
  angle from the topocentric places, less the parallactic angle (Meeus
  14.1), and the lit fraction as seen from the place.
The places and their Delta T follow make-moon-sight-reference.py, whose
PyEphem function computes them.

Run: /usr/bin/python3 make-calendar-discs-reference.py > calendar-discs-reference.csv
"""

import datetime
import importlib.util
import math
import pathlib
import sys
import zoneinfo

import ephem

sys.dont_write_bytecode = True

DATA = pathlib.Path(__file__).resolve().parents[3] / 'ephemeris' / 'precise' / 'tests' / 'data'
_spec = importlib.util.spec_from_file_location('moon_sight_reference',
                                               DATA / 'make-moon-sight-reference.py')
moon_sight = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(moon_sight)

# The months of CalendarPixelTest: a name, the year and month, the zone of
# the page's clocks, the place (none: north up) and the page's hour.
MONTHS = (
    ('ut-2025-01', 2025, 1, 'UTC', None, (21, 0)),
    ('new-york-2024-02', 2024, 2, 'America/New_York', None, (21, 0)),
    ('paris-2025-03', 2025, 3, 'Europe/Paris', (48.85, 2.35), (21, 0)),
    ('sydney-2025-03', 2025, 3, 'Australia/Sydney', (-33.87, 151.21), (21, 0)),
    ('tromso-2025-12', 2025, 12, 'UTC', (69.65, 18.96), (18, 30)),
    ('wellington-2026-02', 2026, 2, 'Pacific/Auckland', (-41.29, 174.78), (21, 0)),
    ('wellington-2026-09', 2026, 9, 'Pacific/Auckland', (-41.29, 174.78), (21, 0)),
    ('apia-2011-12', 2011, 12, 'Pacific/Apia', (-13.83, -171.76), (21, 0)),
)
UNIX_EPOCH_JD = 2440587.5
DUBLIN_JD_OFFSET = moon_sight.DUBLIN_JD_OFFSET
SECONDS_PER_DAY = moon_sight.SECONDS_PER_DAY


def skipped(year, month, day, zone):
    """The clocks jumped over the whole day (Samoa's 30 December 2011): the
    next day begins when it would. A page draws no Moon for it."""
    start = datetime.datetime(year, month, day, tzinfo=zoneinfo.ZoneInfo(zone))
    return (start + datetime.timedelta(days=1)).timestamp() <= start.timestamp()


def julian_day_ut(year, month, day, hour, minute, zone):
    """The page's hour of that day in the zone; none of these months has it
    skipped or repeated by the clocks but on a day skipped whole."""
    local = datetime.datetime(year, month, day, hour, minute, tzinfo=zoneinfo.ZoneInfo(zone))
    return UNIX_EPOCH_JD + local.timestamp() / SECONDS_PER_DAY


def geocentric(julian_day):
    """Lit fraction and bright-limb position angle seen from the Earth's centre,
    at the TT of julian_day (UT) and the Espenak-Meeus Delta T."""
    tt = julian_day - DUBLIN_JD_OFFSET + moon_sight.delta_t(julian_day) / SECONDS_PER_DAY
    date = tt
    for _ in range(5):
        date = tt - ephem.delta_t(ephem.Date(date)) / SECONDS_PER_DAY
    moon = ephem.Moon(ephem.Date(date))
    sun = ephem.Sun(ephem.Date(date))
    angle = moon_sight.meeus_bright_limb_angle(moon.g_ra, moon.g_dec, sun.g_ra, sun.g_dec)
    return moon.phase / 100, angle


def seen_from(place, julian_day):
    figures = moon_sight.pyephem(place[0], place[1], julian_day, moon_sight.delta_t(julian_day))
    turned = (figures['bright_limb_angle'] - figures['parallactic_angle']) % 360
    return figures['illuminated'] / 100, turned


def main():
    out = sys.stdout
    out.write('# The Moon of each day of the pixel tests\' pages, from PyEphem %s\n'
              % ephem.__version__)
    out.write('# (python3-ephem), written by make-calendar-discs-reference.py; see the\n')
    out.write('# script for the conventions. julian_day_ut: the page\'s hour of the day in\n')
    out.write('# its zone; lit_fraction 0 to 1; bright_limb_from_top: degrees from the top\n')
    out.write('# of the picture towards its left (north up without a place).\n')
    out.write('month,day,julian_day_ut,lit_fraction,bright_limb_from_top\n')
    for name, year, month, zone, place, (hour, minute) in MONTHS:
        days = (datetime.date(year + month // 12, month % 12 + 1, 1) - datetime.date(year, month, 1)).days
        for day in range(1, days + 1):
            if skipped(year, month, day, zone):
                continue
            jd = julian_day_ut(year, month, day, hour, minute, zone)
            lit, angle = geocentric(jd) if place is None else seen_from(place, jd)
            out.write('%s,%d,%.6f,%.5f,%.3f\n' % (name, day, jd, lit, angle))


if __name__ == '__main__':
    main()
