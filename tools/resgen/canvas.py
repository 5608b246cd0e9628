"""Anti-aliased flat drawing: shapes are drawn at a multiple of the final size
and reduced with premultiplied alpha, text is drawn at the final size so that
it stays crisp.
"""
from PIL import Image, ImageDraw, ImageFilter


def rgba(colour, alpha=None):
    """Accepts "#rrggbb", "#rrggbbaa" or a tuple; returns an RGBA tuple."""
    if isinstance(colour, str):
        value = colour.lstrip("#")
        parts = [int(value[i:i + 2], 16) for i in range(0, len(value), 2)]
        if len(parts) == 3:
            parts.append(255)
        colour = tuple(parts)
    elif len(colour) == 3:
        colour = (*colour, 255)
    if alpha is not None:
        colour = (*colour[:3], alpha)
    return tuple(colour)


def mix(a, b, t):
    a, b = rgba(a), rgba(b)
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(4))


def downsample(image, size):
    """Reduces with premultiplied alpha so that transparent edges keep no dark fringe."""
    return image.convert("RGBa").resize(size, Image.Resampling.BOX).convert("RGBA")


class Canvas:
    """Draws in final-pixel coordinates onto a supersampled RGBA image."""

    def __init__(self, width, height, scale=4):
        self.width = width
        self.height = height
        self.scale = scale
        self.image = Image.new("RGBA", (width * scale, height * scale), (0, 0, 0, 0))

    def _s(self, value):
        return round(value * self.scale)

    def _box(self, box):
        x0, y0, x1, y1 = box
        return (self._s(x0), self._s(y0), self._s(x1) - 1, self._s(y1) - 1)

    def _points(self, points):
        return [(self._s(x), self._s(y)) for x, y in points]

    def _layer(self):
        return Image.new("RGBA", self.image.size, (0, 0, 0, 0))

    def _paint(self, kind, geometry, paint, margin=0, **options):
        """Draws one shape given in supersampled coordinates. Opaque paint goes
        straight on; translucent paint is drawn on a layer the size of the
        shape and blended over what is there."""
        if paint is None or rgba(paint)[3] == 255:
            getattr(ImageDraw.Draw(self.image), kind)(geometry, **options)
            return
        flat = list(geometry) if kind in ("polygon", "line") else [(geometry[0], geometry[1]),
                                                                     (geometry[2], geometry[3])]
        left = max(0, int(min(x for x, _ in flat)) - margin - 2)
        top = max(0, int(min(y for _, y in flat)) - margin - 2)
        right = min(self.image.width, int(max(x for x, _ in flat)) + margin + 3)
        bottom = min(self.image.height, int(max(y for _, y in flat)) + margin + 3)
        if left >= right or top >= bottom:
            return
        layer = Image.new("RGBA", (right - left, bottom - top), (0, 0, 0, 0))
        if kind in ("polygon", "line"):
            shifted = [(x - left, y - top) for x, y in flat]
        else:
            shifted = (geometry[0] - left, geometry[1] - top, geometry[2] - left, geometry[3] - top)
        getattr(ImageDraw.Draw(layer), kind)(shifted, **options)
        self.image.alpha_composite(layer, (left, top))

    def rect(self, box, fill, radius=0, outline=None, width=0):
        self._paint("rounded_rectangle", self._box(box), outline if fill is None else fill,
                    radius=self._s(radius), fill=rgba(fill) if fill else None,
                    outline=rgba(outline) if outline else None, width=self._s(width))

    def ellipse(self, box, fill, outline=None, width=0):
        self._paint("ellipse", self._box(box), outline if fill is None else fill, fill=rgba(fill) if fill else None,
                    outline=rgba(outline) if outline else None, width=self._s(width))

    def circle(self, centre, radius, fill, outline=None, width=0):
        x, y = centre
        self.ellipse((x - radius, y - radius, x + radius, y + radius), fill, outline, width)

    def polygon(self, points, fill):
        self._paint("polygon", self._points(points), fill, fill=rgba(fill))

    def line(self, points, fill, width, joint="curve"):
        big = self._points(points)
        w = self._s(width)
        self._paint("line", big, fill, margin=w, fill=rgba(fill), width=w, joint=joint)
        for x, y in (big[0], big[-1]):
            r = w / 2
            self._paint("ellipse", (x - r, y - r, x + r, y + r), fill, fill=rgba(fill))

    def arc(self, box, start, end, fill, width):
        self._paint("arc", self._box(box), fill, start=start, end=end, fill=rgba(fill), width=self._s(width))

    def pieslice(self, box, start, end, fill):
        self._paint("pieslice", self._box(box), fill, start=start, end=end, fill=rgba(fill))

    def mask(self, shape, *args, **kwargs):
        """A supersampled 'L' mask of one shape ("rect", "ellipse" or "polygon")."""
        m = Image.new("L", self.image.size, 0)
        d = ImageDraw.Draw(m)
        if shape == "rect":
            box, radius = args[0], kwargs.get("radius", 0)
            d.rounded_rectangle(self._box(box), radius=self._s(radius), fill=255)
        elif shape == "ellipse":
            d.ellipse(self._box(args[0]), fill=255)
        elif shape == "polygon":
            d.polygon(self._points(args[0]), fill=255)
        return m

    def gradient(self, mask, top, bottom, y0=0, y1=None):
        """Fills the mask with a vertical gradient running from y0 to y1 (final pixels)."""
        y1 = self.height if y1 is None else y1
        top, bottom = rgba(top), rgba(bottom)
        h = self.image.size[1]
        column = Image.new("RGBA", (1, h))
        a, b = self._s(y0), max(self._s(y1), self._s(y0) + 1)
        for y in range(h):
            t = min(1.0, max(0.0, (y - a) / (b - a)))
            column.putpixel((0, y), mix(top, bottom, t))
        fill = column.resize(self.image.size, Image.Resampling.NEAREST)
        layer = self._layer()
        layer.paste(fill, (0, 0), mask)
        self.image.alpha_composite(layer)

    def grad_rect(self, box, top, bottom, radius=0):
        self.gradient(self.mask("rect", box, radius=radius), top, bottom, box[1], box[3])

    def glow(self, mask, colour, blur):
        """A soft halo of the mask's shape, drawn under what follows."""
        halo = Image.new("RGBA", self.image.size, rgba(colour, 0))
        alpha = mask.filter(ImageFilter.GaussianBlur(self._s(blur)))
        alpha = alpha.point(lambda v: v * rgba(colour)[3] // 255)
        halo.putalpha(alpha)
        self.image.alpha_composite(halo)

    def shadow(self, mask, offset, colour="#00000060", blur=1.5):
        shifted = Image.new("L", mask.size, 0)
        shifted.paste(mask, (self._s(offset[0]), self._s(offset[1])))
        self.glow(shifted, colour, blur)

    def paste(self, image, xy):
        """Pastes a final-size image (another frame) at final-pixel coordinates."""
        big = image.resize((image.width * self.scale, image.height * self.scale), Image.Resampling.LANCZOS)
        self.image.alpha_composite(big, (self._s(xy[0]), self._s(xy[1])))

    def result(self):
        return downsample(self.image, (self.width, self.height))


def text(image, xy, string, font, fill, anchor="mm", stroke=0, stroke_fill=None, shadow=None,
         spacing=4, align="center"):
    """Draws text at final resolution; shadow is (dx, dy, colour)."""
    probe = ImageDraw.Draw(Image.new("RGBA", (1, 1)))
    if anchor == "ink":
        # Centre the inked box itself: CJK fonts' metric middle sits well above
        # the middle of Latin digits.
        x0, y0, x1, y1 = probe.multiline_textbbox((0, 0), string, font=font, anchor="la", stroke_width=stroke,
                                                  spacing=spacing, align=align)
        xy = (xy[0] - (x0 + x1) / 2, xy[1] - (y0 + y1) / 2)
        anchor = "la"
    # Draw on a layer just large enough for the text, then blend it in place.
    x0, y0, x1, y1 = probe.textbbox(xy, string, font=font, anchor=anchor, stroke_width=stroke, spacing=spacing,
                                    align=align)
    dx, dy = shadow[:2] if shadow else (0, 0)
    left, top = int(min(x0, x0 + dx)) - 2, int(min(y0, y0 + dy)) - 2
    right, bottom = int(max(x1, x1 + dx)) + 3, int(max(y1, y1 + dy)) + 3
    layer = Image.new("RGBA", (right - left, bottom - top), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    local = (xy[0] - left, xy[1] - top)
    if shadow:
        d.text((local[0] + dx, local[1] + dy), string, font=font, fill=rgba(shadow[2]), anchor=anchor,
               stroke_width=stroke, stroke_fill=rgba(shadow[2]), spacing=spacing, align=align)
    d.text(local, string, font=font, fill=rgba(fill), anchor=anchor, stroke_width=stroke,
           stroke_fill=rgba(stroke_fill) if stroke_fill else None, spacing=spacing, align=align)
    full = Image.new("RGBA", image.size, (0, 0, 0, 0))
    full.paste(layer, (left, top))
    box = (max(0, left), max(0, top), min(image.width, right), min(image.height, bottom))
    if box[0] < box[2] and box[1] < box[3]:
        image.alpha_composite(full.crop(box), box[:2])


def text_size(string, font):
    left, top, right, bottom = font.getbbox(string)
    return right - left, bottom - top
