#!/usr/bin/env python3
"""The installed-headers check on small trees of its own: what it must find and what it must let pass."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_installed_headers import problems


def tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


ENGINE = {
    "Morvane.hpp": '#include "audio/Audio.hpp"\n',
    "audio/Audio.hpp": '#include <vector>\n#include "audio/AudioTypes.hpp"\n',
    "audio/AudioTypes.hpp": "",
    "audio/detail/CAudio.hpp": "",
    "audio/mixer/MixerEngine.hpp": "",
    "graphics/gl4/GL4Texture.hpp": "",
    "platform/sdl/SDLWindow.hpp": "",
    "base/String.hpp": '#include "Common.hpp"\n',
    "base/Common.hpp": "",
}

CASES = [
    # (what is installed, the problems expected, by the words they must hold)
    ("the public set alone", ["Morvane.hpp", "audio/Audio.hpp", "audio/AudioTypes.hpp", "base/String.hpp", "base/Common.hpp"], []),
    ("a detail header", ["Morvane.hpp", "audio/Audio.hpp", "audio/AudioTypes.hpp", "audio/detail/CAudio.hpp"], ["audio/detail/CAudio.hpp is installed"]),
    ("a mixer header", ["Morvane.hpp", "audio/Audio.hpp", "audio/AudioTypes.hpp", "audio/mixer/MixerEngine.hpp"], ["audio/mixer/MixerEngine.hpp is installed"]),
    ("a back-end header", ["Morvane.hpp", "audio/Audio.hpp", "audio/AudioTypes.hpp", "graphics/gl4/GL4Texture.hpp"], ["graphics/gl4/GL4Texture.hpp is installed"]),
    ("a platform header", ["Morvane.hpp", "audio/Audio.hpp", "audio/AudioTypes.hpp", "platform/sdl/SDLWindow.hpp"], ["platform/sdl/SDLWindow.hpp is installed"]),
    ("an include left behind", ["Morvane.hpp", "audio/Audio.hpp"], ["audio/Audio.hpp:2 includes audio/AudioTypes.hpp"]),
    ("an include beside its header left behind", ["Morvane.hpp", "audio/Audio.hpp", "audio/AudioTypes.hpp", "base/String.hpp"], ["base/String.hpp:1 includes Common.hpp"]),
    ("no umbrella header", ["audio/AudioTypes.hpp"], ["Morvane.hpp is not installed"]),
]


def main():
    failed = False
    with tempfile.TemporaryDirectory() as scratch:
        engine = os.path.join(scratch, "engine")
        tree(engine, ENGINE)
        for index, (name, installed, expected) in enumerate(CASES):
            root = os.path.join(scratch, f"installed{index}")
            os.makedirs(root)
            tree(root, {path: ENGINE[path] for path in installed})
            found = problems(root, engine)
            missing = [words for words in expected if not any(words in line for line in found)]
            if missing or (len(found) != len(expected)):
                print(f"FAIL {name}: expected {expected}, found {found}")
                failed = True
            else:
                print(f"ok   {name}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
