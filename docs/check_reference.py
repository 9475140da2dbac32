#!/usr/bin/env python3
"""The reference as a reader gets it: Doxygen wrote no warning, every namespace and every public
class declared in the installed headers has a page of its own in the built HTML that says what it
is, and the names given after --with-example show a code example on their page. The class list
shows no internals: no class named as the type of one object only (`..._impl`, `..._helper`), nor
one named after --internal. Each example page says what it shows once. After --page-shows,
`<name>=<regular expression>` asks the description of that namespace's or class's page for what
the expression matches.

Doxygen drops an undocumented namespace without a warning (and with it every function inside), and
its XML index lists such a namespace all the same; so the names come from the headers themselves,
and the check reads the HTML pages.

usage: check_reference.py <Doxyfile> <staged include folder> <html folder> <warnings file> [--with-example <name>...] [--internal <name>...] [--page-shows <name>=<regex>...]
"""
import html
import os
import re
import sys

# Text that never declares a scope: comments, string and character literals, preprocessor lines.
NOISE = re.compile(
    r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|^[ \t]*#(?:[^\n]*\\\n)*[^\n]*',
    re.S | re.M)
TOKEN = re.compile(r"[A-Za-z_]\w*|::|[{}();<>:=,]|\S")
KEYWORDS = {"class", "struct", "union"}
ATTRIBUTE = re.compile(r"\[\[.*?\]\]|alignas\s*\([^)]*\)", re.S)


def strip(text):
    text = NOISE.sub(lambda m: "\n" * m.group(0).count("\n"), text)
    return ATTRIBUTE.sub(" ", text)


def declarations(text):
    """The namespaces and the public classes (qualified names, with their kind) a header defines."""
    tokens = TOKEN.findall(strip(text))
    found = set()
    # One entry per open brace: what it opens, its qualified name, and whether what is declared
    # there now is public (a class's members start private, a struct's public; a block hides all).
    scopes = [{"kind": "namespace", "name": "", "public": True}]
    i = 0
    while i < len(tokens):
        token = tokens[i]
        scope = scopes[-1]

        def qualify(name):
            return f"{scope['name']}::{name}" if scope["name"] else name

        if token == "namespace" and scope["kind"] == "namespace":
            j = i + 1
            name = scope["name"]
            while j < len(tokens) and (re.match(r"\w", tokens[j]) or tokens[j] == "::"):
                if tokens[j] not in {"::", "inline"}:
                    name = f"{name}::{tokens[j]}" if name else tokens[j]
                    found.add(("namespace", name))
                j += 1
            if j < len(tokens) and tokens[j] == "{":
                scopes.append({"kind": "namespace", "name": name, "public": scope["public"]})
            i = j + 1
            continue
        if token in KEYWORDS and (i == 0 or tokens[i - 1] not in {"enum", "<", ",", "friend"}):
            j = i + 1
            if j < len(tokens) and re.match(r"[A-Za-z_]", tokens[j]):
                name = tokens[j]
                j += 1
                if j < len(tokens) and tokens[j] == "final":
                    j += 1
                # A definition (a body, or a base list before it); not a declaration or a use.
                if j < len(tokens) and (tokens[j] == "{" or (tokens[j] == ":" and tokens[j + 1:j + 2] != ["::"])):
                    while j < len(tokens) and tokens[j] not in {"{", ";"}:
                        j += 1
                    if j < len(tokens) and tokens[j] == "{":
                        if scope["public"]:
                            found.add((token, qualify(name)))
                        scopes.append({"kind": token, "name": qualify(name), "visible": scope["public"],
                                       "public": scope["public"] and token != "class"})
                        i = j + 1
                        continue
            i += 1
            continue
        if token in {"public", "protected", "private"} and tokens[i + 1:i + 2] == [":"] and scope["kind"] in KEYWORDS:
            # Doxygen shows protected members too: a derived class of the user's can reach them.
            scope["public"] = scope["visible"] and token != "private"
            i += 2
            continue
        if token == "{":
            scopes.append({"kind": "block", "name": scope["name"], "public": False})
        elif token == "}" and len(scopes) > 1:
            scopes.pop()
        i += 1
    return found


def excluded_symbols(doxyfile):
    """EXCLUDE_SYMBOLS of the Doxyfile, as regular expressions."""
    text = read(doxyfile).replace("\\\n", " ")
    match = re.search(r"^EXCLUDE_SYMBOLS\s*=(.*)$", text, re.M)
    patterns = match.group(1).split() if match else []
    return [re.compile("^" + re.escape(p).replace(r"\*", ".*") + "$") for p in patterns]


def is_excluded(name, excluded):
    """Whether Doxygen leaves the name out: a pattern matches it or a scope around it, or a bare
    pattern (such as `detail`) matches one of its parts."""
    parts = name.split("::")
    scopes = ["::".join(parts[:n]) for n in range(1, len(parts) + 1)]
    return any(p.match(s) for p in excluded for s in scopes + parts)


def page_name(kind, name):
    """Doxygen's file name for a compound (case kept, '_' doubled, '::' as '_1_1')."""
    escaped = name.replace("_", "__").replace("::", "_1_1")
    return f"{kind}{escaped}.html"


def description(page):
    """The text of the page's detailed description, empty when there is none."""
    match = re.search(r'id="details".*?<div class="textblock">(.*?)</div>', page, re.S)
    if not match:
        return ""
    return html.unescape(re.sub(r"<[^>]+>", " ", match.group(1))).strip()


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def declared(include_root):
    """What every header below the folder defines."""
    found = set()
    for folder, _, files in os.walk(include_root):
        for file in files:
            if file.endswith(".hpp"):
                found |= declarations(read(os.path.join(folder, file)))
    return found


def member_shows_example(html_root, name):
    """Whether the member `name` (a function of a namespace) has a code example in its
    documentation on the namespace's page."""
    scope, _, member = name.rpartition("::")
    path = os.path.join(html_root, page_name("namespace", scope))
    if not os.path.exists(path):
        return False
    # Each member's documentation: its title, then its memitem block up to the next title.
    for block in re.split(r'<h2 class="memtitle">', read(path))[1:]:
        title = re.sub(r"<[^>]+>", "", block.split("</h2>", 1)[0])
        if re.search(rf"\b{re.escape(member)}\s*\(", html.unescape(title)) and 'class="fragment"' in block:
            return True
    return False


# A class that exists to be the type of one object (Print_impl of Print, Gamepad_helper of
# Gamepad) is the object's business, not a class of the reader's.
OBJECT_TYPE = re.compile(r"_(impl|helper)$")


def class_list(html_root):
    """The qualified names the class list (annotated.html) shows."""
    path = os.path.join(html_root, "annotated.html")
    if not os.path.exists(path):
        return []
    # Each row links the compound's page, whose name spells the qualified name (page_name).
    names = []
    for page in re.findall(r'<a class="el" href="(?:class|struct|union)([^"#]+)\.html"', read(path)):
        names.append(re.sub(r"__|_1_1", lambda m: "_" if m.group(0) == "__" else "::", page))
    return names


def example_problems(html_root):
    """An example page that shows a paragraph of its description more than once."""
    found = []
    for file in sorted(os.listdir(html_root)):
        if not file.endswith("-example.html"):
            continue
        contents = read(os.path.join(html_root, file)).split('<div class="contents">', 1)[-1]
        # What comes before the source: the description, the picture.
        head = contents.split('<div class="fragment">', 1)[0]
        paragraphs = [html.unescape(re.sub(r"<[^>]+>", "", p)).strip() for p in re.findall(r"<p\b[^>]*>(.*?)</p>", head, re.S)]
        repeated = sorted({p for p in paragraphs if p and paragraphs.count(p) > 1})
        for paragraph in repeated:
            found.append(f"{file}: its description is shown {paragraphs.count(paragraph)} times: {paragraph[:60]}")
    return found


def problems(doxyfile, include_root, html_root, warnings_path, with_example=(), internal=(), page_shows=()):
    found = []
    warnings = read(warnings_path).strip() if os.path.exists(warnings_path) else "no warnings file"
    if warnings:
        found.extend(f"doxygen: {line}" for line in warnings.splitlines())
    excluded = excluded_symbols(doxyfile)
    wanted = declared(include_root)
    pages = {}
    for kind, name in sorted(wanted, key=lambda d: d[1]):
        if is_excluded(name, excluded):
            continue
        path = os.path.join(html_root, page_name(kind, name))
        if not os.path.exists(path):
            found.append(f"{kind} {name} has no page ({os.path.basename(path)})")
            continue
        pages[name] = read(path)
        if not description(pages[name]):
            found.append(f"{kind} {name}: its page has no description")
    for name in with_example:
        if name in pages:
            if 'class="fragment"' not in pages[name].split('id="details"', 1)[-1]:
                found.append(f"{name}: its page shows no code example")
        elif not member_shows_example(html_root, name):
            found.append(f"{name}: no page of it shows a code example")
    for name in class_list(html_root):
        if OBJECT_TYPE.search(name) or name in internal:
            found.append(f"the class list shows the internal {name}")
    for name in internal:
        for kind in ("class", "struct", "union"):
            if os.path.exists(os.path.join(html_root, page_name(kind, name))):
                found.append(f"the internal {name} has a page ({page_name(kind, name)})")
    found.extend(example_problems(html_root))
    for entry in page_shows:
        name, _, pattern = entry.partition("=")
        if name not in pages:
            found.append(f"{name}: no page to show {pattern}")
        elif not re.search(pattern, pages[name].split('id="details"', 1)[-1], re.S):
            found.append(f"{name}: its page does not show {pattern}")
    return found, len(wanted)


def main(argv):
    args = []
    options = {"--with-example": [], "--internal": [], "--page-shows": []}
    current = None
    for arg in argv[1:]:
        if arg in options:
            current = options[arg]
        elif current is not None:
            current.append(arg)
        else:
            args.append(arg)
    if len(args) != 4:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    found, count = problems(*args, options["--with-example"], options["--internal"], options["--page-shows"])
    for line in found:
        print(line)
    print(f"{count} namespaces and classes declared, {len(found)} problems")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
