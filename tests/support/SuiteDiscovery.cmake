# morvane_discover_test_suites(<target> LABEL <label> PREFIX <prefix>): one ctest entry per
# GoogleTest suite of the executable, named <prefix>.<Suite>, running that suite's cases in one
# process. Every test process starts the engine's libraries and re-runs itself in a temporary home;
# one process per suite instead of one per case saves most of that start-up.
# The suites are listed when ctest starts (as gtest_discover_tests' PRE_TEST mode does), and again
# only when the executable has changed since. The suites MORVANE_CLIPBOARD_SUITES matches (a regular
# expression) share the resource lock of the X server's clipboard.
set(MORVANE_ADD_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/AddSuites.cmake)

function(morvane_discover_test_suites target)
    cmake_parse_arguments(ARG "" "LABEL;PREFIX" "" ${ARGN})
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
    set(include ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
    file(GENERATE OUTPUT ${include} CONTENT
"if(EXISTS [=[$<TARGET_FILE:${target}>]=])
    if(NOT EXISTS [=[${out}]=] OR [=[$<TARGET_FILE:${target}>]=] IS_NEWER_THAN [=[${out}]=])
        execute_process(COMMAND \"${CMAKE_COMMAND}\"
            \"-DEXECUTABLE=$<TARGET_FILE:${target}>\" \"-DPREFIX=${ARG_PREFIX}\" \"-DLABEL=${ARG_LABEL}\"
            \"-DWORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}\" \"-DOUTPUT=${out}\"
            \"-DLOCKED=${MORVANE_CLIPBOARD_SUITES}\"
            -P \"${MORVANE_ADD_SUITES_SCRIPT}\")
    endif()
    include([=[${out}]=])
else()
    add_test([=[${ARG_PREFIX}.NOT_BUILT]=] [=[${target}_NOT_BUILT]=])
endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()
