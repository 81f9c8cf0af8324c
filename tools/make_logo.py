#!/usr/bin/env python3
"""Draws the About box logo forms/logo.bmp.

A 183 x 48 pixel, 8-bit (256-colour palette) Windows BMP: two overlapping
letter tiles on the left and the word "Ordiluna" in chunky, multicoloured
block letters with a soft drop shadow, on a white background. Every glyph is
a pixel pattern defined below, so the output depends only on this script.

Usage: python3 tools/make_logo.py [output file]   (default: forms/logo.bmp)
"""

import os
import struct
import sys

WIDTH, HEIGHT = 183, 48

# Palette: index -> (r, g, b). Unused entries up to 256 are black.
WHITE, SHADOW, TILE, TILE_EDGE, TILE_INK, TILE_SHADOW = range(6)
LETTER_COLOURS = [6, 7, 8, 9, 10]
PALETTE = [
    (255, 255, 255),  # background
    (205, 210, 222),  # drop shadow of the word
    (250, 226, 168),  # tile face
    (176, 122, 52),   # tile edge
    (92, 56, 20),     # tile letter
    (170, 170, 178),  # tile shadow
    (215, 38, 61),    # red
    (244, 96, 30),    # orange
    (40, 150, 68),    # green
    (27, 128, 214),   # blue
    (106, 76, 147),   # purple
    (255, 244, 214),  # tile highlight
]
TILE_LIGHT = 11

# The word, on a grid of 2 x 2 pixel cells: 14 rows, the lower case body in
# the last 10. '#' is ink.
WORD_GLYPHS = {
    "O": [
        "..######..",
        ".########.",
        "###....###",
        "##......##",
        "##......##",
        "##......##",
        "##......##",
        "##......##",
        "##......##",
        "##......##",
        "##......##",
        "###....###",
        ".########.",
        "..######..",
    ],
    "r": [
        "##.####",
        "#######",
        "###..##",
        "##.....",
        "##.....",
        "##.....",
        "##.....",
        "##.....",
        "##.....",
        "##.....",
    ],
    "d": [
        ".......##",
        ".......##",
        ".......##",
        ".......##",
        "..#######",
        ".########",
        "###....##",
        "##.....##",
        "##.....##",
        "##.....##",
        "##.....##",
        "###....##",
        ".########",
        "..####.##",
    ],
    "i": [
        "##",
        "##",
        "..",
        "..",
    ] + ["##"] * 10,
    "l": ["##"] * 14,
    "u": [
        "##.....##",
        "##.....##",
        "##.....##",
        "##.....##",
        "##.....##",
        "##.....##",
        "##.....##",
        "###....##",
        ".########",
        "..####.##",
    ],
    "n": [
        "##.####..",
        "########.",
        "###...###",
        "##.....##",
        "##.....##",
        "##.....##",
        "##.....##",
        "##.....##",
        "##.....##",
        "##.....##",
    ],
    "a": [
        ".#######.",
        ".########",
        ".......##",
        "..#######",
        ".########",
        "###....##",
        "##.....##",
        "###...###",
        ".########",
        "..####.##",
    ],
}
WORD = "Ordiluna"
WORD_ROWS = 14
CELL = 2
LETTER_GAP = 2  # cells between letters

# Bold capitals for the tiles, drawn with 2 x 2 pixel cells.
TILE_GLYPHS = {
    "A": [
        "..###..",
        ".#####.",
        "##...##",
        "##...##",
        "#######",
        "#######",
        "##...##",
        "##...##",
    ],
    "O": [
        ".#####.",
        "#######",
        "##...##",
        "##...##",
        "##...##",
        "##...##",
        "#######",
        ".#####.",
    ],
}
TILE_SIZE = 22


def blank():
    return [[WHITE] * WIDTH for _ in range(HEIGHT)]


def fill(image, x, y, w, h, colour):
    for row in range(max(0, y), min(HEIGHT, y + h)):
        for col in range(max(0, x), min(WIDTH, x + w)):
            image[row][col] = colour


def stamp(image, pattern, x, y, scale, colour):
    """Paints the '#' cells of pattern with top-left at (x, y)."""
    for r, line in enumerate(pattern):
        for c, ch in enumerate(line):
            if ch == "#":
                fill(image, x + c * scale, y + r * scale, scale, scale, colour)


def tile(image, x, y, letter):
    """A square letter tile with a shadow, a bevelled edge and a letter."""
    s = TILE_SIZE
    fill(image, x + 2, y + 2, s, s, TILE_SHADOW)
    fill(image, x, y, s, s, TILE_EDGE)
    fill(image, x + 1, y + 1, s - 2, s - 2, TILE)
    fill(image, x + 1, y + 1, s - 2, 1, TILE_LIGHT)
    fill(image, x + 1, y + 1, 1, s - 2, TILE_LIGHT)
    # Cut the corners for a rounded look.
    for cx, cy in ((x, y), (x + s - 1, y), (x, y + s - 1), (x + s - 1, y + s - 1)):
        image[cy][cx] = WHITE
    glyph = TILE_GLYPHS[letter]
    gw, gh = len(glyph[0]) * 2, len(glyph) * 2
    stamp(image, glyph, x + (s - gw) // 2, y + (s - gh) // 2, 2, TILE_INK)


def word_width():
    cells = sum(len(WORD_GLYPHS[ch][0]) for ch in WORD) + LETTER_GAP * (len(WORD) - 1)
    return cells * CELL


def draw():
    image = blank()
    tile(image, 3, 6, "A")
    tile(image, 12, 19, "O")

    left = WIDTH - 2 - word_width()
    top = (HEIGHT - WORD_ROWS * CELL) // 2 - 2
    for shadow in (True, False):
        x = left
        for i, ch in enumerate(WORD):
            glyph = WORD_GLYPHS[ch]
            y = top + (WORD_ROWS - len(glyph)) * CELL
            if shadow:
                stamp(image, glyph, x + 2, y + 2, CELL, SHADOW)
            else:
                stamp(image, glyph, x, y, CELL, LETTER_COLOURS[i % len(LETTER_COLOURS)])
            x += (len(glyph[0]) + LETTER_GAP) * CELL

    # A row of small coloured squares under the word, like tiles in a rack.
    y = top + WORD_ROWS * CELL + 5
    x = left
    step = word_width() // 16
    for i in range(16):
        fill(image, x + i * step + 1, y, step - 3, 3, LETTER_COLOURS[i % len(LETTER_COLOURS)])
    return image


def bmp_bytes(image):
    row_size = (WIDTH + 3) // 4 * 4
    palette = PALETTE + [(0, 0, 0)] * (256 - len(PALETTE))
    pixel_data = bytearray()
    for row in reversed(image):  # BMP rows run bottom-up
        pixel_data += bytes(row) + bytes(row_size - WIDTH)
    palette_data = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    offset = 14 + 40 + len(palette_data)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 8, 0, len(pixel_data),
                       2835, 2835, 256, 0)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixel_data), 0, 0, offset)
    return header + info + palette_data + bytes(pixel_data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "forms", "logo.bmp")
    with open(out, "wb") as f:
        f.write(bmp_bytes(draw()))


if __name__ == "__main__":
    main()
