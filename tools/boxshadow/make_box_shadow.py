#!/usr/bin/env python3
"""Writes the six box-shadow images engine/texture/box-shadow/{256,128,64,32,16,8}.png.

Every texel is white; alpha falls off with the distance from the centre, from 255 at the centre
to 0 at the edge, along one measured profile (sampled every 1/16 of the radius, interpolated
linearly in between). Each size is drawn from the profile at its own resolution rather than
downsampled, so the rim reaches 0 exactly on the last texel of every image.

usage: make_box_shadow.py <output folder>
"""
import math
import os
import struct
import sys
import zlib

PROFILE = [255, 228, 202, 176, 152, 129, 108, 89, 72, 56, 43, 32, 23, 15, 9, 4, 0]
SIZES = [256, 128, 64, 32, 16, 8]


def alpha(t):
    if t >= 1.0:
        return 0
    x = t * 16.0
    i = int(x)
    value = PROFILE[i] + (PROFILE[i + 1] - PROFILE[i]) * (x - i)
    return int(value + 0.5)


def image_rows(size):
    centre = size // 2
    radius = float(centre - 1)
    for y in range(size):
        row = bytearray(b"\x00")
        for x in range(size):
            a = alpha(math.hypot(x - centre, y - centre) / radius)
            row += bytes((255, 255, 255, a))
        yield bytes(row)


def png(size):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    pixels = zlib.compress(b"".join(image_rows(size)), 9)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")


def main():
    folder = os.path.join(sys.argv[1], "engine", "texture", "box-shadow")
    os.makedirs(folder, exist_ok=True)
    for size in SIZES:
        path = os.path.join(folder, f"{size}.png")
        temporary = path + ".tmp"
        with open(temporary, "wb") as out:
            out.write(png(size))
        os.replace(temporary, path)


if __name__ == "__main__":
    main()
