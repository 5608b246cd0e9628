"""The six help pages, one topic each. Every page is a card in the middle of
the 1024 x 700 screen; the margin around it stays transparent so that the
sheet stores only the card.

The first four pages show their rule before they tell it: a strip of small
boards drawn from the game's own cell frames (what the player clicks, what
opens, what goes off), then the entries, each an icon and a few lines.

Sections: what the pages say (STRIPS, PAGES); wrapping text; the strip's
pictures; the entries; the card."""
import math

from PIL import Image

from resgen import canvas
from resgen.language import NC_, N_, Language
from resgen.canvas import Canvas

import common
import hud
import palette as P
import screens

# The language the pages are drawn in, for the length of one frames() call.
LANG = Language()

SCREEN = (1024, 700)
CARD = (720, 560)
HEADER_BOTTOM = 69
FOOTER = 46
BODY_FONT = 17
SMALLEST_BODY_FONT = 13
LINE_GAP = 7
ICON = 48
STRIP_HEIGHT = 180
CAPTION_FONT = 15

# A strip is a row of pictures, each with a caption, and arrows between
# them, some labelled. A picture is ("board", rows[, marks]), ("chain", rows,
# health), ("bag", items) or ("panel", None). Board rows
# use one symbol a cell: "#" closed, "F" flag, "?" highlighted by a chord,
# "." open, "1".."8" open number, "X" exploded, "M" a closed cell that hides
# a mine (drawn see-through, as the player must imagine it).
# Marks: ("cursor", row, column) and ("mouse", "left" | "right" | "both").
STRIPS = {
    1: [
        (("board", ["######", "######", "######", "######", "######", "######"], [("cursor", 3, 2)]),
         N_("第一次点击")),
        ("arrow", ""),
        (("board", ["######", "1112##", "...12#", "11..1#", "#1..1#", "#1..1#"], [("cursor", 3, 2)]),
         N_("空白处自动连片翻开")),
        ("gap", ""),
        (("board", ["M#M", "#2#", "###"], []), N_("2 = 周围八格有 2 颗雷")),
    ],
    2: [
        (("board", ["###", "#F#", "###"], [("cursor", 1, 1), ("mouse", "right")]), N_("右键插旗 / 拔旗")),
        ("gap", ""),
        (("board", ["F??", "?2F", "???"], [("cursor", 1, 1), ("mouse", "both")]), N_("数字上同时按住左右键")),
        ("arrow", N_("旗数 = 数字")),
        (("board", ["F21", "12F", ".11"], []), N_("松开：其余邻格全部翻开")),
    ],
    3: [
        (("chain", ["XMM"], 0.95), N_("踩到雷：-5%")),
        ("arrow", N_("0.5–1.4 秒")),
        (("chain", ["XXM"], 0.90), N_("相邻的雷接着炸：-5%")),
        ("arrow", N_("又一轮")),
        (("chain", ["XXX"], 0.85), N_("一圈圈传下去")),
    ],
    4: [
        (("board", [".1.", "1.1", ".1."], [("item", 1, 1)]), N_("翻开格子发现物品")),
        ("arrow", ""),
        (("bag", ["stuff_JI.png", "stuff_cailei.png", "stuff_JI2.png"]), N_("飞进背包，最多 6 件")),
        ("gap", ""),
        (("panel", None), N_("单击物品：丢 / 取消 / 用")),
    ],
}

# Each page: a title, then entries of (icon, text). An icon is a frame name,
# ("cell", digit frame), ("mouse", buttons), ("key", label), ("word", text),
# ("slider", "") or ("rows", "").
PAGES = [
    (N_("翻开格子"), [
        (("mouse", "left"), N_("左键翻开格子，松开按键时才算点击。翻开全部没有雷的格子，任务完成。")),
        (("cell", "Mine_3.png"), N_("数字是它周围八格里的雷数；空白格周围没有雷，会自动连片翻开。")),
        ("Mine_Close.png", N_("第一次点击的格子和它周围一圈一定没有雷，放心点。")),
        ("Mine_Open_Boom6.png", N_("踩到雷不会立刻失败，但要扣血，还会引爆旁边的雷（见第三页）。")),
    ]),
    (N_("插旗与双键"), [
        (("mouse", "right"), N_("右键插旗，再点一次拔掉，插着旗的格子左键翻不开；按住格子不动 0.45 秒也能插旗 / 拔旗"
                             "（触摸屏、左键都行），闪出白框就松开。")),
        ("GAMEOVER_flag.png", N_("任务结束时，每面插对的旗（旗下真的有雷）都会得分；插错的旗不得分。")),
        (("mouse", "both"), N_("双键：在数字上同时按住左右键，四周没翻开的格子会亮起。四周的旗加上已爆炸的雷正好等于"
                            "这个数字时，松开就一次翻开其余邻格；不相等时松开什么也不发生。")),
        ("Mine_Open_Boom6.png", N_("小心：旗插错了，双键会翻开真正的雷，它会爆炸！")),
    ]),
    (N_("血量与连环爆炸"), [
        ("peo_head2_0.png", N_("左边状态栏的红色血条就是英雄的血量。每颗雷爆炸扣 5%，任务照常继续。")),
        ("Mine_Open_Boom6.png", N_("连环爆炸：与爆炸的雷相邻的雷（插着旗也一样）会在 0.5 到 1.4 秒后接着爆炸，每颗再扣 5%，"
                                "一圈圈传下去。连成一片的雷最危险！")),
        ("peo_head_hit.png", N_("血量降到 0，英雄英勇牺牲：雷区亮出所有的雷，插错的旗打上叉，红框标出最后那一击，"
                             "2.5 秒后结算。名字写进光荣榜，下一局要重新创建角色。")),
        ("stuff_JI.png", N_("物品能回血，猜雷器能让下一颗雷不爆炸（见下一页）。")),
    ]),
    (N_("物品与背包"), [
        ("stuff_JI.png", N_("军用王老吉：使用后立刻回血 10%。")),
        ("stuff_cailei.png", N_("猜雷器：下一次翻开的格子如果是地雷，不会爆炸（这颗雷不计分）。生效时画面变暗并有提示。")),
        ("stuff_JI2.png", N_("压缩饼干：带在身上，每次翻开格子回血 0.2%；吃掉立即回血 12%。")),
        (("key", "1-6"), N_("鼠标停在物品上显示说明；数字键 1 到 6 直接使用第 1 到第 6 格的物品。雷越密越容易找到物品，"
                         "物品可带到下一关；标题画面勾选“无物品”可关闭物品。")),
    ]),
    (N_("按键与计分"), [
        (("key", "F2"), N_("F2 立即用同样大小的雷区重新开始，背包里的物品不会带进新的一局。X 缩小、Z 放大雷区，"
                        "滚轮也能缩放；按住右键拖动可以移动雷区。")),
        (("word", N_("键盘")), N_("方向键移动白框光标（按住连续移动），空格或回车翻开（数字上等于双键），F 插旗；"
                          "Home / End 到行首 / 行尾，PgUp / PgDn 到最上 / 最下一行。")),
        (("word", N_("菜单")), N_("左下角的“菜单”或 Esc 键暂停游戏：返回游戏、重新开始、查看帮助或回到标题。"
                          "窗口失去焦点或最小化时也会自动暂停。右上角的“操作”滑出操作说明条。")),
        (("key", "M H"), N_("M 键开关音乐和音效；F11 或 Alt+Enter 切换全屏。H 键提示（扣血 2%）：标出一定安全的格子，"
                         "没有时标出最可能安全的格子和它是雷的几率。")),
        (("slider", ""), N_("标题画面可选六档难度；也可以拖动三个滑块，自己设定雷的比例（1%–85%）和行数、列数（4–49）。"
                          "勾选“无猜”，雷区保证不用猜就能排完。")),
        ("GAMEOVER_flag.png", N_("每面插对的旗得分：分/雷 = 行数×0.25 + 列数×0.25 + P×P÷5（P 为雷占格子的百分比）。"
                              "爆炸的雷和猜雷器翻出的雷不计分。")),
        (("word", N_("成绩")), N_("无论完成还是牺牲，分数、排雷数和用时都累加进英雄的成绩，点标题画面左下角的“成绩>”查看。")),
    ]),
    (N_("光荣榜与战绩"), [
        (("word", NC_("help icon", "光荣榜")), N_("标题画面的“光荣榜”列出每位烈士：姓名、排雷数、总时间、任务次数、军衔、总分和平均值。"
                            "记录多时用滚轮、方向键或按住左键拖动，点“返回”回到标题画面。")),
        (("word", NC_("help icon", "战绩")), N_("“战绩”按雷区的种类（行数、列数、雷数、无猜、无物品）列出：场数、完成、牺牲、放弃、完成率、"
                          "最快用时、无伤最快、平均用时、最佳 3BV/s 和连胜，可只看当前英雄；图表是最近 50 次完成的用时。")),
        (("word", NC_("help icon", "3BV")), N_("3BV 是不插旗清完雷区最少要点几下：每片连着的空白算一下，空白边上的数字跟着翻开，"
                          "其余每个数字格各算一下。3BV/s = 3BV ÷ 用时，越高越快。")),
        (("word", NC_("help icon", "纪录")), N_("只有完成的任务计入最快用时，踩过雷也算，另记一个一颗雷没炸的无伤最快。比这种雷区以前最快的还快，"
                          "结算时亮出“新纪录！”和之前的最佳。中途重开或回标题算放弃，不算完成，也不打断连胜。")),
        ("peo_head2_0.png", N_("烈士留在 Hero.rank，每局任务记在 Hero.stats，活着的英雄存进 Hero.save，下次点“继续”接着玩。"
                            "文件都在启动游戏的文件夹（桌面菜单启动时是 ~/.local/share/zandorel）。")),
    ]),
]

# --- wrapping text -------------------------------------------------------------

NO_LINE_START = "，。、；：！？）」”’%"


def _latin(ch):
    return (ch.isascii() and ch != " ") or ch in "–×÷"


def _tokens(text):
    """Characters one by one, except that a run of Latin letters, digits and
    the signs between them (a key name, a number, a range) stays whole, so
    that no line breaks inside one."""
    tokens = []
    for ch in text:
        if tokens and _latin(ch) and _latin(tokens[-1][-1]):
            tokens[-1] += ch
        else:
            tokens.append(ch)
    return tokens


def _wrap(text, font, width):
    """Breaks between any two Chinese characters, and at the spaces of
    languages that have them, which then start no line."""
    lines, line = [], ""
    for token in _tokens(text):
        if font.getlength(line + token) > width and line and token[0] not in NO_LINE_START:
            lines.append(line.rstrip())
            line = token.lstrip()
        else:
            line += token
    if line:
        lines.append(line)
    return lines


def _fit(image, box):
    """Scales a frame down to fit a box, keeping its proportions."""
    scale = min(1.0, box / image.width, box / image.height)
    if scale == 1.0:
        return image
    return canvas.downsample(image, (max(1, round(image.width * scale)), max(1, round(image.height * scale))))


def _sized(image, side):
    return canvas.downsample(image, (side, side))


# --- the strip's pictures ------------------------------------------------------

CELL_FRAMES = {"#": "Mine_Close.png", "F": "Mine_Flag.png", "?": "Mine_Close_Check.png", ".": "Mine_Open.png",
               "X": "Mine_Open_Boom6.png", "M": "Mine_Close.png"}
# Cell sides: boards of more than three rows are drawn smaller.
STRIP_CELL = 23
ZOOM_CELL = 34

def _cell_image(symbol, frames):
    if symbol.isdigit():
        cell = frames["Mine_Open.png"].copy()
        digit = frames["Mine_%s.png" % symbol]
        cell.alpha_composite(digit, ((cell.width - digit.width) // 2, (cell.height - digit.height) // 2))
        return cell
    cell = frames[CELL_FRAMES[symbol]].copy()
    if symbol == "M":
        ghost = Canvas(cell.width, cell.height)
        common.mine(ghost, cell.width / 2, cell.height / 2, cell.width * 0.17, body="#1e2438a0", shine=False)
        cell.alpha_composite(ghost.result())
    return cell


def _cursor(c, x, y, s=1.0):
    """The mouse pointer, its tip at (x, y)."""
    points = [(0, 0), (0, 17), (4.5, 13), (7.5, 20), (10.5, 18.8), (7.5, 12), (13, 12)]
    c.polygon([(x + px * s + 1, y + py * s + 1) for px, py in points], "#00000060")
    c.polygon([(x + px * s, y + py * s) for px, py in points], P.INK)
    inner = [(1.3, 3), (1.3, 13.8), (4.8, 10.6), (8, 17.7), (9, 17.3), (5.8, 10.5), (10, 10.5)]
    c.polygon([(x + px * s, y + py * s) for px, py in inner], "#ffffff")


def _board(rows, marks, frames):
    side = ZOOM_CELL if len(rows) <= 3 else STRIP_CELL
    width, height = len(rows[0]) * side, len(rows) * side
    mouse_room = 44 if any(mark[0] == "mouse" for mark in marks) else 0
    image = Image.new("RGBA", (width + mouse_room, height), (0, 0, 0, 0))
    for r, row in enumerate(rows):
        for col, symbol in enumerate(row):
            image.alpha_composite(_sized(_cell_image(symbol, frames), side), (col * side, r * side))
    overlay = Canvas(image.width, image.height)
    for mark in marks:
        if mark[0] == "cursor":
            _cursor(overlay, (mark[2] + 0.6) * side, (mark[1] + 0.6) * side)
        elif mark[0] == "mouse":
            kind = mark[1]
            screens._mouse(overlay, width + 12, height / 2 - 20, left=kind in ("left", "both"),
                           right=kind in ("right", "both"), s=1.4)
    image.alpha_composite(overlay.result())
    for mark in marks:
        if mark[0] == "item":
            item = _fit(frames["stuff_JI.png"], side)
            x = round((mark[2] + 0.5) * side - item.width / 2)
            y = round((mark[1] + 0.5) * side - item.height / 2)
            glow = Canvas(image.width, image.height)
            glow.glow(glow.mask("ellipse", (x - 4, y - 4, x + item.width + 4, y + item.height + 4)), "#fff3a0", 4)
            image.alpha_composite(glow.result())
            image.alpha_composite(item, (x, y))
    return image


def _health_bar(fraction, width, frames):
    border = frames["peo_bloodborder.png"]
    bar = border.copy()
    blood = frames["peo_blood.png"]
    fill = blood.crop((0, 0, round(blood.width * fraction), blood.height))
    bar.alpha_composite(fill, (1, 1))
    return canvas.downsample(bar, (width, max(1, round(bar.height * width / bar.width))))


def _chain(rows, health, frames):
    """A row of cells going off one after another, the health bar under it."""
    board = _board(rows, [], frames)
    bar = _health_bar(health, board.width, frames)
    image = Image.new("RGBA", (board.width, board.height + 8 + bar.height + 18), (0, 0, 0, 0))
    image.alpha_composite(board, (0, 0))
    image.alpha_composite(bar, (0, board.height + 8))
    canvas.text(image, (board.width / 2, board.height + 8 + bar.height + 9), LANG.tr(N_("血量 %d%%")) % round(health * 100),
                LANG.hei(13, bold=True), P.RED_DARK, anchor="mm")
    return image


def _bag(items, frames):
    bag = frames["peo_bag.png"].copy()
    for (x, y_up), name in zip(hud.SLOTS, items):
        item = _fit(frames[name], 44)
        bag.alpha_composite(item, (round(x - item.width / 2), round(hud.BAG_H - y_up - item.height / 2)))
    return _fit(bag, 130)


def _item_panel(frames):
    """An item with its three buttons, as a click on it shows them."""
    item = frames["stuff_JI2.png"]
    buttons = [frames[name] for name in ("stuff_drop.png", "stuff_cancel.png", "stuff_use.png")]
    gap = 8
    font = LANG.hei(13, bold=True)
    labels = [LANG.tr(label) for label in (N_("丢"), N_("取消"), N_("用"))]
    # Buttons move apart when the words under them are wider than they are,
    # as a translation's can be.
    spread = []
    for a, b, left, right in zip(labels, labels[1:], buttons, buttons[1:]):
        words_apart = (font.getlength(a) + font.getlength(b)) / 2 + gap
        spread.append(max(0, math.ceil(words_apart - (left.width + right.width) / 2 - gap)))
    spread.append(0)
    width = sum(b.width for b in buttons) + gap * 2 + sum(spread)
    image = Image.new("RGBA", (max(width, item.width) + 8, item.height + 12 + buttons[0].height + 18), (0, 0, 0, 0))
    image.alpha_composite(item, ((image.width - item.width) // 2, 0))
    x = (image.width - width) // 2
    y = item.height + 12
    for button, label, apart in zip(buttons, labels, spread):
        image.alpha_composite(button, (x, y))
        canvas.text(image, (x + button.width / 2, y + button.height + 9), label, font, P.BROWN, anchor="mm")
        x += button.width + gap + apart
    return image


def _picture(spec, frames):
    kind = spec[0]
    if kind == "board":
        return _board(spec[1], spec[2], frames)
    if kind == "chain":
        return _chain(spec[1], spec[2], frames)
    if kind == "bag":
        return _bag(spec[1], frames)
    return _item_panel(frames)


ARROW_WIDTH = 56
LABELLED_ARROW_WIDTH = 84
GAP_WIDTH = 34


def _arrow(image, x0, x1, y, label):
    c = Canvas(image.width, image.height)
    c.line([(x0 + 6, y), (x1 - 14, y)], P.GOLD_DARK, 3.5)
    c.polygon([(x1 - 16, y - 8), (x1 - 4, y), (x1 - 16, y + 8)], P.GOLD_DARK)
    image.alpha_composite(c.result())
    if label:
        canvas.text(image, ((x0 + x1) / 2, y - 14), label, LANG.hei(13, bold=True), P.RED_DARK, anchor="mm")


def _strip(items, frames, width):
    """The strip's pictures side by side on a sand panel, captions under
    them, arrows between them."""
    c = Canvas(width, STRIP_HEIGHT, scale=2)
    c.rect((0, 0, width, STRIP_HEIGHT), "#f0dfbb", radius=14)
    c.rect((0, 0, width, STRIP_HEIGHT), None, radius=14, outline="#d9bf8a", width=1.5)
    image = c.result()
    parts = []
    for spec, caption in items:
        if spec == "arrow":
            parts.append(("arrow", LABELLED_ARROW_WIDTH if caption else ARROW_WIDTH, LANG.tr(caption) if caption else ""))
        elif spec == "gap":
            parts.append(("gap", GAP_WIDTH, None))
        else:
            parts.append(("picture", _picture(spec, frames), LANG.tr(caption)))
    caption_font = LANG.hei(CAPTION_FONT, bold=True)

    def part_width(part):
        if part[0] != "picture":
            return part[1]
        return max(part[1].width, round(caption_font.getlength(part[2])))

    total = sum(part_width(part) for part in parts)
    assert total <= width, "the strip's pictures and captions run past its panel"
    x = (width - total) / 2
    picture_mid = (STRIP_HEIGHT - 30) / 2 + 2
    for part in parts:
        w = part_width(part)
        if part[0] == "arrow":
            _arrow(image, x, x + w, picture_mid, part[2])
        elif part[0] == "picture":
            picture = part[1]
            image.alpha_composite(picture, (round(x + (w - picture.width) / 2), round(picture_mid - picture.height / 2)))
            canvas.text(image, (x + w / 2, STRIP_HEIGHT - 17), part[2], caption_font, P.BROWN_DARK, anchor="mm")
        x += w
    return image


# --- the entries -----------------------------------------------------------------

def _icon(spec, frames):
    if isinstance(spec, str):
        return _fit(frames[spec], ICON)
    kind, value = spec
    c = Canvas(ICON, ICON)
    if kind == "slider":
        c.rect((4, 21, 44, 27), "#39456a", radius=3)
        c.rect((4, 21, 26, 27), P.GOLD, radius=3)
        c.rect((20, 12, 32, 36), P.GOLD_DARK, radius=4)
        c.grad_rect((21, 13, 31, 33), "#ffffff", "#f3dfae", radius=3)
        return c.result()
    if kind == "rows":
        for k in range(3):
            y = 9 + k * 11
            c.rect((4, y, 44, y + 9), "#2c3d66", radius=3)
            c.rect((6, y + 2, 9, y + 7), P.GOLD, radius=1)
            c.rect((12, y + 3.5, 40, y + 5.5), "#ffffff60", radius=1)
        return c.result()
    if kind == "cell":
        return _cell_image(value.split("_")[1][0], frames)
    if kind == "mouse":
        screens._mouse(c, 10, 4, left=value in ("left", "both"), right=value in ("right", "both"), s=1.45)
        return c.result()
    if kind == "word":
        value = LANG.tr(value)
    width = min(ICON, 18 + 10 * len(value)) if kind == "key" else ICON
    style = "slate" if kind == "key" else "gold"
    top, bottom, lip, _ = P.BUTTONS[style]
    x0 = (ICON - width) / 2
    c.rect((x0, 8, x0 + width, 40), lip, radius=7)
    c.grad_rect((x0, 8, x0 + width, 36), top, bottom, radius=7)
    image = c.result()
    size = 15 if kind == "key" else _word_size(value)
    canvas.text(image, (ICON / 2, 22), value, LANG.hei(size, bold=True), "#ffffff", anchor="ink")
    return image


def _word_size(word):
    """A Chinese word of n characters at (ICON - 6) / n, at most 16; a word
    of narrower letters as large as fits the same room."""
    if any("\u3400" <= ch <= "\u9fff" for ch in word):
        return min(16, (ICON - 6) // len(word))
    size = 16
    while size > 8 and LANG.hei(size, bold=True).getlength(word) > ICON - 6:
        size -= 1
    return size


def _entries(card, entries, frames, top, bottom):
    cw = card.width
    text_x = 34 + ICON + 18
    width = cw - text_x - 34
    # A language that needs more room than the Chinese gets a smaller body
    # face on the pages that would not fit otherwise.
    for size in range(BODY_FONT, SMALLEST_BODY_FONT - 1, -1):
        font = LANG.hei(size)
        line_h = size + LINE_GAP
        blocks = [(_icon(icon, frames), _wrap(LANG.tr(text), font, width)) for icon, text in entries]
        used = sum(max(ICON, len(lines) * line_h) for _, lines in blocks)
        if used + 6 * (len(blocks) - 1) <= bottom - top:
            break
    gap = max(6, min(30, (bottom - top - used) / max(1, len(blocks) - 1)))
    y = top + max(0, (bottom - top - used - gap * (len(blocks) - 1)) / 2)
    for icon, lines in blocks:
        block_h = max(ICON, len(lines) * line_h)
        card.alpha_composite(icon, (34 + (ICON - icon.width) // 2, round(y + (block_h - icon.height) / 2)))
        text_y = y + (block_h - len(lines) * line_h) / 2
        for k, line in enumerate(lines):
            canvas.text(card, (text_x, text_y + k * line_h + 2), line, font, P.INK, anchor="la")
        y += block_h + gap
    assert y - gap <= bottom + 0.5, "the entries run past the foot of the card"


# --- the card --------------------------------------------------------------------

PAGE_NUMBERS = (N_("第一页"), N_("第二页"), N_("第三页"), N_("第四页"), N_("第五页"), N_("第六页"))


def _page(number, title, entries, frames):
    cw, ch = CARD
    c = Canvas(cw, ch, scale=2)
    c.shadow(c.mask("rect", (4, 4, cw - 4, ch - 4), radius=22), (0, 4), "#00000090", 4)
    c.grad_rect((4, 4, cw - 4, ch - 4), "#fffaf0", "#f3e6c9", radius=22)
    c.rect((4, 4, cw - 4, ch - 4), None, radius=22, outline=P.GOLD_DARK, width=3)
    c.grad_rect((4, 4, cw - 4, 66), P.GOLD_LIGHT, P.GOLD, radius=22)
    c.rect((4, 40, cw - 4, 66), P.GOLD)
    c.rect((4, 66, cw - 4, HEADER_BOTTOM), P.GOLD_DARK)
    for i in range(len(PAGES)):
        x = cw - 150 + i * 18
        c.circle((x, 36), 5 if i + 1 == number else 3.5, P.BROWN_DARK if i + 1 == number else "#00000040")
    card = c.result()
    canvas.text(card, (36, 37), LANG.tr(PAGE_NUMBERS[number - 1]), LANG.hei(15, bold=True), P.BROWN, anchor="lm")
    canvas.text(card, (100, 36), LANG.tr(title), LANG.kai(34), P.BROWN_DARK, anchor="lm", shadow=(0, 1, "#ffffff80"))
    top = HEADER_BOTTOM + 12
    if number in STRIPS:
        card.alpha_composite(_strip(STRIPS[number], frames, cw - 60), (30, top))
        top += STRIP_HEIGHT + 10
    _entries(card, entries, frames, top, ch - FOOTER)
    hint = N_("点击鼠标返回") if number == len(PAGES) else N_("点击鼠标翻到下一页 ▶")
    canvas.text(card, (cw / 2, ch - 24), LANG.tr(hint), LANG.hei(15, bold=True), P.GOLD_DARK, anchor="mm")
    page = Image.new("RGBA", SCREEN, (0, 0, 0, 0))
    page.alpha_composite(card, ((SCREEN[0] - cw) // 2, (SCREEN[1] - ch) // 2))
    return page


def frames(existing, language=Language()):
    """The six pages in that language, drawn from the other frames."""
    global LANG
    LANG = language
    return {"help%d.png" % (i + 1): _page(i + 1, title, entries, existing)
            for i, (title, entries) in enumerate(PAGES)}
