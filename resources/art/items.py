"""The three items of the bag, the unused buff image and the item panel's buttons."""
from resgen import canvas, fonts
from resgen.canvas import Canvas, mix

import common
import palette as P


def _tea_can():
    """军用王老吉: a red herbal-tea can with a gold band."""
    c = Canvas(44, 44)
    c.ellipse((10, 36, 34, 42), "#00000040")
    c.grad_rect((11, 7, 33, 39), "#f0503c", "#b8261a", radius=4)
    c.rect((11, 7, 16, 39), "#ffffff30", radius=3)
    c.rect((11, 15, 33, 30), P.GOLD, radius=1)
    c.rect((11, 16.5, 33, 28.5), "#d3261a")
    c.ellipse((11, 3, 33, 10), "#c9ccd4")
    c.ellipse((13, 4.5, 31, 9), "#e9ebef")
    c.rect((21, 5.5, 27, 7.5), "#9a9ea8", radius=1)
    c.rect((11, 37, 33, 40), "#c9ccd4", radius=2)
    image = c.result()
    canvas.text(image, (22, 22.5), "吉", fonts.hei(11, bold=True), P.GOLD_LIGHT, anchor="ink")
    return image


def _detector():
    """猜雷器: a hand-held mine detector with a radar screen."""
    c = Canvas(44, 44)
    c.ellipse((6, 37, 38, 43), "#00000040")
    c.line([(33, 8), (38, 2)], "#5d6475", 2)
    c.circle((38, 2.5), 2.2, P.RED)
    c.rect((6, 8, 38, 40), "#3d4b2e", radius=7)
    c.grad_rect((7, 9, 37, 38), "#7e9b52", "#56703a", radius=6)
    c.circle((22, 21), 10.5, "#1d2a1c")
    c.circle((22, 21), 9, "#1f6b3b")
    c.circle((22, 21), 6, None, outline="#7dffa890", width=0.8)
    c.circle((22, 21), 3, None, outline="#7dffa890", width=0.8)
    c.pieslice((13, 12, 31, 30), 290, 340, "#9effc080")
    c.circle((26, 15.5), 1.8, "#ffef7a")
    c.rect((12, 33, 18, 36), P.GOLD, radius=1)
    c.rect((26, 33, 32, 36), P.RED, radius=1)
    return c.result()


def _biscuit():
    """压缩饼干: a pressed ration bar, half unwrapped."""
    c = Canvas(44, 44)
    c.ellipse((5, 35, 39, 42), "#00000040")
    c.rect((5, 11, 39, 37), "#a97a3c", radius=4)
    c.grad_rect((6, 12, 38, 35), "#f0cf8a", "#d7a85a", radius=3)
    for x in (14, 22, 30):
        c.line([(x, 13), (x, 34)], "#b98a44", 1)
    c.line([(7, 23.5), (37, 23.5)], "#b98a44", 1)
    for x in (10, 18, 26, 34):
        for y in (18, 29):
            c.circle((x, y), 0.9, "#a9783a")
    c.grad_rect((24, 9, 40, 39), "#8c9a5a", "#5e6b34", radius=3)
    c.rect((24, 9, 27, 39), "#00000030")
    image = c.result()
    canvas.text(image, (32.5, 24), "饼\n干", fonts.hei(7, bold=True), "#f5ecd0", anchor="ink", spacing=1)
    return image


def _buff():
    c = Canvas(32, 32)
    c.circle((16, 16), 14, "#7fe07a60")
    c.rect((12, 5, 20, 27), P.GREEN, radius=2)
    c.rect((5, 12, 27, 20), P.GREEN, radius=2)
    c.rect((13.5, 6.5, 18.5, 25.5), "#b8ffb0", radius=1.5)
    c.rect((6.5, 13.5, 25.5, 18.5), "#b8ffb0", radius=1.5)
    common.sparkle(c, 26, 6, 4, P.GOLD)
    return c.result()


def _round_button(style, label=None, cross=False):
    top, bottom, lip, ink = P.BUTTONS[style]
    c = Canvas(30, 30)
    c.circle((15, 16), 13.5, "#00000060")
    c.circle((15, 15), 13.5, lip)
    c.ellipse((2, 1.5, 28, 26.5), top)
    c.ellipse((3.5, 5, 26.5, 26), bottom)
    c.ellipse((7, 3.5, 23, 9), "#ffffff55")
    if cross:
        c.line([(10, 9.5), (20, 19.5)], "#ffffff", 3.2)
        c.line([(20, 9.5), (10, 19.5)], "#ffffff", 3.2)
    image = c.result()
    if label:
        canvas.text(image, (15, 14.5), label, fonts.hei(15, bold=True), ink, anchor="ink", stroke=1,
                    stroke_fill=mix(lip, "#000000", 0.2))
    return image


def frames():
    return {
        "stuff_JI.png": _tea_can(),
        "stuff_cailei.png": _detector(),
        "stuff_JI2.png": _biscuit(),
        "buff.png": _buff(),
        "stuff_use.png": _round_button("green", "用"),
        "stuff_drop.png": _round_button("gold", "丢"),
        "stuff_cancel.png": _round_button("slate", cross=True),
    }
