"""The six help pages, one topic each. Every page is a card in the middle of
the 1024 x 700 screen; the margin around it stays transparent so that the
sheet stores only the card."""
from PIL import Image

from resgen import canvas, fonts
from resgen.canvas import Canvas, mix

import common
import palette as P
import screens

SCREEN = (1024, 700)
CARD = (660, 500)
BODY_FONT = 17
LINE_GAP = 7
ICON = 48

# Each page: a title, then entries of (icon, text). An icon is a frame name,
# ("mouse", buttons), ("key", label) or ("word", text); None leaves no icon.
PAGES = [
    ("游戏目标", [
        (("cell", "Mine_3.png"), "翻开雷区里所有没有雷的格子，任务就完成了。格子里的数字表示它周围八格中藏着几颗雷。"),
        ("Mine_Close.png", "第一次点击的格子和它周围一圈一定没有雷，会先翻开一片空地。"),
        ("Mine_Open_Boom6.png", "踩到地雷不会立刻失败，但每次爆炸扣 5% 血量。和爆炸的雷相邻的地雷会在片刻后接连引爆，每颗再扣 5%。"),
        ("peo_head_hit.png", "血量降到 0，英雄英勇牺牲，名字记入光荣榜，下一局要重新创建角色。"),
        ("GAMEOVER_flag.png", "任务结束时，每一面插对的旗（旗下真的有雷）都会得分。"),
    ]),
    ("鼠标操作", [
        (("mouse", "left"), "左键：翻开格子。松开按键时才算点击。"),
        (("mouse", "right"), "右键：插上小旗，再点一次拔掉。旗子标出你认定有雷的格子。"),
        (("mouse", "both"), "左右键同时按在数字上：四周的格子会亮起。若四周的旗子加上已爆炸的雷正好等于这个数字，松开时一次翻开其余的邻格。旗插错了，藏着的雷就会爆炸！"),
        (("mouse", "drag"), "按住右键拖动：移动整个雷区。"),
        (("mouse", "wheel"), "滚轮：向前滚放大雷区，向后滚缩小。"),
    ]),
    ("键盘与按钮", [
        (("key", "F2"), "立即用同样大小的雷区重新开始。背包里的物品不会带进新的一局。"),
        (("key", "X Z"), "X 键缩小雷区，Z 键放大雷区。"),
        (("key", "1-6"), "数字键 1 到 6：使用背包里的第 1 到第 6 件物品。"),
        (("word", "菜单"), "左下角的“菜单”暂停游戏：可以返回游戏、重新开始、查看帮助或回到标题。"),
        (("word", "操作"), "右上角的“操作”滑出操作说明条，再点“收回>”收起。"),
    ]),
    ("物品", [
        ("peo_bag.png", "翻开安全的格子时可能发现物品，雷越密越容易找到。物品飞进背包，最多 6 件，任务完成后带到下一关。标题画面勾选“无物品”可关闭物品。"),
        ("stuff_JI.png", "军用王老吉：立刻回血 10%。"),
        ("stuff_cailei.png", "猜雷器：使用后，下一次翻开的格子如果是地雷，不会爆炸（这颗雷不计分）。生效时画面变暗并有提示。"),
        ("stuff_JI2.png", "压缩饼干：带在身上，每次点击翻开格子时回血 0.2%；吃掉立即回血 12%。"),
        ("stuff_use.png", "鼠标停在物品上显示说明；单击物品弹出按钮：丢、×（取消）、用。"),
    ]),
    ("计分与难度", [
        (("slider", ""), "标题画面可选难度：弱智、简单、中等、困难、地狱、任性；也可以拖动滑块自己调：雷的比例 1%–85%，行数和列数 4–49。"),
        ("GAMEOVER_flag.png", "每面插对的旗得分，分/雷 = 行数×0.25 + 列数×0.25 + P×P÷5（P 为雷占格子的百分比）。雷区越大、雷越密，每颗雷越值钱。滑块旁会显示“分/雷”和“物品出现几率”。"),
        ("Mine_Open_Mine.png", "爆炸的雷和猜雷器翻出的雷都不计分。"),
        (("word", "成绩"), "任务结束后，插对的旗一面面飞成一排，分数随之上涨。无论完成还是牺牲，分数、排雷数和用时都会累加到英雄的成绩里，点标题画面左下角的“成绩>”查看。"),
    ]),
    ("光荣榜", [
        ("GAMEOVER_beclear_pic.png", "英雄牺牲后会被写进光荣榜，保存在游戏目录的 Hero.rank 文件里，永远留名。"),
        (("rows", ""), "每位烈士一行：姓名、排雷数、总时间、任务次数、军衔、总分，以及平均值：分/雷、秒/雷、分/秒。"),
        (("mouse", "left"), "记录很多时，按住左键上下拖动列表。"),
        ("peo_head2_0.png", "只有牺牲的英雄才会上榜。退出游戏时还活着的英雄，成绩不会保存。"),
        ("GAMEOVER_clear_pic.png", "祝你好运，排雷兵！"),
    ]),
]

NUMERALS = "一二三四五六"
NO_LINE_START = "，。、；：！？）」”’%"


def _wrap(text, font, width):
    lines, line = [], ""
    for ch in text:
        if font.getlength(line + ch) > width and line and ch not in NO_LINE_START:
            lines.append(line)
            line = ch
        else:
            line += ch
    if line:
        lines.append(line)
    return lines


def _fit(image, box):
    """Scales a frame down to fit a box, keeping its proportions."""
    scale = min(1.0, box / image.width, box / image.height)
    if scale == 1.0:
        return image
    return canvas.downsample(image, (max(1, round(image.width * scale)), max(1, round(image.height * scale))))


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
        cell = frames["Mine_Open.png"].copy()
        digit = frames[value]
        cell.alpha_composite(digit, ((cell.width - digit.width) // 2, (cell.height - digit.height) // 2))
        return cell
    if kind == "mouse":
        screens._mouse(c, 10, 4, left=value in ("left", "both"), right=value in ("right", "both", "drag"),
                       wheel=value == "wheel", s=1.45)
        if value == "drag":
            c.line([(42, 10), (42, 36)], P.RED, 2.2)
            c.polygon([(38, 11), (42, 4), (46, 11)], P.RED)
            c.polygon([(38, 35), (42, 42), (46, 35)], P.RED)
        return c.result()
    width = min(ICON, 18 + 10 * len(value)) if kind == "key" else ICON
    style = "slate" if kind == "key" else "gold"
    top, bottom, lip, _ = P.BUTTONS[style]
    x0 = (ICON - width) / 2
    c.rect((x0, 8, x0 + width, 40), lip, radius=7)
    c.grad_rect((x0, 8, x0 + width, 36), top, bottom, radius=7)
    image = c.result()
    canvas.text(image, (ICON / 2, 22), value, fonts.hei(15 if kind == "key" else 16, bold=True), "#ffffff",
                anchor="ink")
    return image


def _page(number, title, entries, frames):
    cw, ch = CARD
    c = Canvas(cw, ch, scale=2)
    c.shadow(c.mask("rect", (4, 4, cw - 4, ch - 4), radius=22), (0, 4), "#00000090", 4)
    c.grad_rect((4, 4, cw - 4, ch - 4), "#fffaf0", "#f3e6c9", radius=22)
    c.rect((4, 4, cw - 4, ch - 4), None, radius=22, outline=P.GOLD_DARK, width=3)
    c.grad_rect((4, 4, cw - 4, 66), P.GOLD_LIGHT, P.GOLD, radius=22)
    c.rect((4, 40, cw - 4, 66), P.GOLD)
    c.rect((4, 66, cw - 4, 69), P.GOLD_DARK)
    for i in range(6):
        x = cw - 150 + i * 18
        c.circle((x, 36), 5 if i + 1 == number else 3.5, P.BROWN_DARK if i + 1 == number else "#00000040")
    card = c.result()
    canvas.text(card, (36, 37), "第%s页" % NUMERALS[number - 1], fonts.hei(15, bold=True), P.BROWN, anchor="lm")
    canvas.text(card, (100, 36), title, fonts.kai(34), P.BROWN_DARK, anchor="lm", shadow=(0, 1, "#ffffff80"))
    font = fonts.hei(BODY_FONT)
    line_h = BODY_FONT + LINE_GAP
    text_x = 34 + ICON + 18
    width = cw - text_x - 34
    blocks = [(_icon(icon, frames), _wrap(text, font, width)) for icon, text in entries]
    used = sum(max(ICON, len(lines) * line_h) for _, lines in blocks)
    top, bottom = 69 + 12, ch - 50
    gap = max(8, min(30, (bottom - top - used) / max(1, len(blocks) - 1)))
    y = top + max(0, (bottom - top - used - gap * (len(blocks) - 1)) / 2)
    for icon, lines in blocks:
        block_h = max(ICON, len(lines) * line_h)
        card.alpha_composite(icon, (34 + (ICON - icon.width) // 2, round(y + (block_h - icon.height) / 2)))
        text_y = y + (block_h - len(lines) * line_h) / 2
        for k, line in enumerate(lines):
            canvas.text(card, (text_x, text_y + k * line_h + 2), line, font, P.INK, anchor="la")
        y += block_h + gap
    hint = "点击鼠标返回" if number == len(PAGES) else "点击鼠标翻到下一页 ▶"
    canvas.text(card, (cw / 2, ch - 26), hint, fonts.hei(15, bold=True), P.GOLD_DARK, anchor="mm")
    page = Image.new("RGBA", SCREEN, (0, 0, 0, 0))
    page.alpha_composite(card, ((SCREEN[0] - cw) // 2, (SCREEN[1] - ch) // 2))
    return page


def frames(existing):
    return {"help%d.png" % (i + 1): _page(i + 1, title, entries, existing)
            for i, (title, entries) in enumerate(PAGES)}
