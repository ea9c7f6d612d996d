#!/usr/bin/python3
"""What scripts/install-deps.sh decides, with fake id, dpkg-query, apt-get and
sudo first on a PATH that holds nothing else: who runs apt-get, what it is
asked for, and what a user without sudo is told."""
import os
import pathlib
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parent.parent / "install-deps.sh"

PACKAGE_LIST = """\
# comment lines and blank lines are skipped

build  cmake
build  qt6-base-dev
test   libgtest-dev
test   cmake
shot   xdotool
"""

FAKES = {
    "id": 'echo "$FAKE_UID"',
    "dpkg-query": textwrap.dedent("""\
        package=${@: -1}
        for p in $FAKE_INSTALLED; do
          [ "$p" = "$package" ] && { printf 'install ok installed'; exit 0; }
        done
        exit 1"""),
    "apt-get": 'echo "apt-get $*" >>"$FAKE_LOG"; exit "${FAKE_APT_STATUS:-0}"',
    "sudo": 'echo "sudo" >>"$FAKE_LOG"; [ -z "${FAKE_SUDO_REFUSES:-}" ] || exit 1; exec "$@"',
}

INSTALL = "apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=300"
ROOT_LINE = "apt-get update && apt-get install -y --no-install-recommends"


class InstallDepsTest(unittest.TestCase):
    def run_script(self, groups, uid, installed="", sudo=True, **env):
        with tempfile.TemporaryDirectory() as scratch:
            scratch = pathlib.Path(scratch)
            bin_dir = scratch / "bin"
            bin_dir.mkdir()
            for name, body in FAKES.items():
                if name == "sudo" and not sudo:
                    continue
                fake = bin_dir / name
                fake.write_text("#!/bin/bash\n" + body + "\n")
                fake.chmod(0o755)
            (bin_dir / "env").symlink_to("/usr/bin/env")
            package_list = scratch / "packages.txt"
            package_list.write_text(PACKAGE_LIST)
            log = scratch / "log"
            log.touch()
            done = subprocess.run(
                ["/bin/bash", str(SCRIPT), *groups], capture_output=True, text=True,
                env={"PATH": str(bin_dir), "QUELIN_PACKAGE_LIST": str(package_list),
                     "FAKE_UID": str(uid), "FAKE_INSTALLED": installed,
                     "FAKE_LOG": str(log), **env})
            return done.returncode, log.read_text().splitlines(), done.stderr

    def test_decisions(self):
        # groups, uid, installed, sudo present, extra env,
        #   exit status, calls made, text the user must see (or None)
        cases = [
            ("root installs what is missing",
             ["build"], 0, "cmake", True, {},
             0, ["apt-get update -qq", f"{INSTALL} qt6-base-dev"], None),
            ("user with sudo goes through sudo",
             ["build"], 1000, "", True, {},
             0, ["sudo", "apt-get update -qq", "sudo", f"{INSTALL} cmake qt6-base-dev"], None),
            ("user without sudo is told the line for root",
             ["build", "test"], 1000, "", False, {},
             1, [], f"{ROOT_LINE} cmake qt6-base-dev libgtest-dev"),
            ("sudo that refuses: the line for root",
             ["build"], 1000, "", True, {"FAKE_SUDO_REFUSES": "1"},
             1, ["sudo"], f"{ROOT_LINE} cmake qt6-base-dev"),
            ("apt-get failing is not success",
             ["build"], 0, "", True, {"FAKE_APT_STATUS": "100"},
             1, ["apt-get update -qq"], f"{ROOT_LINE} cmake qt6-base-dev"),
            ("nothing missing: no apt call at all, even without sudo",
             ["build", "test"], 1000, "cmake qt6-base-dev libgtest-dev", False, {},
             0, [], None),
            ("only the groups asked for",
             ["shot"], 0, "", True, {},
             0, ["apt-get update -qq", f"{INSTALL} xdotool"], None),
            ("a package of two groups is asked for once",
             ["test", "build"], 0, "qt6-base-dev", True, {},
             0, ["apt-get update -qq", f"{INSTALL} cmake libgtest-dev"], None),
            ("unknown group is a usage error",
             ["build", "nonsense"], 0, "", True, {},
             2, [], "no package group 'nonsense'"),
            ("no group is a usage error",
             [], 0, "", True, {},
             2, [], "usage: install-deps.sh GROUP..."),
        ]
        for (name, groups, uid, installed, sudo, env, status, calls, told) in cases:
            with self.subTest(name):
                code, log, stderr = self.run_script(groups, uid, installed, sudo, **env)
                self.assertEqual(code, status, stderr)
                self.assertEqual(log, calls)
                if told is not None:
                    self.assertIn(told, stderr)
                if status == 1:
                    self.assertIn("missing Debian packages:", stderr)

    def test_without_sudo_says_why(self):
        _, _, stderr = self.run_script(["build"], 1000, sudo=False)
        self.assertIn("not root and sudo is not installed", stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
