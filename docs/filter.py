#!/usr/bin/env python3
# Doxygen input filter: blanks the specializations of std:: and fmt:: templates that the headers
# make at global scope (`template <> struct std::hash<...>`), which Doxygen cannot place, and explicit
# instantiation declarations. Lines are blanked, never removed, so line numbers stay right.
import re
import sys

lines = open(sys.argv[1], encoding="utf-8").read().split("\n")
out = list(lines)
i = 0
while i < len(lines):
    line = lines[i]
    if re.match(r"\s*extern\s+template\b", line):
        j = i
        while not lines[j].rstrip().endswith(";"):
            j += 1
        for k in range(i, j + 1):
            out[k] = ""
        # The comment above an instantiation documents nothing a reader can find.
        k = i - 1
        while k >= 0 and lines[k].lstrip().startswith("//"):
            out[k] = ""
            k -= 1
        i = j + 1
        continue
    if re.match(r"\s*template\s*<", line) and i + 1 < len(lines) and re.match(r"\s*struct\s+(::)?(std|fmt)::", lines[i + 1]):
        depth = 0
        seen = False
        j = i + 1
        while j < len(lines):
            depth += lines[j].count("{") - lines[j].count("}")
            seen = seen or "{" in lines[j]
            if seen and depth <= 0:
                break
            j += 1
        for k in range(i, j + 1):
            out[k] = ""
        i = j + 1
        continue
    i += 1
sys.stdout.write("\n".join(out))
