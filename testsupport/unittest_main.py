"""The one entry of the Python tests that take arguments of their own.

A test module builds its argparse parser and ends with

    if __name__ == "__main__":
        sys.exit(unittest_main.run(parser, tools={"khal": "khal"},
                                   modules={"vobject": "python3-vobject"}))

`run` parses the module's own arguments into the module's `ARGS`, imports
the Python modules named into the test module (each a global of that name),
fails (naming each missing tool or module and the Debian package that
brings it) when one the tests need is not installed, as a test that cannot
run its real part must, and hands every other argument to unittest, so that
one case runs with `-k name`. It returns the exit status.
"""
import argparse
import importlib
import shutil
import sys
import unittest

FAILED = 1


def run(parser: argparse.ArgumentParser, tools: dict[str, str] | None = None,
        modules: dict[str, str] | None = None) -> int:
    args, rest = parser.parse_known_args()
    module = sys.modules["__main__"]
    module.ARGS = args
    missing = [f"{tool} (Debian package {package})" for tool, package in (tools or {}).items()
               if not shutil.which(tool)]
    for name, package in (modules or {}).items():
        try:
            setattr(module, name, importlib.import_module(name))
        except ImportError:
            missing.append(f"the Python module {name} (Debian package {package})")
    if missing:
        print("cannot run: not installed: " + ", ".join(missing)
              + "; scripts/install-deps.sh test installs them")
        return FAILED
    program = unittest.main(module=module, argv=[sys.argv[0], *rest], exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else FAILED
