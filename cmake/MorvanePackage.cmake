# The libmorvane-dev Debian package: `cpack -G DEB` in the build folder packs what `cmake --install`
# installs (the static libraries, the public headers, the CMake package files, the licence list, the
# API reference in share/doc/Morvane/html and the resource packer). Its Depends are computed when
# cpack runs (MorvanePackageDepends.cmake).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_executable(morvane_package_probe EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tools/package/Probe.cpp)
target_link_libraries(morvane_package_probe PRIVATE Morvane::Engine)
set_target_properties(morvane_package_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

get_property(MORVANE_PACKAGE_DELAYED GLOBAL PROPERTY MORVANE_DELAY_LOADED)
list(TRANSFORM MORVANE_PACKAGE_DELAYED REPLACE "^[^=]*=" "")
list(REMOVE_DUPLICATES MORVANE_PACKAGE_DELAYED)
configure_file(${CMAKE_CURRENT_LIST_DIR}/MorvanePackageDepends.cmake.in
    ${PROJECT_BINARY_DIR}/MorvanePackageDepends.cmake @ONLY)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME libmorvane-dev)
set(CPACK_PACKAGE_VENDOR "the Morvane developers")
set(CPACK_PACKAGE_CONTACT "the Morvane developers <morvane@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Morvane, a C++20 game engine (static library, headers, CMake package)")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/MorvanePackageDepends.cmake)
include(CPack)
