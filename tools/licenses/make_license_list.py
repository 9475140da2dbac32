#!/usr/bin/env python3
"""Writes the engine's built-in licence notices as a C++ source.

The notices are those of the components the engine links and embeds, each taken from the
copyright file of the Debian package it comes from (/usr/share/doc/<package>/copyright): the
copyright lines and licence text of the paragraph that covers what the engine takes of a
machine-readable file (for an embedded font, the paragraph of the font's own file, the last one
whose Files match it; for a linked library, the one of the whole source: "Files: *", else the
first), or every copyright line and the whole text of a free-form one.

usage: make_license_list.py <output.cpp> [--depfile <file>] [--doc <dir>] [--text <file>] [--copyright <file>]

--text also writes the notices as plain text (the licence list installed with the package).
--copyright also writes them as the machine-readable copyright file of the Debian package: the
engine's own files, then the embedded files of each component by their paths in the engine's
resource archive.
"""
import argparse
import fnmatch
import re
import sys

# (title, package[, the file the engine takes, as the package's copyright file names it, and the
# paths the engine's resource archive gives it]): in the order the page lists them, after the
# engine's own notice. The libraries are linked; the fonts and the SoundFont are embedded.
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
    ("Abseil", "libabsl-dev"),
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
    # The minimal font (engine/font/min) is cut from M+ 1.
    ("M+ FONTS", "fonts-mplus", "Mplus1-Regular.otf", ["engine/font/mplus/*", "engine/font/min/*"]),
    ("Noto Sans CJK", "fonts-noto-cjk", "NotoSansCJK-Regular.ttc", ["engine/font/noto-cjk/*"]),
    ("Noto Color Emoji", "fonts-noto-color-emoji", "fonts/NotoColorEmoji.ttf", ["engine/font/noto-emoji/NotoColorEmoji.ttf*"]),
    # The monochrome emoji font's stand-in.
    ("Symbola", "fonts-symbola", "Symbola_hint.ttf", ["engine/font/noto-emoji/NotoEmoji-Regular.ttf*"]),
    ("Font Awesome", "fonts-font-awesome", "fonts/FontAwesome.otf", ["engine/font/fontawesome/*"]),
    ("Material Design Icons", "fonts-material-design-icons-iconfont", "dist/fonts/MaterialIcons-Regular.ttf",
     ["engine/font/materialdesignicons/*"]),
    # The General MIDI SoundFont.
    ("TimGM6mb", "timgm6mb-soundfont", "TimGM6mb.sf2", ["engine/soundfont/*"]),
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


def covering_paragraph(title, ps, taken):
    """The Files paragraph that covers `taken` (the last one whose patterns match it, as the format
    reads them), else the one of every file, else the first one (the top-level files')."""
    covering = [p for p in ps if "files" in p]
    if taken:
        matching = [p for p in covering if any(fnmatch.fnmatchcase(taken, pattern) for pattern in p["files"].split())]
        if matching:
            return matching[-1]
    files = next((p for p in covering if "*" in p["files"].split()), covering[0] if covering else None)
    if files is None:
        sys.exit(f"make_license_list: {title}: no Files paragraph")
    return files


def notice(title, text, taken=None):
    """(title, copyright lines, licence text, licence short name); the name is empty for a
    free-form copyright file."""
    ps = paragraphs(text)
    if ps and "format" in ps[0]:
        files = covering_paragraph(title, ps, taken)
        short = " ".join(files.get("license", "").partition("\n")[0].split())
        return (title, copyright_lines(files.get("copyright", "")), licence_text(title, files, ps), short)
    # Free-form: every copyright line, and the whole file as the text.
    seen, lines = set(), []
    for line in text.splitlines():
        line = line.strip()
        if re.match(r"(?i)copyright\s+(\(c\)|©|\d)", line) and line not in seen:
            seen.add(line)
            lines.append(line)
    return (title, "\n".join(lines), text.strip("\n"), "")


def field(name, value):
    """A field of a machine-readable copyright file: its first line, then each further line
    indented by a space, an empty one as " ."."""
    first, *rest = value.split("\n")
    lines = [f"{name}: {first}".rstrip()]
    lines += [(" " + line.rstrip()) if line.strip() else " ." for line in rest]
    return "\n".join(lines) + "\n"


def copyright_file(notices, patterns):
    """The Debian package's machine-readable copyright file."""
    out = ["Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n",
           "Upstream-Name: Morvane\n",
           field("Comment", "Written by tools/licenses/make_license_list.py from the engine's licence list,\n"
                            "the notices a program that links the engine shows. The engine's resource\n"
                            "archive (libMorvaneResources.a) embeds the fonts and the SoundFont of the\n"
                            "paragraphs after the first, which name them by their paths in the archive.\n"
                            "The libraries that a program linking the engine links too are listed with\n"
                            "their notices in /usr/share/doc/Morvane/LICENSES.txt."),
           "\n"]
    for (title, copyright, text, short), files in zip(notices, patterns):
        if files is None:
            continue
        # A free-form notice gets a name of its own, as the format allows.
        name = short or "-".join(title.split())
        lines = [re.sub(r"(?i)^copyright\s+(\(c\)\s*)?", "", line) for line in copyright.splitlines()] or [title]
        out.append(field("Files", "\n".join(files)))
        out.append(field("Copyright", "\n".join(lines)))
        out.append(field("License", name + "\n" + text))
        out.append("\n")
    return "".join(out).rstrip("\n") + "\n"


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
    parser.add_argument("--copyright")
    args = parser.parse_args()
    output = args.output
    # The engine's own files are all the package's files but the embedded ones.
    notices, sources, patterns = [ENGINE_NOTICE + ("Expat",)], [], [["*"]]
    for title, package, *embedded in COMPONENTS:
        taken, files = embedded if embedded else (None, None)
        path = f"{args.doc}/{package}/copyright"
        sources.append(path)
        patterns.append(files)
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                notices.append(notice(title, f.read(), taken))
        except OSError as e:
            sys.exit(f"make_license_list: {title}: cannot read {path}: {e}")

    if args.depfile:
        with open(args.depfile, "w", encoding="utf-8") as dep:
            dep.write(output.replace(" ", "\\ ") + ": " + " ".join(sources) + "\n")

    if args.copyright:
        with open(args.copyright, "w", encoding="utf-8") as out:
            out.write(copyright_file(notices, patterns))

    if args.text:
        with open(args.text, "w", encoding="utf-8") as out:
            for title, copyright, text, _ in notices:
                out.write(f"{title}\n{'=' * len(title)}\n")
                if copyright:
                    out.write(copyright + "\n")
                out.write("\n" + text + "\n\n")

    with open(output, "w", encoding="utf-8") as out:
        out.write("// Generated by tools/licenses/make_license_list.py from the Debian copyright files.\n")
        out.write("#include \"core/license/detail/BuiltInLicenses.hpp\"\n\n")
        out.write("namespace qrv::detail\n{\n")
        out.write("\tconst BuiltInLicense BuiltInLicenses[] = {\n")
        for title, copyright, text, _ in notices:
            out.write(f"\t\t{{ {cpp_string(title)},\n\t\t{cpp_string(copyright)},\n\t\t{cpp_string(text)} }},\n")
        out.write("\t};\n\n")
        out.write(f"\tconst size_t BuiltInLicenseCount = {len(notices)};\n")
        out.write("}\n")


if __name__ == "__main__":
    main()
