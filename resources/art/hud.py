"""The status bar: portrait, health bar, bag, counter icons and the items."""
import math

from PIL import Image

from resgen import canvas, fonts
from resgen.canvas import Canvas, mix

import common
import palette as P


def _portrait(eyes="open", hit=False):
    c = Canvas(40, 40)
    c.rect((0.5, 0.5, 39.5, 39.5), P.GOLD_DARK, radius=7)
    c.rect((1.5, 1.5, 38.5, 38.5), P.GOLD, radius=6)
    back = ("#ff9a8a", "#e0503c") if hit else ("#a7dcff", "#5b9fd8")
    c.grad_rect((3, 3, 37, 37), back[0], back[1], radius=5)
    # shoulders in army green
    c.ellipse((7, 29, 33, 46), P.HELMET_DARK)
    c.rect((17, 29, 23, 37), P.SKIN_DARK, radius=1)
    # face
    c.ellipse((10, 11, 30, 32), P.SKIN)
    c.ellipse((8.5, 18, 12, 23), P.SKIN_DARK)
    c.ellipse((28, 18, 31.5, 23), P.SKIN_DARK)
    # helmet with a star
    c.pieslice((8, 4, 32, 26), 180, 360, P.HELMET)
    c.rect((7, 14, 33, 17.5), P.HELMET_DARK, radius=1.5)
    common.star(c, 20, 9.6, 2.8, 1.2, P.GOLD)
    # cheeks
    c.circle((13.5, 26), 1.8, "#ff9d8a90")
    c.circle((26.5, 26), 1.8, "#ff9d8a90")
    ink = "#3a2418"
    if hit:
        for x in (15, 25):
            c.line([(x - 2, 20), (x + 2, 23.5)], ink, 1.3)
            c.line([(x - 2, 23.5), (x + 2, 20)], ink, 1.3)
        c.ellipse((17.5, 26, 22.5, 30.5), "#5a1e14")
        c.circle((11, 12), 1.5, "#333333a0")
        c.circle((28, 28), 1.2, "#333333a0")
        c.polygon([(31, 9), (33, 13), (31.5, 14), (30, 12.5)], "#bfe8ff")
    else:
        if eyes == "open":
            c.ellipse((13.5, 19.5, 16.5, 23.5), ink)
            c.ellipse((23.5, 19.5, 26.5, 23.5), ink)
            c.circle((15.4, 20.6), 0.7, "#ffffff")
            c.circle((25.4, 20.6), 0.7, "#ffffff")
        elif eyes == "side":
            c.ellipse((14.5, 19.5, 17.5, 23.5), ink)
            c.ellipse((24.5, 19.5, 27.5, 23.5), ink)
            c.circle((16.4, 20.6), 0.7, "#ffffff")
            c.circle((26.4, 20.6), 0.7, "#ffffff")
        else:
            c.arc((13, 20, 17, 24), 200, 340, ink, 1.2)
            c.arc((23, 20, 27, 24), 200, 340, ink, 1.2)
        c.arc((16.5, 23.5, 23.5, 28.5), 20, 160, ink, 1.3)
    return c.result()


def _blood():
    c = Canvas(200, 14)
    c.grad_rect((0, 0, 200, 14), "#ff7a66", "#c8261b")
    c.rect((0, 2, 200, 4.5), "#ffffff55")
    c.rect((0, 12, 200, 14), "#00000030")
    return c.result()


def _blood_mask():
    c = Canvas(200, 14)
    c.grad_rect((0, 0, 200, 14), "#fff3c8", "#f2c46a")
    return c.result()


def _blood_border():
    c = Canvas(202, 16)
    c.rect((0, 0, 202, 16), "#f6e3b4", radius=4)
    c.rect((1, 1, 201, 15), "#2a1f24", radius=3)
    c.rect((1, 1, 201, 5), "#00000040", radius=2)
    return c.result()


BAG_W, BAG_H = 186, 150
SLOTS = [(34, 106), (92, 106), (152, 106), (34, 44), (92, 44), (152, 44)]


def _bag():
    c = Canvas(BAG_W, BAG_H)
    c.shadow(c.mask("rect", (2, 10, 184, 148), radius=16), (0, 2), "#00000080", 2)
    c.rect((2, 10, 184, 148), P.LEATHER_DARK, radius=16)
    c.grad_rect((4, 12, 182, 144), "#c07c45", P.LEATHER, radius=14)
    # stitching
    c.rect((8, 16, 178, 140), None, radius=11, outline="#f1cf9a90", width=1)
    # strap and buckle across the top
    c.rect((60, 2, 126, 16), P.LEATHER_DARK, radius=4)
    c.rect((84, 0, 102, 16), P.GOLD, radius=3)
    c.rect((88, 4, 98, 12), P.LEATHER_DARK, radius=2)
    for x, y_up in SLOTS:
        cx, cy = x, BAG_H - y_up
        c.rect((cx - 25, cy - 25, cx + 25, cy + 25), "#00000035", radius=10)
        c.grad_rect((cx - 24, cy - 24, cx + 24, cy + 24), "#5a3318", "#7d4a26", radius=9)
        c.rect((cx - 24, cy + 21, cx + 24, cy + 24), "#ffffff22", radius=2)
    image = c.result()
    font = fonts.hei(11, bold=True)
    for i, (x, y_up) in enumerate(SLOTS):
        canvas.text(image, (x - 20, BAG_H - y_up - 20), str(i + 1), font, "#f1cf9a", anchor="lt")
    return image


def _time_icon():
    c = Canvas(32, 32)
    c.rect((13, 1, 19, 5), P.SLATE_DARK, radius=1)
    c.line([(25, 6), (27.5, 8.5)], P.SLATE_DARK, 2.5)
    c.circle((16, 18), 13, P.SLATE_DARK)
    c.circle((16, 18), 11, "#ffffff")
    c.circle((16, 18), 11, None, outline=P.BLUE, width=1)
    for i in range(12):
        a = math.pi * i / 6
        r0 = 8.5 if i % 3 else 7.5
        c.line([(16 + math.cos(a) * r0, 18 + math.sin(a) * r0),
                (16 + math.cos(a) * 9.8, 18 + math.sin(a) * 9.8)], P.SLATE, 0.9)
    c.line([(16, 18), (16, 10.5)], P.INK, 1.8)
    c.line([(16, 18), (21, 20.5)], P.RED, 1.6)
    c.circle((16, 18), 1.6, P.INK)
    return c.result()


def _mine_icon():
    c = Canvas(32, 32)
    common.mine(c, 16, 17, 8.5, rim="#c8d4f0b0")
    c.line([(21, 10), (24, 6)], "#c9a46a", 1.6)
    common.sparkle(c, 25, 5, 4, P.GOLD)
    return c.result()


def _flag_icon():
    c = Canvas(32, 32)
    common.flag(c, 10, 30, 28)
    return c.result()


def _boomed_icon():
    c = Canvas(32, 32)
    common.burst(c, 16, 16, 15.5, 8.5, P.RED, points=10)
    common.burst(c, 16, 16, 11, 6, "#ffa133", points=10, rotation=18)
    common.burst(c, 16, 16, 6.5, 3.5, "#fff0a0", points=8, rotation=9)
    return c.result()


def frames():
    return {
        "peo_head2_0.png": _portrait("open"),
        "peo_head2_1.png": _portrait("side"),
        "peo_head2_2.png": _portrait("closed"),
        "peo_head_hit.png": _portrait(hit=True),
        "peo_blood.png": _blood(),
        "peo_bloodmask.png": _blood_mask(),
        "peo_bloodborder.png": _blood_border(),
        "peo_bag.png": _bag(),
        "deshbar_time.png": _time_icon(),
        "deshbar_boom.png": _mine_icon(),
        "deshbar_flag.png": _flag_icon(),
        "deshbar_boomed.png": _boomed_icon(),
    }
