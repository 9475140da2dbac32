#!/usr/bin/env python3
"""Writes the x86-64 stubs that load shared libraries at their first call.

For each library given as <name>=<path of the .so>, it reads the file's SONAME and exported
functions straight from its ELF dynamic symbol table and writes <output folder>/<name>.S: one
hidden function per exported name, which jumps through its own slot. Every slot first holds the
address of a small entry that saves the argument registers, calls the engine's resolver
(engine/platform/delayload) with the library's record and the function's index, restores the
registers and jumps to the address the resolver returned; the resolver opens the library by its
SONAME and fills every slot, so later calls cost one indirect jump.

Left out of the stubs:
- data (objects, vtables, typeinfo): they cannot be reached through a jump, so code that uses one
  fails to link and must keep the library linked;
- weak C++ definitions and everything of namespace std: they are inline functions and template
  instances that the engine's own objects emit too, and a stub would route the engine's own
  copies through the library;
- names of non-default versions, _init and _fini.
A name that an earlier library of the same run already exports keeps that library's stub.

With --archive, only the functions that the archive's objects call and do not define themselves
get a stub, and the stubs are assembled (--compiler) and added to the archive (--ar), one object
per library; a library the archive does not call gets none. Each object also holds the library's
record in the section the engine's loader walks, and a `.note.dlopen` note (owner "FDO", type
0x407c0c0a: a JSON list naming the SONAME), so packaging tools see the dependency that no
DT_NEEDED entry shows.

usage: make_delay_load_stubs.py <output folder> <name>=<library path>...
       make_delay_load_stubs.py --archive <lib.a> --compiler <cc> --ar <ar> <output folder> <name>=<library path>...
"""
import json
import subprocess
import os
import re
import struct
import sys

SHT_DYNSYM = 11
SHT_DYNAMIC = 6
SHT_GNU_VERSYM = 0x6FFFFFFF
DT_NULL = 0
DT_SONAME = 14
STT_FUNC = 2
STT_GNU_IFUNC = 10
STB_GLOBAL = 1
STB_WEAK = 2
STV_DEFAULT = 0
STV_PROTECTED = 3
SHN_UNDEF = 0
VERSYM_HIDDEN = 0x8000

NAME = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
STD_PREFIXES = ("_ZSt", "_ZNSt", "_ZNKSt", "_ZN9__gnu_cxx", "_ZNK9__gnu_cxx", "_ZGVNSt", "_ZNVKSt")
NEVER = {"_init", "_fini"}


class ElfError(Exception):
    pass


def read_elf(path):
    """(soname, [(name, is_weak)]) of the exported functions of a 64-bit little-endian ELF file."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 64 or data[:4] != b"\x7fELF":
        raise ElfError(f"{path}: not an ELF file")
    if data[4] != 2 or data[5] != 1:
        raise ElfError(f"{path}: not a 64-bit little-endian ELF file")
    (machine,) = struct.unpack_from("<H", data, 0x12)
    if machine != 62:
        raise ElfError(f"{path}: not an x86-64 file (machine {machine})")
    (shoff,) = struct.unpack_from("<Q", data, 0x28)
    shentsize, shnum = struct.unpack_from("<HH", data, 0x3A)
    if shoff == 0 or shnum == 0 or shentsize < 64 or shoff + shnum * shentsize > len(data):
        raise ElfError(f"{path}: no usable section headers")

    sections = []
    for i in range(shnum):
        (name, kind, flags, addr, offset, size, link, info, align, entsize) = struct.unpack_from(
            "<IIQQQQIIQQ", data, shoff + i * shentsize)
        if kind != 8 and offset + size > len(data):  # 8: SHT_NOBITS
            raise ElfError(f"{path}: section {i} lies past the end of the file")
        sections.append((kind, offset, size, link, entsize))

    def string_at(table, index):
        kind, offset, size, _, _ = sections[table]
        if index >= size:
            raise ElfError(f"{path}: string offset {index} lies outside its table")
        end = data.find(b"\0", offset + index, offset + size)
        if end < 0:
            raise ElfError(f"{path}: unterminated string")
        return data[offset + index:end].decode("ascii", "replace")

    soname = None
    for kind, offset, size, link, entsize in sections:
        if kind == SHT_DYNAMIC:
            for at in range(offset, offset + size - 15, 16):
                tag, value = struct.unpack_from("<qQ", data, at)
                if tag == DT_NULL:
                    break
                if tag == DT_SONAME:
                    soname = string_at(link, value)
    if not soname:
        raise ElfError(f"{path}: no SONAME")

    dynsym = [i for i, s in enumerate(sections) if s[0] == SHT_DYNSYM]
    if len(dynsym) != 1:
        raise ElfError(f"{path}: expected one dynamic symbol table, found {len(dynsym)}")
    kind, offset, size, strings, entsize = sections[dynsym[0]]
    if entsize != 24:
        raise ElfError(f"{path}: dynamic symbols of {entsize} bytes")
    count = size // 24
    versym = None
    for s_kind, s_offset, s_size, _, _ in sections:
        if s_kind == SHT_GNU_VERSYM and s_size >= count * 2:
            versym = s_offset

    functions = []
    for i in range(1, count):
        name_index, info, other, shndx, value, _ = struct.unpack_from("<IBBHQQ", data, offset + i * 24)
        kind_bits, binding, visibility = info & 0xF, info >> 4, other & 0x3
        if shndx == SHN_UNDEF or kind_bits not in (STT_FUNC, STT_GNU_IFUNC):
            continue
        if binding not in (STB_GLOBAL, STB_WEAK) or visibility not in (STV_DEFAULT, STV_PROTECTED):
            continue
        if versym is not None:
            (version,) = struct.unpack_from("<H", data, versym + i * 2)
            if version & VERSYM_HIDDEN:
                continue
        functions.append((string_at(strings, name_index), binding == STB_WEAK))
    return soname, functions


SHT_SYMTAB = 2
NOTE_DLOPEN = 0x407C0C0A
MEMBER_PREFIX = "morvane_delay_"


def object_symbols(data, where):
    """(undefined, defined) global names of a 64-bit relocatable ELF object."""
    if len(data) < 64 or data[:4] != b"\x7fELF" or data[4] != 2 or data[5] != 1:
        return set(), set()
    (shoff,) = struct.unpack_from("<Q", data, 0x28)
    shentsize, shnum = struct.unpack_from("<HH", data, 0x3A)
    if shoff == 0 or shentsize < 64 or shoff + shnum * shentsize > len(data):
        raise ElfError(f"{where}: no usable section headers")
    sections = [struct.unpack_from("<IIQQQQIIQQ", data, shoff + i * shentsize) for i in range(shnum)]
    undefined, defined = set(), set()
    for (_, kind, _, _, offset, size, link, _, _, entsize) in sections:
        if kind != SHT_SYMTAB or entsize != 24:
            continue
        strings = sections[link]
        for at in range(offset + 24, offset + size, 24):
            name_index, info, _, shndx, _, _ = struct.unpack_from("<IBBHQQ", data, at)
            if (info >> 4) not in (STB_GLOBAL, STB_WEAK) or name_index == 0:
                continue
            start = strings[4] + name_index
            name = data[start:data.index(b"\0", start)].decode("ascii", "replace")
            (undefined if shndx == SHN_UNDEF else defined).add(name)
    return undefined, defined


def archive_symbols(path):
    """(undefined, defined) global names over the members of an ar archive, the stubs' left out."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"!<arch>\n":
        raise ElfError(f"{path}: not an ar archive")
    at, long_names = 8, b""
    undefined, defined = set(), set()
    while at + 60 <= len(data):
        header = data[at:at + 60]
        name = header[:16].decode("ascii", "replace").rstrip()
        size = int(header[48:58].decode("ascii").strip())
        body = data[at + 60:at + 60 + size]
        at += 60 + size + (size & 1)
        if name == "//":
            long_names = body
            continue
        if name in ("/", "/SYM64/"):
            continue
        if name.startswith("/") and name[1:].isdigit():
            start = int(name[1:])
            name = long_names[start:long_names.index(b"/\n", start)].decode("ascii", "replace")
        name = name.rstrip("/")
        if name.startswith(MEMBER_PREFIX):
            continue
        u, d = object_symbols(body, f"{path}({name})")
        undefined |= u
        defined |= d
    return undefined - defined, defined


def wanted(name, weak):
    if name in NEVER or not NAME.match(name):
        return False
    if name.startswith("_Z") and (weak or name.startswith(STD_PREFIXES)):
        return False
    return True


def assembly(library, soname, names):
    """The .S text of one library's stubs."""
    prefix = f".Lmorvane_delay_{library}"
    out = [
        f"// Stubs that open {soname} at the first call (written by tools/delayload; do not edit).",
        "",
        "    .text",
    ]
    for i, name in enumerate(names):
        out += [
            f"    .globl {name}",
            f"    .hidden {name}",
            f"    .type {name}, @function",
            "    .p2align 3",
            f"{name}:",
            f"    jmp *{prefix}_slots+{8 * i}(%rip)",
            f"    .size {name}, .-{name}",
        ]
    out += ["", "    .p2align 4"]
    for i in range(len(names)):
        out += [
            f"{prefix}_entry_{i}:",
            f"    movl ${i}, %r11d",
            f"    jmp {prefix}_resolve",
        ]
    # At a function's entry %rsp is 8 past a 16-byte boundary: seven pushes make it aligned, the
    # 128 bytes of xmm0-7 keep it so for the call.
    saved = ["rdi", "rsi", "rdx", "rcx", "r8", "r9", "rax"]
    out += [
        "",
        "    .p2align 4",
        f"    .type {prefix}_resolve, @function",
        f"{prefix}_resolve:",
        "    .cfi_startproc",
    ]
    for register in saved:
        out += [f"    pushq %{register}", "    .cfi_adjust_cfa_offset 8"]
    out += ["    subq $128, %rsp", "    .cfi_adjust_cfa_offset 128"]
    out += [f"    movaps %xmm{i}, {16 * i}(%rsp)" for i in range(8)]
    out += [
        f"    leaq {prefix}_record(%rip), %rdi",
        "    movl %r11d, %esi",
        "    call qrv_platform_delayload_resolve",
        "    movq %rax, %r11",
    ]
    out += [f"    movaps {16 * i}(%rsp), %xmm{i}" for i in range(8)]
    out += ["    addq $128, %rsp", "    .cfi_adjust_cfa_offset -128"]
    for register in reversed(saved):
        out += [f"    popq %{register}", "    .cfi_adjust_cfa_offset -8"]
    out += [
        "    jmp *%r11",
        "    .cfi_endproc",
        f"    .size {prefix}_resolve, .-{prefix}_resolve",
        "",
        "    .section .rodata",
        f"{prefix}_soname:",
        f"    .asciz \"{soname}\"",
        f"{prefix}_names:",
    ]
    out += [f"    .asciz \"{name}\"" for name in names]
    # The record the resolver reads (DelayLibrary in engine/platform/delayload/DelayLoad.cpp).
    out += [
        "",
        "    .data",
        "    .p2align 3",
        f"{prefix}_record:",
        f"    .quad {prefix}_soname",
        f"    .quad {prefix}_names",
        f"    .quad {prefix}_slots",
        "    .quad 0",
        f"    .long {len(names)}",
        "    .long 0",
        f"{prefix}_slots:",
    ]
    out += [f"    .quad {prefix}_entry_{i}" for i in range(len(names))]
    # The loader finds every record of a program between __start_ and __stop_ of this section.
    out += [
        "",
        "    .section morvane_delay_libraries,\"aw\"",
        "    .p2align 3",
        f"    .quad {prefix}_record",
    ]
    # The dlopen metadata of freedesktop.org: an ELF note with a NUL-terminated JSON list.
    metadata = json.dumps([{
        "soname": [soname],
        "feature": library,
        "description": f"opened by Morvane at the first call into {soname}",
        "priority": "recommended",
    }], separators=(",", ":"))
    text = metadata.replace("\\", "\\\\").replace("\"", "\\\"")
    out += [
        "",
        "    .section .note.dlopen,\"a\",@note",
        "    .p2align 2",
        "    .long 2f - 1f",
        "    .long 4f - 3f",
        f"    .long {NOTE_DLOPEN:#x}",
        "1:  .asciz \"FDO\"",
        "2:  .p2align 2",
        f"3:  .asciz \"{text}\"",
        "4:  .p2align 2",
    ]
    out += ["", "    .section .note.GNU-stack,\"\",@progbits", ""]
    return "\n".join(out)


def write_file(path, text):
    temporary = path + ".tmp"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(temporary, path)


def main(argv):
    archive = compiler = ar = None
    arguments = argv[1:]
    while arguments and arguments[0] in ("--archive", "--compiler", "--ar"):
        if len(arguments) < 2:
            sys.exit(__doc__)
        option, value, arguments = arguments[0], arguments[1], arguments[2:]
        if option == "--archive":
            archive = value
        elif option == "--compiler":
            compiler = value
        else:
            ar = value
    if len(arguments) < 2 or (archive and not (compiler and ar)):
        sys.exit(__doc__)
    folder = arguments[0]
    os.makedirs(folder, exist_ok=True)
    try:
        called = archive_symbols(archive)[0] if archive else None
    except (OSError, ElfError, struct.error, ValueError) as error:
        sys.exit(f"make_delay_load_stubs.py: {error}")
    taken = set()
    objects = []
    for argument in arguments[1:]:
        library, separator, path = argument.partition("=")
        if not separator or not NAME.match(library) or not path:
            sys.exit(f"make_delay_load_stubs.py: expected <name>=<library path>, got `{argument}`")
        try:
            soname, functions = read_elf(path)
        except (OSError, ElfError, struct.error) as error:
            sys.exit(f"make_delay_load_stubs.py: {error}")
        names = {name for name, weak in functions if wanted(name, weak)} - taken
        if not names and called is None:
            sys.exit(f"make_delay_load_stubs.py: {path} exports no function")
        taken.update(names)
        if called is not None:
            names &= called
            if not names:
                continue
        source = os.path.join(folder, library + ".S")
        write_file(source, assembly(library, soname, sorted(names)))
        if archive:
            member = os.path.join(folder, MEMBER_PREFIX + library + ".o")
            subprocess.run([compiler, "-c", "-o", member, source], check=True)
            objects.append(member)
    if archive and objects:
        subprocess.run([ar, "rs", archive, *objects], check=True)


if __name__ == "__main__":
    main(sys.argv)
