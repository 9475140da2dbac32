#!/usr/bin/env python3
"""Writes the reference's example pages from the table of examples/README.md: each program gets a
page with what it shows, its picture and its whole source.

usage: examples_page.py <examples/README.md> <output .dox>
"""
import re
import sys

# | <img src="pictures/<name>.png" ...> | [<name>](<name>.cpp) | what it shows |
ROW = re.compile(r'^\|\s*<img src="pictures/(?P<picture>[\w-]+\.png)"[^|]*\|\s*\[[\w-]+\]\((?P<source>[\w-]+\.cpp)\)\s*\|(?P<what>.*)\|\s*$')


def rows(readme):
    found = []
    for line in readme.splitlines():
        match = ROW.match(line)
        if match:
            found.append((match["source"], match["picture"], match["what"].strip()))
    return found


def page(entries):
    blocks = ["// Written by docs/examples_page.py from examples/README.md.\n"]
    for source, picture, what in entries:
        what = what[0].upper() + what[1:]
        # Doxygen's comment blocks end at "*/".
        what = what.replace("*/", "* /")
        # A detailed description only: as a brief, Doxygen would show the text twice on the page.
        blocks.append(f"/**\n@example {source}\n@details {what}.\n\n@image html {picture}\n*/\n")
    return "\n".join(blocks)


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        entries = rows(f.read())
    if not entries:
        print(f"{argv[1]}: no example rows", file=sys.stderr)
        return 1
    with open(argv[2], "w", encoding="utf-8") as f:
        f.write(page(entries))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
