#!/usr/bin/env python3
"""Makes the game's voice, resources/voice/<language>/, with Festival, for each language of the game's
table (state/languages.json) with a voice there: its row names the Festival voice, the Debian package
that has it, and how its speech is slowed. Why these voices, and how the pieces are joined:
content/voice/README.md.

The recordings a language needs come from the game's own rules: `timewords --lang L --clips` lists
each piece of every phrase the game can say, with the first phrase that has it. That phrase is
synthesised whole, so that the piece keeps the sound it has inside a sentence, and the piece is cut out
of it at the boundaries Festival gives for its words; the game joins the pieces again when it speaks.
content/voice/<language>.txt says how a word is to be said where the synthesiser errs (Russian stress:
"час+а"). Each piece is slowed for a child, its ends faded over a few milliseconds, its loudness set to
the same level as every other's, and it is encoded to mono MP3. Written besides: the index the game
reads (resources/voice/<language>/clips.txt: file, place, text) and, for a voice whose phones mark the
stressed vowels (stressPhones in the table), the phones every word was spoken with
(content/voice/<language>-phones.txt), from which the content check proves the stress.

Festival, sox and lame give the same bytes for the same input, so a rebuild changes nothing.
Run: tools/content/make_voice.py [--timewords build/tools/timewords/timewords] [LANGUAGE...]
"""
import argparse
import array
import json
import math
import re
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content" / "voice"
OUT = ROOT / "resources" / "voice"
SCHEME = Path(__file__).resolve().parent / "voice.scm"
TABLE = ROOT / "state" / "languages.json"

RATE = 16000
BITRATE = 24  # kbit/s, mono: clear speech at 16 kHz, and both languages within 1 MB
FADE = 0.006  # seconds at each cut, so that no piece starts or stops with a click
TARGET_RMS_DB = -20.0  # loudness of the speech in every piece, dBFS over its sounding frames
PEAK_DB = -1.5  # no piece goes above this
PAUSE_LEVEL = 0.003  # -50 dBFS: quieter than this is a pause (a stricter measure than the game's -60 dBFS, since
# the encoder turns the faint noise of a pause into silence)
MAX_PAUSE = 0.06  # seconds of the longest pause inside a piece
MAX_RATE = 3.6  # syllables a second: no piece is spoken faster
PUNCTUATION = ",.!?:"  # what a word of a text may end with ("Правильный ответ: ...")


@dataclass(frozen=True)
class Voice:
    festival: str  # the voice's Festival function
    package: str  # the Debian package that has it
    setup: str  # Scheme run after choosing it
    tempo: float  # sox tempo applied after synthesis (1 for none)
    stress_phones: bool  # its phones mark the stressed vowels: they are kept for the content check


def voices():
    """The voice of each language of the game's table that has one, in the table's order. (An HTS voice
    can slow its own speech in its setup, which keeps its quality; unit selection plays its recordings at
    their own speed, and the sentence is slowed afterwards by the tempo.)"""
    known = {}
    for row in json.loads(TABLE.read_text(encoding="utf-8"))["languages"]:
        voice = row.get("voice")
        if voice is None:
            continue
        fields = ("festival", "package", "setup", "tempo", "stressPhones")
        if missing := [field for field in fields if field not in voice]:
            sys.exit(f"{TABLE.relative_to(ROOT)}: the voice of {row['code']} has no {', '.join(missing)}")
        known[row["code"]] = Voice(*(voice[field] for field in fields))
    return known


TRANSLIT = dict(zip("абвгдеёжзийклмнопрстуфхцчшщъыьэюя",
                    ["a", "b", "v", "g", "d", "e", "yo", "zh", "z", "i", "y", "k", "l", "m", "n", "o", "p",
                     "r", "s", "t", "u", "f", "kh", "ts", "ch", "sh", "shch", "", "y", "", "e", "yu", "ya"]))


@dataclass(frozen=True)
class Clip:
    place: str  # "end" closes a phrase, "lead" is followed by more
    text: str
    index: int  # the piece's place in its carrier
    carrier: tuple  # the pieces of the first phrase that has it

    @property
    def file(self):
        slug = "".join(TRANSLIT.get(c, c) for c in self.text.lower())
        slug = re.sub(r"[^a-z0-9-]+", "_", slug.replace("'", "")).strip("_")
        return f"{self.place}-{slug}.mp3"


def clips_of(language, timewords):
    out = subprocess.run([str(timewords), "--lang", language, "--clips"], check=True, capture_output=True,
                         text=True).stdout
    clips = []
    for line in out.splitlines():
        place, text, index, carrier = line.split("\t")
        clips.append(Clip(place, text, int(index), tuple(carrier.split("|"))))
    names = [c.file for c in clips]
    if len(set(names)) != len(names):
        sys.exit(f"{language}: two pieces would share a file name")
    return clips


def pronunciations(language):
    """Words as the synthesiser is to be told them, from content/voice/<language>.txt: none without one."""
    table = {}
    source = CONTENT / f"{language}.txt"
    if not source.exists():
        return table
    for line in source.read_text(encoding="utf-8").splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            word, said = line.split("\t")
            table[word] = said
    return table


def spoken(carrier, table):
    """The carrier as Festival is given it: the words respelt where the table says, closed by a stop."""
    def respelt(word):
        bare = word.strip(PUNCTUATION)
        return table.get(bare.lower(), bare) + word[len(word.rstrip(PUNCTUATION)):]

    text = " ".join(respelt(word) for word in " ".join(carrier).split(" "))
    return text if text[-1] in ".!?" else text + "."


def synthesise(voice, sentences, folder):
    """Runs Festival once over every sentence: folder/s<i>.wav and its token times folder/s<i>.txt."""
    script = [f'(load "{SCHEME}")', f"({voice.festival})", voice.setup]
    for i, sentence in enumerate(sentences):
        escaped = sentence.replace("\\", "\\\\").replace('"', '\\"')
        script.append(f'(voice_say "{escaped}" "{folder}/s{i}.wav" "{folder}/s{i}.txt")')
    (folder / "say.scm").write_text("\n".join(script) + "\n", encoding="utf-8")
    subprocess.run(["festival", "-b", str(folder / "say.scm")], check=True)


def tokens(info_file, tempo):
    """(token, start, end, syllables, phones) of each sounding token, in seconds of the slowed sentence."""
    result = []
    for line in info_file.read_text(encoding="utf-8").splitlines():
        name, start, end, syllables, phones = line.split("\t")
        result.append((name, float(start) / tempo, float(end) / tempo, int(syllables), phones.split()))
    return result


def sox(*args):
    subprocess.run(["sox", "-R", *map(str, args)], check=True)


def samples(path):
    raw = subprocess.run(["sox", str(path), "-t", "raw", "-e", "floating-point", "-b", "32", "-"], check=True,
                         capture_output=True).stdout
    values = array.array("f")
    values.frombytes(raw)
    return values


def loudness(values, rate):
    """RMS in dBFS over the 10 ms frames within 30 dB of the loudest one, and the peak in dBFS."""
    size = rate // 100
    frames = [values[i:i + size] for i in range(0, len(values) - size + 1, size)]
    energies = [sum(v * v for v in f) / size for f in frames]
    top = max(energies)
    sounding = [e for e in energies if e > top * 1e-3]
    rms = math.sqrt(sum(sounding) / len(sounding))
    peak = max(abs(v) for v in values)
    return 20 * math.log10(rms), 20 * math.log10(peak)


def shorten_pauses(values):
    """Every silence inside the piece cut to MAX_PAUSE (the comma's pause, a stop's closure), so that no
    phrase made of pieces has a gap a child would hear as the end of the sentence."""
    out, quiet = array.array("f"), array.array("f")
    keep = int(MAX_PAUSE * RATE)
    for v in values:
        if abs(v) <= PAUSE_LEVEL:
            quiet.append(v)
            continue
        if len(quiet) > keep:
            quiet = quiet[:keep // 2] + quiet[len(quiet) - keep // 2:]
        out.extend(quiet)
        quiet = array.array("f")
        out.append(v)
    out.extend(quiet)
    return out


def cut(sentence_wav, start, end, syllables, target, folder):
    """The piece start..end of the sentence, no faster than MAX_RATE, faded at both ends, its pauses
    short, encoded to `target` at the common loudness."""
    piece = folder / "piece.wav"
    # Some words come out of a sentence faster than the rest: those are slowed to the child's pace.
    slowing = ["tempo", "-s", f"{MAX_RATE * (end - start) / syllables:.4f}"] if syllables / (end - start) > MAX_RATE else []
    sox(sentence_wav, "-b", 16, piece, "trim", f"{start:.6f}", f"={end:.6f}", *slowing,
        "fade", "h", FADE, "-0", FADE)
    values = shorten_pauses(samples(piece))
    rms, peak = loudness(values, RATE)
    gain = min(TARGET_RMS_DB - rms, PEAK_DB - peak)
    encode(values, gain, target, folder)
    # The encoder moves the loudness of a few pieces (the hiss of "six"): measured again as decoded.
    rms, peak = loudness(samples(target), RATE)
    correction = min(TARGET_RMS_DB - rms, PEAK_DB - peak)
    if abs(correction) > 0.3:
        encode(values, gain + correction, target, folder)


def encode(values, gain, target, folder):
    raw = folder / "piece.f32"
    scale = 10 ** (gain / 20)
    raw.write_bytes(array.array("f", (v * scale for v in values)).tobytes())
    wav = folder / "piece16.wav"
    sox("-t", "raw", "-e", "floating-point", "-b", 32, "-r", RATE, "-c", 1, raw, "-b", 16, wav)
    # No LAME tag (-t): the game trims the encoder's silence from every piece itself.
    subprocess.run(["lame", "--quiet", "-t", "-m", "m", "-b", str(BITRATE), "--noreplaygain", str(wav),
                    str(target)], check=True)


def make(language, voice, timewords):
    table = pronunciations(language)
    clips = clips_of(language, timewords)
    carriers = list(dict.fromkeys(c.carrier for c in clips))
    out = OUT / language
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir(parents=True)
    phones_record = []
    with tempfile.TemporaryDirectory() as tmp:
        folder = Path(tmp)
        synthesise(voice, [spoken(c, table) for c in carriers], folder)
        for i, carrier in enumerate(carriers):
            wav = folder / f"s{i}.wav"
            slow = folder / f"slow{i}.wav"
            # One rate for every piece; sox's tempo keeps the pitch while it slows.
            effects = ["tempo", "-s", voice.tempo] if voice.tempo != 1.0 else []
            sox(wav, "-e", "floating-point", "-b", 32, slow, "rate", "-v", RATE, *effects)
            said = tokens(folder / f"s{i}.txt", voice.tempo)
            words = " ".join(carrier).split(" ")
            if len(said) != len(words):
                sys.exit(f"{language}: Festival heard {len(said)} words in '{' '.join(carrier)}'")
            first = 0
            for index, part in enumerate(carrier):
                count = len(part.split(" "))
                clip = next((c for c in clips if c.carrier == carrier and c.index == index), None)
                if clip:
                    start, end = said[first][1], said[first + count - 1][2]
                    syllables = sum(token[3] for token in said[first:first + count])
                    cut(slow, start, end, syllables, out / clip.file, folder)
                    for word, (_, _, _, _, phones) in zip(words[first:first + count], said[first:first + count]):
                        phones_record.append(f"{clip.file}\t{word.strip(PUNCTUATION)}\t{' '.join(phones)}")
                first += count
    index_lines = ["# The voice's recordings: file, place (end closes a phrase, lead is followed by more), text.",
                   "# Made by tools/content/make_voice.py; do not edit."]
    index_lines += [f"{c.file}\t{c.place}\t{c.text}" for c in clips]
    (out / "clips.txt").write_text("\n".join(index_lines) + "\n", encoding="utf-8")
    if voice.stress_phones:
        header = ["# The phones Festival spoke each word of each recording with (its voice marks the stressed",
                  "# vowels). Made by tools/content/make_voice.py; read by the content check."]
        (CONTENT / f"{language}-phones.txt").write_text("\n".join(header + phones_record) + "\n",
                                                         encoding="utf-8")
    size = sum(f.stat().st_size for f in out.glob("*.mp3"))
    print(f"made resources/voice/{language}/: {len(clips)} recordings, {size} bytes")


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--timewords", default=ROOT / "build" / "tools" / "timewords" / "timewords")
    known = voices()
    parser.add_argument("languages", nargs="*", default=list(known))
    arguments = parser.parse_args()
    for language in arguments.languages:
        if language not in known:
            sys.exit(f"{language}: no voice in {TABLE.relative_to(ROOT)} (the languages with one: "
                     f"{' '.join(known)}); a language no synthesiser speaks has \"voice\": null there, "
                     "and the game plays in it without the voice")
    packages = " ".join(known[language].package for language in arguments.languages)
    for tool in ("festival", "sox", "lame"):
        if not shutil.which(tool):
            sys.exit(f"missing {tool}: apt-get install festival {packages} sox lame")
    for language in arguments.languages:
        make(language, known[language], arguments.timewords)
