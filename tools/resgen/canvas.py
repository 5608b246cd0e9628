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

    def _paint(self, draw_fn, fill):
        """Opaque paint goes straight on; translucent paint is blended over what is there."""
        if fill is None or rgba(fill)[3] == 255:
            draw_fn(ImageDraw.Draw(self.image))
        else:
            layer = self._layer()
            draw_fn(ImageDraw.Draw(layer))
            self.image.alpha_composite(layer)

    def rect(self, box, fill, radius=0, outline=None, width=0):
        def draw(d):
            d.rounded_rectangle(self._box(box), radius=self._s(radius), fill=rgba(fill) if fill else None,
                                outline=rgba(outline) if outline else None, width=self._s(width))
        self._paint(draw, outline if fill is None else fill)

    def ellipse(self, box, fill, outline=None, width=0):
        def draw(d):
            d.ellipse(self._box(box), fill=rgba(fill) if fill else None,
                      outline=rgba(outline) if outline else None, width=self._s(width))
        self._paint(draw, outline if fill is None else fill)

    def circle(self, centre, radius, fill, outline=None, width=0):
        x, y = centre
        self.ellipse((x - radius, y - radius, x + radius, y + radius), fill, outline, width)

    def polygon(self, points, fill):
        self._paint(lambda d: d.polygon(self._points(points), fill=rgba(fill)), fill)

    def line(self, points, fill, width, joint="curve"):
        def draw(d):
            d.line(self._points(points), fill=rgba(fill), width=self._s(width), joint=joint)
            for x, y in self._points([points[0], points[-1]]):
                r = self._s(width) / 2
                d.ellipse((x - r, y - r, x + r, y + r), fill=rgba(fill))
        self._paint(draw, fill)

    def arc(self, box, start, end, fill, width):
        self._paint(lambda d: d.arc(self._box(box), start, end, fill=rgba(fill), width=self._s(width)), fill)

    def pieslice(self, box, start, end, fill):
        self._paint(lambda d: d.pieslice(self._box(box), start, end, fill=rgba(fill)), fill)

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
    layer = Image.new("RGBA", image.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    if anchor == "ink":
        # Centre the inked box itself: CJK fonts' metric middle sits well above
        # the middle of Latin digits.
        x0, y0, x1, y1 = d.multiline_textbbox((0, 0), string, font=font, anchor="la", stroke_width=stroke,
                                              spacing=spacing, align=align)
        xy = (xy[0] - (x0 + x1) / 2, xy[1] - (y0 + y1) / 2)
        anchor = "la"
    if shadow:
        dx, dy, colour = shadow
        d.text((xy[0] + dx, xy[1] + dy), string, font=font, fill=rgba(colour), anchor=anchor,
                         stroke_width=stroke, stroke_fill=rgba(colour), spacing=spacing, align=align)
    d.text(xy, string, font=font, fill=rgba(fill), anchor=anchor, stroke_width=stroke,
                     stroke_fill=rgba(stroke_fill) if stroke_fill else None, spacing=spacing, align=align)
    image.alpha_composite(layer)


def text_size(string, font):
    left, top, right, bottom = font.getbbox(string)
    return right - left, bottom - top
