#!/usr/bin/python3
"""Renders a loud stretch of play through the game's mixer into a WAV file and checks it.

The game runs headless from a fresh install with `--audio-out`: START, then enough coins for
every ball and size level, so the field holds the most balls a level can have, then SECONDS of
play. The check reads the last SECONDS of the file and fails when

  - it is silent (the peak stays below -30 dB full scale),
  - it clips: a run of two or more samples at full scale (a single one is tolerated),
  - it breaks: a stretch longer than GAP_MS in which every sample is zero while sound plays on
    both sides (the music loop and the bounces never leave one).

    tools/check_audio.py                       # build/release/crumblo, 10 s, /tmp WAV
    tools/check_audio.py --wav level1.wav --keep
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FULL_SCALE = 32767
CLIP_LEVEL = 32700          # a sample this loud counts as at full scale
SILENT_PEAK = FULL_SCALE // 32  # -30 dB
GAP_MS = 30


def script_text(seconds, balls, sizes):
    lines = ["wait 1.5", "click StartButton", "give coins 100000000", "wait 0.1"]
    lines += ["click-if BallAmountButton"] * balls
    lines += ["click-if SizeButton"] * sizes
    lines += ["wait %g" % seconds]
    return "\n".join(lines) + "\n"


def render(binary, wav, seconds, balls, sizes, seed):
    data_dir = tempfile.mkdtemp(prefix="crumblo-audio-")
    try:
        script = os.path.join(data_dir, "loud.txt")
        with open(script, "w") as f:
            f.write(script_text(seconds, balls, sizes))
        command = [binary, "--headless", "--log-level", "warning", "--seed", str(seed), "--fixed-dt", repr(1 / 60),
                   "--data-dir", data_dir, "--script", script, "--audio-out", wav]
        result = subprocess.run(command, capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit(f"check_audio: the game failed ({result.returncode}):\n{result.stdout}{result.stderr}")
    finally:
        shutil.rmtree(data_dir, ignore_errors=True)


def read_samples(wav):
    with wave.open(wav, "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            sys.exit(f"check_audio: {wav}: expected 16-bit mono, found {w.getsampwidth() * 8}-bit, {w.getnchannels()} channels")
        rate = w.getframerate()
        raw = w.readframes(w.getnframes())
    samples = [int.from_bytes(raw[i:i + 2], "little", signed=True) for i in range(0, len(raw), 2)]
    return rate, samples


def analyse(samples, rate):
    """The figures the checks read: peak, clipped runs, longest run of zeros inside the sound."""
    peak = max((abs(s) for s in samples), default=0)
    clipped = longest_clip = run = 0
    for s in samples:
        if abs(s) >= CLIP_LEVEL:
            clipped += 1
            run += 1
            longest_clip = max(longest_clip, run)
        else:
            run = 0
    first = next((i for i, s in enumerate(samples) if s != 0), len(samples))
    last = next((i for i in range(len(samples) - 1, -1, -1) if samples[i] != 0), -1)
    longest_zero = run = 0
    for s in samples[first:last + 1]:
        run = run + 1 if s == 0 else 0
        longest_zero = max(longest_zero, run)
    return {"peak": peak, "clipped": clipped, "longest_clip": longest_clip, "longest_gap_ms": longest_zero * 1000 / rate,
            "rms": (sum(s * s for s in samples) / max(len(samples), 1)) ** 0.5}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build/release/crumblo"))
    parser.add_argument("--seconds", type=float, default=10.0, help="seconds of loud play to check")
    parser.add_argument("--balls", type=int, default=29, help="ball levels bought after START")
    parser.add_argument("--sizes", type=int, default=9, help="size levels bought after START")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--wav", help="keep the rendered file here")
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"check_audio: no game at {args.binary}")
    wav = args.wav or os.path.join(tempfile.gettempdir(), "crumblo-check-audio.wav")
    render(args.binary, wav, args.seconds, args.balls, args.sizes, args.seed)
    rate, samples = read_samples(wav)
    tail = samples[-int(args.seconds * rate):]
    figures = analyse(tail, rate)
    print("last %.0f s of %s: peak %.3f of full scale, rms %.3f, %d samples at full scale (longest run %d), "
          "longest silent gap %.1f ms" % (args.seconds, wav, figures["peak"] / FULL_SCALE, figures["rms"] / FULL_SCALE,
                                          figures["clipped"], figures["longest_clip"], figures["longest_gap_ms"]))
    failures = []
    if figures["peak"] < SILENT_PEAK:
        failures.append("silent")
    if figures["longest_clip"] > 1:
        failures.append("clipped")
    if figures["longest_gap_ms"] > GAP_MS:
        failures.append("a gap in the sound")
    if failures:
        sys.exit("check_audio: " + ", ".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
