# engine/font: FreeType (glyph loading and rendering), HarfBuzz (shaping) and AGG's curve flattening.
morvane_find_modules(MORVANE_FONT freetype2:libfreetype-dev harfbuzz:libharfbuzz-dev libagg:libagg-dev)
list(APPEND MORVANE_PRIVATE_LIBS PkgConfig::MORVANE_FONT)
