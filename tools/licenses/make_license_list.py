#!/usr/bin/env python3
"""Writes the engine's built-in licence notices as a C++ source.

The notices are those of the components the engine links and embeds, each taken from the
copyright file of the Debian package it comes from (/usr/share/doc/<package>/copyright): the
copyright lines and licence text of the paragraph that covers the whole source ("Files: *", else
the first one) of a machine-readable file, or every copyright line and the whole text of a free-form one.

usage: make_license_list.py <output.cpp> [--depfile <file>] [--doc <dir>] [--text <file>]

--text also writes the notices as plain text (the licence list installed with the package).
"""
import argparse
import re
import sys

# (title, package): in the order the page lists them, after the engine's own notice.
COMPONENTS = [
    ("SDL2", "libsdl2-dev"),
    ("Xlib", "libx11-dev"),
    ("libglvnd", "libgl-dev"),
    ("GLEW", "libglew-dev"),
    ("glslang", "glslang-dev"),
    ("SPIRV-Cross", "libspirv-cross-c-shared-dev"),
    ("FreeType", "libfreetype-dev"),
    ("HarfBuzz", "libharfbuzz-dev"),
    ("Anti-Grain Geometry", "libagg-dev"),
    ("FFmpeg", "libavcodec-dev"),
    ("libogg", "libogg-dev"),
    ("libvorbis", "libvorbis-dev"),
    ("Opus", "libopus-dev"),
    ("opusfile", "libopusfile-dev"),
    ("eSpeak NG", "libespeak-ng-dev"),
    ("OpenCV", "libopencv-core-dev"),
    ("Boost", "libboost1.81-dev"),
    ("Box2D", "libbox2d-dev"),
    ("AngelScript", "angelscript-dev"),
    ("{fmt}", "libfmt-dev"),
    ("double-conversion", "libdouble-conversion-dev"),
    ("fast_float", "libfast-float-dev"),
    ("Zstandard", "libzstd-dev"),
    ("cpu_features", "libcpu-features-dev"),
    ("Oniguruma", "libonig-dev"),
    ("libcurl", "libcurl4-openssl-dev"),
    ("libpng", "libpng-dev"),
    ("zlib", "zlib1g-dev"),
    ("libjpeg-turbo", "libturbojpeg0-dev"),
    ("libwebp", "libwebp-dev"),
    ("LibTIFF", "libtiff-dev"),
    ("GIFLIB", "libgif-dev"),
    ("librsvg", "librsvg2-dev"),
    ("cairo", "libcairo2-dev"),
    ("GLib", "libglib2.0-dev"),
    ("libnotify", "libnotify-dev"),
    ("gdk-pixbuf", "libgdk-pixbuf-2.0-dev"),
    ("M+ FONTS", "fonts-mplus"),
    ("Noto Sans CJK", "fonts-noto-cjk"),
    ("Noto Color Emoji", "fonts-noto-color-emoji"),
    ("Symbola", "fonts-symbola"),
    ("Font Awesome", "fonts-font-awesome"),
    ("Material Design Icons", "fonts-material-design-icons-iconfont"),
]

ENGINE_NOTICE = (
    "Morvane Engine",
    "Copyright (c) the Morvane developers",
    """Permission is hereby granted, free of charge, to any person obtaining a copy
of this software and associated documentation files (the "Software"), to deal
in the Software without restriction, including without limitation the rights
to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the Software is
furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in
all copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN
THE SOFTWARE.""",
)


def paragraphs(text):
    """The paragraphs of a machine-readable copyright file, each a dict of field -> value (the
    first line, then the continuation lines with " ." as an empty line)."""
    result, fields, name = [], {}, None
    for line in text.splitlines() + [""]:
        if not line.strip():
            if fields:
                result.append(fields)
            fields, name = {}, None
        elif line[0] in " \t":
            if name is not None:
                body = line.strip()
                fields[name] += "\n" + ("" if body == "." else body)
        elif ":" in line:
            name, value = line.split(":", 1)
            name = name.strip().lower()
            fields[name] = value.strip()
    return result


def copyright_lines(value):
    lines = []
    for line in value.splitlines():
        line = line.strip()
        if not line:
            continue
        if not re.match(r"(?i)(copyright|\(c\)|©)", line):
            line = "Copyright " + line
        lines.append(line)
    return "\n".join(lines)


def licence_text(name, files_paragraph, all_paragraphs):
    first, _, body = files_paragraph.get("license", "").partition("\n")
    if body.strip():
        return body.strip("\n")
    # A stand-alone paragraph per licence the expression names ("FTL or GPL-2+").
    parts = [part.strip() for part in re.split(r"\s+(?:or|and)\s+|,\s*", first.strip(), flags=re.IGNORECASE)]
    texts = []
    for part in parts:
        for p in all_paragraphs:
            short, _, text = p.get("license", "").partition("\n")
            if "files" not in p and short.strip() == part and text.strip():
                texts.append((part, text.strip("\n")))
                break
    if not texts:
        sys.exit(f"make_license_list: no text for the licence `{first}` of {name}")
    if len(texts) == 1:
        return texts[0][1]
    return "\n\n".join(f"{part}:\n{text}" for part, text in texts)


def notice(title, text):
    ps = paragraphs(text)
    if ps and "format" in ps[0]:
        # The paragraph of every file, else the first one (the one of the top-level files).
        covering = [p for p in ps if "files" in p]
        files = next((p for p in covering if "*" in p["files"].split()), covering[0] if covering else None)
        if files is None:
            sys.exit(f"make_license_list: {title}: no Files paragraph")
        return (title, copyright_lines(files.get("copyright", "")), licence_text(title, files, ps))
    # Free-form: every copyright line, and the whole file as the text.
    seen, lines = set(), []
    for line in text.splitlines():
        line = line.strip()
        if re.match(r"(?i)copyright\s+(\(c\)|©|\d)", line) and line not in seen:
            seen.add(line)
            lines.append(line)
    return (title, "\n".join(lines), text.strip("\n"))


def cpp_string(value):
    out = ['"']
    for byte in value.encode("utf-8"):
        ch = chr(byte)
        if ch == "\\" or ch == '"':
            out.append("\\" + ch)
        elif ch == "\n":
            out.append('\\n"\n\t\t"')
        elif ch == "\t":
            out.append("\\t")
        elif 32 <= byte < 127 and ch != "?":
            out.append(ch)
        else:
            out.append(f"\\{byte:03o}")
    out.append('"')
    return "".join(out)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("output")
    parser.add_argument("--depfile")
    parser.add_argument("--doc", default="/usr/share/doc")
    parser.add_argument("--text")
    args = parser.parse_args()
    output = args.output
    notices, sources = [ENGINE_NOTICE], []
    for title, package in COMPONENTS:
        path = f"{args.doc}/{package}/copyright"
        sources.append(path)
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                notices.append(notice(title, f.read()))
        except OSError as e:
            sys.exit(f"make_license_list: {title}: cannot read {path}: {e}")

    if args.depfile:
        with open(args.depfile, "w", encoding="utf-8") as dep:
            dep.write(output.replace(" ", "\\ ") + ": " + " ".join(sources) + "\n")

    if args.text:
        with open(args.text, "w", encoding="utf-8") as out:
            for title, copyright, text in notices:
                out.write(f"{title}\n{'=' * len(title)}\n")
                if copyright:
                    out.write(copyright + "\n")
                out.write("\n" + text + "\n\n")

    with open(output, "w", encoding="utf-8") as out:
        out.write("// Generated by tools/licenses/make_license_list.py from the Debian copyright files.\n")
        out.write("#include \"core/license/detail/BuiltInLicenses.hpp\"\n\n")
        out.write("namespace qrv::detail\n{\n")
        out.write("\tconst BuiltInLicense BuiltInLicenses[] = {\n")
        for title, copyright, text in notices:
            out.write(f"\t\t{{ {cpp_string(title)},\n\t\t{cpp_string(copyright)},\n\t\t{cpp_string(text)} }},\n")
        out.write("\t};\n\n")
        out.write(f"\tconst size_t BuiltInLicenseCount = {len(notices)};\n")
        out.write("}\n")


if __name__ == "__main__":
    main()
