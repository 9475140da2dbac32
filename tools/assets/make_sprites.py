#!/usr/bin/env python3
"""Builds Asset/Sprite/Stage1.png and Asset/Sprite/Title.png from their text sources.

Usage: make_sprites.py [OUTPUT_DIR]   (default: resources/Asset/Sprite of this repository)
Only the Python standard library is needed; the output is byte-for-byte reproducible.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from sheet import build_sheet, load_fonts, load_palette  # noqa: E402
from title import build_title  # noqa: E402


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "resources", "Asset", "Sprite")
    os.makedirs(out, exist_ok=True)
    sprites = os.path.join(HERE, "sprites")
    palette = load_palette(os.path.join(sprites, "palette.txt"))
    fonts = load_fonts(os.path.join(sprites, "fonts.txt"))
    stage, _ = build_sheet(os.path.join(sprites, "stage1.txt"), palette, fonts)
    stage.write_png(os.path.join(out, "Stage1.png"))
    title = build_title(os.path.join(sprites, "title.txt"), palette, fonts, stage)
    title.write_png(os.path.join(out, "Title.png"))


if __name__ == "__main__":
    main()
