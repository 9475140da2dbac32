# The libraries the engine links. Shared by the build and by the installed MorvaneConfig.cmake, so a
# project that links the static Morvane::Engine finds exactly the same dependencies.
#
# Each engine module keeps its own fragment in deps/<module>.cmake: it finds its libraries and appends
# the targets to MORVANE_PUBLIC_LIBS (visible in public headers) or MORVANE_PRIVATE_LIBS.
include(CMakeFindDependencyMacro)
find_package(Threads REQUIRED)
set(MORVANE_PUBLIC_LIBS Threads::Threads)
set(MORVANE_PRIVATE_LIBS)

# ---- Missing packages ----------------------------------------------------------------------------
# The fragments look their libraries up through these, which note what is missing with the Debian
# package that holds it instead of stopping at the first: once every fragment has looked, the
# configure ends with one line per missing package and the command that installs them.
set_property(GLOBAL PROPERTY MORVANE_MISSING_PACKAGES "")

function(morvane_note_missing package what)
    set_property(GLOBAL APPEND PROPERTY MORVANE_MISSING_PACKAGES "${package}=${what}")
endfunction()

# morvane_find_modules(<prefix> <module>:<Debian package>...): pkg_check_modules(<prefix>
# IMPORTED_TARGET <module>...), noting each module that is missing.
macro(morvane_find_modules prefix)
    set(_morvane_modules "")
    foreach(_morvane_pair IN ITEMS ${ARGN})
        string(REPLACE ":" ";" _morvane_pair "${_morvane_pair}")
        list(GET _morvane_pair 0 _morvane_module)
        list(APPEND _morvane_modules ${_morvane_module})
    endforeach()
    if(NOT PKG_CONFIG_FOUND)
        morvane_note_missing(pkg-config "the pkg-config program")
    else()
        pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${_morvane_modules})
        if(NOT ${prefix}_FOUND)
            foreach(_morvane_pair IN ITEMS ${ARGN})
                string(REPLACE ":" ";" _morvane_pair "${_morvane_pair}")
                list(GET _morvane_pair 0 _morvane_module)
                list(GET _morvane_pair 1 _morvane_package)
                pkg_check_modules(_MORVANE_PROBE_${_morvane_module} QUIET ${_morvane_module})
                if(NOT _MORVANE_PROBE_${_morvane_module}_FOUND)
                    morvane_note_missing(${_morvane_package} "pkg-config module ${_morvane_module}")
                endif()
            endforeach()
        endif()
    endif()
endmacro()

# morvane_find_package(<package> <Debian package> [<find_package arguments>...]): find_package,
# noting the package when it is not found.
macro(morvane_find_package package debian)
    find_package(${package} ${ARGN} QUIET)
    if(NOT ${package}_FOUND)
        morvane_note_missing(${debian} "CMake package ${package}")
    endif()
endmacro()

# morvane_require_found(<variable> <Debian package> <what>): notes the package when a find_path or
# find_library left <variable> without a path that exists.
function(morvane_require_found variable debian what)
    if(NOT ${variable} OR NOT EXISTS "${${variable}}")
        morvane_note_missing(${debian} "${what}")
    endif()
endfunction()

find_package(PkgConfig QUIET)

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
    # A target missing with its package is reported with the others below.
    if(NOT MORVANE_DELAY_LOAD OR NOT TARGET ${target})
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

# The engine's own tree makes the HTML of its help pages (cmake/MorvaneDocs.cmake); an installed
# engine, whose pages are made, needs no such program.
if(EXISTS "${CMAKE_CURRENT_LIST_DIR}/../docs/help")
    find_program(MORVANE_CMARK_PROGRAM cmark)
    if(NOT MORVANE_CMARK_PROGRAM)
        morvane_note_missing(cmark "the cmark program")
    endif()
endif()

get_property(MORVANE_MISSING GLOBAL PROPERTY MORVANE_MISSING_PACKAGES)
if(MORVANE_MISSING)
    set(packages "")
    foreach(entry IN LISTS MORVANE_MISSING)
        string(REGEX REPLACE "=.*$" "" package "${entry}")
        list(APPEND packages ${package})
    endforeach()
    list(REMOVE_DUPLICATES packages)
    set(lines "")
    foreach(package IN LISTS packages)
        set(what "")
        foreach(entry IN LISTS MORVANE_MISSING)
            if(entry MATCHES "^${package}=(.*)$")
                list(APPEND what "${CMAKE_MATCH_1}")
            endif()
        endforeach()
        list(REMOVE_DUPLICATES what)
        list(JOIN what ", " what)
        string(APPEND lines "  ${package} (${what})\n")
    endforeach()
    list(JOIN packages " " install)
    # In the engine's tree scripts/setup installs them all; an installed engine has no scripts/.
    get_filename_component(setup "${CMAKE_CURRENT_LIST_DIR}/../scripts/setup" ABSOLUTE)
    if(EXISTS "${setup}")
        set(how "Run scripts/setup (it installs every package of scripts/packages.txt), or")
    else()
        set(how "Install them with")
    endif()
    message(FATAL_ERROR "Morvane needs these Debian packages, which are missing:\n${lines}"
        "${how}: sudo apt-get install ${install}")
endif()
