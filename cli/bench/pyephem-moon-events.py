#!/usr/bin/python3
"""The work of quelin --phases and --rise-set done by PyEphem, with the
observer and conventions of the reference generator, for the benchmark that
sets the two side by side.

  pyephem-moon-events.py phases YEAR REPEAT
  pyephem-moon-events.py day LAT LON YEAR MONTH DAY REPEAT
      print the process time of one repetition of the work, in seconds
  pyephem-moon-events.py month LAT LON YEAR MONTH
      do the month's days once (the whole process is what is measured)
"""

import calendar
import importlib.util
import pathlib
import sys
import time

# Importing the reference generator leaves no cache in the source tree.
sys.dont_write_bytecode = True

GENERATOR = (pathlib.Path(__file__).resolve().parents[2] / 'ephemeris' / 'precise' / 'tests'
             / 'data' / 'make-moon-events-reference.py')

_spec = importlib.util.spec_from_file_location('moon_events_reference', GENERATOR)
reference = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(reference)


def timed(work, repeat):
    started = time.process_time()
    for _ in range(repeat):
        work()
    print('%.9f' % ((time.process_time() - started) / repeat))


def main(argv):
    mode = argv[1]
    if mode == 'phases':
        year, repeat = int(argv[2]), int(argv[3])
        timed(lambda: reference.phases_of_year(year), repeat)
    elif mode == 'day':
        latitude, longitude = float(argv[2]), float(argv[3])
        year, month, day, repeat = (int(a) for a in argv[4:8])
        timed(lambda: reference.events_of_day(latitude, longitude, year, month, day), repeat)
    elif mode == 'month':
        latitude, longitude = float(argv[2]), float(argv[3])
        year, month = int(argv[4]), int(argv[5])
        for day in range(1, calendar.monthrange(year, month)[1] + 1):
            reference.events_of_day(latitude, longitude, year, month, day)
    else:
        sys.exit('unknown mode ' + mode)


if __name__ == '__main__':
    main(sys.argv)
