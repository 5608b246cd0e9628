#!/usr/bin/python3
"""Draws every frame of the game's art and packs it into three sprite sheets,
each a texture with its frame list, and writes a contact sheet of all frames
for review:
  - "PicLib.picture" / "PicLib.plist": the frames most screens share, kept in
    memory for the whole game;
  - "TitleArt.picture" / "TitleArt.plist": the title face's art, loaded while
    the title screen is shown;
  - "HelpPages.picture" / "HelpPages.plist": the six help pages, loaded only
    while help is shown (they are two thirds of the art's pixels), drawn in
    Chinese; "HelpPages.<language>.picture" / ".plist" the same pages in
    each language given with its compiled catalogue.

Usage: make_sheet.py OUTPUT_DIR CONTACT_SHEET_PNG [LANGUAGE=CATALOGUE.mo ...]
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "resources", "art")]

from resgen import sheet  # noqa: E402
from resgen.language import Language  # noqa: E402

import buttons  # noqa: E402
import cells  # noqa: E402
import help_pages  # noqa: E402
import hud  # noqa: E402
import items  # noqa: E402
import screens  # noqa: E402

RESIDENT = ("PicLib.picture", "PicLib.plist")
TITLE = ("TitleArt.picture", "TitleArt.plist")
HELP = ("HelpPages.picture", "HelpPages.plist")
# The title face's frames (the game lists the same names for its checks).
TITLE_FRAMES = {"TITLE.png", "Title02.png", "btn_start.png", "btn_rank.png", "btn_stats.png", "btn_help.png",
                "btn_end.png",
                "SelectDiff.png", "selectB.png", "sliderTrack.png", "sliderProgress.png", "sliderThumb.png",
                "noneItem_true.png", "noneItem_false.png", "noGuess_true.png", "noGuess_false.png", "peo_bg.png",
                "peo_data.png", "9.png"}


def all_frames():
    """Every frame but the help pages, then the help pages (drawn from the others)."""
    frames = {}
    for module in (cells, hud, items, buttons, screens):
        frames.update(module.frames())
    return frames, help_pages.frames(frames)


def write_sheet(out_dir, frames, texture, plist_name):
    image, plist = sheet.build(frames, texture)
    image.save(os.path.join(out_dir, texture), format="PNG", optimize=True)
    with open(os.path.join(out_dir, plist_name), "wb") as f:
        f.write(plist)
    print("%s: %d frames on %d x %d" % (texture, len(frames), image.width, image.height))


def help_sheet_names(language):
    return tuple(name.replace("HelpPages.", "HelpPages.%s." % language) for name in HELP)


def main(out_dir, contact_path, catalogues):
    os.makedirs(out_dir, exist_ok=True)
    frames, help_frames = all_frames()
    missing = TITLE_FRAMES - frames.keys()
    if missing:
        sys.exit("make_sheet.py: no title frames %s" % ", ".join(sorted(missing)))
    resident = {name: image for name, image in frames.items() if name not in TITLE_FRAMES}
    title = {name: image for name, image in frames.items() if name in TITLE_FRAMES}
    for sheet_frames, (texture, plist_name) in ((resident, RESIDENT), (title, TITLE), (help_frames, HELP)):
        write_sheet(out_dir, sheet_frames, texture, plist_name)
    shown = {**frames, **help_frames}
    for language, catalogue in catalogues:
        translated = help_pages.frames(frames, Language(catalogue))
        write_sheet(out_dir, translated, *help_sheet_names(language))
        shown.update({"%s/%s" % (language, name): image for name, image in translated.items()})
    sheet.contact_sheet(shown).save(contact_path, format="PNG", optimize=True)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], [argument.split("=", 1) for argument in sys.argv[3:]])
