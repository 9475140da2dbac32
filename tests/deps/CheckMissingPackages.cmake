# cmake -P script: configures the dependency probe (probe/) in WORK_DIR on a machine that lacks some
# of the engine's Debian packages, as a fresh one does: pkg-config finds every module but those of
# libvorbis-dev and libnotify-dev (and so not FluidSynth's either, whose module requires Vorbis, as
# its package does), CMake finds neither {fmt} nor GLEW (which three fragments look for), and
# AngelScript's header is not where the cache says. The configure must fail with one line per
# missing package, naming it, and the command that installs them; nothing of pkg-config's or
# CMake's own failure text.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/pkgconfig)
execute_process(COMMAND pkg-config --variable pc_path pkg-config OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REPLACE ":" ";" path "${path}")
foreach(dir IN LISTS path)
    file(GLOB pcs ${dir}/*.pc)
    foreach(pc IN LISTS pcs)
        get_filename_component(name ${pc} NAME)
        if(NOT name MATCHES "^(vorbis|vorbisfile|vorbisenc|libnotify)[.]pc$" AND NOT EXISTS ${WORK_DIR}/pkgconfig/${name})
            file(CREATE_LINK ${pc} ${WORK_DIR}/pkgconfig/${name} SYMBOLIC)
        endif()
    endforeach()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_LIBDIR=${WORK_DIR}/pkgconfig PKG_CONFIG_PATH=
        ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/deps/probe -B ${WORK_DIR}/build -G Ninja
        -DMORVANE_SOURCE_DIR=${SOURCE_DIR} -DCMAKE_DISABLE_FIND_PACKAGE_fmt=ON -DCMAKE_DISABLE_FIND_PACKAGE_GLEW=ON
        -DMORVANE_ANGELSCRIPT_INCLUDE_DIR=${WORK_DIR}/no-such-folder
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(rc EQUAL 0)
    message(FATAL_ERROR "the configure passed without the packages:\n${all}")
endif()
# CMake wraps a message's lines with two spaces of its own.
set(expected
    "libvorbis-dev (pkg-config module vorbis, pkg-config module vorbisfile, pkg-config module vorbisenc)"
    "libfluidsynth-dev (pkg-config module fluidsynth)"
    "libfmt-dev (CMake package fmt)"
    "libglew-dev (CMake package GLEW)"
    "angelscript-dev (the header angelscript.h)"
    "libnotify-dev (pkg-config module libnotify)")
set(lines "")
string(REPLACE "\n" ";" output "${all}")
foreach(line IN LISTS output)
    if(line MATCHES "^ +(lib[^ ]*|angelscript[^ ]*|pkg-config) [(]")
        string(STRIP "${line}" line)
        list(APPEND lines "${line}")
    endif()
endforeach()
list(SORT expected)
list(SORT lines)
if(NOT lines STREQUAL expected)
    message(FATAL_ERROR "the missing packages are not listed one a line:\nexpected ${expected}\nfound ${lines}\n${all}")
endif()
foreach(words "Morvane needs these Debian packages, which are missing:" "Run scripts/setup"
        "sudo apt-get install ")
    string(FIND "${all}" "${words}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the message lacks `${words}`:\n${all}")
    endif()
endforeach()
foreach(words "A required package was not found" "required by 'virtual:world'" "Could NOT find")
    string(FIND "${all}" "${words}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "the message still holds `${words}`:\n${all}")
    endif()
endforeach()
