#!/usr/bin/env python3
"""Checks the shipped sounds of resources/sound/ (or of the folder given) as the game needs them: length, a peak below clipping,
quiet ends (no click), and the pitch of each note the game relies on, within a few cents.

Each file is decoded by sox to 44.1 kHz mono floats; times are counted from the onset (the first
sample above -40 dBFS), since the MP3 encoder puts a little silence in front. Pitch comes from the
YIN difference function with parabolic interpolation. Exits non-zero naming every failed check.
"""
import array
import math
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SOUND = ROOT / "resources" / "sound"
RATE = 44100
CENTS = 5.0

E4, G4, C5, C6 = 329.628, 391.995, 523.251, 1046.502
# file: (shortest and longest length in seconds, highest peak, notes as (from, to, Hz) after the onset)
EXPECTED = {
    "xylophone-e1.mp3": ((0.6, 2.0), 0.95, [(0.04, 0.20, E4)]),
    "xylophone-g.mp3": ((0.6, 2.0), 0.95, [(0.04, 0.20, G4)]),
    "xylophone-c2.mp3": ((0.6, 2.0), 0.95, [(0.04, 0.20, C5)]),
    "xylophone-sweep.mp3": ((0.6, 2.0), 0.95, [(0.005, 0.045, C5), (0.45, 0.70, C6)]),
    # "Try again" stays soft: its peak is held well under the rewards'.
    "wrong_message.mp3": ((0.5, 2.0), 0.5, [(0.04, 0.22, G4), (0.34, 0.60, 391.995 * 2 ** (-3 / 12))]),
}


def decode(path):
    raw = subprocess.run(["sox", str(path), "-t", "raw", "-e", "floating-point", "-b", "32", "-r", str(RATE),
                          "-c", "1", "-"], check=True, capture_output=True).stdout
    samples = array.array("f")
    samples.frombytes(raw)
    return samples


def pitch(samples, start, end, low=200.0, high=1400.0):
    """Fundamental in Hz of samples[start:end] by YIN (threshold 0.15)."""
    max_lag = int(RATE / low)
    width = end - start - max_lag - 2
    x = samples[start:end]
    diff = [0.0] * (max_lag + 2)
    for lag in range(1, max_lag + 2):
        diff[lag] = sum((x[i] - x[i + lag]) ** 2 for i in range(width))
    cmnd, running = [1.0] * len(diff), 0.0
    for lag in range(1, len(diff)):
        running += diff[lag]
        cmnd[lag] = diff[lag] * lag / running if running else 1.0
    min_lag = int(RATE / high)
    lag = next((t for t in range(min_lag, max_lag) if cmnd[t] < 0.15 and cmnd[t] <= cmnd[t + 1]), None)
    if lag is None:
        lag = min(range(min_lag, max_lag), key=lambda t: cmnd[t])
    a, b, c = cmnd[lag - 1], cmnd[lag], cmnd[lag + 1]
    shift = 0.5 * (a - c) / (a - 2 * b + c) if a - 2 * b + c else 0.0
    return RATE / (lag + shift)


def check(name, lengths, max_peak, notes):
    faults = []
    samples = decode(SOUND / name)
    length = len(samples) / RATE
    peak = max(abs(s) for s in samples)
    onset = next(i for i, s in enumerate(samples) if abs(s) > 0.01)
    if not lengths[0] <= length <= lengths[1]:
        faults.append(f"length {length:.2f} s is outside {lengths[0]}..{lengths[1]} s")
    if peak >= max_peak:
        faults.append(f"peak {peak:.3f} reaches {max_peak}")
    # A sound cut off or started without a fade clicks: its ends are loud, or one sample jumps far from
    # the last (a strike's 2 ms attack stays near 0.2, a hard start at -3 dBFS jumps 0.57).
    head = max(abs(s) for s in samples[:int(0.005 * RATE)])
    tail = max(abs(s) for s in samples[-int(0.01 * RATE):])
    jump = max(abs(samples[i + 1] - samples[i]) for i in range(len(samples) - 1))
    if head > 0.01 or tail > 0.01 or jump > 0.3:
        faults.append(f"a click: first 5 ms up to {head:.3f}, last 10 ms up to {tail:.3f}, a jump of {jump:.3f}")
    report = []
    for t0, t1, want in notes:
        got = pitch(samples, onset + int(t0 * RATE), onset + int(t1 * RATE))
        cents = 1200 * math.log2(got / want)
        report.append(f"{got:.1f} Hz ({cents:+.1f} cents)")
        if abs(cents) > CENTS:
            faults.append(f"pitch at {t0}..{t1} s is {got:.1f} Hz, {cents:+.1f} cents off {want:.1f} Hz")
    print(f"{name}: {length:.2f} s, peak {20 * math.log10(peak):.1f} dBFS, {', '.join(report)}")
    return [f"{name}: {f}" for f in faults]


if __name__ == "__main__":
    SOUND = Path(sys.argv[1]) if len(sys.argv) > 1 else SOUND  # another folder, to try a candidate set
    faults = []
    for name, (lengths, max_peak, notes) in EXPECTED.items():
        if not (SOUND / name).is_file():
            faults.append(f"{name}: missing")
            continue
        faults.extend(check(name, lengths, max_peak, notes))
    for fault in faults:
        print("FAIL", fault, file=sys.stderr)
    sys.exit(1 if faults else 0)
