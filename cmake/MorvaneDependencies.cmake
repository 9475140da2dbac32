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

# ---- Libraries opened at first use ---------------------------------------------------------------
# The libraries that a program may never use (media decoding, video, speech, the SoundFont
# synthesizer, SVG, notifications, HTTP) are not linked: the engine keeps their headers and calls
# them through stubs (tools/delayload, engine/platform/delayload) that open a library at the first
# call into it. A fragment names them here; the engine's build writes the stubs into the library.
# MORVANE_DELAY_LOAD off links them as usual; it is off by default on a processor the stubs'
# generator does not write for (it writes x86-64).
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    set(MORVANE_DELAY_LOAD_DEFAULT ON)
else()
    set(MORVANE_DELAY_LOAD_DEFAULT OFF)
endif()
# The installed MorvaneConfig.cmake sets it to what the engine was built with.
if(NOT DEFINED MORVANE_DELAY_LOAD)
    option(MORVANE_DELAY_LOAD "Open the optional libraries at their first use instead of linking them" ${MORVANE_DELAY_LOAD_DEFAULT})
endif()

# morvane_delay_load_library(<path of the .so>): the engine opens this library at first use.
function(morvane_delay_load_library path)
    if(NOT MORVANE_DELAY_LOAD)
        return()
    endif()
    get_filename_component(file "${path}" NAME)
    string(REGEX REPLACE "^lib|[.]so.*$" "" name "${file}")
    string(MAKE_C_IDENTIFIER "${name}" name)
    set_property(GLOBAL APPEND PROPERTY MORVANE_DELAY_LOADED "${name}=${path}")
endfunction()

# morvane_delay_load(<target> DELAY <library>... [KEEP <library>...]): the imported <target> (from
# pkg-config, say) keeps its include directories and compile flags; of the libraries it links, the
# DELAY ones are opened at first use, the KEEP ones stay linked, and the others (which the delayed
# ones bring along themselves) are dropped. A <library> is its file name without "lib" and ".so".
function(morvane_delay_load target)
    if(NOT MORVANE_DELAY_LOAD)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "DELAY;KEEP" ${ARGN})
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    set(kept ${CMAKE_DL_LIBS})
    set(delayed)
    foreach(link IN LISTS links)
        get_filename_component(file "${link}" NAME)
        if(NOT file MATCHES "^lib(.+)[.]so$")
            list(APPEND kept "${link}")
        elseif(CMAKE_MATCH_1 IN_LIST ARG_DELAY)
            morvane_delay_load_library("${link}")
            list(APPEND delayed ${CMAKE_MATCH_1})
        elseif(CMAKE_MATCH_1 IN_LIST ARG_KEEP)
            list(APPEND kept "${link}")
        endif()
    endforeach()
    foreach(name IN LISTS ARG_DELAY)
        if(NOT name IN_LIST delayed)
            message(FATAL_ERROR "${target} links no library `${name}` to open at first use")
        endif()
    endforeach()
    set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES "${kept}")
endfunction()

file(GLOB MORVANE_DEPENDENCY_FRAGMENTS ${CMAKE_CURRENT_LIST_DIR}/deps/*.cmake)
list(SORT MORVANE_DEPENDENCY_FRAGMENTS)
foreach(fragment IN LISTS MORVANE_DEPENDENCY_FRAGMENTS)
    include(${fragment})
endforeach()
