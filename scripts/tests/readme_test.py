#!/usr/bin/python3
"""The README's commands work in the order it shows them, on a fresh clone.

The clone is a copy of the repository's files as they are in the work tree
(tracked and new, nothing ignored), so no build of the caller's is reused.
`make run` is run first, as the README's first step, without a display: it
must build what the later commands use, quietly (no "Entering directory",
no "Could NOT find"), and end with QUELIN4's own message.
Then every ```sh block of the README runs in order, each as one bash script
with -e, in the clone, except a block right after the line
`<!-- README test: not run (why) -->` (a network clone, root, a device).
Then every transcript the README quotes (an indented block whose first line
is `$ command`) is run in the clone and must print what it shows, so that
no quoted output goes stale; a line `...` stands for any lines.
Last, the tour of the command line shows every form: each form of the built
quelin's usage line (but --help and --version) is the form of some quelin
command that the README runs, in a block or a transcript, so that a form
left out of the shorter README, or a new one never shown, fails here.
"""
import shlex
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "testsupport"))
import unittest_main  # noqa: E402

ARGS = None
NOT_RUN = re.compile(r"<!-- README test: not run \((?P<why>[^)]+)\) -->")
FENCE_OPEN = "```sh"
FENCE_CLOSE = "```"
BLOCK_TIMEOUT = 1200  # seconds: a block may build a part of the tree from nothing
BUILD_JOBS = "4"  # the fresh clone builds beside the rest of the suite
MAKE_RUN_LINES = 8  # configure, build, start: a line each, with room for the set-up's


def code_blocks(readme: str) -> list[tuple[int, str, str | None]]:
    """Each ```sh block as (line number, text, why it is not run or None)."""
    blocks = []
    lines = readme.splitlines()
    index = 0
    while index < len(lines):
        if lines[index].strip() != FENCE_OPEN:
            index += 1
            continue
        indent = lines[index][:len(lines[index]) - len(lines[index].lstrip())]
        previous = next((lines[i].strip() for i in range(index - 1, -1, -1) if lines[i].strip()),
                        "")
        marker = NOT_RUN.fullmatch(previous)
        start = index + 1
        end = start
        while end < len(lines) and lines[end].strip() != FENCE_CLOSE:
            end += 1
        if end == len(lines):
            raise ValueError(f"README line {index + 1}: a code block that is never closed")
        body = "\n".join(line[len(indent):] if line.startswith(indent) else line
                         for line in lines[start:end])
        blocks.append((index + 1, body, marker["why"] if marker else None))
        index = end + 1
    return blocks


TRANSCRIPT_INDENT = "    "
PROMPT = "$ "
ANY_LINES = "..."


def transcripts(readme: str) -> list[tuple[int, str, list[str]]]:
    """Each quoted run as (line number, command, the lines it shows)."""
    found = []
    lines = readme.splitlines()
    index = 0
    while index < len(lines):
        line = lines[index]
        previous = lines[index - 1] if index else ""
        if not (line.startswith(TRANSCRIPT_INDENT + PROMPT) and not previous.strip()):
            index += 1
            continue
        start = index
        index += 1
        shown = []
        while index < len(lines) and (lines[index].startswith(TRANSCRIPT_INDENT) or
                                      (not lines[index].strip() and index + 1 < len(lines) and
                                       lines[index + 1].startswith(TRANSCRIPT_INDENT))):
            if lines[index].startswith(TRANSCRIPT_INDENT + PROMPT):
                break
            shown.append(lines[index][len(TRANSCRIPT_INDENT):])
            index += 1
        while shown and not shown[-1].strip():
            shown.pop()
        found.append((start + 1, line[len(TRANSCRIPT_INDENT + PROMPT):], shown))
    return found


def shows(printed: list[str], shown: list[str]) -> bool:
    """Whether the printed lines are the shown ones, `...` standing for any lines."""
    pieces, piece = [], []
    for line in shown:
        if line == ANY_LINES:
            pieces.append(piece)
            piece = []
        else:
            piece.append(line)
    pieces.append(piece)
    if len(pieces) == 1:
        return printed == pieces[0]
    if printed[:len(pieces[0])] != pieces[0]:
        return False
    at = len(pieces[0])
    for middle in pieces[1:-1]:
        while at <= len(printed) and printed[at:at + len(middle)] != middle:
            at += 1
        if at > len(printed):
            return False
        at += len(middle)
    last = pieces[-1]
    return len(printed) - at >= len(last) and (not last or printed[-len(last):] == last)


QUELIN = "build/cli/quelin"
ANSWERS = {"--help", "--version"}  # options that stand for no form
SHELL_WORDS = {"|", "||", "&&", ";", ">", "2>", "<"}


def forms_of(usage: str) -> list[tuple[str, set[str], set[str]]]:
    """Each form of the usage line: its synopsis, the options that name it, and
    those that may come with it (in brackets)."""
    forms = []
    for synopsis in usage.removeprefix("usage:").strip().split(" | quelin "):
        synopsis = synopsis.removeprefix("quelin ")
        names: set[str] = set()
        modifiers: set[str] = set()
        depth = 0
        for word in synopsis.replace("[", " [ ").replace("]", " ] ").split():
            depth += {"[": 1, "]": -1}.get(word, 0)
            if word.startswith("--"):
                (modifiers if depth else names).add(word)
        forms.append(("quelin " + synopsis, names, modifiers))
    return forms


def quelin_options(text: str) -> list[set[str]]:
    """The options of each quelin command in these shell lines, up to "--"."""
    found = []
    for line in text.splitlines():
        words = shlex.split(line, comments=True) if QUELIN in line else []
        while QUELIN in words:
            words = words[words.index(QUELIN) + 1:]
            options = set()
            for word in words:
                if word in SHELL_WORDS or word.startswith(">") or word == "--" or word == QUELIN:
                    break
                if word.startswith("--"):
                    options.add(word.split("=", 1)[0])
            found.append(options)
    return found


def unshown_forms(usage: str, commands: list[set[str]]) -> list[str]:
    """The forms (but --help and --version) that no command is of."""
    return [synopsis for synopsis, names, modifiers in forms_of(usage)
            if not names <= ANSWERS
            and not any(names <= options <= names | modifiers for options in commands)]


def fresh_clone(source: Path, into: Path) -> None:
    listed = subprocess.run(["git", "-C", str(source), "ls-files", "-z", "--cached", "--others",
                             "--exclude-standard"], capture_output=True, check=True).stdout
    for name in sorted(set(listed.decode().split("\0")) - {""}):
        origin = source / name
        if not origin.is_file():
            continue  # deleted in the work tree
        (into / name).parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(origin, into / name)


def user_environment() -> dict[str, str]:
    """The caller's environment without a display and without the outer make's settings."""
    drop = ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "MAKEFLAGS", "MAKELEVEL", "MFLAGS",
            "MAKE_TERMOUT", "MAKE_TERMERR")
    env = {key: value for key, value in os.environ.items() if key not in drop}
    env["JOBS"] = BUILD_JOBS
    return env


class ReadmeTest(unittest.TestCase):
    def test_blocks_in_order_on_a_fresh_clone(self):
        blocks = code_blocks((ARGS.source / "README.md").read_text(encoding="utf-8"))
        runnable = [block for block in blocks if block[2] is None]
        self.assertTrue(runnable, "the README shows no command that this test can run")
        with tempfile.TemporaryDirectory(prefix="quelin-readme-") as scratch:
            clone = Path(scratch) / "quelin"
            fresh_clone(ARGS.source, clone)
            env = user_environment()
            done = subprocess.run(["make", "run"], cwd=clone, env=env, capture_output=True,
                                  text=True, timeout=BLOCK_TIMEOUT, stdin=subprocess.DEVNULL)
            self.assertNotEqual(done.returncode, 0, "make run without a display ended well")
            self.assertIn("QUELIN4 needs a graphical session", done.stderr,
                          f"make run failed before QUELIN4 started:\n{done.stdout}\n{done.stderr}")
            for noise in ["Entering directory", "Leaving directory", "Could NOT find",
                          "Built target", "Building CXX", "QStandardPaths"]:
                self.assertNotIn(noise, done.stdout + done.stderr, "make run is not quiet")
            # A line a step, and QUELIN4's own; the compilers' lines stay in the build's logs.
            self.assertLessEqual(len(done.stdout.splitlines()), MAKE_RUN_LINES, done.stdout)
            for line, body, _ in runnable:
                with self.subTest(f"README line {line}"):
                    done = subprocess.run(["bash", "-e", "-o", "pipefail", "-c", body], cwd=clone,
                                          env=env, capture_output=True, text=True,
                                          timeout=BLOCK_TIMEOUT, stdin=subprocess.DEVNULL)
                    self.assertEqual(done.returncode, 0,
                                     f"README line {line}:\n{body}\n--- output:\n{done.stdout}"
                                     f"\n--- errors:\n{done.stderr}")
            for line, command, shown in transcripts(
                    (ARGS.source / "README.md").read_text(encoding="utf-8")):
                with self.subTest(f"README line {line}"):
                    # Both outputs, as the terminal shows them.
                    done = subprocess.run(["bash", "-o", "pipefail", "-c", command], cwd=clone,
                                          env=env, stdout=subprocess.PIPE,
                                          stderr=subprocess.STDOUT, text=True,
                                          timeout=BLOCK_TIMEOUT, stdin=subprocess.DEVNULL)
                    printed = done.stdout.splitlines()
                    self.assertTrue(shows(printed, shown),
                                    f"README line {line}: {command}\n--- shown:\n"
                                    + "\n".join(shown) + "\n--- printed:\n" + done.stdout)
            readme = (ARGS.source / "README.md").read_text(encoding="utf-8")
            commands = [options for _, body, _ in runnable for options in quelin_options(body)]
            commands += [options for _, command, _ in transcripts(readme)
                         for options in quelin_options(command)]
            usage = subprocess.run([str(clone / QUELIN)], capture_output=True, text=True,
                                   timeout=BLOCK_TIMEOUT, stdin=subprocess.DEVNULL).stderr
            self.assertTrue(usage.startswith("usage: quelin"), usage)
            self.assertEqual(unshown_forms(usage, commands), [],
                             "the README's tour runs no command of these forms")


class CodeBlocksTest(unittest.TestCase):
    """How the blocks are found: fences, indented fences and the marker."""

    def test_reading(self):
        readme = ("text\n\n```sh\necho one\n```\n\n<!-- README test: not run (root) -->\n"
                  "```sh\nsudo true\n```\n\n- item\n\n  ```sh\n  echo two\n  echo three\n  ```\n"
                  "\n```\nnot a shell block\n```\n")
        self.assertEqual(code_blocks(readme), [(3, "echo one", None), (8, "sudo true", "root"),
                                               (14, "echo two\necho three", None)])

    def test_transcripts(self):
        readme = ("Run it:\n\n    $ echo one\n    one\n\n    two\n\ntext\n\n"
                  "    build/x   # a comment, no prompt\n\n    $ seq 3\n    ...\n    3\n")
        self.assertEqual(transcripts(readme), [(3, "echo one", ["one", "", "two"]),
                                               (12, "seq 3", ["...", "3"])])

    def test_any_lines(self):
        cases = [(["a", "b"], ["a", "b"], True), (["a", "b"], ["a"], False),
                 (["a", "b", "c"], ["...", "c"], True), (["a", "b", "c"], ["a", "..."], True),
                 (["a", "b", "c", "d"], ["...", "b", "...", "d"], True),
                 (["a", "b", "c"], ["...", "d", "..."], False), (["a"], ["a", "...", "a"], False)]
        for printed, shown, expected in cases:
            self.assertEqual(shows(printed, shown), expected, (printed, shown))

    def test_forms_and_the_commands_of_them(self):
        usage = ("usage: quelin [--csv] [--precise | --compare] YEAR | quelin [--tz ZONE] --phases "
                 "YEAR | quelin [--tz ZONE] [--output FILE] --ics --phases YEAR | quelin --help")
        self.assertEqual(forms_of(usage)[1], ("quelin [--tz ZONE] --phases YEAR", {"--phases"},
                                              {"--tz"}))
        self.assertEqual(forms_of(usage)[0][2], {"--csv", "--precise", "--compare"})
        commands = quelin_options("build/cli/quelin --tz UTC --phases 2024 | head -2  # --ics\n"
                                  "echo; build/cli/quelin --compare 1990 1 1 0 > out\n"
                                  "build/cli/quelin -- --phases")
        self.assertEqual(commands, [{"--tz", "--phases"}, {"--compare"}, set()])
        self.assertEqual(unshown_forms(usage, commands),
                         ["quelin [--tz ZONE] [--output FILE] --ics --phases YEAR"])

    def test_an_unclosed_block_is_an_error(self):
        with self.assertRaises(ValueError):
            code_blocks("```sh\necho one\n")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True, type=Path)
    sys.exit(unittest_main.run(parser))
