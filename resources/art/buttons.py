"""Buttons and captions with their Chinese texts."""
from PIL import Image

from resgen import canvas, fonts
from resgen.canvas import Canvas, mix

import common
import palette as P

# The title screen's three right-hand buttons: the help and quit buttons are
# centred 53 units from the right edge, so they are at most 106 wide; the quit
# button stands only half a help button plus 20 below the help button, so
# they keep apart only while they are less than 40 tall.
MAIN_SIZE = (104, 34)
MAIN_FONT = 18


def _star_emblem(c, cx, cy, r, fill, detail):
    common.star(c, cx, cy, r * 1.15, r * 0.5, fill)


def _info_emblem(c, cx, cy, r, fill, detail):
    c.circle((cx, cy), r, fill)
    c.circle((cx, cy - r * 0.5), r * 0.16, detail)
    c.rect((cx - r * 0.13, cy - r * 0.22, cx + r * 0.13, cy + r * 0.62), detail, radius=r * 0.1)


def _power_emblem(c, cx, cy, r, fill, detail):
    c.arc((cx - r * 0.85, cy - r * 0.8, cx + r * 0.85, cy + r * 0.9), 305, 235, fill, r * 0.28)
    c.line([(cx, cy - r * 1.05), (cx, cy - r * 0.05)], fill, r * 0.28)


def _chart_emblem(c, cx, cy, r, fill, detail):
    """Three rising bars: the records' chart."""
    width = r * 0.5
    for i, height in enumerate((0.9, 1.4, 2.0)):
        left = cx - r + i * (width + r * 0.25)
        c.rect((left, cy + r - r * height, left + width, cy + r), fill, radius=r * 0.08)


def _select_difficulty():
    """Ends short of the first preset, which starts 80 units right of its centre."""
    c = Canvas(140, 50)
    common.panel(c, (3, 4, 137, 46), radius=12, fill="#5a3a22", edge=P.GOLD, edge_width=2)
    image = c.result()
    canvas.text(image, (70, 25), "选择难度", fonts.hei(23, bold=True), P.GOLD_LIGHT, anchor="ink",
                shadow=(0, 2, "#00000090"))
    return image


def _toggle(text, on, width):
    """A check box and its caption: the title face's setup switches."""
    c = Canvas(width, 50)
    c.rect((3, 4, width - 3, 46), "#00000060" if not on else "#2f8a3a", radius=12)
    c.rect((3, 4, width - 3, 46), None, radius=12, outline=P.GOLD if on else "#8a93a8", width=2)
    box = (13, 13, 37, 37)
    c.rect(box, "#ffffff" if on else "#3a4258", radius=5)
    c.rect(box, None, radius=5, outline=P.GOLD_DARK if on else "#8a93a8", width=2)
    if on:
        c.line([(17.5, 25), (23.5, 31), (33, 18)], P.GREEN_DARK, 3.4)
    image = c.result()
    canvas.text(image, ((40 + width) // 2, 25), text, fonts.hei(26, bold=True), "#ffffff" if on else "#aab2c4",
                anchor="ink", shadow=(0, 2, "#00000080") if on else None)
    return image


def _caption(text, fill, edge, glow):
    image = Image.new("RGBA", (280, 90), (0, 0, 0, 0))
    c = Canvas(280, 90)
    c.glow(c.mask("ellipse", (50, 30, 230, 62)), glow, 9)
    base = c.result()
    image.alpha_composite(base)
    canvas.text(image, (140, 45), text, fonts.kai(58), fill, anchor="ink", stroke=3, stroke_fill=edge,
                shadow=(0, 4, "#000000a0"))
    return image


def frames():
    return {
        "btn_start.png": common.button("开始", "green", font_size=32),
        "btn_rank.png": common.button("光荣榜", "gold", MAIN_SIZE, MAIN_FONT, emblem=_star_emblem),
        "btn_stats.png": common.button("战绩", "green", MAIN_SIZE, MAIN_FONT, emblem=_chart_emblem),
        "btn_help.png": common.button("帮助", "blue", MAIN_SIZE, MAIN_FONT, emblem=_info_emblem),
        "btn_end.png": common.button("退出", "red", MAIN_SIZE, MAIN_FONT, emblem=_power_emblem),
        "menu_back.png": common.button("返回游戏", "green"),
        "menu_reload.png": common.button("重新开始", "gold"),
        "menu_help.png": common.button("帮助", "blue"),
        "menu_title.png": common.button("回到标题", "slate"),
        "GAMEOVER_relpay.png": common.button("返回", "blue"),
        "SelectDiff.png": _select_difficulty(),
        "noneItem_false.png": _toggle("无物品", False, 150),
        "noneItem_true.png": _toggle("无物品", True, 150),
        "noGuess_false.png": _toggle("无猜", False, 120),
        "noGuess_true.png": _toggle("无猜", True, 120),
        "GAMEOVER_clear.png": _caption("任务完成", P.GOLD_LIGHT, "#7a4a0a", "#ffcf4a70"),
        "GAMEOVER_beclear.png": _caption("英勇牺牲", "#f3f0ea", "#6a1f1a", "#c8453a70"),
    }
