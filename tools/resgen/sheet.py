"""Trims, packs and writes a sprite sheet (a texture and its frame list) and
the review contact sheet.
"""
import plistlib

from PIL import Image, ImageDraw

from . import canvas, fonts, packer


def _trim_box(image):
    """Bounding box of the visible pixels, widened so that the offset of the
    trimmed rectangle from the source centre is a whole number of pixels."""
    width, height = image.size
    box = image.getchannel("A").getbbox()
    if box is None:
        return (0, 0, 1, 1)
    left, top, right, bottom = box
    if (left + right - width) % 2:
        right = right + 1 if right < width else right
        left = left - 1 if (left + right - width) % 2 else left
    if (top + bottom - height) % 2:
        bottom = bottom + 1 if bottom < height else bottom
        top = top - 1 if (top + bottom - height) % 2 else top
    return (left, top, right, bottom)


def _extrude(sheet, image, x, y):
    """Repeats the frame's border pixels one pixel outwards, so that scaled
    sprites sample their own edge rather than the empty gap next to them."""
    w, h = image.size
    sheet.paste(image.crop((0, 0, w, 1)), (x, y - 1))
    sheet.paste(image.crop((0, h - 1, w, h)), (x, y + h))
    sheet.paste(image.crop((0, 0, 1, h)), (x - 1, y))
    sheet.paste(image.crop((w - 1, 0, w, h)), (x + w, y))
    sheet.paste(image, (x, y))


def _fmt(*values):
    return "{" + ",".join(str(v) for v in values) + "}"


def build(frames, texture_name):
    """frames: {name: RGBA image at its source size}. Returns (sheet image, plist bytes)."""
    trimmed = {}
    for name, image in frames.items():
        box = _trim_box(image)
        trimmed[name] = (image.crop(box), box, image.size)
    (width, height), spots = packer.pack({n: t[0].size for n, t in trimmed.items()})
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    entries = {}
    for name in sorted(trimmed):
        image, (left, top, right, bottom), (sw, sh) = trimmed[name]
        x, y = spots[name]
        _extrude(sheet, image, x, y)
        w, h = image.size
        offset_x = (left + right - sw) // 2
        offset_y = (sh - top - bottom) // 2
        entries[name] = {
            "frame": _fmt(_fmt(x, y), _fmt(w, h)),
            "offset": _fmt(offset_x, offset_y),
            "rotated": False,
            "sourceColorRect": _fmt(_fmt(left, top), _fmt(w, h)),
            "sourceSize": _fmt(sw, sh),
        }
    document = {
        "frames": entries,
        "metadata": {
            "format": 2,
            "realTextureFileName": texture_name,
            "size": _fmt(width, height),
            "textureFileName": texture_name,
        },
    }
    return sheet, plistlib.dumps(document, fmt=plistlib.FMT_XML, sort_keys=True)


SHEET_WIDTH = 1400
LABEL_H = 34
GAP = 14
BIG = 700


def _checker(size):
    board = Image.new("RGBA", size, "#8c8f96")
    d = ImageDraw.Draw(board)
    for cy in range(0, size[1], 10):
        for cx in range(0, size[0], 10):
            if (cx + cy) // 10 % 2:
                d.rectangle((cx, cy, cx + 9, cy + 9), fill="#a6a9af")
    return board


def contact_sheet(frames):
    """Every frame on a checkerboard with its name and size, for review: at
    full size, except full-screen frames, which are shown at half size."""
    shown = {}
    for name, frame in frames.items():
        if frame.width > BIG:
            frame = canvas.downsample(frame, (frame.width // 2, frame.height // 2))
        shown[name] = frame
    label_font = fonts.hei(12)
    labels = {name: "%s  %d×%d%s" % (name, frames[name].width, frames[name].height,
                                      "  (½)" if frames[name].width > BIG else "") for name in frames}
    places = {}
    x = y = GAP
    row_h = 0
    for name, frame in shown.items():
        cell_w = max(frame.width, round(label_font.getlength(labels[name])) + 4)
        if x + cell_w > SHEET_WIDTH - GAP:
            x = GAP
            y += row_h + LABEL_H + GAP
            row_h = 0
        places[name] = (x, y, cell_w)
        x += cell_w + GAP
        row_h = max(row_h, frame.height)
    image = Image.new("RGBA", (SHEET_WIDTH, y + row_h + LABEL_H + GAP), "#2e3340")
    for name, frame in shown.items():
        x, y, cell_w = places[name]
        image.alpha_composite(_checker(frame.size), (x + (cell_w - frame.width) // 2, y))
        image.alpha_composite(frame, (x + (cell_w - frame.width) // 2, y))
        canvas.text(image, (x + cell_w // 2, y + frame.height + 5), labels[name], label_font, "#ffffff", anchor="mt")
    return image
