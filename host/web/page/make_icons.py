#!/usr/bin/env python3
"""Writes icon-192.png and icon-512.png beside this file: the app icon as flat shapes
(a rounded pink square, a face, a sparkle), drawn with the standard library only."""
import os, struct, zlib

def icon(size):
    s = size / 512.0
    def inside_round_rect(x, y):
        r = 112 * s
        cx = min(max(x, r), size - r)
        cy = min(max(y, r), size - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    def disc(x, y, cx, cy, r):
        return (x - cx * s) ** 2 + (y - cy * s) ** 2 <= (r * s) ** 2
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            x, y = px + 0.5, py + 0.5
            c = (0, 0, 0, 0)
            if inside_round_rect(x, y):
                c = (255, 179, 209, 255)
                if disc(x, y, 256, 272, 150): c = (255, 240, 246, 255)
                if disc(x, y, 170, 300, 22) or disc(x, y, 342, 300, 22): c = (255, 180, 210, 255)
                if disc(x, y, 206, 252, 16) or disc(x, y, 306, 252, 16): c = (70, 40, 79, 255)
                # the smile: a ring segment below the eyes
                d = ((x - 256 * s) ** 2 + (y - 282 * s) ** 2) ** 0.5
                if y > 300 * s and abs(d - 56 * s) < 7 * s: c = (224, 80, 140, 255)
                # the sparkle: a four-pointed star
                dx, dy = abs(x - 392 * s), abs(y - 144 * s)
                if dx * dy < 60 * s * s and dx + dy < 52 * s: c = (255, 255, 255, 255)
            row += bytes(c)
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", raw) + chunk(b"IEND", b""))

here = os.path.dirname(os.path.abspath(__file__))
for n in (192, 512):
    with open(os.path.join(here, "icon-%d.png" % n), "wb") as f:
        f.write(icon(n))
