#!/usr/bin/env python3
"""Writes Kestrova's two application icons: 32 x 32 pixels, 256 colours.

101: a kestrel-blue tile with a rising bar chart (offered traffic).
102: the same tile in green with a falling curve (blocking).
Run from the repository root: python3 scripts/make_icons.py
"""
import struct

SIZE = 32


def palette():
    colours = [(0, 0, 0)] * 256
    colours[1] = (255, 255, 255)
    colours[2] = (32, 84, 160)    # blue tile
    colours[3] = (40, 140, 72)    # green tile
    colours[4] = (250, 200, 40)   # amber marks
    colours[5] = (16, 40, 80)     # dark edge
    return colours


def draw(tile, marks):
    """Rows top to bottom of palette indexes."""
    px = [[0] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            edge = x in (1, SIZE - 2) or y in (1, SIZE - 2)
            inside = 1 <= x <= SIZE - 2 and 1 <= y <= SIZE - 2
            if inside:
                px[y][x] = 5 if edge else tile
    for x, y in marks:
        px[y][x] = 4
    return px


def bars():
    marks = []
    for i, h in enumerate((6, 10, 15, 21)):
        x0 = 6 + i * 6
        for x in range(x0, x0 + 4):
            for y in range(26 - h, 26):
                marks.append((x, y))
    return marks


def curve():
    marks = []
    for x in range(5, 27):
        y = int(5 + 20 * (1 - 1 / (1 + ((x - 5) / 6.0) ** 2)))
        for t in (0, 1):
            marks.append((x, min(26, y + t)))
    for x in range(5, 27):
        marks.append((x, 27))
    return marks


def ico(px):
    bits = bytearray()
    for row in reversed(px):               # bottom-up
        bits += bytes(row)
    mask = bytearray()
    for row in reversed(px):
        word = 0
        for x, v in enumerate(row):
            if v == 0:
                word |= 1 << (31 - x)      # transparent outside the tile
        mask += struct.pack('>I', word)
    pal = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in palette())
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 8, 0,
                         len(bits) + len(mask), 0, 0, 256, 0)
    image = header + pal + bits + mask
    directory = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 0, 0, 1, 8, len(image), 6 + 16)
    return directory + entry + image


if __name__ == '__main__':
    with open('resources/kestrova101.ico', 'wb') as f:
        f.write(ico(draw(2, bars())))
    with open('resources/kestrova102.ico', 'wb') as f:
        f.write(ico(draw(3, curve())))
