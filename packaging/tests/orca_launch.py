#!/usr/bin/python3
"""Orca as /usr/bin/orca starts it, for a test: the same settings manager and
main loop, with its debug log at every level written a line at a time into
the file named by the first argument (a test reads each utterance from the
"SPEECH OUTPUT:" lines as they come, where Orca's own log waits for a full
buffer), and without /usr/bin/orca's refusal to start beside another Orca of
the same user: tests of several trees run at once, each with its own private
session bus, display and Orca.

  orca_launch.py DEBUG_LOG
"""

import sys

from orca import debug


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(sys.argv[1], "w", buffering=1, encoding="utf-8")
    from orca import orca
    manager = orca.getSettingsManager()
    manager.activate()  # the preferences under XDG_DATA_HOME, which the test makes afresh
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
