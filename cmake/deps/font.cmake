# engine/font: FreeType (glyph loading and rendering), HarfBuzz (shaping) and AGG's curve flattening.
pkg_check_modules(MORVANE_FONT REQUIRED IMPORTED_TARGET freetype2 harfbuzz libagg)
list(APPEND MORVANE_PRIVATE_LIBS PkgConfig::MORVANE_FONT)
