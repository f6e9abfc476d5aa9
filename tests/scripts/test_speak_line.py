"""The voice-over speaker: how a line is cut and marked up, that it fails clearly on bad input,
and that the same line always gives the same bytes."""
import hashlib
import importlib.util
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "speak_line.py")
found = importlib.util.spec_from_file_location("speak_line", SCRIPT)
speak_line = importlib.util.module_from_spec(found)
found.loader.exec_module(speak_line)


def speak(args):
    return subprocess.run([sys.executable, SCRIPT, *args], capture_output=True, text=True)


class Markup(unittest.TestCase):
    def test_sentences_and_emphasis(self):
        line = "Look *closely*. Then look again! Wait\u2026 done"
        parts = speak_line.sentences(line)
        self.assertEqual(parts, ["Look *closely*.", "Then look again!", "Wait\u2026", "done"])
        doc = speak_line.ssml(parts)
        self.assertIn("<emphasis>closely</emphasis>", doc)
        self.assertEqual(doc.count("<break"), 3)
        self.assertNotIn("*", doc)
        self.assertEqual(speak_line.plain(parts[0]), "Look closely.")

    def test_markup_characters_are_escaped(self):
        self.assertIn("a &lt;b&gt; &amp; c", speak_line.ssml(["a <b> & c"]))


class BadInput(unittest.TestCase):
    def test_rejected_with_a_message(self):
        with tempfile.TemporaryDirectory() as d:
            good = os.path.join(d, "l.json")
            with open(good, "w") as f:
                json.dump({"key": "K", "lines": {"en": "Hello."}}, f)
            empty = os.path.join(d, "e.json")
            with open(empty, "w") as f:
                json.dump({"key": "K", "lines": {"en": ""}}, f)
            big = os.path.join(d, "b.json")
            with open(big, "w") as f:
                f.write(" " * (speak_line.MAX_FILE_BYTES + 1))
            out = os.path.join(d, "o.wav")
            for args, words in [([d, "en", out], "not a regular file"),
                                ([good, "de", out], "no \"de\" line"),
                                ([good, "fr", out], "no narrator"),
                                ([empty, "en", out], "1 to"),
                                ([big, "en", out], "larger than")]:
                r = speak(args)
                self.assertNotEqual(r.returncode, 0, args)
                self.assertIn(words, r.stderr, args)
                self.assertFalse(os.path.exists(out))


@unittest.skipUnless(shutil.which("sox") and shutil.which("espeak-ng"), "needs sox and espeak-ng")
class Rendering(unittest.TestCase):
    def test_same_line_same_bytes_in_both_languages(self):
        with tempfile.TemporaryDirectory() as d:
            line = os.path.join(d, "l.json")
            with open(line, "w") as f:
                json.dump({"key": "K", "lines": {"en": "One lock. *Two* keys.",
                                                 "de": "Ein Schloss. *Zwei* Schl\u00fcssel."}}, f)
            for language in ("en", "de"):
                digests = []
                for run in range(2):
                    out = os.path.join(d, f"{language}{run}.wav")
                    r = speak([line, language, out])
                    self.assertEqual(r.returncode, 0, r.stderr)
                    with open(out, "rb") as f:
                        digests.append(hashlib.sha256(f.read()).hexdigest())
                self.assertEqual(digests[0], digests[1], language)
                rate = subprocess.run(["soxi", "-r", out], capture_output=True, text=True).stdout
                self.assertEqual(int(rate), speak_line.RATE)


if __name__ == "__main__":
    unittest.main()
