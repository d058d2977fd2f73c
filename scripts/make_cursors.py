#!/usr/bin/env python3
"""Draws the presentation cursors shipped in data/Pic/Cursor/.

Each "CursorN.ico" holds one 32 x 32 picture, 32 bits with alpha, stored in
the cursor variant of the icon container (type 2) so that it carries its own
hotspot: the tip of an arrow, the centre of a ring. "Disable.ico" is a plain
icon (type 1), the button picture shown while the presentation cursor is off.

Usage: scripts/make_cursors.py [OUTPUT_DIR]   (default: data/Pic/Cursor)
"""

import os
import struct
import sys

SIZE = 32
SUPER = 4  # sub-samples per axis for smooth edges

# The classic pointer, tip at (0, 0), in pixel units.
ARROW = [(0, 0), (0, 21), (5, 16), (9, 25), (12, 24), (8, 15), (15, 15)]


def inside_polygon(x, y, poly):
    hit = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def coverage(px, py, test):
    n = 0
    for sy in range(SUPER):
        for sx in range(SUPER):
            if test(px + (sx + 0.5) / SUPER, py + (sy + 0.5) / SUPER):
                n += 1
    return n / (SUPER * SUPER)


def scaled(poly, factor, dx=0.0, dy=0.0):
    return [(x * factor + dx, y * factor + dy) for x, y in poly]


def blend(under, over, alpha):
    """Paints colour `over` with `alpha` onto the premultiplied-free RGBA `under`."""
    r0, g0, b0, a0 = under
    r1, g1, b1 = over
    a = alpha + a0 * (1 - alpha)
    if a <= 0:
        return (0, 0, 0, 0)
    mix = lambda c0, c1: (c1 * alpha + c0 * a0 * (1 - alpha)) / a
    return (mix(r0, r1), mix(g0, g1), mix(b0, b1), a)


def new_canvas():
    return [[(0, 0, 0, 0.0) for _ in range(SIZE)] for _ in range(SIZE)]


def fill(canvas, test, colour):
    for y in range(SIZE):
        for x in range(SIZE):
            a = coverage(x, y, test)
            if a > 0:
                canvas[y][x] = blend(canvas[y][x], colour, a)


def arrow(fill_colour, outline_colour, factor=1.2, pen=1.3):
    canvas = new_canvas()
    outer = scaled(ARROW, factor)
    offsets = [(pen * dx, pen * dy) for dx, dy in
               ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7))]

    def in_body(x, y):
        # Inside by at least the pen width in every direction: the outline stays around it.
        return all(inside_polygon(x + dx, y + dy, outer) for dx, dy in offsets)

    fill(canvas, lambda x, y: inside_polygon(x, y, outer), outline_colour)
    fill(canvas, in_body, fill_colour)
    return canvas


def ring(colour, radius_out=14.0, radius_in=10.0):
    canvas = new_canvas()
    c = SIZE / 2

    def in_ring(x, y):
        d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
        return radius_in <= d <= radius_out

    fill(canvas, in_ring, colour)
    fill(canvas, lambda x, y: ((x - c) ** 2 + (y - c) ** 2) ** 0.5 <= 2.0, colour)
    return canvas


def crosshair(colour):
    canvas = new_canvas()
    c = SIZE / 2
    fill(canvas, lambda x, y: abs(x - c) <= 1.0 and abs(y - c) <= 15, colour)
    fill(canvas, lambda x, y: abs(y - c) <= 1.0 and abs(x - c) <= 15, colour)
    return canvas


def disabled():
    canvas = arrow((200, 200, 200), (110, 110, 110), factor=1.0)
    # A red bar across, from lower left to upper right.
    fill(canvas, lambda x, y: abs((x - 4) - (28 - y)) <= 2.2 and 3 <= x <= 29, (210, 30, 30))
    return canvas


def dib(canvas):
    """The picture as a 32-bit DIB (BGRA rows bottom-up) followed by its AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    for y in reversed(range(SIZE)):
        for x in range(SIZE):
            r, g, b, a = canvas[y][x]
            pixels += bytes((round(b), round(g), round(r), round(a * 255)))
    mask = bytearray()
    row_bytes = ((SIZE + 31) // 32) * 4
    for y in reversed(range(SIZE)):
        row = bytearray(row_bytes)
        for x in range(SIZE):
            if canvas[y][x][3] < 0.5:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    return header + bytes(pixels) + bytes(mask)


def write_ico(path, canvas, hotspot=None):
    """hotspot given: a cursor container (type 2); otherwise a plain icon."""
    image = dib(canvas)
    if hotspot is None:
        kind, field1, field2 = 1, 1, 32  # planes, bit count
    else:
        kind, field1, field2 = 2, hotspot[0], hotspot[1]
    head = struct.pack("<HHH", 0, kind, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, field1, field2, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(head + entry + image)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "data", "Pic", "Cursor")
    os.makedirs(out, exist_ok=True)
    cursors = [
        (arrow((255, 255, 255), (0, 0, 0)), (0, 0)),
        (arrow((230, 30, 30), (255, 255, 255)), (0, 0)),
        (ring((255, 200, 0)), (16, 16)),
        (crosshair((0, 160, 255)), (16, 16)),
    ]
    for n, (canvas, hotspot) in enumerate(cursors, start=1):
        write_ico(os.path.join(out, "Cursor%d.ico" % n), canvas, hotspot)
    write_ico(os.path.join(out, "Disable.ico"), disabled())


if __name__ == "__main__":
    main()
