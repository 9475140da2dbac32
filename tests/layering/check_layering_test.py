#!/usr/bin/env python3
"""The layering check on small engine trees of its own: passes on downward and same-layer includes,
fails on an upward one, accepts a listed one, and fails on a listed one that is gone; a layer is a
folder, never a file nor a folder inside another layer's."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layering.py")

README = """# engine

<!-- layers -->
```
1 base:     base
2 kernel:   kernel
3 graphics: graphics
3 audio:    audio
4 root:     root
```
"""


class CheckLayering(unittest.TestCase):
    def tree(self, files):
        root = tempfile.mkdtemp()
        engine = os.path.join(root, "engine")
        files = dict(files)
        files.setdefault("README.md", README)
        for path, text in files.items():
            full = os.path.join(engine, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        return engine

    def run_check(self, engine, known=None):
        args = [sys.executable, CHECK, engine]
        if known is not None:
            path = os.path.join(os.path.dirname(engine), "known.txt")
            with open(path, "w", encoding="utf-8") as f:
                f.write(known)
            args.append(path)
        return subprocess.run(args, capture_output=True, text=True)

    BASE = {
        "base/String.hpp": "#pragma once\n",
        "kernel/Kernel.hpp": '#include "base/String.hpp"\n',
        "graphics/Texture.hpp": '#include "kernel/Kernel.hpp"\n#include "audio/Audio.hpp"\n',
        "audio/Audio.hpp": '#include "graphics/Texture.hpp"\n',
        "root/Components.hpp": '#include "graphics/Texture.hpp"\n',
        "Umbrella.hpp": '#include "root/Components.hpp"\n#include "base/String.hpp"\n',
    }

    def test_downward_and_same_rank_includes_pass(self):
        result = self.run_check(self.tree(self.BASE))
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertIn("0 upward includes", result.stdout)

    def test_an_upward_include_fails_with_file_and_line(self):
        files = dict(self.BASE)
        files["base/Format.cpp"] = '#include "base/String.hpp"\n#include "graphics/Texture.hpp"\n'
        result = self.run_check(self.tree(files))
        self.assertEqual(result.returncode, 1)
        self.assertIn("base/Format.cpp:2: includes graphics/Texture.hpp", result.stdout)

    def test_an_include_beside_the_file_is_resolved(self):
        files = dict(self.BASE)
        files["kernel/Kernel.hpp"] = '#include "../root/Components.hpp"\n'
        result = self.run_check(self.tree(files))
        self.assertEqual(result.returncode, 1)
        self.assertIn("kernel/Kernel.hpp:1: includes root/Components.hpp", result.stdout)

    def test_a_listed_upward_include_passes_and_a_stale_one_fails(self):
        files = dict(self.BASE)
        files["base/Format.cpp"] = '#include "graphics/Texture.hpp"\n'
        engine = self.tree(files)
        self.assertEqual(self.run_check(engine, "# still to go\nbase/Format.cpp -> graphics/Texture.hpp\n").returncode, 0)
        stale = self.run_check(engine, "base/Format.cpp -> graphics/Texture.hpp\nbase/String.hpp -> audio/Audio.hpp\n")
        self.assertEqual(stale.returncode, 1)
        self.assertIn("base/String.hpp -> audio/Audio.hpp: listed as a known upward include but no longer there", stale.stdout)

    def test_a_file_in_no_layer_fails(self):
        files = dict(self.BASE)
        files["tools/Extra.hpp"] = "#pragma once\n"
        result = self.run_check(self.tree(files))
        self.assertEqual(result.returncode, 1)
        self.assertIn("tools/Extra.hpp: in no layer", result.stdout)

    def test_a_layer_is_a_folder(self):
        cases = {
            # A file named as a layer's path.
            "kernel:   kernel/Kernel.hpp": "kernel/Kernel.hpp is not a folder",
            # A layer inside another layer's folder hides its arrows in a picture by folder.
            "kernel:   graphics/kernel": "graphics/kernel lies inside graphics (layer graphics)",
        }
        for line, message in cases.items():
            with self.subTest(line=line):
                files = dict(self.BASE)
                files["README.md"] = README.replace("kernel:   kernel", line)
                files["graphics/kernel/Kernel.hpp"] = "#pragma once\n"
                result = self.run_check(self.tree(files))
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(message, result.stdout)

    def test_the_top_of_the_engine_is_above_every_layer(self):
        files = dict(self.BASE)
        files["root/Entry.cpp"] = '#include "Umbrella.hpp"\n'
        result = self.run_check(self.tree(files))
        self.assertEqual(result.returncode, 1)
        self.assertIn("root/Entry.cpp:1: includes Umbrella.hpp", result.stdout)

    def test_the_folder_picture_names_each_arrow_once(self):
        result = subprocess.run([sys.executable, CHECK, self.tree(self.BASE), "--folders"],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertEqual(result.stdout.splitlines(), [
            "audio -> graphics", "engine -> base", "engine -> root", "graphics -> audio",
            "graphics -> kernel", "kernel -> base", "root -> graphics"])


if __name__ == "__main__":
    unittest.main()
