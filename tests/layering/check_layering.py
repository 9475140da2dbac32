#!/usr/bin/env python3
"""Reads every engine file's includes and reports those that point up the layer order.

The order and the folders of each layer are read from the "Layers" block of engine/README.md. A
layer is a folder: the block names folders only, and no layer's folder lies inside another's, so a
picture of the includes by folder shows exactly what the check sees. The files at the top of
engine/ (the umbrella header) sit above every layer: they may include anything, and nothing in a
layer may include them.
Known upward includes that are still to be removed are listed in tests/layering/known_upward.txt;
the check fails on any other upward include, and on a listed one that is gone (so the list only
shrinks).

usage: check_layering.py <engine dir> [<known list>] [--count] [--list] [--folders]
  --folders prints the picture: one line "<folder> -> <folder>" per pair of layer folders with an include
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_layers(readme):
    """The layers in order: [(rank, name, [path prefixes])]."""
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    block = re.search(r"<!-- layers -->\s*```[a-z]*\n(.*?)```", text, re.S)
    if not block:
        sys.exit(f"{readme}: no layers block")
    layers = []
    for line in block.group(1).splitlines():
        m = re.match(r"\s*(\d+)\s+([^:]+):\s*(.*)$", line)
        if m:
            layers.append((int(m.group(1)), m.group(2).strip(), m.group(3).split()))
    if not layers:
        sys.exit(f"{readme}: the layers block is empty")
    return layers


TOP = (float("inf"), "the top of engine/")


def layout_errors(engine, layers):
    """What makes the block not a list of folders: a path that is no folder, or one inside another."""
    errors = []
    folders = []
    for rank, name, paths in layers:
        for path in paths:
            path = path.rstrip("/")
            if not os.path.isdir(os.path.join(engine, path)):
                errors.append(f"layer {name}: {path} is not a folder under engine/; a layer is a folder")
            else:
                folders.append((path, name))
    for path, name in folders:
        for outer, outer_name in folders:
            if path != outer and path.startswith(outer + "/"):
                errors.append(f"layer {name}: {path} lies inside {outer} (layer {outer_name}); "
                              "give it a folder of its own")
    return errors


def folder_of(path, layers):
    """The layer folder an engine-relative path lies in, or "" for a file at the top of engine/."""
    if "/" not in path:
        return ""
    for _rank, _name, prefixes in layers:
        for prefix in prefixes:
            prefix = prefix.rstrip("/")
            if path.startswith(prefix + "/"):
                return prefix
    return None


def layer_of(path, layers):
    """The (rank, name) of an engine-relative path: the layer whose folder holds it (TOP for a file
    at the top of engine/), or None."""
    if "/" not in path:
        return TOP
    for rank, name, prefixes in layers:
        for prefix in prefixes:
            if path.startswith(prefix.rstrip("/") + "/"):
                return (rank, name)
    return None


def engine_files(engine):
    for top, dirs, files in os.walk(engine):
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".hpp", ".cpp", ".h", ".c", ".inl")):
                full = os.path.join(top, name)
                yield os.path.relpath(full, engine).replace(os.sep, "/")


def resolve(engine, source, target):
    """The engine-relative path an include names, or None when it is not an engine file."""
    beside = os.path.normpath(os.path.join(os.path.dirname(source), target)).replace(os.sep, "/")
    if os.path.isfile(os.path.join(engine, beside)):
        return beside
    if os.path.isfile(os.path.join(engine, target)):
        return os.path.normpath(target).replace(os.sep, "/")
    return None


def includes(engine, source):
    """The engine files a file includes: [(line number, engine-relative path)]."""
    result = []
    with open(os.path.join(engine, source), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                target = resolve(engine, source, m.group(1))
                if target is not None:
                    result.append((number, target))
    return result


def upward_includes(engine, layers):
    found = []
    unplaced = []
    for source in engine_files(engine):
        own = layer_of(source, layers)
        if own is None:
            unplaced.append(source)
            continue
        for number, target in includes(engine, source):
            theirs = layer_of(target, layers)
            if theirs is not None and theirs[0] > own[0]:
                found.append((source, target, number, own[1], theirs[1]))
    return found, unplaced


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    engine = args[0]
    layers = read_layers(os.path.join(engine, "README.md"))
    errors = layout_errors(engine, layers)
    if errors:
        for error in errors:
            print(error)
        return 1
    found, unplaced = upward_includes(engine, layers)
    if "--folders" in argv:
        edges = set()
        for source in engine_files(engine):
            for _number, target in includes(engine, source):
                a, b = folder_of(source, layers), folder_of(target, layers)
                if a is not None and b is not None and a != b:
                    edges.add((a or "engine", b or "engine"))
        for a, b in sorted(edges):
            print(f"{a} -> {b}")
        return 0
    if "--count" in argv:
        print(len(found))
        return 0
    if "--list" in argv:
        for source, target, number, own, theirs in found:
            print(f"{source} -> {target}")
        return 0
    known = set()
    if len(args) > 1 and os.path.isfile(args[1]):
        with open(args[1], encoding="utf-8") as f:
            for line in f:
                line = line.split("#", 1)[0].strip()
                if line:
                    known.add(line)
    failed = False
    for source in unplaced:
        print(f"{source}: in no layer of engine/README.md")
        failed = True
    seen = set()
    for source, target, number, own, theirs in found:
        key = f"{source} -> {target}"
        seen.add(key)
        if key not in known:
            print(f"{source}:{number}: includes {target}, which is above it ({own} includes {theirs})")
            failed = True
    for key in sorted(known - seen):
        print(f"{key}: listed as a known upward include but no longer there; remove it from the list")
        failed = True
    print(f"{len(found)} upward includes, {len(known)} known")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
