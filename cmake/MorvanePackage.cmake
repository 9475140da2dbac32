# The libmorvane-dev Debian package: `cpack -G DEB` in the build folder packs what `cmake --install`
# installs (the static libraries and the CMake package files in the multiarch library folder, the
# public headers, the licence list, the API reference in share/doc/Morvane/html, the help pages and
# the resource packer), and adds what a Debian package holds besides: the machine-readable
# copyright file made from the licence list, the changelog and the lintian overrides, in
# share/doc/libmorvane-dev (MorvanePackageFiles.cmake). Its Depends are computed when cpack runs
# (MorvanePackageDepends.cmake), and so is its maintainer when MORVANE_PACKAGE_MAINTAINER is empty.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_executable(morvane_package_probe EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tools/package/Probe.cpp)
target_link_libraries(morvane_package_probe PRIVATE Morvane::Engine)
set_target_properties(morvane_package_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Whoever makes the package answers for it: "Name <address>". Empty, it is the one Debian's own
# tools take (DEBFULLNAME and DEBEMAIL, as dch reads them), else the git identity of the source
# tree, looked up when cpack runs; without any, cpack stops and says so.
set(MORVANE_PACKAGE_MAINTAINER "" CACHE STRING
    "The maintainer of the Debian package, \"Name <address>\" (empty: DEBFULLNAME and DEBEMAIL, else git's identity)")

get_property(MORVANE_PACKAGE_DELAYED GLOBAL PROPERTY MORVANE_DELAY_LOADED)
list(TRANSFORM MORVANE_PACKAGE_DELAYED REPLACE "^[^=]*=" "")
list(REMOVE_DUPLICATES MORVANE_PACKAGE_DELAYED)
# The programs the package ships, whose run-time libraries it depends on.
set(MORVANE_PACKAGE_SHIPPED ${PROJECT_BINARY_DIR}/tools/morvane-respack)
# The packages of the programs a program linking the engine starts, which no library names: the
# desktop's opener, xdg-open, through which an error box's help page and the licence list open.
set(MORVANE_PACKAGE_PROGRAMS xdg-utils)
configure_file(${CMAKE_CURRENT_LIST_DIR}/MorvanePackageDepends.cmake.in
    ${PROJECT_BINARY_DIR}/MorvanePackageDepends.cmake @ONLY)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME libmorvane-dev)
set(CPACK_PACKAGE_VENDOR "the Morvane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Morvane, a C++20 game engine (static library, headers, CMake package)")
# The extended description; cpack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Morvane is a general-purpose C++20 game engine: UTF-32 text, files and
embedded resources, geometry, images, a window with keyboard, mouse and
controller input, 2D rendering on OpenGL 4, audio mixing, fonts and more.
A program includes <Morvane.hpp>, defines void Main() and links the static
library.
.
This package holds the static libraries, the public headers and the CMake
package (find_package(Morvane), target Morvane::Engine), the resource packer,
the API reference and the help pages that the engine's error boxes open.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
# The resource packer is stripped; the static libraries keep their symbols, which linking needs.
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/MorvanePackageDepends.cmake)
configure_file(${CMAKE_CURRENT_LIST_DIR}/MorvanePackageFiles.cmake.in
    ${PROJECT_BINARY_DIR}/MorvanePackageFiles.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/MorvanePackageFiles.cmake)
include(CPack)
