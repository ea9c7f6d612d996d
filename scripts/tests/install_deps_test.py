#!/usr/bin/python3
"""What scripts/install-deps.sh decides, with fake id, dpkg-query, apt-get and
sudo on a PATH that holds nothing else but a few plain tools: who runs
apt-get, what it is asked for, what the user sees, and what a user without
sudo is told."""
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
    "apt-get": 'echo "apt-get $*" >>"$FAKE_LOG"; echo "apt chatter"; exit "${FAKE_APT_STATUS:-0}"',
    "sudo": 'echo "sudo" >>"$FAKE_LOG"; [ -z "${FAKE_SUDO_REFUSES:-}" ] || exit 1; exec "$@"',
}

UPDATE = "apt-get update -qq -o DPkg::Lock::Timeout=300"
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
            for tool in ["env", "mktemp", "cat", "rm"]:  # real ones, which decide nothing
                (bin_dir / tool).symlink_to(f"/usr/bin/{tool}")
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
             0, [UPDATE, f"{INSTALL} qt6-base-dev"], None),
            ("user with sudo goes through sudo",
             ["build"], 1000, "", True, {},
             0, ["sudo", UPDATE, f"{INSTALL} cmake qt6-base-dev"], None),
            ("user without sudo is told the line for root",
             ["build", "test"], 1000, "", False, {},
             1, [], f"{ROOT_LINE} cmake qt6-base-dev libgtest-dev"),
            ("sudo that refuses: the line for root",
             ["build"], 1000, "", True, {"FAKE_SUDO_REFUSES": "1"},
             1, ["sudo"], f"{ROOT_LINE} cmake qt6-base-dev"),
            ("apt-get failing is not success",
             ["build"], 0, "", True, {"FAKE_APT_STATUS": "100"},
             1, [UPDATE], f"{ROOT_LINE} cmake qt6-base-dev"),
            ("nothing missing: no apt call at all, even without sudo",
             ["build", "test"], 1000, "cmake qt6-base-dev libgtest-dev", False, {},
             0, [], None),
            ("only the groups asked for",
             ["shot"], 0, "", True, {},
             0, [UPDATE, f"{INSTALL} xdotool"], None),
            ("a package of two groups is asked for once",
             ["test", "build"], 0, "qt6-base-dev", True, {},
             0, [UPDATE, f"{INSTALL} cmake libgtest-dev"], None),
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

    def test_every_group_in_one_run_and_one_line_each(self):
        # A user without sudo who needs several groups is told one line for root.
        code, log, stderr = self.run_script(["build", "test", "shot"], 1000, sudo=False)
        self.assertEqual((code, log), (1, []))
        self.assertEqual(stderr.count(ROOT_LINE), 1, stderr)
        self.assertIn(f"{ROOT_LINE} cmake qt6-base-dev libgtest-dev xdotool", stderr)
        # With sudo: one sudo for update and install, each group on its line, apt quiet.
        code, log, stderr = self.run_script(["build", "test", "shot"], 1000, installed="cmake")
        self.assertEqual(code, 0, stderr)
        self.assertEqual(log, ["sudo", UPDATE, f"{INSTALL} qt6-base-dev libgtest-dev xdotool"])
        self.assertEqual(stderr.splitlines(), [
            "install-deps: missing Debian packages:",
            "install-deps:   build: qt6-base-dev",
            "install-deps:   test: libgtest-dev",
            "install-deps:   shot: xdotool",
            "install-deps: installed 3 packages."])

    def test_apt_output_shown_only_when_it_fails(self):
        _, _, quiet = self.run_script(["build"], 0)
        self.assertNotIn("apt chatter", quiet)
        _, _, failed = self.run_script(["build"], 0, FAKE_APT_STATUS="100")
        self.assertIn("apt chatter", failed)

    def test_without_sudo_says_why(self):
        _, _, stderr = self.run_script(["build"], 1000, sudo=False)
        self.assertIn("not root and sudo is not installed", stderr)



class MakeTargetsTest(unittest.TestCase):
    """Each make target asks for all of its groups before anything else, so a
    user without sudo gets one line for root (the set-up stands in for the
    script here and refuses, as it does for such a user)."""

    def test_first_call_holds_every_group(self):
        repo = SCRIPT.parent.parent
        cases = [("test", "build test floppies deb"), ("run", "build")]
        for target, groups in cases:
            with self.subTest(target), tempfile.TemporaryDirectory() as scratch:
                calls = pathlib.Path(scratch) / "calls"
                refusing = pathlib.Path(scratch) / "install-deps"
                refusing.write_text(f'#!/bin/sh\necho "$*" >>{calls}\nexit 1\n')
                refusing.chmod(0o755)
                env = {k: v for k, v in os.environ.items() if not k.startswith("MAKE")}
                done = subprocess.run(
                    ["make", "-C", str(repo), target, f"DEPS={refusing}",
                     f"BUILD={scratch}/build"], capture_output=True, text=True, env=env)
                self.assertNotEqual(done.returncode, 0)
                self.assertEqual(calls.read_text().splitlines(), [groups], done.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
