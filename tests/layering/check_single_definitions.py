#!/usr/bin/env python3
"""Reports every symbol that more than one member of a static library defines strongly. A static
link takes the first member that satisfies a reference and never sees the second, so such a pair
links until the library is built shared, linked whole or built as one unit.
usage: check_single_definitions.py <nm> <library.a>
"""
import collections
import subprocess
import sys


def main():
    nm, library = sys.argv[1], sys.argv[2]
    listing = subprocess.run([nm, "-A", "-C", "--defined-only", "--extern-only", library],
                             check=True, capture_output=True, text=True).stdout
    members = collections.defaultdict(set)
    for line in listing.splitlines():
        # "<library>:<member>:<value> <type> <name>"
        if not line.startswith(library + ":"):
            continue
        member, _, rest = line[len(library) + 1:].partition(":")
        parts = rest.split(" ", 2)
        if len(parts) == 3 and parts[1] in ("T", "D", "B", "R"):
            members[parts[2]].add(member)
    twice = {name: sorted(m) for name, m in members.items() if len(m) > 1}
    for name, where in sorted(twice.items()):
        print(f"{name}: defined in {', '.join(where)}")
    return 1 if twice else 0


if __name__ == "__main__":
    sys.exit(main())
