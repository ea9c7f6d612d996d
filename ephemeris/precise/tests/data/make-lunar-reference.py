#!/usr/bin/python3
"""Writes lunar-reference.csv: an independent reference for the precise
ephemeris, from PyEphem (Debian package python3-ephem). Its libastro computes
the Moon from S. L. Moshier's analytical lunar ephemeris (ELP 2000-85 refitted
to JPL's DE404; peak residuals below 0.5 arcsec from -1369 to +2950) and the
Sun from VSOP87, with IAU 1980 nutation.

Conventions, so that the reference means what the program computes:
- Each instant is given as Universal Time. Terrestrial Time is UT plus the
  Espenak-Meeus Delta T (written here once more, independently of the C++
  code, and recorded in the table so the test can compare the two).
- PyEphem adds its own Delta T (a table of observed values) to the date it is
  given. So that both work at the same Terrestrial Time, PyEphem is given the
  UT whose PyEphem Delta T leads to that TT (solved by iteration).
- A body computed for a date alone is geocentric. g_ra and g_dec are its
  apparent place on the true equator and equinox of that date. For the Moon
  that is the geocentric position without annual aberration (the Earth and
  the Moon share the Earth's orbital motion); for the Sun it includes the
  annual aberration. Both were checked by measurement: adding the annual
  aberration to the Moon raises the mean position difference from 2 to 13
  arcsec, leaving it off the Sun raises the phase and age differences
  sixfold. The Moon's light time (about 1.3 s, under 1 arcsec of motion) is
  below what the comparison can tell apart.
- phase: illuminated fraction x 100 from the phase angle, computed here from
  the apparent geocentric Sun and Moon vectors (direction and distance).
- age: the Moon's elongation from the Sun in ecliptic longitude of date,
  0 to 360 degrees, divided by 12.857142.

Run: python3 make-lunar-reference.py > lunar-reference.csv
"""

import math
import random
import sys

import ephem

SEED = 13
INSTANTS_PER_SPAN = 160
SPANS = ((1600, 1899), (1900, 2050))
DAYS_PER_GREGORIAN_YEAR = 365.2425
JD_OF_2000_JANUARY_0 = 2451544.5
DUBLIN_JD_OFFSET = 2415020.0  # PyEphem counts days from 1899 December 31, 12 h
SECONDS_PER_DAY = 86400.0
AGE_DEGREES_PER_DAY = 12.857142


def polynomial(coefficients, t):
    return sum(c * t**i for i, c in enumerate(coefficients))


def delta_t_espenak_meeus(y):
    """Espenak and Meeus, Five Millennium Canon of Solar Eclipses (2006), 1600 to 2150."""
    if y < 1700:
        return polynomial((120, -0.9808, -0.01532, 1 / 7129), y - 1600)
    if y < 1800:
        return polynomial((8.83, 0.1603, -0.0059285, 0.00013336, -1 / 1174000), y - 1700)
    if y < 1860:
        return polynomial((13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436,
                           0.0000121272, -0.0000001699, 0.000000000875), y - 1800)
    if y < 1900:
        return polynomial((7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624,
                           1 / 233174), y - 1860)
    if y < 1920:
        return polynomial((-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197), y - 1900)
    if y < 1941:
        return polynomial((21.20, 0.84493, -0.076100, 0.0020936), y - 1920)
    if y < 1961:
        return polynomial((29.07, 0.407, -1 / 233, 1 / 2547), y - 1950)
    if y < 1986:
        return polynomial((45.45, 1.067, -1 / 260, -1 / 718), y - 1975)
    if y < 2005:
        return polynomial((63.86, 0.3345, -0.060374, 0.0017275, 0.000651814,
                           0.00002373599), y - 2000)
    if y < 2050:
        return polynomial((62.92, 0.32217, 0.005589), y - 2000)
    u = (y - 1820) / 100
    return -20 + 32 * u * u - 0.5628 * (2150 - y)


def vector(ra, dec, distance):
    return (distance * math.cos(dec) * math.cos(ra),
            distance * math.cos(dec) * math.sin(ra),
            distance * math.sin(dec))


def angle_between(a, b):
    cross = (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
    return math.atan2(math.sqrt(sum(c * c for c in cross)), sum(x * y for x, y in zip(a, b)))


def ecliptic_longitude(body, date):
    equatorial = ephem.Equatorial(body.g_ra, body.g_dec, epoch=date)
    return float(ephem.Ecliptic(equatorial, epoch=date).lon)


def reference_row(year, month, day, time):
    jd_ut = float(ephem.Date('%d/%d/%d' % (year, month, day))) + DUBLIN_JD_OFFSET + time / 24
    delta_t = delta_t_espenak_meeus(2000 + (jd_ut - JD_OF_2000_JANUARY_0) / DAYS_PER_GREGORIAN_YEAR)
    tt = jd_ut - DUBLIN_JD_OFFSET + delta_t / SECONDS_PER_DAY
    date = tt
    for _ in range(5):
        date = tt - ephem.delta_t(ephem.Date(date)) / SECONDS_PER_DAY
    date = ephem.Date(date)
    moon = ephem.Moon(date)
    sun = ephem.Sun(date)
    moon_vector = vector(moon.g_ra, moon.g_dec, moon.earth_distance)
    sun_vector = vector(sun.g_ra, sun.g_dec, sun.earth_distance)
    to_sun = tuple(s - m for s, m in zip(sun_vector, moon_vector))
    to_earth = tuple(-m for m in moon_vector)
    phase = (1 + math.cos(angle_between(to_sun, to_earth))) / 2 * 100
    elongation = math.degrees(ecliptic_longitude(moon, date) - ecliptic_longitude(sun, date)) % 360
    return (year, month, day, time, jd_ut, delta_t, math.degrees(moon.g_ra) / 15,
            math.degrees(moon.g_dec), phase, elongation / AGE_DEGREES_PER_DAY)


# The edges of the admitted dates and two well-known moments, then random ones.
FIXED_INSTANTS = ((1600, 1, 1, 0.0), (2050, 12, 31, 24.0), (1990, 1, 1, 0.0), (2000, 1, 6, 18.0))


def instants():
    yield from FIXED_INSTANTS
    rng = random.Random(SEED)
    for first, last in SPANS:
        for _ in range(INSTANTS_PER_SPAN):
            yield (rng.randint(first, last), rng.randint(1, 12), rng.randint(1, 28),
                   round(rng.uniform(0, 24), 2))


def main():
    out = sys.stdout
    out.write('# Lunar reference from PyEphem %s (python3-ephem), written by\n' % ephem.__version__)
    out.write('# make-lunar-reference.py (seed %d); see the script for the conventions.\n' % SEED)
    out.write('# Input is UT; delta_t is the Espenak-Meeus TT-UT in seconds; ra in hours,\n')
    out.write('# dec in degrees, both apparent geocentric of date; phase in percent;\n')
    out.write('# age = elongation in ecliptic longitude of date / 12.857142.\n')
    out.write('year,month,day,time,julian_day_ut,delta_t,right_ascension,declination,phase,age\n')
    for instant in instants():
        row = reference_row(*instant)
        out.write('%d,%d,%d,%.2f,%.6f,%.3f,%.9f,%.8f,%.6f,%.7f\n' % row)


if __name__ == '__main__':
    main()
