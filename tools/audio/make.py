#!/usr/bin/env python3
"""Writes every clip the program and the tables name to assets/Resources/Music/
as Ogg Vorbis (WAV from clips.py, then oggenc), and removes clips nothing
names.    tools/audio/make.py [--assets DIR] [--only NAME ...]"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import clips  # noqa: E402
from synth import RATE  # noqa: E402

# Clips the program itself plays by name.
PROGRAM_CLIPS = ["scene", "bg_maker", "win", "die", "upgrade", "weapon"]


def table_clips(assets):
    out = set()
    sa = os.path.join(assets, "StreamingAssets")
    path = os.path.join(sa, "music_config", "music_config.json")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            out.update(v for v in json.load(f).get("music_config", {}).values() if v and v != "none")
    for rel in ("animator/event_animator.json", "animator/texiao_animator.json"):
        path = os.path.join(sa, rel)
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                for r in next(iter(json.load(f).values())):
                    m = r.get("Music", "none")
                    if m and m != "none":
                        out.add(m)
    return out


def write_wav(path, x):
    pcm = np.clip(np.round(x.T * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(x.shape[0])
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", default=os.path.join(os.path.dirname(__file__), "..", "..", "assets"))
    ap.add_argument("--only", nargs="*")
    args = ap.parse_args()
    assets = os.path.normpath(args.assets)
    music = os.path.join(assets, "Resources", "Music")
    os.makedirs(music, exist_ok=True)
    wanted = sorted(set(PROGRAM_CLIPS) | table_clips(assets))
    with tempfile.TemporaryDirectory() as tmp:
        for name in wanted:
            if args.only and name not in args.only:
                continue
            x, kind = clips.make(name)
            if x is None:
                print("no recipe for clip %s: add one to tools/audio/clips.py" % name, file=sys.stderr)
                continue
            wav = os.path.join(tmp, name + ".wav")
            write_wav(wav, x)
            out = os.path.join(music, name + ".ogg")
            quality = "3" if kind == "loop" else "4"
            subprocess.run(["oggenc", "-Q", "-q", quality, "--serial", str(len(name) * 7919 + 1),
                            "-o", out, wav], check=True)
            print("%-12s %-5s %6.2f s %7d bytes" % (name, kind, x.shape[1] / RATE, os.path.getsize(out)))
    for f in sorted(os.listdir(music)):
        base, ext = os.path.splitext(f)
        if ext.lower() in (".ogg", ".wav") and base not in wanted:
            os.remove(os.path.join(music, f))
            print("removed", f)


if __name__ == "__main__":
    main()
