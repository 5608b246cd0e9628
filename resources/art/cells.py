"""The minefield: eight 40 x 40 cell faces and the eight digits."""
import math

from PIL import Image

from resgen import canvas, fonts
from resgen.canvas import Canvas

import common
import palette as P

CELL = 40
DIGIT_BOX = 28
# The groove between cells: every cell is opaque edge to edge, so a scaled
# board shows no seams.
GROOVE = "#1a2338"


def _cell(groove=GROOVE):
    c = Canvas(CELL, CELL)
    c.rect((0, 0, CELL, CELL), groove)
    return c


def _closed(c, face=P.TILE, light=P.TILE_LIGHT, dark=P.TILE_DARK):
    """A raised tile: light rim top-left, dark rim bottom-right."""
    c.rect((1, 1, 39, 39), dark, radius=5)
    c.rect((1, 1, 37, 37), light, radius=5)
    c.grad_rect((4, 4, 36, 36), face, common.mix(face, dark, 0.35), radius=3)
    c.rect((6, 5, 22, 7), "#ffffff40", radius=1)


def closed():
    c = _cell()
    _closed(c)
    return c.result()


def check():
    c = _cell()
    c.rect((1, 1, 39, 39), P.GOLD, radius=5)
    c.rect((3, 3, 37, 37), P.TILE_LIGHT, radius=4)
    c.grad_rect((5, 5, 35, 35), P.TILE_CHECK, "#8fc8ef", radius=3)
    c.rect((3, 3, 37, 37), None, radius=4, outline=P.GOLD_LIGHT, width=1.5)
    return c.result()


OPEN_GROOVE = "#b7a37c"


def _opened(c):
    """A sunken square of sand: shadowed top-left edge, bright bottom-right.
    Opened ground joins its neighbours with only a thin line between them."""
    c.rect((0.5, 0.5, 40, 40), P.SAND_LIGHT, radius=1.5)
    c.rect((0.5, 0.5, 39.5, 39.5), P.SAND, radius=1.5)
    c.rect((0.5, 0.5, 39.5, 3), "#0000000e")
    c.rect((0.5, 0.5, 3, 39.5), "#0000000a")


def opened():
    c = _cell(OPEN_GROOVE)
    _opened(c)
    return c.result()


def flagged():
    c = _cell()
    _closed(c)
    common.flag(c, 15, 32, 24)
    return c.result()


def exploded():
    c = _cell()
    c.rect((1, 1, 39, 39), "#5a2a1a", radius=4)
    c.rect((2, 2, 38, 38), "#7a3820", radius=3)
    common.burst(c, 20, 20, 18, 10, "#d9482b", points=9, rotation=10)
    common.burst(c, 20, 20, 13, 7, "#f59a2e", points=9, rotation=30)
    common.burst(c, 20, 20, 8, 4.5, "#ffe27a", points=7, rotation=5)
    common.mine(c, 20, 20, 5.5, body="#1a1a20", shine=False)
    for x, y, r in ((8, 9, 1.6), (31, 11, 1.3), (30, 31, 1.8), (9, 30, 1.2), (20, 5, 1.0)):
        c.circle((x, y), r, "#ffcf6a")
    return c.result()


def defused():
    c = _cell(OPEN_GROOVE)
    _opened(c)
    common.mine(c, 18, 21, 8.5, body=P.MINE_LIGHT)
    c.circle((28, 29), 7.5, "#ffffff")
    c.circle((28, 29), 6.3, P.GREEN_DARK)
    c.line([(24.8, 29.2), (27.2, 31.6), (31.4, 26.4)], "#ffffff", 1.8)
    return c.result()


def unexploded():
    """A mine the hero never found, laid bare on open ground when the hero
    falls."""
    c = _cell(OPEN_GROOVE)
    _opened(c)
    common.mine(c, 20, 20, 9, body=P.MINE)
    return c.result()


def wrong_flag():
    """A flag that stood on a safe cell, crossed out when the hero falls: a
    dark red cross with a light edge over the flag, which still shows."""
    c = _cell()
    _closed(c)
    common.flag(c, 15, 32, 24)
    strokes = ((8, 8, 32, 32), (32, 8, 8, 32))
    for width, colour in ((5.6, "#ffffffd0"), (3.4, "#7a1608")):
        for (x0, y0, x1, y1) in strokes:
            c.line([(x0, y0), (x1, y1)], colour, width)
    return c.result()


def digit(n):
    image = Image.new("RGBA", (DIGIT_BOX, DIGIT_BOX), (0, 0, 0, 0))
    font = fonts.hei(30, bold=True)
    canvas.text(image, (DIGIT_BOX / 2, DIGIT_BOX / 2), str(n), font, P.DIGITS[n], anchor="ink", stroke=1,
                stroke_fill="#ffffffc0")
    return image


def frames():
    result = {
        "Mine_Close.png": closed(),
        "Mine_Open.png": opened(),
        "Mine_Flag.png": flagged(),
        "Mine_Close_Check.png": check(),
        "Mine_Open_Boom6.png": exploded(),
        "Mine_Open_Mine.png": defused(),
        "Mine_Open_Unexploded.png": unexploded(),
        "Mine_Flag_Wrong.png": wrong_flag(),
    }
    for n in range(1, 9):
        result["Mine_%d.png" % n] = digit(n)
    return result
