"""Reading the text sources of the sprite sheets and writing PNG files.

A sheet source is a list of directives, one a line ('#' starts a comment line):

    cell N  [words]          the next 16 lines draw cell N, one palette character a pixel
    cell N = M [ops]         cell N is a copy of cell M (already defined), changed by ops:
                               flip          mirror left to right
                               shift DX DY   move the picture (what moves out is lost)
                               map AB CD ... recolour: every A becomes B, C becomes D, ...
    text N[,N...] FONT X Y INK SHADOW STYLE "STRING"
                             writes STRING with FONT into the strip made of the listed cells
                             (placed side by side), its top-left ink at (X, Y) of the strip;
                             STYLE is 'plain', 'shadow' (SHADOW one pixel down and right) or
                             'outline' (SHADOW on the eight neighbours)
    big N[,N...] FONT SCALE X Y INK1 INK2 SHADOW "STRING"
                             the same at SCALE times the size, INK1 on the upper half of every
                             glyph, INK2 on the lower half, outlined with SHADOW

Cells are 16x16; cell N of a 256x256 sheet lies at (16 * (N % 16), 16 * (N // 16)).
"""

import os
import re
import struct
import zlib

CELL = 16
SHEET = 256
TRANSPARENT = (0, 0, 0, 0)


def load_palette(path):
    palette = {}
    with open(path, encoding="ascii") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split()
            char, value = parts[0], parts[1]
            if len(char) != 1:
                raise ValueError(f"{path}: bad palette character {char!r}")
            if value == "------":
                palette[char] = TRANSPARENT
            else:
                palette[char] = (int(value[0:2], 16), int(value[2:4], 16), int(value[4:6], 16), 255)
    return palette


def load_fonts(path):
    fonts = {}
    name = None
    with open(path, encoding="ascii") as f:
        lines = [l.rstrip("\n") for l in f if not l.startswith("# ")]
    i = 0
    while i < len(lines):
        words = lines[i].split()
        i += 1
        if not words:
            continue
        if words[0] == "font":
            name, w, h = words[1], int(words[2]), int(words[3])
            fonts[name] = (w, h, {})
        elif words[0] == "glyph":
            w, h, glyphs = fonts[name]
            rows = lines[i:i + h]
            i += h
            if any(len(r) != w for r in rows):
                raise ValueError(f"{path}: glyph {words[1]!r} of font {name} is not {w}x{h}")
            glyphs[words[1]] = rows
        else:
            raise ValueError(f"{path}: unexpected line {lines[i - 1]!r}")
    return fonts


class Image:
    """An RGBA picture as a list of rows of (r, g, b, a) tuples."""

    def __init__(self, width, height, fill=TRANSPARENT):
        self.width, self.height = width, height
        self.px = [[fill] * width for _ in range(height)]

    def get(self, x, y):
        return self.px[y][x]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height and colour[3]:
            self.px[y][x] = colour

    def cell(self, n):
        x0, y0 = CELL * (n % (self.width // CELL)), CELL * (n // (self.width // CELL))
        return [row[x0:x0 + CELL] for row in self.px[y0:y0 + CELL]]

    def set_cell(self, n, pixels):
        x0, y0 = CELL * (n % (self.width // CELL)), CELL * (n // (self.width // CELL))
        for y in range(CELL):
            self.px[y0 + y][x0:x0 + CELL] = list(pixels[y])

    def blit(self, pixels, x0, y0, flip=False):
        for y, row in enumerate(pixels):
            for x, c in enumerate(reversed(row) if flip else row):
                self.put(x0 + x, y0 + y, c)

    def write_png(self, path):
        raw = bytearray()
        for row in self.px:
            raw.append(0)
            for c in row:
                raw.extend(c)
        def chunk(tag, data):
            body = tag + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(png)
        os.replace(tmp, path)


def text_pixels(fonts, font, string, ink, scale=1):
    """The ink mask of a string: a set of (x, y) pixels, and its width and height."""
    w, h, glyphs = fonts[font]
    ink_px = set()
    x = 0
    for ch in string:
        if ch == " ":
            x += (w + 1) * scale
            continue
        rows = glyphs[ch]
        for gy, row in enumerate(rows):
            for gx, v in enumerate(row):
                if v == "#":
                    for sy in range(scale):
                        for sx in range(scale):
                            ink_px.add((x + gx * scale + sx, gy * scale + sy))
        x += (w + 1) * scale
    return ink_px, x - scale, h * scale


def draw_text(image, fonts, font, string, x0, y0, ink, shadow=None, style="plain", ink2=None, scale=1):
    pixels, _, height = text_pixels(fonts, font, string, ink, scale)
    if style == "shadow":
        for (x, y) in pixels:
            if (x + 1, y + 1) not in pixels:
                image.put(x0 + x + 1, y0 + y + 1, shadow)
    elif style == "outline":
        for (x, y) in pixels:
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    if (x + dx, y + dy) not in pixels:
                        image.put(x0 + x + dx, y0 + y + dy, shadow)
    for (x, y) in pixels:
        colour = ink if ink2 is None or y < height // 2 else ink2
        image.put(x0 + x, y0 + y, colour)


def parse_cells(text):
    """The cell list of a directive: '12', '12,13,14' or '12-14'."""
    cells = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            cells.extend(range(int(a), int(b) + 1))
        else:
            cells.append(int(part))
    return cells


def build_sheet(source, palette, fonts, sheet=None):
    """Applies the directives of a sheet source and returns the sheet and the cells it drew."""
    sheet = sheet or Image(SHEET, SHEET)
    drawn = {}
    with open(source, encoding="ascii") as f:
        lines = [l.rstrip("\n") for l in f]
    i = 0

    def fail(message):
        raise ValueError(f"{source}:{i}: {message}")

    while i < len(lines):
        line = lines[i]
        i += 1
        if not line.strip() or line.startswith("#"):
            continue
        words = line.split()
        if words[0] == "cell" and len(words) > 2 and words[2] == "=":
            n, m = int(words[1]), int(words[3])
            if m not in drawn:
                fail(f"cell {n} copies cell {m}, which is not drawn yet")
            pixels = [list(r) for r in drawn[m]]
            ops = words[4:]
            k = 0
            while k < len(ops):
                if ops[k] == "flip":
                    pixels = [list(reversed(r)) for r in pixels]
                    k += 1
                elif ops[k] == "shift":
                    dx, dy = int(ops[k + 1]), int(ops[k + 2])
                    moved = [[TRANSPARENT] * CELL for _ in range(CELL)]
                    for y in range(CELL):
                        for x in range(CELL):
                            if 0 <= x - dx < CELL and 0 <= y - dy < CELL:
                                moved[y][x] = pixels[y - dy][x - dx]
                    pixels = moved
                    k += 3
                elif ops[k] == "map":
                    k += 1
                    table = {}
                    while k < len(ops) and len(ops[k]) == 2 and ops[k] not in ("flip", "shift", "map"):
                        table[palette[ops[k][0]]] = palette[ops[k][1]]
                        k += 1
                    pixels = [[table.get(c, c) for c in r] for r in pixels]
                else:
                    fail(f"unknown operation {ops[k]!r}")
            sheet.set_cell(n, pixels)
            drawn[n] = pixels
        elif words[0] == "cell":
            n = int(words[1])
            rows = lines[i:i + CELL]
            i += CELL
            pixels = []
            for y, row in enumerate(rows):
                if len(row) != CELL:
                    fail(f"row {y} of cell {n} has {len(row)} characters, not {CELL}")
                try:
                    pixels.append([palette[ch] for ch in row])
                except KeyError as e:
                    fail(f"cell {n} uses {e.args[0]!r}, which the palette lacks")
            sheet.set_cell(n, pixels)
            drawn[n] = pixels
        elif words[0] in ("text", "big"):
            m = re.match(r'^(text|big)\s+(\S+)\s+(.*?)\s+"(.*)"\s*$', line)
            if not m:
                fail("malformed text directive")
            cells = parse_cells(m.group(2))
            args = m.group(3).split()
            strip = Image(CELL * len(cells), CELL)
            for k, n in enumerate(cells):
                strip.blit(sheet.cell(n), CELL * k, 0)
            if m.group(1) == "text":
                font, x, y, ink, shadow, style = args
                draw_text(strip, fonts, font, m.group(4), int(x), int(y), palette[ink],
                          palette.get(shadow), style)
            else:
                font, scale, x, y, ink1, ink2, shadow = args
                draw_text(strip, fonts, font, m.group(4), int(x), int(y), palette[ink1],
                          palette[shadow], "outline", palette[ink2], int(scale))
            for k, n in enumerate(cells):
                pixels = strip.cell(k)
                sheet.set_cell(n, pixels)
                drawn[n] = pixels
        else:
            fail(f"unknown directive {words[0]!r}")
    return sheet, drawn
