# engine/core, engine/platform/sdl and engine/platform/x11: SDL2 (UI thread, message boxes,
# displays), Xlib (XInitThreads, the clipboard selection) with XFixes (the selection's owner changes)
# and RandR (the monitor a message box shows on), xcb (the message box's window, from a thread of its own),
# libcurl (network component, opened at first use), Oniguruma (initialised at engine start) and
# cpu_features (the start-up log's processor line); xkbcommon (the character of a keysym, for keys
# read from the X server's events while SDL sends no text).
morvane_find_modules(SDL2 sdl2:libsdl2-dev)
morvane_find_modules(X11 x11:libx11-dev xfixes:libxfixes-dev xrandr:libxrandr-dev xcb:libxcb1-dev)
morvane_find_modules(XKBCOMMON xkbcommon:libxkbcommon-dev)
morvane_find_modules(ONIGURUMA oniguruma:libonig-dev)
morvane_find_modules(MORVANE_CURL libcurl:libcurl4-openssl-dev)
morvane_delay_load(PkgConfig::MORVANE_CURL DELAY curl)
morvane_find_package(CpuFeatures libcpu-features-dev)
list(APPEND MORVANE_PRIVATE_LIBS PkgConfig::SDL2 PkgConfig::X11 PkgConfig::XKBCOMMON PkgConfig::ONIGURUMA PkgConfig::MORVANE_CURL
    CpuFeatures::cpu_features ${CMAKE_DL_LIBS})
