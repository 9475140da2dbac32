#!/usr/bin/env python3
"""The game and the examples are programs like any user's: they include only public engine headers
(none under a detail/ folder, platform/, the mixer or a back-end folder) and reach no component
directly (no `MORVANE_ENGINE(...)`, no `IMorvane*` interface).

usage: check_public_users.py <engine dir> <internal header regex> <folder>...
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
COMPONENT = re.compile(r"\bMORVANE_ENGINE\s*\(|\bIMorvane[A-Za-z0-9]+\b")
SOURCES = (".cpp", ".hpp", ".h", ".inl")


def problems(engine, internal, folder):
    found = []
    for root, _, files in os.walk(folder):
        for name in sorted(files):
            if not name.endswith(SOURCES):
                continue
            path = os.path.join(root, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    code = line.split("//", 1)[0]
                    match = INCLUDE.match(code)
                    if match:
                        target = match.group(1)
                        if internal.search(target) and os.path.isfile(os.path.join(engine, target)):
                            found.append(f"{path}:{number} includes the internal header {target}")
                    elif COMPONENT.search(code):
                        found.append(f"{path}:{number} reaches a component: {code.strip()}")
    return found


def main(argv):
    engine, internal = argv[1], re.compile(argv[2])
    found = []
    for folder in argv[3:]:
        found += problems(engine, internal, folder)
    for line in found:
        print(line)
    print(f"{len(found)} uses of the engine's internals in {', '.join(argv[3:])}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
