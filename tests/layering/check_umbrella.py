#!/usr/bin/env python3
"""<Morvane.hpp> is whole: it includes every public engine header and no internal one (the
internal headers are those the pattern of engine/CMakeLists.txt matches).

usage: check_umbrella.py <engine dir> <internal header regex>
"""
import re
import sys

from check_layering import engine_files, includes


def main(argv):
    engine, pattern = argv[1], re.compile(argv[2])
    headers = [h for h in engine_files(engine) if h.endswith(".hpp")]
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
