"""Composing the title picture from its text source (see sprites/title.txt)."""

import re

from sheet import Image, SHEET, draw_text, text_pixels

# Ordered dithering keeps the sky bands crisp pixel art instead of a smooth blend.
BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def _rng(seed):
    state = seed & 0x7FFFFFFF or 1
    while True:
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        yield state >> 8


def _logo(image, fonts, palette, font, scale, x0, y0, string):
    mask, width, height = text_pixels(fonts, font, string, None, scale)
    mask = {(x0 + x, y0 + y) for (x, y) in mask}
    bands = [palette[c] for c in "YyyaaR"]
    shadow, outline, light = palette["p"], palette["k"], palette["W"]
    for (x, y) in mask:
        for dx in range(0, 4):
            for dy in range(0, 5):
                image.put(x + dx, y + dy, shadow)
    for (x, y) in mask:
        for dx in (-2, -1, 0, 1, 2):
            for dy in (-2, -1, 0, 1, 2):
                if (x + dx, y + dy) not in mask:
                    image.put(x + dx, y + dy, outline)
    for (x, y) in mask:
        band = bands[min(len(bands) - 1, (y - y0) * len(bands) // height)]
        image.put(x, y, light if (x, y - 1) not in mask else band)


def _keycap(image, fonts, palette, x0, y0, letter):
    k, face, edge, dark = palette["k"], palette["w"], palette["G"], palette["d"]
    for y in range(11):
        for x in range(11):
            border = x in (0, 10) or y in (0, 10)
            if border and (x, y) not in ((0, 0), (10, 0), (0, 10), (10, 10)):
                image.put(x0 + x, y0 + y, k)
            elif not border:
                image.put(x0 + x, y0 + y, dark if y == 9 else edge if x == 9 or y == 8 else face)
    draw_text(image, fonts, "tiny", letter, x0 + 4, y0 + 2, k)


def build_title(source, palette, fonts, stage_sheet):
    picture = Image(SHEET, SHEET)
    with open(source, encoding="ascii") as f:
        lines = [l.rstrip("\n") for l in f]
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        if not line.strip() or line.startswith("#"):
            continue
        words = line.split()
        op = words[0]
        if op == "gradient":
            y0, y1 = int(words[1]), int(words[2])
            colours = [palette[c] for c in words[3:]]
            for y in range(y0, y1):
                t = (y - y0) / max(1, y1 - y0 - 1) * (len(colours) - 1)
                band = min(int(t), len(colours) - 2)
                frac = t - band
                for x in range(SHEET):
                    pick = colours[band + 1] if frac * 16 > BAYER4[y % 4][x % 4] + 0.5 else colours[band]
                    picture.put(x, y, pick)
        elif op == "stars":
            seed, count, x0, y0, x1, y1 = map(int, words[1:7])
            colours = [palette[c] for c in words[7:]]
            rng = _rng(seed)
            for n in range(count):
                x, y = x0 + next(rng) % (x1 - x0), y0 + next(rng) % (y1 - y0)
                picture.put(x, y, colours[n % len(colours)])
                if n % 9 == 0:
                    for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                        picture.put(x + dx, y + dy, palette["B"])
        elif op == "disc":
            cx, cy, r = map(int, words[1:4])
            for y in range(cy - r, cy + r + 1):
                for x in range(cx - r, cx + r + 1):
                    if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + r:
                        picture.put(x, y, palette[words[4]])
        elif op == "fill":
            x0, y0, w, h = map(int, words[1:5])
            for y in range(y0, y0 + h):
                for x in range(x0, x0 + w):
                    picture.put(x, y, palette[words[5]])
        elif op == "piece":
            x0, y0 = int(words[1]), int(words[2])
            flip = "flip" in words[3:]
            rows = []
            while i < len(lines) and lines[i].strip():
                rows.append(lines[i])
                i += 1
            for y, row in enumerate(rows):
                for x, ch in enumerate(reversed(row) if flip else row):
                    picture.put(x0 + x, y0 + y, palette[ch])
        elif op == "sprite":
            cell, x0, y0 = int(words[1]), int(words[2]), int(words[3])
            scale = int(words[4]) if len(words) > 4 else 1
            pixels = stage_sheet.cell(cell)
            for y in range(16 * scale):
                for x in range(16 * scale):
                    picture.put(x0 + x, y0 + y, pixels[y // scale][x // scale])
        elif op in ("text", "logo", "keycap"):
            m = re.match(r'^\S+\s+(.*?)\s*"(.*)"\s*$', line)
            args, string = m.group(1).split(), m.group(2)
            if op == "text":
                font, x, y, ink, shadow, style = args
                draw_text(picture, fonts, font, string, int(x), int(y), palette[ink],
                          palette.get(shadow), style)
            elif op == "logo":
                _logo(picture, fonts, palette, args[0], int(args[1]), int(args[2]), int(args[3]), string)
            else:
                _keycap(picture, fonts, palette, int(args[0]), int(args[1]), string)
        else:
            raise ValueError(f"{source}:{i}: unknown directive {op!r}")
    return picture
