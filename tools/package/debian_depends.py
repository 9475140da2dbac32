#!/usr/bin/env python3
"""Prints the Depends line of the libmorvane-dev package, computed from what the engine uses.

A user of the package compiles the engine's headers and links its static library, so the package
needs:
- the development packages of everything the engine was compiled against: the owners of the system
  headers its objects included (the build folder's Ninja dependency log), and of the libraries a
  program linking the engine links (the probe's link line);
- the run-time libraries such a program loads: dpkg-shlibdeps over the probe (with their minimum
  versions), and the libraries the engine opens at first use, which no program lists as needed.
- the packages of the programs such a program starts (--programs: the desktop's opener), which
  no library names.
The compiler's own packages (build-essential) are left out, except for what the programs the
package ships (--shipped: the resource packer) load to run: dpkg-shlibdeps over them, whole.

usage: debian_depends.py --build <dir> --probe <executable> --link-command <file> [--delayed <path>...] [--shipped <executable>...]
       [--programs <package>...]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

TOOLCHAIN = re.compile(r"^(libc6-dev|linux-libc-dev|libgcc-\d+-dev|libstdc\+\+-\d+-dev|libc6|libgcc-s1|libstdc\+\+6)$")


def owners(paths):
    """The packages that hold the files (dpkg -S), as a set of names."""
    found = set()
    paths = sorted(set(paths))
    for start in range(0, len(paths), 500):
        run = subprocess.run(["dpkg", "-S", *paths[start:start + 500]], capture_output=True, text=True)
        for line in run.stdout.splitlines():
            if ": " not in line or line.startswith("diversion by"):
                continue
            for package in line.split(": ", 1)[0].split(","):
                found.add(package.strip().split(":")[0])
    return found


def headers(build):
    """The system headers the engine's own objects included."""
    ninja = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True, check=True)
    found, engine = set(), False
    for line in ninja.stdout.splitlines():
        if line and not line[0].isspace():
            engine = line.startswith("engine/CMakeFiles/MorvaneEngine.dir/")
        elif engine and line.strip().startswith("/usr/"):
            found.add(os.path.realpath(line.strip()))
    return list(found)


def linked_libraries(command):
    """The system library files on a link line."""
    with open(command, encoding="utf-8") as f:
        words = f.read().split()
    return [w for w in words if w.startswith("/usr/") and re.search(r"\.(so(\.\d+)*|a)$", w)]


def shlibdeps(*executables):
    # dpkg-shlibdeps reads the package's debian/control: a minimal one, in a folder of its own.
    with tempfile.TemporaryDirectory() as folder:
        os.mkdir(os.path.join(folder, "debian"))
        with open(os.path.join(folder, "debian", "control"), "w", encoding="utf-8") as control:
            control.write("Source: libmorvane-dev\n\nPackage: libmorvane-dev\nArchitecture: any\n")
        command = ["dpkg-shlibdeps", "-O", "--ignore-missing-info"]
        for executable in executables:
            command += ["-e", os.path.abspath(executable)]
        run = subprocess.run(command, capture_output=True, text=True, cwd=folder)
    if run.returncode != 0:
        sys.exit(f"debian_depends: dpkg-shlibdeps failed:\n{run.stderr}")
    match = re.search(r"shlibs:Depends=(.*)", run.stdout)
    return [d.strip() for d in match.group(1).split(",")] if match else []


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--link-command", required=True)
    parser.add_argument("--delayed", nargs="*", default=[])
    parser.add_argument("--shipped", nargs="*", default=[])
    parser.add_argument("--programs", nargs="*", default=[])
    args = parser.parse_args()

    runtime = {}
    for entry in shlibdeps(args.probe):
        name = entry.split()[0]
        if not TOOLCHAIN.match(name):
            runtime[name] = entry
    if args.shipped:
        for entry in shlibdeps(*args.shipped):
            runtime.setdefault(entry.split()[0], entry)
    # The libraries opened at first use: the run-time file behind each development link.
    delayed = [os.path.realpath(p) for p in args.delayed if os.path.exists(p)]
    for package in owners(delayed):
        runtime.setdefault(package, package)
    for package in args.programs:
        runtime.setdefault(package, package)

    development = owners(headers(args.build) + linked_libraries(args.link_command) + args.delayed)
    development = {p for p in development if not TOOLCHAIN.match(p)} - set(runtime)
    print(", ".join(sorted(runtime.values()) + sorted(development)))


if __name__ == "__main__":
    main()
