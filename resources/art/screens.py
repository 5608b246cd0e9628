"""Screen art: title, logo, backgrounds, panels, slider parts and the mission-end pictures."""
import math

from PIL import Image

from resgen import canvas, fonts
from resgen.canvas import Canvas, mix

import common
import palette as P


def _title():
    w, h = 400, 80
    c = Canvas(w, h)
    common.mine(c, 30, 30, 13, body="#5a6480")
    c.line([(38, 20), (44, 12)], "#c9a46a", 2)
    common.sparkle(c, 45, 10, 6, P.GOLD_LIGHT)
    common.flag(c, 366, 48, 38, base=False)
    c.rect((118, 57, 282, 78), P.RED_DARK, radius=6)
    c.rect((120, 57, 280, 75), P.RED, radius=5)
    image = c.result()
    canvas.text(image, (200, 30), "Zandorel", fonts.hei(50, bold=True), P.GOLD_LIGHT, anchor="ink", stroke=3,
                stroke_fill=P.BROWN_DARK, shadow=(0, 3, "#000000b0"))
    canvas.text(image, (200, 66.5), "扫 雷 冒 险", fonts.kai(17), "#ffffff", anchor="ink")
    return image


def _logo():
    """The splash logo on white: a cheerful mine wearing the hero's flag, the
    name beside it. The lower third stays clear: the splash's credits rise
    up to there."""
    w, h = 300, 150
    c = Canvas(w, h)
    c.glow(c.mask("ellipse", (8, 2, 124, 104)), "#ffd86a90", 10)
    c.ellipse((34, 86, 98, 96), "#00000022")
    common.mine(c, 66, 52, 28, shine=False)
    c.arc((44, 30, 88, 74), 200, 250, "#ffffff90", 3)
    c.ellipse((51, 42, 60, 53), "#ffffff")
    c.ellipse((72, 42, 81, 53), "#ffffff")
    c.circle((56.5, 48.5), 2.6, P.INK)
    c.circle((76.5, 48.5), 2.6, P.INK)
    c.circle((57.5, 47), 0.9, "#ffffff")
    c.circle((77.5, 47), 0.9, "#ffffff")
    c.arc((57, 49, 75, 65), 25, 155, "#ffffff", 2.4)
    c.circle((48, 59), 3.5, "#ff8a8a90")
    c.circle((84, 59), 3.5, "#ff8a8a90")
    common.flag(c, 89, 34, 34, base=False)
    common.sparkle(c, 24, 18, 6, P.GOLD)
    common.sparkle(c, 112, 80, 4.5, P.GOLD)
    c.rect((140, 70, 284, 88), P.RED, radius=5)
    image = c.result()
    canvas.text(image, (212, 44), "Zandorel", fonts.hei(40, bold=True), P.NAVY, anchor="ink")
    canvas.text(image, (212, 79), "扫 雷 冒 险", fonts.kai(15), "#ffffff", anchor="ink")
    return image


def _hills(c, w, base_y, heights, colour, phase):
    points = [(0, base_y + 200)]
    for x in range(0, w + 8, 8):
        y = base_y - sum(a * math.sin(x / p + phase * k) for k, (a, p) in enumerate(heights, 1))
        points.append((x, y))
    points.append((w, base_y + 200))
    c.polygon(points, colour)


def _little_hero(c, x, y, s):
    """A tiny soldier standing at (x, y) (his feet), s high, holding up a flag."""
    c.rect((x - s * 0.16, y - s * 0.45, x + s * 0.16, y), P.HELMET_DARK, radius=s * 0.06)
    c.circle((x, y - s * 0.58), s * 0.17, P.SKIN)
    c.pieslice((x - s * 0.2, y - s * 0.8, x + s * 0.2, y - s * 0.55), 180, 360, P.HELMET)
    c.line([(x + s * 0.12, y - s * 0.35), (x + s * 0.32, y - s * 0.62)], P.SKIN, s * 0.08)
    common.flag(c, x + s * 0.32, y - s * 0.45, s * 0.75, base=False)


# Columns of the title face where text comes down to the stars' band (the
# results toggle and the slider labels, the read-outs): a star there reads as
# a dot in the text.
TITLE_TEXT_COLUMNS = ((40, 345), (660, 830))


def _title_foreground():
    """Night hills along the bottom of the title screen, with a little soldier
    planting his flag; everything above the band stays transparent. The
    figures stand only where the title face has no control or text: the
    soldier between the read-outs and the main buttons, the flags and mines
    clear of the results toggle, the slider labels and the start button."""
    w, h = 1024, 700
    c = Canvas(w, h, scale=2)
    c.gradient(c.mask("rect", (0, 572, w, h)), "#24407000", "#24407090", 572, 650)
    for i in range(30):
        x = (i * 397 + 53) % w
        y = 584 + (i * 53) % 34
        if any(left <= x <= right for left, right in TITLE_TEXT_COLUMNS):
            continue
        c.circle((x, y), 0.9 + (i % 3) * 0.5, "#ffe9a0c0" if i % 4 else "#a0e8ffc0")
    _hills(c, w, 628, [(16, 90), (7, 37)], "#2a4a78", 0.3)
    _hills(c, w, 652, [(12, 120), (6, 31)], "#203a63", 1.7)
    _hills(c, w, 680, [(7, 70), (4, 23)], "#172b4d", 2.9)
    _little_hero(c, 845, 640, 46)
    for x, y, s in ((262, 664, 20), (650, 648, 18), (785, 640, 16)):
        common.flag(c, x, y, s, base=False)
    for x, y, r in ((130, 682, 4.5), (300, 676, 5), (720, 678, 5)):
        common.mine(c, x, y, r, body="#0d1426", shine=False, rim="#3a5680")
    return c.result()


def _scene(c, w, h, sky_top, sky_bottom, hill_colours, moon):
    c.grad_rect((0, 0, w, h), sky_top, sky_bottom)
    mx, my, mr = moon
    c.circle((mx, my), mr * 2.2, "#ffffff10")
    c.circle((mx, my), mr * 1.5, "#ffffff14")
    c.circle((mx, my), mr, "#fff4cf")
    c.circle((mx + mr * 0.35, my - mr * 0.2), mr * 0.85, mix(sky_top, sky_bottom, 0.3))
    for i in range(40):
        x = (i * 211 + 37) % w
        y = (i * 97 + 11) % int(h * 0.55)
        c.circle((x, y), 0.5 + (i % 3) * 0.35, "#ffffffb0" if i % 5 else "#ffe9a0")
    for k, colour in enumerate(hill_colours):
        _hills(c, w, h * (0.7 + 0.1 * k), [(h * 0.04, w / 6 + k * 13), (h * 0.02, w / 17)], colour, k * 1.3)


def _creation_background():
    """Shown at scale 2 behind the hero-creation panel."""
    w, h = 512, 350
    c = Canvas(w, h, scale=2)
    _scene(c, w, h, "#141d38", "#4a5f95", ["#2a3c64", "#1e2d4f", "#14203a"], (420, 60, 22))
    # a signpost on the left, a tent on the right
    c.rect((58, 232, 63, 300), "#5a3a22")
    c.polygon([(30, 236), (92, 236), (100, 246), (92, 256), (30, 256)], "#a8693a")
    c.polygon([(400, 300), (442, 238), (484, 300)], "#6f8a4a")
    c.polygon([(430, 300), (442, 262), (454, 300)], "#2b3a20")
    c.line([(442, 238), (442, 224)], "#3a3a44", 1.5)
    c.polygon([(442, 224), (456, 228), (442, 233)], P.RED)
    common.panel(c, (126, 76, 386, 246), radius=16, fill="#1a2440")
    image = c.result()
    canvas.text(image, (61, 246), "新兵营", fonts.hei(10, bold=True), "#fff1d6", anchor="ink")
    return image


def _menu_background():
    """Shown at scale 4 behind the pause menu: keep it soft, no fine detail."""
    w, h = 256, 175
    c = Canvas(w, h, scale=4)
    _scene(c, w, h, "#101830", "#3b4f82", ["#26385e", "#1a2846", "#111a30"], (60, 40, 11))
    # a tent and a small fire: the hero rests while the game is paused
    c.polygon([(40, 150), (68, 110), (96, 150)], "#5f7a44")
    c.polygon([(60, 150), (68, 128), (76, 150)], "#263320")
    c.circle((112, 148), 9, "#ff9a3a40")
    c.polygon([(106, 150), (112, 136), (118, 150)], "#ff9a3a")
    c.polygon([(109, 150), (112, 142), (115, 150)], "#ffe27a")
    c.rect((176, 0, 234, 175), "#0a102080")
    c.rect((176, 0, 177, 175), "#f2c14e50")
    c.rect((233, 0, 234, 175), "#f2c14e50")
    return c.result()


def _results_panel():
    """The title screen's fold-out results; its right sixth shows when folded in.
    A small emblem marks each of the first four lines (name, mines, points,
    time); the rank line has none, as the results toggle stands over that
    corner while the panel is out."""
    w, h = 300, 260
    c = Canvas(w, h)
    common.panel(c, (3, 3, 297, 257), radius=18)
    for y in (65, 108, 152, 195):
        c.rect((26, y, 240, y + 1), "#f2c14e40")
    c.rect((252, 40, 256, 220), "#f2c14e60", radius=2)
    common.star(c, 276, 130, 11, 4.5, P.GOLD)
    rows = [h / 6, h / 3, h / 2, h * 2 / 3]
    x = 24
    y = rows[0]
    c.pieslice((x - 8, y - 8, x + 8, y + 6), 180, 360, P.HELMET)
    c.rect((x - 9, y - 2, x + 9, y + 1), P.HELMET_DARK, radius=1)
    common.mine(c, x, rows[1], 5, rim="#c8d4f080")
    common.star(c, x, rows[2], 8, 3.4, P.GOLD)
    y = rows[3]
    c.circle((x, y), 7.5, "#ffffff")
    c.circle((x, y), 7.5, None, outline=P.SLATE_DARK, width=1.5)
    c.line([(x, y), (x, y - 5)], P.INK, 1.4)
    c.line([(x, y), (x + 3.5, y + 1.5)], P.RED, 1.3)
    return c.result()


def _honour_row():
    """One row of the honour roll, 860 wide so that its columns stand under the
    headers of a 1024-wide screen. The figures are placed higher in a row than
    the name; the plate leaves the top 10 units clear, so the column headers
    above the first row and the figures of a row keep apart from the plate
    above."""
    w, h = 860, 64
    top, bottom = 10, 58
    c = Canvas(w, h, scale=2)
    c.rect((1, top + 2, w - 1, bottom + 1), "#00000060", radius=10)
    c.grad_rect((0, top, w, bottom), "#2c3d66", "#1d2948", radius=10)
    c.rect((0, top, w, bottom), None, radius=10, outline="#f2c14e90", width=1.5)
    # The name's own lighter tag, as wide as a name may be, around the name
    # where it stands: lower than the figures.
    c.rect((4, 24, 116, bottom - 4), "#ffffff16", radius=6)
    for x in (220, 320, 420, 520):
        c.rect((x, top + 6, x + 1, bottom - 6), "#ffffff28")
    # The three averages share a darker field.
    c.rect((626, top + 5, w - 6, bottom - 5), "#00000040", radius=8)
    return c.result()


def _key(c, box, style="blue"):
    top, bottom, lip, _ = P.BUTTONS[style]
    c.rect(box, lip, radius=5)
    c.grad_rect((box[0], box[1], box[2], box[3] - 3), top, bottom, radius=5)


def _mouse(c, x, y, left=False, right=False, wheel=False, s=1.0):
    """A small mouse, 20 x 28 at s = 1, with the pressed buttons in gold."""
    def box(x0, y0, x1, y1):
        return (x + x0 * s, y + y0 * s, x + x1 * s, y + y1 * s)
    c.rect(box(0, 0, 20, 28), "#ffffff", radius=9 * s)
    c.rect(box(0, 0, 20, 28), None, radius=9 * s, outline=P.INK, width=1.4 * s)
    if left:
        c.pieslice(box(0.7, 0.7, 19.3, 24), 180, 270, P.GOLD)
    if right:
        c.pieslice(box(0.7, 0.7, 19.3, 24), 270, 360, P.GOLD)
    c.line([(x + s, y + 12 * s), (x + 19 * s, y + 12 * s)], P.INK, s)
    c.line([(x + 10 * s, y + s), (x + 10 * s, y + 12 * s)], P.INK, s)
    c.rect(box(8.2, 3.5, 11.8, 9.5), P.GOLD if wheel else P.SLATE, radius=1.5 * s)


BANNER_ITEMS = [
    ("mouse-left", "翻开格子"), ("mouse-right", "插旗 / 拔旗"), ("mouse-both", "连开四周"),
    ("mouse-drag", "拖动雷区"), ("mouse-wheel", "滚轮缩放"), ("key:X Z", "缩小 / 放大"),
    ("key:F2", "重新开始"), ("key:1-6", "使用物品"),
]


def _help_banner():
    """The game screen's controls summary that slides in from the right."""
    w, h = 760, 120
    c = Canvas(w, h, scale=3)
    c.shadow(c.mask("rect", (2, 2, 758, 116), radius=14), (0, 2), "#00000080", 2)
    c.grad_rect((2, 2, 758, 116), "#fffaf0", "#f1e3c4", radius=14)
    c.rect((2, 2, 758, 116), None, radius=14, outline=P.GOLD_DARK, width=2.5)
    c.rect((2, 2, 30, 116), P.GOLD, radius=14)
    c.rect((16, 2, 30, 116), P.GOLD)
    column_w = 180
    for i, (icon, _) in enumerate(BANNER_ITEMS):
        x = 42 + (i % 4) * column_w
        y = 14 + (i // 4) * 52
        if icon.startswith("mouse"):
            kind = icon.split("-")[1]
            _mouse(c, x + 4, y + 2, left=kind in ("left", "both"), right=kind in ("right", "both", "drag"),
                   wheel=kind == "wheel")
            if kind == "drag":
                c.line([(x + 28, y + 16), (x + 40, y + 16)], P.RED, 2)
                c.polygon([(x + 40, y + 11), (x + 46, y + 16), (x + 40, y + 21)], P.RED)
        else:
            label = icon.split(":")[1]
            width = 22 + 10 * len(label)
            _key(c, (x, y + 3, x + width, y + 29), "slate")
    image = c.result()
    canvas.text(image, (16, 59), "操\n作", fonts.hei(15, bold=True), P.BROWN_DARK, anchor="ink", spacing=6)
    key_font = fonts.hei(14, bold=True)
    label_font = fonts.hei(17, bold=True)
    for i, (icon, label) in enumerate(BANNER_ITEMS):
        x = 42 + (i % 4) * column_w
        y = 14 + (i // 4) * 52
        if icon.startswith("key"):
            key = icon.split(":")[1]
            width = 22 + 10 * len(key)
            canvas.text(image, (x + width / 2, y + 15), key, key_font, "#ffffff", anchor="ink")
            text_x = x + width + 8
        else:
            text_x = x + (52 if icon == "mouse-drag" else 30)
        canvas.text(image, (text_x, y + 16), label, label_font, P.INK, anchor="lm")
    return image


def _slider(fill):
    c = Canvas(300, 14)
    if fill:
        c.grad_rect((0, 0, 300, 14), P.GOLD_LIGHT, P.GOLD_DARK, radius=7)
        c.rect((6, 2.5, 294, 5), "#ffffff70", radius=2)
    else:
        c.rect((0, 0, 300, 14), "#0b1020", radius=7)
        c.rect((1, 1.5, 299, 14), "#39456a", radius=6.5)
        c.rect((1, 1, 299, 5), "#00000050", radius=3)
    return c.result()


def _thumb():
    c = Canvas(24, 30)
    c.rect((2, 3, 22, 30), "#00000070", radius=7)
    c.rect((2, 1, 22, 28), P.GOLD_DARK, radius=7)
    c.grad_rect((3, 2, 21, 25.5), "#ffffff", "#f3dfae", radius=6)
    for y in (10, 14, 18):
        c.line([(8, y), (16, y)], P.GOLD_DARK, 1.2)
    return c.result()


def _select_marker():
    c = Canvas(90, 50)
    c.rect((2, 2, 88, 48), "#ffd97830", radius=14)
    c.rect((2, 2, 88, 48), None, radius=14, outline=P.GOLD_LIGHT, width=3)
    common.sparkle(c, 82, 7, 6, "#fff6c8")
    return c.result()


def _nine_slice():
    c = Canvas(30, 30)
    c.rect((0, 0, 30, 30), P.GOLD, radius=9)
    c.rect((2, 2, 28, 28), "#121a30", radius=7)
    c.rect((3, 3, 27, 8), "#00000060", radius=4)
    return c.result()


def _end_flag():
    """The mission-end row grows the flags to scale 2 with their frame's lower
    edge on the score's centre line, so the flag keeps the frame's lower
    third clear and lands above the score."""
    c = Canvas(40, 40)
    common.flag(c, 15, 26, 24)
    return c.result()


def _victory():
    w = h = 200
    c = Canvas(w, h, scale=2)
    c.glow(c.mask("ellipse", (40, 40, 160, 160)), "#ffd86a90", 18)
    for i in range(12):
        a0 = i * 30 + 4
        c.pieslice((16, 16, 184, 184), a0, a0 + 12, "#ffe9a030")
    # the trophy
    c.rect((70, 150, 130, 164), P.BROWN, radius=3)
    c.rect((62, 162, 138, 176), P.BROWN_DARK, radius=4)
    c.rect((92, 118, 108, 152), P.GOLD_DARK)
    c.arc((44, 52, 84, 108), 90, 270, P.GOLD_DARK, 7)
    c.arc((116, 52, 156, 108), 270, 90, P.GOLD_DARK, 7)
    c.pieslice((56, 28, 144, 130), 0, 180, P.GOLD)
    c.rect((56, 28, 144, 80), P.GOLD)
    c.rect((56, 28, 144, 36), P.GOLD_LIGHT, radius=3)
    c.rect((68, 40, 76, 100), "#ffffff60", radius=4)
    common.star(c, 100, 70, 18, 7.5, "#fff6c8")
    for x, y, r in ((32, 40, 8), (170, 52, 7), (160, 150, 6), (36, 146, 6)):
        common.sparkle(c, x, y, r, "#ffffff")
    return c.result()


def _memorial():
    w = h = 200
    c = Canvas(w, h, scale=2)
    c.circle((100, 100), 88, "#3a4a7050")
    c.ellipse((24, 150, 176, 190), "#3f5a34")
    c.ellipse((34, 152, 166, 184), "#567a44")
    # headstone
    c.rect((58, 66, 142, 172), "#5d6478", radius=40)
    c.rect((62, 66, 142, 168), "#9aa2b8", radius=38)
    c.rect((70, 72, 134, 166), "#b3bbcf", radius=32)
    common.star(c, 100, 112, 22, 9, "#d8453a")
    common.star(c, 100, 112, 17, 7, "#ef6a55")
    # the helmet resting on top
    c.pieslice((70, 34, 130, 90), 180, 360, P.HELMET)
    c.rect((66, 60, 134, 66), P.HELMET_DARK, radius=3)
    common.star(c, 100, 48, 6, 2.5, P.GOLD)
    # flowers
    for x, col in ((46, "#ff8fa3"), (60, "#ffd166"), (146, "#ffffff"), (158, "#ff8fa3")):
        c.line([(x, 178), (x + 2, 160)], P.GREEN_DARK, 2)
        for k in range(5):
            a = k * math.pi * 2 / 5
            c.circle((x + 2 + math.cos(a) * 4, 158 + math.sin(a) * 4), 3, col)
        c.circle((x + 2, 158), 2.2, P.GOLD)
    return c.result()


def frames():
    return {
        "TITLE.png": _title(),
        "GAMELOGO.png": _logo(),
        "Title02.png": _title_foreground(),
        "peo_bg.png": _creation_background(),
        "menu_bg.png": _menu_background(),
        "peo_data.png": _results_panel(),
        "hero_bg.png": _honour_row(),
        "help_banner.png": _help_banner(),
        "sliderProgress.png": _slider(False),
        "sliderTrack.png": _slider(True),
        "sliderThumb.png": _thumb(),
        "selectB.png": _select_marker(),
        "9.png": _nine_slice(),
        "GAMEOVER_flag.png": _end_flag(),
        "GAMEOVER_clear_pic.png": _victory(),
        "GAMEOVER_beclear_pic.png": _memorial(),
    }
