#!/usr/bin/env python3
"""<Morvane.hpp> is whole: it includes every public engine header and no internal one (the
internal headers are those the pattern of engine/CMakeLists.txt matches).

usage: check_umbrella.py <engine dir> <internal header regex>
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def includes(engine, header):
    result = []
    with open(os.path.join(engine, header), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            beside = os.path.normpath(os.path.join(os.path.dirname(header), m.group(1))).replace(os.sep, "/")
            if os.path.isfile(os.path.join(engine, beside)):
                result.append((number, beside))
            elif os.path.isfile(os.path.join(engine, m.group(1))):
                result.append((number, os.path.normpath(m.group(1)).replace(os.sep, "/")))
    return result


def main(argv):
    engine, pattern = argv[1], re.compile(argv[2])
    headers = []
    for top, dirs, files in os.walk(engine):
        for name in files:
            if name.endswith(".hpp"):
                headers.append(os.path.relpath(os.path.join(top, name), engine).replace(os.sep, "/"))
    public = {h for h in headers if not pattern.search(h) and h != "Morvane.hpp"}
    umbrella = {target for _, target in includes(engine, "Morvane.hpp")}
    failed = False
    for h in sorted(public - umbrella):
        print(f"Morvane.hpp does not include the public header {h}")
        failed = True
    for h in sorted(umbrella - public):
        print(f"Morvane.hpp includes the internal header {h}")
        failed = True
    print(f"{len(public)} public headers, {len(umbrella)} included by Morvane.hpp")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
