#!/usr/bin/python3
"""Writes nights-reference.csv: the Sun's events of seeded nights at places
over the calendar forms' years (1600-2200), from two independent references:

- PyEphem (Debian package python3-ephem): libastro, VSOP87; its Delta T is
  its own.
- astronomy-engine (npm, installed by scripts/peers/install-npm-peers.sh):
  its own VSOP87 series; its Delta T is the Espenak-Meeus polynomials.

A night runs from the Sun's upper transit (the first after 0 h UT of the
row's day) to the next; each reference finds its own. Conventions, so that
both mean what the program computes:
- Sunset and sunrise: the upper limb on the horizon seen from the place at
  sea level, 34 arc minutes of refraction (PyEphem: pressure 0, horizon
  -0:34, the limb; astronomy-engine: SearchRiseSet, 34 arc minutes at sea
  level).
- Twilights: the Sun's centre 6, 12 and 18 degrees under the horizon,
  geometric (PyEphem: pressure 0, use_center and that horizon;
  astronomy-engine: SearchAltitude, which takes no refraction).
- Transits: PyEphem's next_transit and next_antitransit, astronomy-engine's
  SearchHourAngle 0 and 12 (nights-peers.js, which the nights' benchmark
  runs too).
- illuminated: the Moon's lit percentage seen from the Earth's centre at
  the lower transit (PyEphem's phase, astronomy-engine's
  Illumination phase_fraction), each at its own lower transit.
Times are Julian days of UT, each tool with its own Delta T.

The sample is stated and seeded: MIDDLE_NIGHTS nights at latitudes drawn
from -66 to 66 degrees and POLAR_NIGHTS from 66 to 80 either side, at
longitudes and days drawn from the whole Earth and the years; then the
FIXED_NIGHTS that the tests name. A night on which PyEphem's search does
not end is left out and named on standard error.

Run: python3 make-nights-reference.py DIRECTORY
     (NODE_PATH from scripts/peers/install-npm-peers.sh, or it is run here)
"""

import importlib.util
import json
import math
import pathlib
import random
import signal
import sys

import ephem

sys.dont_write_bytecode = True
_spec = importlib.util.spec_from_file_location(
    'two_references', pathlib.Path(__file__).with_name('make-two-references.py'))
two_references = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(two_references)

SEED = 42
MIDDLE_NIGHTS = 160
POLAR_NIGHTS = 40
MIDDLE_LATITUDE = 66.0
POLAR_LATITUDE = 80.0
FIRST_YEAR, LAST_YEAR = 1600, 2200
# Tromso at both solstices (the midnight sun, the polar night), the equator
# at Quito and the far south at Punta Arenas, and Paris through a year.
FIXED_NIGHTS = ((69.65, 18.96, 2024, 6, 21), (69.65, 18.96, 2024, 12, 21),
                (-0.18, -78.47, 2024, 6, 20), (-0.18, -78.47, 2024, 12, 21),
                (-53.16, -70.91, 2024, 6, 20), (-53.16, -70.91, 2024, 12, 21),
                (48.85, 2.35, 2024, 3, 9), (48.85, 2.35, 2024, 6, 21))
MINUTE = 1 / 1440.0  # days
PYEPHEM_SECONDS_PER_NIGHT = 20  # far more than a night's searches take
# The columns of each reference, in the order of the program's CSV.
EVENTS = (('sunset', -1, None), ('civil_dusk', -1, -6), ('nautical_dusk', -1, -12),
          ('astronomical_dusk', -1, -18), ('astronomical_dawn', +1, -18),
          ('nautical_dawn', +1, -12), ('civil_dawn', +1, -6), ('sunrise', +1, None))
TRANSITS = ('noon', 'next_noon', 'midnight')

# astronomy-engine's half: its nights, one JSON request a line on standard input.
NODE_PROGRAM = 'require(%s).main()' % json.dumps(str(pathlib.Path(__file__).with_name(
    'nights-peers.js')))


def sun_observer(latitude, longitude, altitude):
    place = ephem.Observer()
    place.lat, place.lon = str(latitude), str(longitude)
    place.elevation = 0
    place.pressure = 0
    place.horizon = '-0:34' if altitude is None else str(altitude)
    return place


def pyephem_events(latitude, longitude, direction, altitude, noon, next_noon):
    """Every crossing of one kind from one noon to the next."""
    place = sun_observer(latitude, longitude, altitude)
    sun = ephem.Sun()
    find = place.next_rising if direction > 0 else place.next_setting
    found = []
    date = noon
    while date < next_noon:
        try:
            event = find(sun, start=date, use_center=altitude is not None)
        except (ephem.AlwaysUpError, ephem.NeverUpError):
            # Circumpolar at the start: look again an hour on.
            date = ephem.Date(date + 60 * MINUTE)
            continue
        if event >= next_noon:
            break
        found.append(event)
        date = ephem.Date(event + MINUTE)
    return found


def pyephem_night(latitude, longitude, year, month, day, with_moon=False):
    """The night from the first upper transit after 0 h UT of the day; with
    the Moon's rises and sets in it when asked (the nights' benchmark)."""
    place = sun_observer(latitude, longitude, None)
    sun = ephem.Sun()
    start = ephem.Date('%d/%d/%d' % (year, month, day))
    noon = place.next_transit(sun, start=start)
    next_noon = place.next_transit(sun, start=ephem.Date(noon + MINUTE))
    midnight = place.next_antitransit(sun, start=noon)
    moon = ephem.Moon()
    moon.compute(midnight)
    night = {'noon': noon, 'next_noon': next_noon, 'midnight': midnight,
             'illuminated': moon.phase}
    for name, direction, altitude in EVENTS:
        night[name] = pyephem_events(latitude, longitude, direction, altitude, noon, next_noon)
    if with_moon:
        moon_events = two_references.moon_events
        place = moon_events.observer(latitude, longitude)
        for name, finder in (('moonrise', place.next_rising), ('moonset', place.next_setting)):
            night[name] = moon_events.events_in(place, ephem.Moon(), finder, noon, next_noon)
    return start, night


def sample_nights(rng):
    for count, lowest, highest in ((MIDDLE_NIGHTS, -MIDDLE_LATITUDE, MIDDLE_LATITUDE),
                                   (POLAR_NIGHTS, MIDDLE_LATITUDE, POLAR_LATITUDE)):
        for _ in range(count):
            latitude = rng.uniform(lowest, highest)
            if lowest > 0 and rng.random() < 0.5:
                latitude = -latitude
            yield (round(latitude, 2), round(rng.uniform(-180, 180), 2),
                   rng.randint(FIRST_YEAR, LAST_YEAR), rng.randint(1, 12), rng.randint(1, 28))
    yield from FIXED_NIGHTS


def julian(date):
    return two_references.julian_day(date)


def times(days):
    return ' '.join('%.7f' % d for d in days)


def main():
    directory = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else '.')
    rng = random.Random(SEED)
    rows = []
    signal.signal(signal.SIGALRM, two_references._hangs)
    for latitude, longitude, year, month, day in sample_nights(rng):
        signal.alarm(PYEPHEM_SECONDS_PER_NIGHT)
        try:
            start, night = pyephem_night(latitude, longitude, year, month, day)
        except two_references.PyEphemHangs:
            sys.stderr.write('left out: PyEphem does not end on %g %g %d-%d-%d\n'
                             % (latitude, longitude, year, month, day))
            continue
        finally:
            signal.alarm(0)
        rows.append(((latitude, longitude, year, month, day), night,
                     {'latitude': latitude, 'longitude': longitude,
                      'start_ut': two_references.ut_since_j2000(julian(start))}))
    found = two_references.astronomy_engine([r[2] for r in rows], NODE_PROGRAM)
    names = TRANSITS + tuple(name for name, _, _ in EVENTS) + ('illuminated',)
    with open(directory / 'nights-reference.csv', 'w') as out:
        out.write('# The Sun\'s nights from PyEphem %s (python3-ephem) and astronomy-engine %s\n'
                  % (ephem.__version__, two_references.version_of_astronomy_engine()))
        out.write('# (npm), written by make-nights-reference.py (seed %d); see the script for\n'
                  % SEED)
        out.write('# the conventions and the sample.\n')
        out.write('# Degrees north and east; a UT day, whose night starts at the first upper\n')
        out.write('# transit after its 0 h; times are Julian days (UT, the tool\'s own Delta T),\n')
        out.write('# blank-separated where a night has two; illuminated in percent.\n')
        out.write('latitude,longitude,year,month,day,' +
                  ','.join('pyephem_' + n for n in names) + ',' +
                  ','.join('astronomy_' + n for n in names) + '\n')
        for (place_day, ours, _), theirs in zip(rows, found):
            fields = ['%g' % place_day[0], '%g' % place_day[1]] + ['%d' % v for v in place_day[2:]]
            for night, convert in ((ours, julian), (theirs, float)):
                for name in TRANSITS:
                    fields.append('%.7f' % convert(night[name]))
                for name, _, _ in EVENTS:
                    fields.append(times(convert(d) for d in night[name]))
                fields.append('%.4f' % night['illuminated'])
            out.write(','.join(fields) + '\n')
    assert all(math.isfinite(r[1]['illuminated']) for r in rows)


if __name__ == '__main__':
    main()
