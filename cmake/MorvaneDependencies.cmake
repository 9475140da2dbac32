# The libraries the engine links. Shared by the build and by the installed MorvaneConfig.cmake, so a
# project that links the static Morvane::Engine finds exactly the same dependencies.
include(CMakeFindDependencyMacro)
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(double-conversion REQUIRED)
find_package(FastFloat REQUIRED)
find_package(Boost 1.81 REQUIRED)

# Engine core: SDL2 (UI thread, message boxes, displays) and Xlib (XInitThreads), libcurl
# (network component), Oniguruma (initialised at engine start), cpu_features (start-up log).
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(ONIGURUMA REQUIRED IMPORTED_TARGET oniguruma)
find_package(CURL REQUIRED)
find_package(CpuFeatures REQUIRED)
