#!/usr/bin/env python3
"""Checks that the committed sprite sheets and tile maps are exactly what their sources give.

Regenerates both into a temporary folder and compares them byte for byte with resources/Asset.
(The sounds are left out: they take a while to synthesise and depend on the sox and lame builds;
make_sounds.py rebuilds them.) Exits 1 and names every file that differs.
"""

import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "resources", "Asset")


def main():
    stale = []
    with tempfile.TemporaryDirectory() as tmp:
        for script, folder in (("make_sprites.py", "Sprite"), ("make_maps.py", "Mapdata")):
            out = os.path.join(tmp, folder)
            subprocess.run([sys.executable, os.path.join(HERE, script), out], check=True)
            for name in sorted(os.listdir(out)):
                committed = os.path.join(ASSETS, folder, name)
                if not os.path.exists(committed) or not filecmp.cmp(committed, os.path.join(out, name), shallow=False):
                    stale.append(f"{folder}/{name}")
    if stale:
        print("out of date with their sources (run tools/assets/make_sprites.py and make_maps.py):")
        for name in stale:
            print("  resources/Asset/" + name)
        return 1
    print("sprite sheets and tile maps match their sources")
    return 0


if __name__ == "__main__":
    sys.exit(main())
