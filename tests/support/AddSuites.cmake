# Run by ctest before the tests (see SuiteDiscovery.cmake): lists the test suites of one executable
# and writes one ctest entry per suite into OUTPUT. Arguments: EXECUTABLE, PREFIX, LABEL,
# WORKING_DIRECTORY, OUTPUT, and LOCKED: a regular expression of the suites that use the X server's
# clipboard selection, which every X client shares; they get the ctest resource lock
# "x11-clipboard", so no two of them run at once.
execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${WORKING_DIRECTORY}"
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
    # An entry that fails and says why, instead of a silently missing executable.
    file(WRITE "${OUTPUT}" "add_test([=[${PREFIX}.list_tests]=] [=[${EXECUTABLE}]=] --gtest_list_tests)\n"
        "set_tests_properties([=[${PREFIX}.list_tests]=] PROPERTIES LABELS [=[${LABEL}]=])\n")
    return()
endif()

set(script "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
    # A suite line starts in the first column: "Suite." or "Prefix/Suite.  # TypeParam = ...".
    if(line MATCHES "^([^ #][^ ]*)\\.")
        set(suite "${CMAKE_MATCH_1}")
        if(suite MATCHES "^DISABLED_")
            continue()
        endif()
        set(name "${PREFIX}.${suite}")
        string(APPEND script
            "add_test([=[${name}]=] [=[${EXECUTABLE}]=] [=[--gtest_filter=${suite}.*]=] --gtest_brief=1)\n"
            "set_tests_properties([=[${name}]=] PROPERTIES LABELS [=[${LABEL}]=] "
            "WORKING_DIRECTORY [=[${WORKING_DIRECTORY}]=])\n")
        if(LOCKED AND suite MATCHES "${LOCKED}")
            string(APPEND script "set_tests_properties([=[${name}]=] PROPERTIES RESOURCE_LOCK x11-clipboard)\n")
        endif()
    endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
