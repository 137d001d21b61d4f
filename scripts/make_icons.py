#!/usr/bin/env python3
"""Draws Launchor's icons into app/win32/res/: the program icon and the tool buttons' glyphs.

Every size is drawn for itself from shapes (no scaled bitmaps), so each stays crisp from 100% to
200%. Run it after changing a shape; the .ico files it writes are kept in the repository.
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "app", "win32", "res")
SAMPLES = 4  # per axis, per pixel

BLUE = (0x1E, 0x6F, 0xD0)
DARK = (0x33, 0x33, 0x33)
RED = (0xC8, 0x2A, 0x2A)
GREEN = (0x2E, 0x8B, 0x3E)
WHITE = (0xFF, 0xFF, 0xFF)
GREY = (0x9A, 0x9A, 0x9A)
LIGHT = (0xD0, 0xD0, 0xD0)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, w):
    return lambda x, y: (r - w) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def segment(x0, y0, x1, y1, w):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (w / 2) ** 2
    return inside


def arc(cx, cy, r, w, start, end):
    """A stroke along a circle from angle start to end (degrees, counter-clockwise, y up)."""
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > w / 2:
            return False
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        s, e = start % 360, end % 360
        return s <= a <= e if s <= e else a >= s or a <= e
    return inside


def triangle(ax, ay, bx, by, cx, cy):
    def side(px, py, qx, qy, x, y):
        return (qx - px) * (y - py) - (qy - py) * (x - px)

    def inside(x, y):
        d1 = side(ax, ay, bx, by, x, y)
        d2 = side(bx, by, cx, cy, x, y)
        d3 = side(cx, cy, ax, ay, x, y)
        return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))
    return inside


# Each picture: layers of (shape, colour) on a unit square (0..1), drawn in order.
def program(_):
    return [
        (rounded(0.04, 0.04, 0.96, 0.96, 0.18), BLUE),
        (triangle(0.36, 0.24, 0.36, 0.76, 0.78, 0.5), WHITE),
        (rect(0.18, 0.24, 0.27, 0.76), WHITE),
    ]


def menu(c):
    return [(rect(0.12, y, 0.88, y + 0.13), c) for y in (0.18, 0.44, 0.70)]


def help_(c):
    return [
        (circle(0.5, 0.5, 0.47), c),
        (arc(0.5, 0.38, 0.16, 0.12, -90, 180), WHITE),
        (rect(0.44, 0.50, 0.56, 0.64), WHITE),
        (circle(0.5, 0.78, 0.075), WHITE),
    ]


def info(c):
    return [
        (circle(0.5, 0.5, 0.47), c),
        (circle(0.5, 0.27, 0.08), WHITE),
        (rect(0.43, 0.41, 0.57, 0.80), WHITE),
    ]


def hide(c):
    return [
        (rect(0.08, 0.14, 0.92, 0.86), c),
        (rect(0.16, 0.30, 0.84, 0.78), WHITE),
        (rect(0.28, 0.60, 0.72, 0.70), c),
    ]


def exit_(c):
    return [
        (circle(0.5, 0.5, 0.47), c),
        (segment(0.32, 0.32, 0.68, 0.68, 0.14), WHITE),
        (segment(0.68, 0.32, 0.32, 0.68, 0.14), WHITE),
    ]


def render(layers, size):
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            colour = [0.0, 0.0, 0.0]
            alpha = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / size
                    y = (py + (sy + 0.5) / SAMPLES) / size
                    hit = None
                    for inside, c in layers:
                        if inside(x, y):
                            hit = c
                    if hit is not None:
                        alpha += 1
                        for i in range(3):
                            colour[i] += hit[i]
            if alpha:
                colour = [v / alpha for v in colour]
            row.append((colour, alpha / (SAMPLES * SAMPLES)))
        pixels.append(row)
    return pixels


def png_entry(pixels):
    """A PNG picture: what icon files hold since Windows Vista, far smaller than a bitmap."""
    size = len(pixels)
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # no filter
        for (r, g, b), a in row:
            raw += bytes((round(r), round(g), round(b), round(a * 255)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def write_icon(name, picture, sizes):
    # Every size as PNG, which Windows reads in icons of any size since Vista.
    entries = [png_entry(render(picture, s)) for s in sizes]
    data = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for s, e in zip(sizes, entries):
        data += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(e), offset)
        offset += len(e)
    for e in entries:
        data += e
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


GLYPH_SIZES = [16, 20, 24, 32]
PICTURE_SIZES = [16, 20, 24, 32, 40, 48, 64]

write_icon("launchor.ico", program(None), PICTURE_SIZES)
for name, draw, colour in [
    ("menu", menu, DARK),
    ("help", help_, BLUE),
    ("info", info, BLUE),
    ("hide", hide, GREEN),
    ("exit", exit_, RED),
]:
    write_icon(f"glyph_{name}.ico", draw(colour), GLYPH_SIZES)
    if name != "help":
        write_icon(f"glyph_{name}_off.ico", draw(GREY), GLYPH_SIZES)
