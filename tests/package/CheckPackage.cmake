# cmake -P script, one step of the package tests (STEP):
#   install  installs the engine from BUILD_DIR into PREFIX (the API reference with it)
#   outside  builds the small outside project SOURCE_DIR against PREFIX in WORK_DIR and runs it
#   starter  writes a game with scripts/new-game (NEW_GAME) into WORK_DIR and builds it against PREFIX
#   deb      makes the Debian package with cpack in BUILD_DIR, checks it with lintian (no error), unpacks
#            it into WORK_DIR/root (nothing is installed on the machine) and builds the starter game
#            against what it holds
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}\n${err}")
    endif()
    set(LAST_OUTPUT "${out}${err}" PARENT_SCOPE)
endfunction()

function(configure_and_build source binary)
    run(${CMAKE_COMMAND} -S ${source} -B ${binary} -G ${GENERATOR}
        -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${PREFIX} -DCMAKE_BUILD_TYPE=Release)
    run(${CMAKE_COMMAND} --build ${binary})
endfunction()

if(STEP STREQUAL "install")
    file(REMOVE_RECURSE ${PREFIX})
    run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})
    # The API reference comes with the engine.
    foreach(file ${LIBDIR}/libMorvane.a ${LIBDIR}/cmake/Morvane/MorvaneConfig.cmake
            share/doc/Morvane/html/index.html share/doc/Morvane/html/namespaceqrv_1_1Scene.html
            share/Morvane/help/Morvane/Troubleshooting/blob/main/en-us/errors/e200.md
            share/Morvane/help/Morvane/Troubleshooting/blob/main/en-us/errors/e200.html
            share/Morvane/help/Morvane/Troubleshooting/blob/main/ja-jp/warnings/w100.md
            share/Morvane/help/Morvane/Troubleshooting/blob/main/ja-jp/warnings/w100.html)
        if(NOT EXISTS ${PREFIX}/${file})
            message(FATAL_ERROR "the install holds no ${file}")
        endif()
    endforeach()
elseif(STEP STREQUAL "outside")
    file(REMOVE_RECURSE ${WORK_DIR})
    configure_and_build(${SOURCE_DIR} ${WORK_DIR}/build)
    run(${WORK_DIR}/build/outside)
    # The mix's spectrum has 256 bins even when nothing plays.
    if(NOT LAST_OUTPUT MATCHES "outside project ran" OR NOT LAST_OUTPUT MATCHES " 256 spectrum bins")
        message(FATAL_ERROR "unexpected output of the outside project:\n${LAST_OUTPUT}")
    endif()
    # A program of the install opens the install's help pages, not the build tree's.
    string(FIND "${LAST_OUTPUT}" "help pages: file://${PREFIX}/share/Morvane/help/\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the outside project's help pages are not the install's (${PREFIX}/share/Morvane/help):\n${LAST_OUTPUT}")
    endif()
    message(STATUS "outside project: ${LAST_OUTPUT}")
elseif(STEP STREQUAL "starter")
    file(REMOVE_RECURSE ${WORK_DIR})
    file(MAKE_DIRECTORY ${WORK_DIR})
    run(${NEW_GAME} StarterGame ${WORK_DIR}/StarterGame)
    # The script never writes over a folder that exists.
    execute_process(COMMAND ${NEW_GAME} StarterGame ${WORK_DIR}/StarterGame RESULT_VARIABLE again OUTPUT_QUIET ERROR_QUIET)
    if(again EQUAL 0)
        message(FATAL_ERROR "new-game wrote over an existing folder")
    endif()
    foreach(file CMakeLists.txt Main.cpp README.md assets/ship.png assets/pop.wav)
        if(NOT EXISTS ${WORK_DIR}/StarterGame/${file})
            message(FATAL_ERROR "new-game wrote no ${file}")
        endif()
    endforeach()
    configure_and_build(${WORK_DIR}/StarterGame ${WORK_DIR}/build)
elseif(STEP STREQUAL "deb")
    file(REMOVE_RECURSE ${WORK_DIR})
    file(MAKE_DIRECTORY ${WORK_DIR})
    # The maintainer as Debian's tools give it, unless the build folder names one.
    set(maintainer "Morvane package test <package-test@morvane.invalid>")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env "DEBFULLNAME=Morvane package test" "DEBEMAIL=package-test@morvane.invalid"
            ${CPACK} -G DEB -B ${WORK_DIR}/deb WORKING_DIRECTORY ${BUILD_DIR}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    file(GLOB deb ${WORK_DIR}/deb/libmorvane-dev_*_amd64.deb)
    if(NOT rc EQUAL 0 OR NOT deb)
        message(FATAL_ERROR "cpack made no package (${rc}):\n${out}\n${err}")
    endif()
    # What Debian checks of a package before it takes it: no error.
    execute_process(COMMAND lintian --fail-on error --display-info ${deb} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    message(STATUS "lintian ${deb}:\n${out}${err}")
    if(NOT rc EQUAL 0 OR out MATCHES "(^|\n)E: ")
        message(FATAL_ERROR "lintian finds errors in the package (${rc}):\n${out}\n${err}")
    endif()
    run(dpkg-deb -f ${deb} Package Depends Maintainer)
    set(control "${LAST_OUTPUT}")
    get_filename_component(configured "${BUILD_DIR}/CMakeCache.txt" ABSOLUTE)
    file(STRINGS "${configured}" chosen REGEX "^MORVANE_PACKAGE_MAINTAINER:")
    if(chosen STREQUAL "MORVANE_PACKAGE_MAINTAINER:STRING=" AND NOT control MATCHES "Maintainer: ${maintainer}")
        message(FATAL_ERROR "the package's maintainer is not the one DEBFULLNAME and DEBEMAIL name:\n${control}")
    endif()
    # The development packages of what the engine's headers include, the run-time libraries that a
    # program linking it loads (the ones opened at first use among them) and the desktop's opener
    # it starts.
    foreach(expected "Package: libmorvane-dev" "libsdl2-dev" "libfmt-dev" "libboost1.81-dev" "libsdl2-2.0-0 [(]>="
            "libavcodec-dev" "libespeak-ng1" "xdg-utils")
        if(NOT control MATCHES "${expected}")
            message(FATAL_ERROR "the package's control lacks `${expected}`:\n${control}")
        endif()
    endforeach()
    if(control MATCHES "libgtest|libbenchmark|libc6-dev")
        message(FATAL_ERROR "the package depends on what only the tests or the compiler need:\n${control}")
    endif()
    run(dpkg-deb -x ${deb} ${WORK_DIR}/root)
    # The libraries and the CMake package in the multiarch folder; the copyright file and the
    # changelog where Debian looks for them.
    foreach(file lib/${MULTIARCH}/libMorvane.a lib/${MULTIARCH}/libMorvaneResources.a
            lib/${MULTIARCH}/cmake/Morvane/MorvaneConfig.cmake share/doc/libmorvane-dev/copyright
            share/doc/libmorvane-dev/changelog.gz
            include/Morvane/Morvane.hpp share/doc/Morvane/LICENSES.txt share/doc/Morvane/html/index.html
            share/doc/Morvane/html/namespaceqrv_1_1Scene.html bin/morvane-respack
            share/Morvane/help/Morvane/Troubleshooting/blob/main/en-us/errors/e200.md
            share/Morvane/help/Morvane/Troubleshooting/blob/main/en-us/errors/e200.html)
        if(NOT EXISTS ${WORK_DIR}/root/usr/${file})
            message(FATAL_ERROR "the package holds no usr/${file}")
        endif()
    endforeach()
    if(EXISTS ${WORK_DIR}/root/usr/lib/libMorvane.a)
        message(FATAL_ERROR "the package holds its library in usr/lib, not in the multiarch folder")
    endif()
    # A machine-readable copyright file: the engine's own files, then each embedded component's under
    # the licence of the file the engine takes (the colour emoji font's, not its build tools').
    file(STRINGS ${WORK_DIR}/root/usr/share/doc/libmorvane-dev/copyright copyright)
    set(licences)
    set(files)
    foreach(line IN LISTS copyright)
        if(line MATCHES "^Files: (.*)$")
            set(files "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^License: (.*)$" AND files)
            list(APPEND licences "${files}=${CMAKE_MATCH_1}")
            set(files)
        endif()
    endforeach()
    list(GET copyright 0 format)
    foreach(expected "*=Expat" "engine/font/noto-emoji/NotoColorEmoji.ttf*=SIL-1.1" "engine/soundfont/*=GPL-2")
        list(FIND licences "${expected}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "the package's copyright file lacks `${expected}`: ${licences}")
        endif()
    endforeach()
    if(NOT format STREQUAL "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")
        message(FATAL_ERROR "the package's copyright file is not machine-readable: ${format}")
    endif()
    set(PREFIX ${WORK_DIR}/root/usr)
    run(${NEW_GAME} StarterGame ${WORK_DIR}/StarterGame)
    configure_and_build(${WORK_DIR}/StarterGame ${WORK_DIR}/build)
else()
    message(FATAL_ERROR "CheckPackage.cmake: unknown STEP '${STEP}'")
endif()
