#!/usr/bin/env python3
"""Builds the tile maps Asset/Mapdata/*.csv from their ASCII sources in maps/.

A map source holds, in this order ('#' starts a comment line):

    file Stage1.csv          the name of the CSV to write
    size COLUMNS ROWS        the cells the game reads; every CSV line gets one cell more
    legend                   then one 'CHAR ID' pair a line, up to an empty line
    last ROW ID              (optional, repeatable) the unread last cell of line ROW is ID,
                             instead of a copy of the cell before it
    segment                  then ROWS lines, all of one width; segments are joined left to
                             right, and together they must be COLUMNS wide

Inside a legend or a segment every line is data, even one that starts with '#'.

The CSV is ASCII: one map row a line, ids separated by single commas, CR LF after every line,
and one empty line (CR LF) at the end. The last cell of a line is never read by the game; it
repeats the cell before it.

Usage: make_maps.py [OUTPUT_DIR]   (default: resources/Asset/Mapdata of this repository)
"""

import glob
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def read_map(path):
    with open(path, encoding="ascii") as f:
        lines = [l.rstrip("\n") for l in f]
    name, cols, rows, legend, last, segments = None, 0, 0, {}, {}, []
    i = 0

    def fail(message):
        raise ValueError(f"{path}:{i}: {message}")

    while i < len(lines):
        line = lines[i]
        i += 1
        if not line.strip() or line.startswith("#"):
            continue
        words = line.split()
        if words[0] == "file":
            name = words[1]
        elif words[0] == "size":
            cols, rows = int(words[1]), int(words[2])
        elif words[0] == "legend":
            while i < len(lines) and lines[i].strip():
                char, value = lines[i].split()[:2]
                if len(char) != 1 or char in legend:
                    fail(f"bad or repeated legend character {char!r}")
                legend[char] = int(value)
                i += 1
        elif words[0] == "last":
            last[int(words[1])] = int(words[2])
        elif words[0] == "segment":
            block = lines[i:i + rows]
            i += rows
            widths = {len(r) for r in block}
            if len(block) != rows or len(widths) != 1:
                fail(f"segment {len(segments)} is not {rows} lines of one width ({sorted(widths)})")
            segments.append(block)
        else:
            fail(f"unknown directive {words[0]!r}")
    grid = ["".join(seg[r] for seg in segments) for r in range(rows)]
    if any(len(r) != cols for r in grid):
        raise ValueError(f"{path}: the segments are {len(grid[0])} columns wide, not {cols}")
    cells = []
    for r, row in enumerate(grid):
        try:
            ids = [legend[ch] for ch in row]
        except KeyError as e:
            raise ValueError(f"{path}: row {r} uses {e.args[0]!r}, which the legend lacks")
        ids.append(last.get(r, ids[-1]))
        cells.append(ids)
    return name, cells


def write_csv(path, cells):
    text = "".join(",".join(str(v) for v in row) + "\r\n" for row in cells) + "\r\n"
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(text.encode("ascii"))
    os.replace(tmp, path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "resources", "Asset", "Mapdata")
    os.makedirs(out, exist_ok=True)
    for source in sorted(glob.glob(os.path.join(HERE, "maps", "*.txt"))):
        name, cells = read_map(source)
        write_csv(os.path.join(out, name), cells)


if __name__ == "__main__":
    main()
