#!/usr/bin/env python3
"""Draws the application icon (a magnifier over a target mark) as PNGs.

Run from the repository root; writes app/icons/pixhound-<size>.png. The
pictures are checked in, so the build does not need Python.
"""
import math
import struct
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256)
SUPERSAMPLE = 4


def colour_at(u, v):
    """RGBA of the icon at (u, v) in [0, 1) x [0, 1)."""
    cx, cy, radius, ring = 0.42, 0.42, 0.30, 0.075
    distance = math.hypot(u - cx, v - cy)
    # Handle: a thick bar from the lens towards the bottom right corner.
    hx, hy = u - 0.66, v - 0.66
    along = (hx + hy) / math.sqrt(2)
    across = abs(hx - hy) / math.sqrt(2)
    if 0.0 <= along <= 0.36 and across <= 0.07:
        return (96, 62, 30, 255)
    if abs(distance - radius) <= ring / 2:
        return (40, 70, 150, 255)
    if distance < radius - ring / 2:
        # The lens: pale glass with a red target mark in its centre.
        if distance < 0.07:
            return (220, 30, 30, 255)
        if abs(distance - 0.15) < 0.025:
            return (220, 30, 30, 255)
        return (225, 240, 250, 255)
    return (0, 0, 0, 0)


def render(size):
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    u = (x + (sx + 0.5) / SUPERSAMPLE) / size
                    v = (y + (sy + 0.5) / SUPERSAMPLE) / size
                    r, g, b, a = colour_at(u, v)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            samples = SUPERSAMPLE * SUPERSAMPLE
            alpha = acc[3] / samples
            if acc[3]:
                row += bytes(int(c / acc[3]) for c in acc[:3])
            else:
                row += bytes(3)
            row.append(int(round(alpha)))
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


for size in SIZES:
    with open(f"app/icons/pixhound-{size}.png", "wb") as out:
        out.write(png(size, render(size)))
