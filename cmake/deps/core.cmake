# engine/core, engine/platform/sdl and engine/platform/x11: SDL2 (UI thread, message boxes,
# displays), Xlib (XInitThreads, the clipboard selection) with XFixes (the selection's owner changes),
# libcurl (network component, opened at first use), Oniguruma (initialised at engine start) and
# cpu_features (the start-up log's processor line); xkbcommon (the character of a keysym, for keys
# read from the X server's events while SDL sends no text).
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11 xfixes)
pkg_check_modules(XKBCOMMON REQUIRED IMPORTED_TARGET xkbcommon)
pkg_check_modules(ONIGURUMA REQUIRED IMPORTED_TARGET oniguruma)
pkg_check_modules(MORVANE_CURL REQUIRED IMPORTED_TARGET libcurl)
morvane_delay_load(PkgConfig::MORVANE_CURL DELAY curl)
find_package(CpuFeatures REQUIRED)
list(APPEND MORVANE_PRIVATE_LIBS PkgConfig::SDL2 PkgConfig::X11 PkgConfig::XKBCOMMON PkgConfig::ONIGURUMA PkgConfig::MORVANE_CURL
    CpuFeatures::cpu_features ${CMAKE_DL_LIBS})
