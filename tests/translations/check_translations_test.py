#!/usr/bin/python3
"""tools/check-translations on small fixtures: what it must find and what it
must let pass. Usage: check_translations_test.py SCRIPT"""
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.join(HERE, "fixtures", "src")
CATALOGUES = os.path.join(HERE, "fixtures", "po")
SCRIPT = None


def run(*arguments):
    done = subprocess.run([sys.executable, SCRIPT, *arguments], capture_output=True, text=True)
    return done.returncode, done.stdout


class Marks(unittest.TestCase):
    def test_marked_texts_comments_character_literals_and_unshown_texts_pass(self):
        for source in ("marked.cpp", "comment.cpp", "not_shown.cpp"):
            with self.subTest(source=source):
                self.assertEqual(run("marks", SOURCES, source), (0, "0 problems\n"))

    def test_each_unmarked_text_is_named_with_its_file_and_line(self):
        status, out = run("marks", SOURCES, "unmarked.cpp")
        self.assertEqual(status, 1)
        self.assertEqual(out.splitlines(), [
            'unmarked.cpp:2: text not marked for translation: "忘了标记"',
            'unmarked.cpp:3: text not marked for translation: "返回按钮"',
            'unmarked.cpp:4: text not marked for translation: "引号\\"里"',
            "unmarked.cpp: marks texts but po/POTFILES does not list it",
            "4 problems",
        ])


class Catalogue(unittest.TestCase):
    def check(self, name):
        return run("catalogue", os.path.join(CATALOGUES, name), os.path.join(CATALOGUES, "template.pot"))

    def test_a_complete_catalogue_passes(self):
        self.assertEqual(self.check("complete.po")[0], 0)

    def test_a_fuzzy_a_missing_or_a_malformed_text_fails(self):
        for name, says in (("fuzzy.po", "1 fuzzy"), ("missing.po", "1 text not translated"),
                           ("broken.po", "")):
            with self.subTest(catalogue=name):
                status, out = self.check(name)
                self.assertEqual(status, 1)
                self.assertIn(says, out)


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    unittest.main()
