# engine/renderer3d: OBJ models through Debian's tinyobjloader (its ObjReader, single precision).
# Opened at the first model read (its one call, the reader's parse, reads zero as failure).
morvane_find_modules(MORVANE_TINYOBJLOADER tinyobjloader:libtinyobjloader-dev)
morvane_delay_load(PkgConfig::MORVANE_TINYOBJLOADER DELAY tinyobjloader)
list(APPEND MORVANE_PRIVATE_LIBS PkgConfig::MORVANE_TINYOBJLOADER)
