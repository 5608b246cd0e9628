#!/usr/bin/python3
"""Synthesises the game's sounds into OUTPUT_DIR/sound: WAV effects, and MP3s
encoded with lame from a temporary WAV.

Usage: make_sounds.py OUTPUT_DIR
"""
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "resources", "sound")]

from resgen import synth  # noqa: E402

import recipes  # noqa: E402

MP3_BITRATE_KBPS = "96"


def main(out_dir):
    sound_dir = os.path.join(out_dir, "sound")
    os.makedirs(sound_dir, exist_ok=True)
    for name, make in recipes.EFFECTS.items():
        synth.write_wav(os.path.join(sound_dir, name), make())
    with tempfile.TemporaryDirectory() as scratch:
        for name, make in recipes.MUSIC.items():
            wav = os.path.join(scratch, name + ".wav")
            synth.write_wav(wav, make())
            subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", MP3_BITRATE_KBPS, wav,
                            os.path.join(sound_dir, name)], check=True)


if __name__ == "__main__":
    main(sys.argv[1])
