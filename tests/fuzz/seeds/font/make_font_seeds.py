#!/usr/bin/python3
"""Writes the font harness's two seeds beside this file, from Debian's font packages:

NotoMono-subset.ttf   fonts-noto-mono NotoMono-Regular.ttf: TrueType outlines (quadratic curves)
Mplus1-subset.otf     fonts-mplus Mplus1-Regular.otf: CFF outlines (cubic curves)

Each keeps only the characters the harness shapes ("Ag fi", e acute, hiragana a, "Hx"), with the
layout tables and the name table (copyright and licence) but without hinting. Both fonts are under
the SIL Open Font License 1.1 (OFL.txt). Run with the system interpreter (python3-fonttools); the
output is committed.
"""
import os

from fontTools import subset

HERE = os.path.dirname(os.path.abspath(__file__))
TEXT = "Ag fi\u00e9\u3042Hx"
SOURCES = [
    ("/usr/share/fonts/truetype/noto/NotoMono-Regular.ttf", "NotoMono-subset.ttf"),
    ("/usr/share/fonts/opentype/mplus/Mplus1-Regular.otf", "Mplus1-subset.otf"),
]


def main():
    for source, name in SOURCES:
        options = subset.Options()
        options.layout_features = ["*"]
        options.name_IDs = ["*"]
        options.name_languages = ["*"]
        options.notdef_outline = True
        options.hinting = False
        options.desubroutinize = False
        font = subset.load_font(source, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=TEXT)
        subsetter.subset(font)
        subset.save_font(font, os.path.join(HERE, name), options)


if __name__ == "__main__":
    main()
