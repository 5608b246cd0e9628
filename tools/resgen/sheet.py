"""Trims, packs and writes the sprite sheet ("PicLib.picture" + "PicLib.plist")
and the review contact sheet.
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


CELL = 150
THUMB = 132


def contact_sheet(frames):
    """Every frame on a checkerboard with its name and size, for review."""
    names = sorted(frames, key=lambda n: (n.lower()))
    columns = 8
    rows = (len(names) + columns - 1) // columns
    image = Image.new("RGBA", (columns * CELL, rows * (CELL + 24)), "#3a3f4b")
    checker = Image.new("RGBA", (THUMB, THUMB), "#8c8f96")
    d = ImageDraw.Draw(checker)
    for cy in range(0, THUMB, 12):
        for cx in range(0, THUMB, 12):
            if (cx + cy) // 12 % 2:
                d.rectangle((cx, cy, cx + 11, cy + 11), fill="#a6a9af")
    label_font = fonts.hei(12)
    for i, name in enumerate(names):
        frame = frames[name]
        x = (i % columns) * CELL + (CELL - THUMB) // 2
        y = (i // columns) * (CELL + 24) + 6
        image.alpha_composite(checker, (x, y))
        scale = min(1.0, THUMB / frame.width, THUMB / frame.height)
        thumb = frame if scale == 1.0 else canvas.downsample(
            frame, (max(1, round(frame.width * scale)), max(1, round(frame.height * scale))))
        image.alpha_composite(thumb, (x + (THUMB - thumb.width) // 2, y + (THUMB - thumb.height) // 2))
        canvas.text(image, (x + THUMB // 2, y + THUMB + 4), name, label_font, "#ffffff", anchor="mt")
        canvas.text(image, (x + THUMB // 2, y + THUMB + 18), "%d×%d" % frame.size, label_font, "#c8ccd4",
                    anchor="mt")
    return image
