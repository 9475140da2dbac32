#!/usr/bin/python3
"""Builds the engine fonts from the fonts of Debian's font packages.

    make_engine_fonts.py <output folder> <zstd program>

Writes <output folder>/engine/font/... : the small uncompressed subset "min/morvane-min.woff" and
every other engine font compressed with Zstandard (".zstdcmp"). A font whose package is not
installed is left out (the engine treats every font but the minimal one as optional). Outputs are
rewritten only when their bytes change, so a rebuild does not repack the resources.
"""
import io
import os
import subprocess
import sys
import time

# Resource path below engine/font/ -> the packaged file that stands in for it.
PACKAGED = {
    "noto-cjk/NotoSansCJK-Regular.ttc": "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "noto-emoji/NotoEmoji-Regular.ttf": "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",
    "noto-emoji/NotoColorEmoji.ttf": "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
    "mplus/mplus-1p-thin.ttf": "/usr/share/fonts/opentype/mplus/Mplus1-Thin.otf",
    "mplus/mplus-1p-light.ttf": "/usr/share/fonts/opentype/mplus/Mplus1-Light.otf",
    "mplus/mplus-1p-regular.ttf": "/usr/share/fonts/opentype/mplus/Mplus1-Regular.otf",
    "mplus/mplus-1p-medium.ttf": "/usr/share/fonts/opentype/mplus/Mplus1-Medium.otf",
    "mplus/mplus-1p-bold.ttf": "/usr/share/fonts/opentype/mplus/Mplus1-Bold.otf",
    "mplus/mplus-1p-heavy.ttf": "/usr/share/fonts/opentype/mplus/Mplus1-ExtraBold.otf",
    "mplus/mplus-1p-black.ttf": "/usr/share/fonts/opentype/mplus/Mplus1-Black.otf",
    # Font Awesome 4 is one font holding the solid and the brand icons.
    "fontawesome/fontawesome-solid.otf": "/usr/share/fonts/opentype/font-awesome/FontAwesome.otf",
    "fontawesome/fontawesome-brands.otf": "/usr/share/fonts/opentype/font-awesome/FontAwesome.otf",
    "materialdesignicons/materialdesignicons-webfont.ttf":
        "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
}

MINIMAL_SOURCE = "/usr/share/fonts/opentype/mplus/Mplus1-Regular.otf"

# ASCII, Latin-1, the punctuation, arrows and shapes the engine's own texts use, CJK punctuation,
# kana and the half- and full-width forms.
MINIMAL_RANGES = [
    (0x0020, 0x007E), (0x00A0, 0x00FF), (0x2010, 0x2027), (0x2030, 0x203A), (0x2190, 0x2199),
    (0x2460, 0x2473), (0x25A0, 0x25CF), (0x2605, 0x2606), (0x3000, 0x303F), (0x3040, 0x309F),
    (0x30A0, 0x30FF), (0xFF01, 0xFF9F),
]


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = path + ".part"
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, path)


def make_minimal_font():
    from fontTools import subset
    options = subset.Options()
    options.flavor = "woff"
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False
    font = subset.load_font(MINIMAL_SOURCE, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[c for first, last in MINIMAL_RANGES for c in range(first, last + 1)])
    subsetter.subset(font)
    out = io.BytesIO()
    subset.save_font(font, out, options)
    return out.getvalue()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    root = os.path.join(sys.argv[1], "engine", "font")
    zstd = sys.argv[2]
    started = time.monotonic()

    write_if_changed(os.path.join(root, "min", "morvane-min.woff"), make_minimal_font())

    for name, source in PACKAGED.items():
        target = os.path.join(root, name + ".zstdcmp")
        if not os.path.exists(source):
            print(f"make_engine_fonts: {source} is not installed; {name} is left out")
            if os.path.exists(target):
                os.remove(target)
            continue
        compressed = subprocess.run([zstd, "-3", "-q", "-c", source], check=True, stdout=subprocess.PIPE).stdout
        write_if_changed(target, compressed)

    print(f"make_engine_fonts: {time.monotonic() - started:.2f} s")


if __name__ == "__main__":
    main()
