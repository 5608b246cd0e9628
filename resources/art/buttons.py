"""Buttons and captions with their Chinese texts."""
from PIL import Image

from resgen import canvas, fonts
from resgen.canvas import Canvas, mix

import common
import palette as P

TAB_SIZE = (180, 56)
# The title screen's three right-hand buttons stand so close to the right edge
# that their right ends leave the window; the text sits in the visible part.
TAB_TEXT_SHIFT = -22


def _select_difficulty():
    c = Canvas(170, 50)
    common.panel(c, (3, 3, 167, 47), radius=12, fill="#5a3a22", edge=P.GOLD, edge_width=2)
    image = c.result()
    canvas.text(image, (85, 25), "选择难度", fonts.hei(25, bold=True), P.GOLD_LIGHT, anchor="ink",
                shadow=(0, 2, "#00000090"))
    return image


def _no_items(on):
    c = Canvas(150, 50)
    c.rect((3, 4, 147, 46), "#00000060" if not on else "#2f8a3a", radius=12)
    c.rect((3, 4, 147, 46), None, radius=12, outline=P.GOLD if on else "#8a93a8", width=2)
    box = (13, 13, 37, 37)
    c.rect(box, "#ffffff" if on else "#3a4258", radius=5)
    c.rect(box, None, radius=5, outline=P.GOLD_DARK if on else "#8a93a8", width=2)
    if on:
        c.line([(17.5, 25), (23.5, 31), (33, 18)], P.GREEN_DARK, 3.4)
    image = c.result()
    canvas.text(image, (93, 25), "无物品", fonts.hei(26, bold=True), "#ffffff" if on else "#aab2c4",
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
        "btn_rank.png": common.button("光荣榜", "gold", TAB_SIZE, 27, tab=True, text_dx=TAB_TEXT_SHIFT),
        "btn_help.png": common.button("帮助", "blue", TAB_SIZE, 27, tab=True, text_dx=TAB_TEXT_SHIFT),
        "btn_end.png": common.button("退出", "red", TAB_SIZE, 27, tab=True, text_dx=TAB_TEXT_SHIFT),
        "menu_back.png": common.button("返回游戏", "green"),
        "menu_reload.png": common.button("重新开始", "gold"),
        "menu_help.png": common.button("帮助", "blue"),
        "menu_title.png": common.button("回到标题", "slate"),
        "GAMEOVER_relpay.png": common.button("返回", "blue"),
        "SelectDiff.png": _select_difficulty(),
        "noneItem_false.png": _no_items(False),
        "noneItem_true.png": _no_items(True),
        "GAMEOVER_clear.png": _caption("任务完成", P.GOLD_LIGHT, "#7a4a0a", "#ffcf4a70"),
        "GAMEOVER_beclear.png": _caption("英勇牺牲", "#f3f0ea", "#6a1f1a", "#c8453a70"),
    }
