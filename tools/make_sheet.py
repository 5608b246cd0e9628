#!/usr/bin/python3
"""Draws every frame of the game's art and packs it into two sprite sheets,
each a texture with its frame list, and writes a contact sheet of all frames
for review:
  - "PicLib.picture" / "PicLib.plist": every frame but the help pages, kept
    in memory for the whole game;
  - "HelpPages.picture" / "HelpPages.plist": the six help pages, loaded only
    while help is shown (they are two thirds of the art's pixels).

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

SHEETS = (("PicLib.picture", "PicLib.plist"), ("HelpPages.picture", "HelpPages.plist"))


def all_frames():
    """The resident frames, then the help pages (drawn from the resident ones)."""
    resident = {}
    for module in (cells, hud, items, buttons, screens):
        resident.update(module.frames())
    return resident, help_pages.frames(resident)


def write_sheet(out_dir, frames, texture, plist_name):
    image, plist = sheet.build(frames, texture)
    image.save(os.path.join(out_dir, texture), format="PNG", optimize=True)
    with open(os.path.join(out_dir, plist_name), "wb") as f:
        f.write(plist)
    print("%s: %d frames on %d x %d" % (texture, len(frames), image.width, image.height))


def main(out_dir, contact_path):
    os.makedirs(out_dir, exist_ok=True)
    resident, help_frames = all_frames()
    for frames, (texture, plist_name) in zip((resident, help_frames), SHEETS):
        write_sheet(out_dir, frames, texture, plist_name)
    sheet.contact_sheet({**resident, **help_frames}).save(contact_path, format="PNG", optimize=True)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
