"""Pieces shared by several frames: the mine, the flag, buttons and panels."""
import math

from resgen import canvas, fonts
from resgen.canvas import Canvas, rgba, mix

import palette as P


def mine(c, cx, cy, r, body=P.MINE, shine=True, spikes=True, rim=None):
    """The round mine with eight spikes; r is the body radius. A rim colour
    outlines it so that it reads on a dark background."""
    if rim:
        c.glow(c.mask("ellipse", (cx - r * 1.5, cy - r * 1.5, cx + r * 1.5, cy + r * 1.5)), rim, r * 0.35)
    if spikes:
        for i in range(8):
            a = math.pi * i / 4
            c.line([(cx + math.cos(a) * r * 0.6, cy + math.sin(a) * r * 0.6),
                    (cx + math.cos(a) * r * 1.42, cy + math.sin(a) * r * 1.42)], body, max(1.2, r * 0.3))
    c.circle((cx, cy), r, body)
    if shine:
        c.circle((cx - r * 0.35, cy - r * 0.35), r * 0.28, "#ffffffb0")


def flag(c, x, y, h, cloth=P.RED, cloth_dark=P.RED_DARK, base=True):
    """A flag whose pole foot stands at (x, y), h high."""
    if base:
        c.ellipse((x - h * 0.28, y - h * 0.09, x + h * 0.28, y + h * 0.07), "#00000055")
    c.line([(x, y), (x, y - h)], "#3a3a44", max(1.5, h * 0.07))
    top = y - h
    c.polygon([(x, top), (x + h * 0.62, top + h * 0.2), (x, top + h * 0.46)], cloth)
    c.polygon([(x, top + h * 0.23), (x + h * 0.62, top + h * 0.2), (x, top + h * 0.46)], cloth_dark)
    c.circle((x, top), h * 0.06, P.GOLD)


def button(text, style, size=(200, 60), font_size=30, emblem=None):
    """A raised candy button. An emblem, drawn by emblem(canvas, cx, cy, r,
    fill, detail), takes a square at the button's right end and the text
    centres in the rest."""
    top, bottom, lip, ink = P.BUTTONS[style]
    w, h = size
    c = Canvas(w, h)
    lip_h = 5
    radius = h * 0.32
    body = (2, 2, w - 2, h - 2)
    c.shadow(c.mask("rect", body, radius=radius), (0, 2), "#00000070", 1.5)
    c.rect(body, lip, radius=radius)
    face = (2, 2, body[2], h - 2 - lip_h)
    c.grad_rect(face, top, bottom, radius=radius)
    c.rect((2 + radius * 0.6, 5, body[2] - radius * 0.6, 9), "#ffffff50", radius=2)
    c.rect(body, None, radius=radius, outline="#00000040", width=1)
    middle_y = (h - lip_h) / 2 + 1
    text_x = w / 2
    shadow = mix(lip, "#000000", 0.45)
    if emblem:
        side = face[3] - face[1]
        emblem_x = body[2] - side / 2 - 1
        emblem(c, emblem_x, middle_y + 2, side * 0.3, shadow, shadow)
        emblem(c, emblem_x, middle_y, side * 0.3, ink, mix(lip, "#000000", 0.25))
        text_x = (body[0] + body[2] - side) / 2
    image = c.result()
    font = fonts.hei(font_size, bold=True)
    canvas.text(image, (text_x, middle_y), text, font, ink, stroke=2,
                stroke_fill=mix(lip, "#000000", 0.25), shadow=(0, 2, shadow))
    return image


def panel(c, box, radius=14, fill=P.PANEL, edge=P.PANEL_EDGE, edge_width=3):
    c.shadow(c.mask("rect", box, radius=radius), (0, 3), "#00000080", 3)
    c.grad_rect(box, mix(fill, "#ffffff", 0.08), mix(fill, "#000000", 0.15), radius=radius)
    c.rect(box, None, radius=radius, outline=edge, width=edge_width)
    inner = (box[0] + edge_width + 2, box[1] + edge_width + 2, box[2] - edge_width - 2, box[3] - edge_width - 2)
    c.rect(inner, None, radius=max(2, radius - edge_width - 2), outline=rgba(edge, 70), width=1)


def star(c, cx, cy, r_out, r_in, fill, points=5, rotation=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rotation + i * 180 / points)
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    c.polygon(pts, fill)


def burst(c, cx, cy, r_out, r_in, fill, points=10, rotation=0):
    star(c, cx, cy, r_out, r_in, fill, points, rotation)


def sparkle(c, cx, cy, r, fill):
    c.polygon([(cx, cy - r), (cx + r * 0.25, cy - r * 0.25), (cx + r, cy), (cx + r * 0.25, cy + r * 0.25),
               (cx, cy + r), (cx - r * 0.25, cy + r * 0.25), (cx - r, cy), (cx - r * 0.25, cy - r * 0.25)], fill)
