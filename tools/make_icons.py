#!/usr/bin/python3
"""Draws the launcher icon at the sizes desktops look for: a raised tile of the
board with the game's mine on it, wearing the hero's flag. Each size is drawn
from the shapes, not scaled from another size, so small icons stay crisp.

Usage: make_icons.py OUTPUT_DIR
Writes OUTPUT_DIR/<n>x<n>/apps/zandorel.png for every size n.
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "resources", "art")]

from resgen.canvas import Canvas  # noqa: E402

import common  # noqa: E402
import palette as P  # noqa: E402

SIZES = (48, 128, 256)
NAME = "zandorel.png"
# The drawing is laid out on this grid and scaled to each size.
UNIT = 256


def icon(size):
    k = size / UNIT
    c = Canvas(size, size, scale=max(4, 1024 // size))

    def box(x0, y0, x1, y1):
        return (x0 * k, y0 * k, x1 * k, y1 * k)

    c.rect(box(12, 12, 244, 244), P.TILE_DARK, radius=40 * k)
    c.rect(box(12, 12, 236, 236), P.TILE_LIGHT, radius=40 * k)
    c.grad_rect(box(26, 26, 230, 230), P.TILE, common.mix(P.TILE, P.TILE_DARK, 0.35), radius=30 * k)
    c.rect(box(40, 34, 140, 44), "#ffffff40", radius=5 * k)
    c.ellipse(box(62, 196, 186, 214), "#00000033")
    common.mine(c, 118 * k, 136 * k, 50 * k, rim="#ffffff60")
    common.flag(c, 164 * k, 108 * k, 86 * k, base=False)
    return c.result()


def main(out_dir):
    for size in SIZES:
        folder = os.path.join(out_dir, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        icon(size).save(os.path.join(folder, NAME), format="PNG", optimize=True)


if __name__ == "__main__":
    main(sys.argv[1])
