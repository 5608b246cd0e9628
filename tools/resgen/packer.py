"""MaxRects packing (best short side fit) of frame rectangles into one sheet."""

PADDING = 2
# Many renderers cap texture sides at 2048.
MAX_SIDE = 2048


class _Bin:
    def __init__(self, width, height):
        self.free = [(0, 0, width, height)]

    def place(self, w, h):
        best = None
        for fx, fy, fw, fh in self.free:
            if w <= fw and h <= fh:
                short_side = min(fw - w, fh - h)
                long_side = max(fw - w, fh - h)
                score = (short_side, long_side, fy, fx)
                if best is None or score < best[0]:
                    best = (score, fx, fy)
        if best is None:
            return None
        _, x, y = best
        self._split(x, y, w, h)
        return x, y

    def _split(self, x, y, w, h):
        result = []
        for fx, fy, fw, fh in self.free:
            if x >= fx + fw or x + w <= fx or y >= fy + fh or y + h <= fy:
                result.append((fx, fy, fw, fh))
                continue
            if x > fx:
                result.append((fx, fy, x - fx, fh))
            if x + w < fx + fw:
                result.append((x + w, fy, fx + fw - x - w, fh))
            if y > fy:
                result.append((fx, fy, fw, y - fy))
            if y + h < fy + fh:
                result.append((fx, y + h, fw, fy + fh - y - h))
        self.free = [r for r in result if not any(_contains(o, r) for o in result if o is not r)]
        seen = set()
        self.free = [r for r in self.free if not (r in seen or seen.add(r))]


def _contains(outer, inner):
    ox, oy, ow, oh = outer
    ix, iy, iw, ih = inner
    return ox <= ix and oy <= iy and ix + iw <= ox + ow and iy + ih <= oy + oh and outer != inner


def _try(sizes, width, height):
    packer = _Bin(width, height)
    placed = {}
    order = sorted(sizes, key=lambda n: (-max(sizes[n]), -sizes[n][0] * sizes[n][1], n))
    for name in order:
        w, h = sizes[name]
        spot = packer.place(w + PADDING, h + PADDING)
        if spot is None:
            return None
        placed[name] = spot
    return placed


def pack(sizes):
    """Returns ((sheet width, sheet height), {name: (x, y)}) with the smallest area found.

    Every rectangle gets PADDING pixels of room to its right and below; the sheet
    itself starts with the same margin so that extruded edges stay inside it.
    For each candidate width the least height that fits is found by bisection.
    """
    widest = max(w for w, _ in sizes.values()) + PADDING * 2
    tallest = max(h for _, h in sizes.values()) + PADDING * 2
    area = sum((w + PADDING) * (h + PADDING) for w, h in sizes.values())
    best = None
    for width in range(widest, MAX_SIDE + 1, 16):
        low, high = max(tallest, area // width), MAX_SIDE
        found = None
        while low <= high:
            height = (low + high) // 2
            placed = _try(sizes, width - PADDING, height - PADDING)
            if placed is None:
                low = height + 1
            else:
                found, high = placed, height - 1
        if found is not None:
            used_w = max(x + sizes[n][0] for n, (x, _) in found.items()) + PADDING * 2
            used_h = max(y + sizes[n][1] for n, (_, y) in found.items()) + PADDING * 2
            if best is None or used_w * used_h < best[0][0] * best[0][1]:
                best = ((used_w, used_h), {n: (x + PADDING, y + PADDING) for n, (x, y) in found.items()})
        if best and width * max(tallest, area // width) > best[0][0] * best[0][1] * 1.15:
            break
    return best
