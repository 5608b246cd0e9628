#!/usr/bin/python3
"""Writes "bomb.plist", "smoke.plist" and "health.plist" with their textures.

Usage: make_particles.py OUTPUT_DIR
"""
import os
import plistlib
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "resources", "particles"))

import effects  # noqa: E402


def texture(alpha_of):
    size = effects.TEXTURE_SIZE
    image = Image.new("RGBA", (size, size), (255, 255, 255, 0))
    image.putdata([(255, 255, 255, round(255 * alpha_of(x, y))) for y in range(size) for x in range(size)])
    return image


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for name, effect in effects.EFFECTS.items():
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(plistlib.dumps(effect, fmt=plistlib.FMT_XML, sort_keys=True))
    for name, alpha_of in effects.TEXTURES.items():
        texture(alpha_of).save(os.path.join(out_dir, name), format="PNG", optimize=True)


if __name__ == "__main__":
    main(sys.argv[1])
