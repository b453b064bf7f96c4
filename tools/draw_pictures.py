#!/usr/bin/env python3
"""Draws the toolkit's own pictures as RGBA PNG files (standard library only).

  cmake/embed/default_button.png  48 x 48, the image button's default picture
  data/pebble_small.png           the demo's pebble
  data/checkerboard.png           24 x 24 RGB, 6-pixel squares, blue top-left
                                  (the HTML view's inline base64 picture)

Run from the repository root; the output is deterministic.
"""
import math
import struct
import sys
import zlib

SUPERSAMPLE = 4


def write_png(path, width, height, pixels, alpha=True):
    """pixels: list of rows, each a list of (r, g, b, a) tuples; without
    alpha the file is 8-bit RGB and a is dropped."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a) if alpha else (r, g, b))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(width, height, shade):
    """shade(x, y) -> (r, g, b, a) floats in 0..1 at a sample point; averaged per pixel."""
    rows = []
    n = SUPERSAMPLE
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(n):
                for sx in range(n):
                    r, g, b, a = shade(px + (sx + 0.5) / n, py + (sy + 0.5) / n)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            alpha = acc[3] / (n * n)
            if alpha > 0:
                color = [c / acc[3] for c in acc[:3]]
            else:
                color = [0.0, 0.0, 0.0]
            row.append(tuple(max(0, min(255, int(round(v * 255)))) for v in color + [alpha]))
        rows.append(row)
    return rows


def mix(c1, c2, t):
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


def rounded_box_inside(x, y, x0, y0, x1, y1, radius):
    cx = min(max(x, x0 + radius), x1 - radius)
    cy = min(max(y, y0 + radius), y1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def default_button(x, y):
    """A small landscape picture: sky, sun, two hills, in a rounded frame."""
    if not rounded_box_inside(x, y, 2, 2, 46, 46, 7):
        return (0, 0, 0, 0)
    if not rounded_box_inside(x, y, 4, 4, 44, 44, 5):
        return (0.20, 0.28, 0.45, 1)
    sky = mix((0.45, 0.70, 0.98), (0.85, 0.93, 1.0), (y - 4) / 40)
    color = sky
    if (x - 33) ** 2 + (y - 14) ** 2 <= 5.5 ** 2:
        color = (1.0, 0.85, 0.25)
    far_hill = 30 - 7 * math.cos((x - 12) / 9)
    if y >= far_hill:
        color = (0.35, 0.62, 0.30)
    near_hill = 36 - 5 * math.cos((x - 36) / 8)
    if y >= near_hill:
        color = mix((0.30, 0.72, 0.28), (0.18, 0.48, 0.16), (y - near_hill) / 10)
    return color + (1,)


PEBBLE_W, PEBBLE_H = 120, 84


def pebble(x, y):
    """A smooth grey-brown pebble with a soft highlight and a shadow."""
    cx, cy, rx, ry = 58, 40, 50, 32
    # Slightly irregular outline.
    ang = math.atan2(y - cy, x - cx)
    wobble = 1 + 0.05 * math.sin(3 * ang + 0.7) + 0.03 * math.cos(5 * ang)
    dx, dy = (x - cx) / (rx * wobble), (y - cy) / (ry * wobble)
    d = dx * dx + dy * dy
    if d > 1:
        sx, sy = (x - cx - 4) / (rx + 2), (y - cy - 9) / (ry - 4)
        s = sx * sx + sy * sy
        if s <= 1:
            return (0.1, 0.1, 0.1, 0.35 * (1 - s))
        return (0, 0, 0, 0)
    base = (0.56, 0.52, 0.47)
    # Light from the upper left.
    nz = math.sqrt(max(0.0, 1 - d))
    light = max(0.0, (-dx * 0.5 - dy * 0.6 + nz * 0.62))
    color = mix((0.22, 0.20, 0.18), base, min(1.0, light * 1.25))
    hx, hy = (x - cx + 18) / 16, (y - cy + 13) / 9
    h = hx * hx + hy * hy
    if h < 1:
        color = mix(color, (0.93, 0.91, 0.88), 0.55 * (1 - h))
    speck = math.sin(x * 1.7 + y * 0.9) * math.sin(x * 0.6 - y * 1.3)
    if speck > 0.93:
        color = mix(color, (0.30, 0.27, 0.24), 0.5)
    return color + (1,)


CHECKER_SIZE, CHECKER_SQUARE = 24, 6
CHECKER_BLUE, CHECKER_RED = (60, 110, 220, 255), (220, 60, 60, 255)


def checkerboard():
    """4 x 4 squares, blue where column + row is even (so top-left)."""
    return [[CHECKER_BLUE if (x // CHECKER_SQUARE + y // CHECKER_SQUARE) % 2 == 0 else CHECKER_RED
             for x in range(CHECKER_SIZE)] for y in range(CHECKER_SIZE)]


def main():
    write_png("cmake/embed/default_button.png", 48, 48, render(48, 48, default_button))
    write_png("data/pebble_small.png", PEBBLE_W, PEBBLE_H, render(PEBBLE_W, PEBBLE_H, pebble))
    write_png("data/checkerboard.png", CHECKER_SIZE, CHECKER_SIZE, checkerboard(), alpha=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
