# Run by ctest before the tests (see SuiteDiscovery.cmake): lists the test suites of one executable
# and writes one ctest entry per suite into OUTPUT. Arguments: EXECUTABLE, PREFIX, LABEL,
# WORKING_DIRECTORY, OUTPUT.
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
    endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
