# The libraries the engine links. Shared by the build and by the installed MorvaneConfig.cmake, so a
# project that links the static Morvane::Engine finds exactly the same dependencies.
include(CMakeFindDependencyMacro)
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(double-conversion REQUIRED)
find_package(FastFloat REQUIRED)
find_package(Boost 1.81 REQUIRED)
