#!/usr/bin/env python3
"""The installed include folder is the user's API and stands on its own: no header of a detail/
folder, of platform/, of the mixer or of a back-end folder is installed, and every include of an
installed header that names an engine header finds it among the installed ones.

usage: check_installed_headers.py <installed include folder> <engine source folder>
"""
import os
import re
import sys

INTERNAL = re.compile(r"(^|/)(detail|d3d11|gl4|null)/|^platform/|^audio/mixer/")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def headers(root):
    found = set()
    for folder, _, files in os.walk(root):
        for name in files:
            found.add(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return found


def problems(installed_root, engine_root):
    installed = headers(installed_root)
    engine = headers(engine_root)
    found = []
    if "Morvane.hpp" not in installed:
        found.append("Morvane.hpp is not installed")
    for header in sorted(installed):
        if INTERNAL.search(header):
            found.append(f"{header} is installed but is not the user's API")
        with open(os.path.join(installed_root, header), encoding="utf-8", errors="replace") as f:
            lines = f.readlines()
        folder = os.path.dirname(header)
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quote, target = match.groups()
            beside = os.path.normpath(os.path.join(folder, target)).replace(os.sep, "/")
            if quote == '"' and folder and beside in installed:
                continue
            if target in installed:
                continue
            # Only engine headers must be installed; the system's and the dependencies' are not ours.
            if target in engine or (quote == '"' and beside in engine):
                found.append(f"{header}:{number} includes {target}, which is not installed")
    return found


def main(argv):
    found = problems(argv[1], argv[2])
    for line in found:
        print(line)
    print(f"{len(headers(argv[1]))} installed headers, {len(found)} problems")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
