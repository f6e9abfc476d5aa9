#!/usr/bin/env python3
"""Speaks one voice-over line of content/audio/voice/<key>.json into a WAV for the game.

    speak_line.py LINE.json LANGUAGE OUT.wav

The narrator is one calm voice, read sentence by sentence with a breath of silence between the
sentences, then finished the same way in every language: a low cut for rumble, a gentle high cut
and a little warmth in the low mids to take the edge off the synthesiser, and the short, dry
reverb of a small stone room, normalised to -3 dBFS, 24 kHz mono 16-bit (nothing above the
8 kHz cut needs more).

English is read by Festival's HTS voice (festvox-us-slt-hts) when it is installed, German (and
English without Festival) by espeak-ng's "anika" variant through SSML, which also carries the
pauses and the emphasis. A word written *like this* in a line is stressed where the voice can do
it; the asterisks are never spoken.

Every run is repeatable: the same line gives the same bytes (sox runs with -R, the synthesisers
have no randomness).
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

MAX_FILE_BYTES = 64 * 1024
MAX_LINE_CHARS = 2000
RATE = 24000

# The narrator, per language. "festival" names a Festival voice tried first; espeak settings are
# the fallback and the German voice.
NARRATOR = {
    "en": {"festival": "cmu_us_slt_arctic_hts", "tempo": 0.93,
           "espeak": {"voice": "en-us+anika", "speed": 150, "pitch": 30, "gap": 2}},
    "de": {"festival": None, "tempo": 1.0,
           "espeak": {"voice": "de+anika", "speed": 150, "pitch": 25, "gap": 2}},
}
SENTENCE_GAP_S = 0.35
# Filters after the voice, before the room: rumble cut, warmth, softer top.
TONE = ["highpass", "70", "bass", "+2", "220", "treble", "-3", "5500", "lowpass", "-2", "8000"]
# The room: small, stone, mostly damped; the tail is padded so it is not cut.
ROOM = ["pad", "0.05", "0.45", "reverb", "28", "60", "35", "0", "8", "-8"]


def fail(message):
    print(f"speak_line: {message}", file=sys.stderr)
    sys.exit(1)


def read_line(path, language):
    if not os.path.isfile(path):
        fail(f"{path}: not a regular file")
    if os.path.getsize(path) > MAX_FILE_BYTES:
        fail(f"{path}: larger than {MAX_FILE_BYTES} bytes")
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        line = data["lines"][language]
    except (OSError, ValueError, KeyError, TypeError) as e:
        fail(f"{path}: no \"{language}\" line ({e})")
    if not isinstance(line, str) or not 0 < len(line) <= MAX_LINE_CHARS:
        fail(f"{path}: the \"{language}\" line needs 1 to {MAX_LINE_CHARS} characters")
    return line


def sentences(line):
    parts = re.split(r"(?<=[.!?\u2026])\s+", line.strip())
    return [p for p in parts if p]


def plain(text):
    return re.sub(r"\*([^*]+)\*", r"\1", text)


def ssml(parts):
    def escape(t):
        return t.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    body = f'<break time="{int(SENTENCE_GAP_S * 1000)}ms"/> '.join(
        re.sub(r"\*([^*]+)\*", r"<emphasis>\1</emphasis>", escape(p)) for p in parts)
    return f"<speak>{body}</speak>"


def run(args):
    result = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        fail(f"{args[0]} failed: {result.stderr.strip()[:400]}")


def festival_voice_installed(voice):
    if not shutil.which("text2wave"):
        return False
    for root in ("/usr/share/festival/voices", "/usr/local/share/festival/voices"):
        if os.path.isdir(root) and any(voice in os.listdir(os.path.join(root, d))
                                       for d in os.listdir(root)
                                       if os.path.isdir(os.path.join(root, d))):
            return True
    return False


def speak_festival(voice, parts, work):
    pieces = []
    for i, part in enumerate(parts):
        text = os.path.join(work, f"s{i}.txt")
        with open(text, "w", encoding="utf-8") as f:
            f.write(plain(part) + "\n")
        wav = os.path.join(work, f"s{i}.wav")
        run(["text2wave", "-eval", f"(voice_{voice})", text, "-o", wav])
        pieces.append(wav)
    rate = subprocess.run(["soxi", "-r", pieces[0]], capture_output=True, text=True).stdout.strip()
    gap = os.path.join(work, "gap.wav")
    run(["sox", "-R", "-n", "-r", rate, "-c", "1", "-b", "16", gap, "trim", "0", str(SENTENCE_GAP_S)])
    joined = [pieces[0]]
    for p in pieces[1:]:
        joined += [gap, p]
    out = os.path.join(work, "voice.wav")
    run(["sox", "-R", *joined, out])
    return out


def speak_espeak(settings, parts, work):
    if not shutil.which("espeak-ng"):
        fail("espeak-ng is not installed")
    text = os.path.join(work, "line.ssml")
    with open(text, "w", encoding="utf-8") as f:
        f.write(ssml(parts))
    out = os.path.join(work, "voice.wav")
    run(["espeak-ng", "-m", "-v", settings["voice"], "-s", str(settings["speed"]),
         "-p", str(settings["pitch"]), "-g", str(settings["gap"]), "-w", out, "-f", text])
    return out


def main():
    if len(sys.argv) != 4:
        fail("usage: speak_line.py LINE.json LANGUAGE OUT.wav")
    path, language, out = sys.argv[1:]
    if language not in NARRATOR:
        fail(f"no narrator for the language \"{language}\"")
    if not shutil.which("sox"):
        fail("sox is not installed")
    narrator = NARRATOR[language]
    parts = sentences(read_line(path, language))
    with tempfile.TemporaryDirectory() as work:
        tempo = []
        if narrator["festival"] and festival_voice_installed(narrator["festival"]):
            voice = speak_festival(narrator["festival"], parts, work)
            if narrator["tempo"] != 1.0:
                tempo = ["tempo", "-s", str(narrator["tempo"])]
        else:
            if narrator["festival"]:
                print(f"speak_line: no Festival voice {narrator['festival']}; using espeak-ng",
                      file=sys.stderr)
            voice = speak_espeak(narrator["espeak"], parts, work)
        os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
        partial = out + ".part.wav"
        run(["sox", "-R", voice, "-b", "16", "-c", "1", partial, *tempo, *TONE,
             "rate", "-v", str(RATE), *ROOM, "norm", "-3"])
        os.replace(partial, out)


if __name__ == "__main__":
    main()
