#!/usr/bin/env python3
"""Collects the code examples of the reference into one C++ source, so that a build proves they
compile: the @code ... @endcode blocks of `///` comments (headers, .dox pages) and the ```cpp blocks
of Markdown files.

A block that defines `void Main()` is a whole program; any other block is the body of a function.
Each goes into a namespace of its own with `using namespace qrv`, as a program writes it.

usage: extract_snippets.py <output.cpp> <file>...
       extract_snippets.py --shows <file.md> <program.cpp>
The second form checks that the Markdown file shows the program whole, as one ```cpp block.
"""
import os
import re
import sys

COMMENT_BLOCK = re.compile(r"^\s*///[ \t]?[@\\]code(?:\{[^}]*\})?\s*\n(.*?)^\s*///[ \t]?[@\\]endcode", re.S | re.M)
MARKDOWN_BLOCK = re.compile(r"^```(?:cpp|c\+\+)\s*\n(.*?)^```", re.S | re.M)
COMMENT_PREFIX = re.compile(r"^\s*///[ \t]?", re.M)


def snippets(path, text):
    """(line, code) of every example in a file."""
    if path.endswith(".md"):
        found = [(m.start(1), m.group(1)) for m in MARKDOWN_BLOCK.finditer(text)]
    else:
        found = [(m.start(1), COMMENT_PREFIX.sub("", m.group(1))) for m in COMMENT_BLOCK.finditer(text)]
    return [(text.count("\n", 0, start) + 1, code) for start, code in found]


def translation_unit(files):
    parts = ["// Written by docs/extract_snippets.py: the reference's code examples, compiled.",
             "#include <Morvane.hpp>", ""]
    count = 0
    for path in files:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for line, code in snippets(path, text):
            count += 1
            # <Morvane.hpp> is included already; an include inside a namespace would break it.
            body = "\n".join("" if l.lstrip().startswith("#include") else l for l in code.splitlines())
            # #line: a compiler error names the line of the example in its own file.
            parts.append(f"namespace snippet_{count}\n{{\nusing namespace qrv;")
            if re.search(r"\bvoid\s+Main\s*\(\s*\)", body):
                parts.append(f"#line {line} \"{path}\"\n{body}")
            else:
                parts.append(f"[[maybe_unused]] void Run()\n{{\n#line {line} \"{path}\"\n{body}\n}}")
            parts.append("}\n")
    return "\n".join(parts) + "\n", count


def shows(markdown, program):
    with open(markdown, encoding="utf-8") as f:
        blocks = [code for _, code in snippets(markdown, f.read())]
    with open(program, encoding="utf-8") as f:
        source = f.read()
    if source not in blocks:
        print(f"{markdown} does not show {program} as it stands (one ```cpp block of the whole file)")
        return 1
    return 0


def main(argv):
    if len(argv) == 4 and argv[1] == "--shows":
        return shows(argv[2], argv[3])
    if len(argv) < 3:
        print(__doc__.strip().split("usage: ")[1], file=sys.stderr)
        return 2
    text, count = translation_unit(argv[2:])
    if count == 0:
        print("extract_snippets.py: no code examples found", file=sys.stderr)
        return 1
    os.makedirs(os.path.dirname(os.path.abspath(argv[1])), exist_ok=True)
    with open(argv[1], "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
