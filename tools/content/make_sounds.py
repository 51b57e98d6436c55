#!/usr/bin/env python3
"""Synthesises the sounds of resources/sound/ from the recipes of content/sound/ with sox, encodes
them with lame.

A recipe is a text file of lines: `voice NAME` (a timbre below), `length SECONDS` (of the whole sound),
`peak DBFS` (the level the mix is normalised to, -3 by default) and any number of
`note NAME START VELOCITY [RING]` (scientific pitch, A4 = 440 Hz; start in seconds; RING scales how
long the note rings, 1 by default, less for the damped notes of a run). Each note is a sum of
sine partials, each with a short rounded attack and an exponential decay; the mix gets a short fade at
both ends, so that no sound starts or stops with a click. sox runs with -R, so the output repeats
exactly.
"""
import subprocess
import sys
import tempfile
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
RECIPES = ROOT / "content" / "sound"
OUT = ROOT / "resources" / "sound"
RATE = 44100


@dataclass(frozen=True)
class Partial:
    ratio: float  # frequency as a multiple of the note's
    level: float  # amplitude relative to the fundamental
    t60: float  # seconds to decay by 60 dB


@dataclass(frozen=True)
class Voice:
    partials: tuple
    attack: float  # seconds of the rounded rise
    mallet: float  # level of the short filtered noise of the mallet's hit, 0 for none


# A xylophone bar rings at its fundamental and at the tuned overtone three times higher, with a faint
# high mode that dies almost at once; the upper modes fade much faster than the fundamental. The soft
# voice is rounder: almost a pure tone with a whisper of the octave, and no mallet noise.
VOICES = {
    "xylophone": Voice((Partial(1.0, 1.0, 0.75), Partial(3.0, 0.28, 0.28), Partial(6.27, 0.07, 0.09)),
                       attack=0.002, mallet=0.05),
    "soft": Voice((Partial(1.0, 1.0, 0.55), Partial(2.0, 0.12, 0.25)), attack=0.012, mallet=0.0),
}

NOTE_STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def frequency(note):
    """Hz of a note such as "E4", "F#5" or "Bb3"."""
    name, octave = note[:-1], int(note[-1])
    steps = NOTE_STEPS[name[0]] + name.count("#") - name.count("b") + 12 * (octave - 4)
    return 440.0 * 2.0 ** (steps / 12.0)


def sox(*args):
    subprocess.run(["sox", "-R", *map(str, args)], check=True)


def synth_note(voice, note, velocity, ring, folder, index):
    """Renders one note to a float WAV file and returns its path."""
    parts = []
    for k, p in enumerate(voice.partials):
        # A logarithmic fade-out in sox falls by 100 dB over its length.
        decay = ring * p.t60 * 100.0 / 60.0
        path = folder / f"n{index}_p{k}.wav"
        sox("-n", "-r", RATE, "-c", 1, "-e", "floating-point", "-b", 32, path,
            "synth", decay, "sine", frequency(note) * p.ratio,
            "vol", velocity * p.level, "fade", "q", voice.attack, "fade", "l", 0, decay, decay)
        parts.append(path)
    if voice.mallet > 0:
        path = folder / f"n{index}_mallet.wav"
        sox("-n", "-r", RATE, "-c", 1, "-e", "floating-point", "-b", 32, path,
            "synth", 0.03, "pinknoise", "highpass", 1200, "lowpass", 5000,
            "vol", velocity * voice.mallet, "fade", "q", 0.001, 0.03, 0.028)
        parts.append(path)
    out = folder / f"n{index}.wav"
    mix = ["-m"] if len(parts) > 1 else []
    sox(*mix, *[x for p in parts for x in ("-v", 1, p)], out)
    return out


def parse(recipe_file):
    """What a recipe file asks for: its voice, length, peak and notes."""
    recipe = {"voice": None, "length": None, "peak": -3.0, "notes": []}
    for line in recipe_file.read_text().splitlines():
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        key, args = words[0], words[1:]
        if key == "note" and len(args) in (3, 4):
            recipe["notes"].append((args[0], float(args[1]), float(args[2]), float(args[3]) if args[3:] else 1.0))
        elif key == "voice" and len(args) == 1 and args[0] in VOICES:
            recipe["voice"] = VOICES[args[0]]
        elif key in ("length", "peak") and len(args) == 1:
            recipe[key] = float(args[0])
        else:
            sys.exit(f"{recipe_file}: cannot read '{line}'")
    if not recipe["voice"] or not recipe["length"] or not recipe["notes"]:
        sys.exit(f"{recipe_file}: needs a voice, a length and at least one note")
    return recipe


def make(recipe_file):
    recipe = parse(recipe_file)
    with tempfile.TemporaryDirectory() as tmp:
        folder = Path(tmp)
        placed = []
        for i, (note, start, velocity, ring) in enumerate(recipe["notes"]):
            path = synth_note(recipe["voice"], note, velocity, ring, folder, i)
            shifted = folder / f"s{i}.wav"
            if start > 0:
                sox(path, shifted, "pad", start)
            else:
                path.rename(shifted)
            # Summed notes may pass full scale before the mix is normalised below.
            placed.extend(["-v", 0.4, shifted])
        length = recipe["length"]
        # A silent bed as long as the sound, so that the mix is never shorter than its length.
        bed = folder / "bed.wav"
        sox("-n", "-r", RATE, "-c", 1, "-e", "floating-point", "-b", 32, bed, "trim", 0, length)
        mixed = folder / "mix.wav"
        sox("-m", "-v", 1, bed, *placed, mixed)
        final = folder / "final.wav"
        # Cut to length, round off both ends, then set the peak; 16 bits for the encoder.
        sox(mixed, "-b", 16, final, "trim", 0, length,
            "fade", "q", 0.002, length, 0.08, "gain", "-n", recipe["peak"])
        OUT.mkdir(parents=True, exist_ok=True)
        target = OUT / f"{recipe_file.stem}.mp3"
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", "128", "--noreplaygain", str(final), str(target)],
                       check=True)
    print(f"made resources/sound/{target.name}")


if __name__ == "__main__":
    for recipe_file in sorted(RECIPES.glob("*.txt")):
        make(recipe_file)
