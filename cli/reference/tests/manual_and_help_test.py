#!/usr/bin/python3
"""`man quelin` and `quelin --help` say the same, and every option of the
command table is in both.

The manual page is the one the build writes (the package's), read through
man-db as a user reads it; the help is what the built quelin prints; the
table's options are what quelin-reference lists. The test reads each of the
two texts into its parts (the name line, the synopses, the introduction and
the forms, the options one by one, each note) and holds the page's parts to
the help's, word for word once the lines are joined: a text changed in one
place and not in the other, or an option left out of either, fails here.
"""
import argparse
import os
import re
import subprocess
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "testsupport"))
import unittest_main  # noqa: E402

ARGS = None
TIMEOUT = 60  # seconds: a hang, never a speed
PAGE_WIDTH = "100"  # columns man lays the page out in
HEADING_INDENT = "  "  # a form's synopsis or an option in the help
TEXT_INDENT = "      "  # what it does
SECTION = re.compile(r"^(?P<title>[A-Z][A-Z ]*)$")  # a section title of the page
BULLET = "\u2022"  # a list item on the page; "-" in the help


def run(*command: str, **kwargs) -> str:
    done = subprocess.run(list(command), capture_output=True, text=True, timeout=TIMEOUT,
                          **kwargs)
    if done.returncode != 0:
        raise AssertionError(f"{' '.join(command)} ended with {done.returncode}:\n{done.stderr}")
    return done.stdout


def words(text: str) -> str:
    """The text as one line: its words apart by single blanks, list marks alike."""
    return " ".join(text.replace(BULLET, "-").split())


class Help:
    """quelin --help in its parts."""

    def __init__(self, text: str):
        head, rest = text.split("\nForms:\n", 1)
        self.name, self.introduction = head.split("\n\n", 1)
        forms, rest = rest.split("\nOptions:\n", 1)
        self.forms = forms
        options, *notes = re.split(r"\n(?=[A-Z][^\n]*:\n)", rest)
        self.options = self.entries(options)
        self.notes = {}
        for note in notes:
            title, body = note.split(":\n", 1)
            self.notes[title] = body

    @staticmethod
    def entries(text: str) -> list[tuple[str, str]]:
        """Each heading with the text below it."""
        found = []
        for line in text.splitlines():
            if line.startswith(HEADING_INDENT) and not line.startswith(TEXT_INDENT):
                found.append([line.strip(), ""])
            elif found:
                found[-1][1] += line + "\n"
        return [(heading, body) for heading, body in found]


def sections(page: str) -> dict[str, str]:
    """The page's sections by title, without the header and footer lines."""
    lines = page.splitlines()[1:-1]
    found: dict[str, str] = {}
    title = None
    for line in lines:
        match = SECTION.match(line)
        if match:
            title = match["title"]
            found[title] = ""
        elif title:
            found[title] += line + "\n"
    return found


class ManualAndHelpTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.help = Help(run(ARGS.quelin, "--help"))
        env = dict(os.environ, MANWIDTH=PAGE_WIDTH, LC_ALL="C.UTF-8")
        env.pop("MANPAGER", None)
        env.pop("PAGER", None)
        cls.page = sections(run("man", "--no-hyphenation", "--no-justification", "-l",
                                ARGS.manual, env=env))
        cls.options = run(ARGS.reference, "options").splitlines()
        usage = subprocess.run([ARGS.quelin, "--no-such-option"], capture_output=True, text=True,
                               timeout=TIMEOUT).stderr
        # One line: the forms apart by " | quelin ".
        cls.synopses = usage.removeprefix("usage: ").strip().replace(" | quelin ", "\nquelin ")

    def test_every_option_of_the_table_in_the_help_and_on_the_page(self):
        self.assertEqual([heading for heading, _ in self.help.options], self.options)
        self.assertEqual(words(self.page["OPTIONS"]),
                         words(" ".join(f"{heading} {body}" for heading, body in
                                        self.help.options)))

    def test_the_same_forms_introduction_and_name(self):
        self.assertEqual(words(self.page["DESCRIPTION"]),
                         words(self.help.introduction + self.help.forms))
        self.assertEqual(words(self.page["NAME"]), words(self.help.name))
        self.assertEqual(words(self.page["SYNOPSIS"]), words(self.synopses))

    def test_the_same_notes(self):
        for title, body in self.help.notes.items():
            with self.subTest(title):
                self.assertEqual(words(self.page[title.upper()]), words(body))
        self.assertIn("EXIT STATUS", self.page)

    def test_the_page_names_every_option_it_describes(self):
        # Each option heading of the help starts an entry of the page's list.
        page = self.page["OPTIONS"].splitlines()
        for option in self.options:
            with self.subTest(option):
                self.assertTrue(any(line.strip().startswith(option) for line in page), option)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--quelin", required=True)
    parser.add_argument("--reference", required=True, help="quelin-reference")
    parser.add_argument("--manual", required=True, help="the manual page the build wrote")
    sys.exit(unittest_main.run(parser, {"man": "man-db"}))
