#!/usr/bin/python3
"""Writes the three small icon fonts of the icon tests into resources/fonttest/icons/.

solid.ttf    U+F000 (glyph 1, a square)
brands.ttf   U+F000 (glyph 3) and U+F001 (glyph 4, a wide bar): only the bar is not in solid.ttf
material.ttf U+F0001 (glyph 1, a tall bar) and U+F000 (glyph 2)

Each glyph has its own shape, so that an image tells which face rendered it. Run with the system
interpreter (python3-fonttools); the output is committed.
"""
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen


def box(x0, y0, x1, y1):
    pen = TTGlyphPen(None)
    pen.moveTo((x0, y0))
    pen.lineTo((x0, y1))
    pen.lineTo((x1, y1))
    pen.lineTo((x1, y0))
    pen.closePath()
    return pen.glyph()


def empty():
    return TTGlyphPen(None).glyph()


def build(path, family, glyphs, cmap):
    order = [name for name, _ in glyphs]
    builder = FontBuilder(1000, isTTF=True)
    builder.setupGlyphOrder(order)
    builder.setupCharacterMap(cmap)
    builder.setupGlyf(dict(glyphs))
    builder.setupHorizontalMetrics({name: (1000, 0) for name in order})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    builder.setupNameTable({"familyName": family, "styleName": "Regular"})
    builder.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    builder.setupPost()
    builder.save(path)


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "resources", "fonttest", "icons")
    if len(sys.argv) > 1:
        out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    square = box(100, 0, 700, 600)
    build(os.path.join(out, "solid.ttf"), "Test Icons Solid",
          [(".notdef", empty()), ("square", square)], {0xF000: "square"})
    build(os.path.join(out, "brands.ttf"), "Test Icons Brands",
          [(".notdef", empty()), ("pad1", empty()), ("pad2", empty()), ("square", square), ("wide", box(0, 0, 1000, 250))],
          {0xF000: "square", 0xF001: "wide"})
    build(os.path.join(out, "material.ttf"), "Test Icons Material",
          [(".notdef", empty()), ("tall", box(400, -200, 600, 800)), ("square", square)],
          {0xF0001: "tall", 0xF000: "square"})


if __name__ == "__main__":
    main()
