#!/usr/bin/env python3
"""Writes packaging/ordiluna-32.png: the 32 x 32, 16-colour program icon.

The same picture as packaging/ordiluna.svg, drawn pixel by pixel so that it
stays crisp at its small size. Deterministic; standard library only.
"""
import struct
import zlib
from pathlib import Path

PALETTE = [
    (0, 0, 0), (255, 255, 255), (31, 58, 147), (200, 255, 200),
    (46, 125, 50), (224, 0, 0), (192, 192, 192), (128, 128, 128),
] + [(0, 0, 0)] * 8  # padded to 16 entries
TRANSPARENT, WHITE, BLUE, LIGHT_GREEN, GREEN, RED = 0, 1, 2, 3, 4, 5

def draw():
    px = [[TRANSPARENT] * 32 for _ in range(32)]
    # The letter tile: a white card with a blue border.
    for y in range(3, 29):
        for x in range(1, 23):
            border = x in (1, 2, 21, 22) or y in (3, 4, 27, 28)
            px[y][x] = BLUE if border else WHITE
    # An "A": two slanted strokes and a bar.
    for y in range(7, 26):
        t = (y - 7) / 18
        left, right = round(11.5 - 5.5 * t), round(11.5 + 5.5 * t)
        for x in (left, left + 1, right - 1, right):
            px[y][x] = BLUE
    for x in range(8, 16):
        px[19][x] = px[20][x] = BLUE
    # The time column: light green with a red bar half way down.
    for y in range(3, 29):
        for x in range(25, 31):
            edge = x in (25, 30) or y in (3, 28)
            px[y][x] = GREEN if edge else (RED if y < 18 else LIGHT_GREEN)
    return px

def png(pixels):
    raw = b"".join(b"\x00" + bytes((row[x] << 4) | row[x + 1] for x in range(0, 32, 2)) for row in pixels)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", 32, 32, 4, 3, 0, 0, 0)  # 4-bit indexed colour
    palette = b"".join(bytes(c) for c in PALETTE)
    transparency = bytes([0])  # entry 0 is transparent
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", palette)
            + chunk(b"tRNS", transparency) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

if __name__ == "__main__":
    out = Path(__file__).resolve().parent.parent / "packaging" / "ordiluna-32.png"
    out.write_bytes(png(draw()))
