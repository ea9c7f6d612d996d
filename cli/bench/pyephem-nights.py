#!/usr/bin/python3
"""The work of quelin --dark done by PyEphem, with the observers and
conventions of the nights' reference generator, for the benchmark that sets
the two side by side: for each day of a month, the night from its first
upper transit of the Sun to the next, with the lower transit, the Sun's
crossings of the horizon and of the three twilights' depths, the Moon's
rises and sets and its lit part at the lower transit.

  pyephem-nights.py LAT LON YEAR MONTH REPEAT
      print the process time of one repetition of the month, in seconds
"""

import calendar
import importlib.util
import pathlib
import sys
import time

# Importing the reference generator leaves no cache in the source tree.
sys.dont_write_bytecode = True

GENERATOR = (pathlib.Path(__file__).resolve().parents[2] / 'ephemeris' / 'precise' / 'tests'
             / 'data' / 'make-nights-reference.py')

_spec = importlib.util.spec_from_file_location('nights_reference', GENERATOR)
reference = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(reference)


def month_of_nights(latitude, longitude, year, month):
    for day in range(1, calendar.monthrange(year, month)[1] + 1):
        reference.pyephem_night(latitude, longitude, year, month, day, with_moon=True)


def main(argv):
    latitude, longitude = float(argv[1]), float(argv[2])
    year, month, repeat = (int(a) for a in argv[3:6])
    started = time.process_time()
    for _ in range(repeat):
        month_of_nights(latitude, longitude, year, month)
    print('%.9f' % ((time.process_time() - started) / max(1, repeat)))


if __name__ == '__main__':
    main(sys.argv)
