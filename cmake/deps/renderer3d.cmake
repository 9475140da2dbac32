# engine/renderer3d: OBJ models through Debian's tinyobjloader (its ObjReader, single precision).
pkg_check_modules(MORVANE_TINYOBJLOADER REQUIRED IMPORTED_TARGET tinyobjloader)
list(APPEND MORVANE_PRIVATE_LIBS PkgConfig::MORVANE_TINYOBJLOADER)
