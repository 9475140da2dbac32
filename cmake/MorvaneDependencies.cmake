# The libraries the engine links. Shared by the build and by the installed MorvaneConfig.cmake, so a
# project that links the static Morvane::Engine finds exactly the same dependencies.
#
# Each engine module keeps its own fragment in deps/<module>.cmake: it finds its libraries and appends
# the targets to MORVANE_PUBLIC_LIBS (visible in public headers) or MORVANE_PRIVATE_LIBS.
include(CMakeFindDependencyMacro)
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
set(MORVANE_PUBLIC_LIBS Threads::Threads)
set(MORVANE_PRIVATE_LIBS)
file(GLOB MORVANE_DEPENDENCY_FRAGMENTS ${CMAKE_CURRENT_LIST_DIR}/deps/*.cmake)
list(SORT MORVANE_DEPENDENCY_FRAGMENTS)
foreach(fragment IN LISTS MORVANE_DEPENDENCY_FRAGMENTS)
    include(${fragment})
endforeach()
