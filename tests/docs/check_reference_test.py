#!/usr/bin/env python3
"""The reference check on small trees of its own: what the header scan declares, and what the
check finds in the pages real Doxygen writes for a few headers."""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs"))
from check_reference import declarations, problems

SCAN_CASES = [
    # (what, header text, the declarations expected)
    ("nested namespaces, one at a time and at once",
     "namespace qrv { namespace Scene { void F(); } }\nnamespace qrv::Time { void G(); }\n",
     {("namespace", "qrv"), ("namespace", "qrv::Scene"), ("namespace", "qrv::Time")}),
    ("inline namespaces",
     "namespace qrv { inline namespace Literals { inline namespace StringLiterals {} } }\n",
     {("namespace", "qrv"), ("namespace", "qrv::Literals"), ("namespace", "qrv::Literals::StringLiterals")}),
    ("classes, structs, a base list, final and a template",
     "namespace qrv {\ntemplate <class T, class U = int> class Grid final : public Base<T> { };\n"
     "struct [[nodiscard]] Point { int x; };\nunion Bits { int i; float f; };\n}\n",
     {("namespace", "qrv"), ("class", "qrv::Grid"), ("struct", "qrv::Point"), ("union", "qrv::Bits")}),
    ("declarations, enum classes, friends and elaborated types are not definitions",
     "namespace qrv {\nclass Image;\nenum class Mode : unsigned char { A };\nstruct S { friend class F; class Image* p; };\n}\n",
     {("namespace", "qrv"), ("struct", "qrv::S")}),
    ("nested classes by access: public and protected shown, private hidden",
     "namespace qrv {\nclass Texture {\npublic:\n struct Desc {};\nprotected:\n struct Dynamic {};\nprivate:\n struct Impl {};\n};\n"
     "struct Font { struct Glyph {}; private: struct Cache { struct Inner {}; }; };\n}\n",
     {("namespace", "qrv"), ("class", "qrv::Texture"), ("struct", "qrv::Texture::Desc"), ("struct", "qrv::Texture::Dynamic"),
      ("struct", "qrv::Font"), ("struct", "qrv::Font::Glyph")}),
    ("function bodies, comments, strings and the preprocessor hide what they hold",
     "namespace qrv {\ninline void F() { struct Local {}; }\n// class Commented {};\n/* struct Block {}; */\n"
     "inline const char* s = \"class Quoted {};\";\n#define MAKE struct Macro {};\n}\n",
     {("namespace", "qrv")}),
]

HEADERS = {
    "Documented.hpp": "/// Everything.\nnamespace qrv\n{\n\t/// A documented space.\n\tnamespace Good\n\t{\n"
                      "\t\t/// A function.\n\t\tvoid F();\n\t}\n\n\t/// A texture.\n\tclass Texture\n\t{\n\tpublic:\n"
                      "\t\t/// Draws it.\n\t\tvoid draw() const;\n\t};\n}\n",
    # Doxygen writes no page for it and no warning either: only the check sees it.
    "Undocumented.hpp": "namespace qrv::Bare\n{\n\tvoid G();\n}\n",
    "Detail.hpp": "namespace qrv::detail\n{\n\tvoid H();\n}\n",
}

DOXYFILE = """INPUT = {include}
OUTPUT_DIRECTORY = {output}
FILE_PATTERNS = *.hpp
RECURSIVE = YES
EXTRACT_ALL = NO
EXCLUDE_SYMBOLS = detail qrv::detail qrv::detail::*
GENERATE_LATEX = NO
HAVE_DOT = NO
QUIET = YES
WARN_LOGFILE = {output}/warnings.txt
"""


def doxygen_cases(scratch):
    """(what, problems expected by their words, problems found) from real Doxygen runs."""
    include = os.path.join(scratch, "include")
    output = os.path.join(scratch, "out")
    os.makedirs(include)
    os.makedirs(output)
    for name, text in HEADERS.items():
        with open(os.path.join(include, name), "w", encoding="utf-8") as f:
            f.write(text)
    doxyfile = os.path.join(scratch, "Doxyfile")
    with open(doxyfile, "w", encoding="utf-8") as f:
        f.write(DOXYFILE.format(include=include, output=output))
    subprocess.run(["doxygen", doxyfile], check=True, capture_output=True)
    html = os.path.join(output, "html")
    warnings = os.path.join(output, "warnings.txt")

    def check(with_example=(), ignore=()):
        return [p for p in problems(doxyfile, include, html, warnings, with_example)[0]
                if not any(words in p for words in ignore)]

    # Doxygen's own warnings are checked as they come; an empty log is what this tree gives.
    cases = [("an undocumented namespace, and nothing else", ["namespace qrv::Bare has no page"], check())]
    cases.append(("a page that shows no example", ["qrv::Texture: its page shows no code example"],
                  check(["qrv::Texture"], ["Bare"])))
    cases.append(("a function without an example", ["qrv::Good::F: no page of it shows a code example"],
                  check(["qrv::Good::F"], ["Bare"])))
    with open(warnings, "a", encoding="utf-8") as f:
        f.write("Documented.hpp:8: warning: Member X is not documented.\n")
    cases.append(("a warning of Doxygen's", ["doxygen: Documented.hpp:8: warning"], check((), ["Bare"])))
    # A page whose description has gone.
    page = os.path.join(html, "classqrv_1_1Texture.html")
    with open(page, encoding="utf-8") as f:
        text = f.read()
    with open(page, "w", encoding="utf-8") as f:
        f.write(text.replace("A texture.", ""))
    cases.append(("a page without a description", ["class qrv::Texture: its page has no description"],
                  check((), ["Bare", "doxygen"])))
    return cases


# A second tree: an object's own type, and two example pages, one of them with its text as a brief
# (which Doxygen shows twice).
OBJECT_HEADERS = {
    "Objects.hpp": "/// Everything.\nnamespace qrv\n{\n\t/// The type of One.\n\tstruct One_impl\n\t{\n\t};\n\n"
                   "\t/// The one object: One.\n\tinline constexpr One_impl One{};\n}\n",
}

EXAMPLES = {
    "twice.cpp": "int main() {}\n",
    "once.cpp": "int main() {}\n",
}

EXAMPLES_DOX = "/**\n@example twice.cpp\nShows a thing.\n*/\n\n/**\n@example once.cpp\n@details Shows a thing.\n*/\n"


def object_cases(scratch):
    include = os.path.join(scratch, "include")
    examples = os.path.join(scratch, "examples")
    output = os.path.join(scratch, "out")
    for folder in (include, examples, output):
        os.makedirs(folder)
    for folder, files in ((include, OBJECT_HEADERS), (examples, EXAMPLES)):
        for name, text in files.items():
            with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
                f.write(text)
    dox = os.path.join(scratch, "examples.dox")
    with open(dox, "w", encoding="utf-8") as f:
        f.write(EXAMPLES_DOX)
    doxyfile = os.path.join(scratch, "Doxyfile")
    with open(doxyfile, "w", encoding="utf-8") as f:
        f.write(DOXYFILE.format(include=f"{include} {dox}", output=output).replace("FILE_PATTERNS = *.hpp", "FILE_PATTERNS = *.hpp *.dox")
                + f"EXAMPLE_PATH = {examples}\nJAVADOC_AUTOBRIEF = YES\n")
    subprocess.run(["doxygen", doxyfile], check=True, capture_output=True)
    html = os.path.join(output, "html")
    warnings = os.path.join(output, "warnings.txt")

    def check(internal=(), page_shows=()):
        return problems(doxyfile, include, html, warnings, (), internal, page_shows)[0]

    return [
        ("an object's type in the class list, an example's text shown twice",
         ["the class list shows the internal qrv::One_impl", "twice_8cpp-example.html: its description is shown 2 times"],
         check()),
        ("an internal named, with its page",
         ["the class list shows the internal qrv::One_impl", "the internal qrv::One_impl has a page",
          "twice_8cpp-example.html"],
         check(["qrv::One_impl"])),
        ("what a page shows and does not",
         ["the class list shows the internal qrv::One_impl", "twice_8cpp-example.html", "qrv: its page does not show Two"],
         check((), ["qrv=Every(thing|one)", "qrv=Two"])),
    ]


def main():
    failed = False
    for name, text, expected in SCAN_CASES:
        found = declarations(text)
        if found != expected:
            print(f"FAIL {name}: expected {sorted(expected)}, found {sorted(found)}")
            failed = True
        else:
            print(f"ok   {name}")
    with tempfile.TemporaryDirectory() as scratch, tempfile.TemporaryDirectory() as objects:
        for name, expected, found in doxygen_cases(scratch) + object_cases(objects):
            missing = [words for words in expected if not any(words in line for line in found)]
            if missing or (len(found) != len(expected)):
                print(f"FAIL {name}: expected {expected}, found {found}")
                failed = True
            else:
                print(f"ok   {name}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
