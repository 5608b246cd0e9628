#!/usr/bin/python3
"""Draws every frame of the game's art, packs them into "PicLib.picture" with
its frame list "PicLib.plist", and writes a contact sheet for review.

Usage: make_sheet.py OUTPUT_DIR CONTACT_SHEET_PNG
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "resources", "art")]

from resgen import sheet  # noqa: E402

import buttons  # noqa: E402
import cells  # noqa: E402
import help_pages  # noqa: E402
import hud  # noqa: E402
import items  # noqa: E402
import screens  # noqa: E402

TEXTURE = "PicLib.picture"


def all_frames():
    frames = {}
    for module in (cells, hud, items, buttons, screens):
        frames.update(module.frames())
    frames.update(help_pages.frames(frames))
    return frames


def main(out_dir, contact_path):
    frames = all_frames()
    image, plist = sheet.build(frames, TEXTURE)
    os.makedirs(out_dir, exist_ok=True)
    image.save(os.path.join(out_dir, TEXTURE), format="PNG", optimize=True)
    with open(os.path.join(out_dir, "PicLib.plist"), "wb") as f:
        f.write(plist)
    sheet.contact_sheet(frames).save(contact_path, format="PNG", optimize=True)
    print("PicLib.picture: %d frames on %d x %d" % (len(frames), image.width, image.height))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
