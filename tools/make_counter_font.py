#!/usr/bin/python3
"""The counters' face: DSEG7 Classic Bold from the Debian package fonts-dseg,
which has the digits and the hyphen-minus that a negative mine count needs,
written under the file name the game loads, with its licence beside it.

The font is under the SIL Open Font License 1.1, which allows embedding it
anywhere, yet its OS/2 table marks it "editable embedding" only; the copy we
ship says "installable", as the licence allows. Changing the file makes it a
Modified Version, which the licence forbids to carry the Reserved Font Name
"DSEG", so the copy is renamed as well; its copyright and licence notices stay.

Usage: make_counter_font.py FONT LICENCE_TEXT OUTPUT_DIR
Writes OUTPUT_DIR/Hyperspace Bold.ttf and its licence beside it.
"""
import pathlib
import sys

from fontTools.ttLib import TTFont

OUTPUT_FONT = "Hyperspace Bold.ttf"
OUTPUT_LICENCE = "Hyperspace Bold.LICENSE.txt"
INSTALLABLE_EMBEDDING = 0
FAMILY = "Zandorel Counter"
STYLE = "Bold"
# name IDs: family, unique identifier, full name, PostScript name.
NEW_NAMES = {
    1: FAMILY,
    3: f"{FAMILY} {STYLE}",
    4: f"{FAMILY} {STYLE}",
    6: f"{FAMILY.replace(' ', '')}-{STYLE}",
}


def main(font_path, licence_path, out_dir):
    out_dir = pathlib.Path(out_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    # The build stays reproducible: the head table keeps its dates.
    font = TTFont(font_path, recalcTimestamp=False)
    font["OS/2"].fsType = INSTALLABLE_EMBEDDING
    name_table = font["name"]
    for record in list(name_table.names):
        if record.nameID in NEW_NAMES:
            name_table.setName(NEW_NAMES[record.nameID], record.nameID, record.platformID,
                               record.platEncID, record.langID)
    font.save(out_dir / OUTPUT_FONT)

    original = pathlib.Path(font_path).name
    licence = pathlib.Path(licence_path).read_text(encoding="utf-8")
    (out_dir / OUTPUT_LICENCE).write_text(
        f'"{OUTPUT_FONT}" ("{FAMILY} {STYLE}") is {original} from the Debian package fonts-dseg,\n'
        f'with its embedding flag set to installable and its names changed from the\n'
        f'Reserved Font Name "DSEG". Its copyright and licence (SIL Open Font License 1.1)\n'
        f"follow.\n\n{licence}",
        encoding="utf-8")


if __name__ == "__main__":
    main(*sys.argv[1:4])
