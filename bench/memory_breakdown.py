#!/usr/bin/env python3
"""Sorts the resident memory of a copy of /proc/PID/smaps into the rows of bench/MEMORY.md.

usage: memory_breakdown.py STAGE.smaps [STAGE.smaps...]   (bench_memory_program writes them when
BENCH_SMAPS_DIR is set). Prints one column per file, in MiB of Rss; 'anonymous' is every mapping
without a name (malloc's arenas above the mmap threshold, thread stacks, the driver's textures and
buffers), '[heap]' the main arena's brk heap.
"""
import re
import sys

ROWS = [
    ("libLLVM (code and data)", re.compile(r"libLLVM")),
    ("Mesa (swrast/gallium driver)", re.compile(r"(swrast|gallium|libgallium|_dri\.so|libglapi|libGLX_mesa|libEGL_mesa)")),
    ("GL and X client libraries", re.compile(r"(libGL|libGLX|libGLdispatch|libX|libxcb|libdrm)")),
    ("the program itself (engine, resources)", None),
    ("C++ and C runtime", re.compile(r"(libstdc\+\+|libc\.so|libm\.so|libgcc|ld-linux|libpthread)")),
    ("fonts and other files", re.compile(r"\.(ttf|otf|ttc|pcf|dat|cache|mo|alias)|/usr/share/|/var/cache/")),
    ("other shared libraries", re.compile(r"\.so")),
    ("[heap] (main arena)", re.compile(r"^\[heap\]$")),
    ("[stack] (main thread)", re.compile(r"^\[stack\]$")),
    ("shared memory (X SHM, memfd)", re.compile(r"(SYSV|memfd|/dev/shm|/dev/dri)")),
    ("anonymous", re.compile(r"^$")),
    ("other", re.compile(r".")),
]

HEADER = re.compile(r"^[0-9a-f]+-[0-9a-f]+ ")


def mappings(path):
    name, rss, size = None, 0, 0
    with open(path) as f:
        for line in f:
            if HEADER.match(line):
                if name is not None:
                    yield name, rss, size
                fields = line.split(None, 5)
                name = fields[5].strip() if len(fields) > 5 else ""
                start, end = (int(x, 16) for x in fields[0].split("-"))
                size, rss = end - start, 0
            elif line.startswith("Rss:"):
                rss = int(line.split()[1])
    if name is not None:
        yield name, rss, size


def classify(name, program):
    for label, pattern in ROWS:
        if pattern is None:
            if program and name == program:
                return label
            continue
        if pattern.search(name):
            return label
    return "other"


def main(paths):
    columns = []
    for path in paths:
        maps = list(mappings(path))
        # The program is the first mapping with a name.
        program = next((n for n, _, _ in maps if n.startswith("/")), None)
        totals = {}
        stacks = 0
        for name, rss, size in maps:
            label = classify(name, program)
            totals[label] = totals.get(label, 0) + rss
            # A thread stack: an unnamed mapping of the stack size (8 MiB by default, the guard
            # page apart); its resident part is counted in 'anonymous' too.
            if name == "" and size in (8 << 20, (8 << 20) - 4096, 8392704):
                stacks += rss
        totals["of which thread stacks (8 MiB mappings)"] = stacks
        totals["total"] = sum(v for k, v in totals.items() if not k.startswith("of which"))
        columns.append(totals)
    labels = [label for label, _ in ROWS] + ["of which thread stacks (8 MiB mappings)", "total"]
    print("| Rss, MiB | " + " | ".join(p.rsplit("/", 1)[-1] for p in paths) + " |")
    print("|---|" + "---:|" * len(paths))
    for label in labels:
        if any(c.get(label, 0) for c in columns):
            print(f"| {label} | " + " | ".join(f"{c.get(label, 0) / 1024:.1f}" for c in columns) + " |")


if __name__ == "__main__":
    main(sys.argv[1:])
