# The docs target: the API reference, built by Doxygen from the engine's installed headers alone.
# The headers are staged into build/docs/include as `cmake --install` lays them out, so the reference
# documents exactly what a program can include; any Doxygen warning (an undocumented public member
# among them) fails the target. The HTML lands in build/docs/html/index.html.
function(morvane_add_docs_target)
    find_program(MORVANE_DOXYGEN_PROGRAM doxygen)
    if(NOT MORVANE_DOXYGEN_PROGRAM)
        message(STATUS "doxygen not found: no docs target")
        return()
    endif()
    set(MORVANE_DOCS_OUTPUT ${CMAKE_BINARY_DIR}/docs)
    set(MORVANE_DOCS_INCLUDE ${MORVANE_DOCS_OUTPUT}/include/Morvane)
    set(MORVANE_DOCS_MAINPAGE ${PROJECT_SOURCE_DIR}/docs/mainpage.md)
    configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${MORVANE_DOCS_OUTPUT}/Doxyfile @ONLY)
    get_target_property(headers MorvaneEngine MORVANE_PUBLIC_HEADERS)
    set(list_file ${MORVANE_DOCS_OUTPUT}/headers.txt)
    string(REPLACE ";" "\n" lines "${headers}")
    file(WRITE ${list_file} "${lines}\n")
    add_custom_target(docs
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${MORVANE_DOCS_OUTPUT}/include ${MORVANE_DOCS_OUTPUT}/html
        COMMAND ${CMAKE_COMMAND} -DLIST=${list_file} -DFROM=${PROJECT_SOURCE_DIR}/engine
            -DTO=${MORVANE_DOCS_INCLUDE} -P ${PROJECT_SOURCE_DIR}/docs/StageHeaders.cmake
        COMMAND ${MORVANE_DOXYGEN_PROGRAM} ${MORVANE_DOCS_OUTPUT}/Doxyfile
        WORKING_DIRECTORY ${MORVANE_DOCS_OUTPUT}
        COMMENT "Building the API reference into ${MORVANE_DOCS_OUTPUT}/html"
        VERBATIM)
    if(MORVANE_BUILD_TESTS)
        # CI keeps the reference whole: a public member without its comment fails this entry.
        add_test(NAME docs.reference COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target docs)
        set_tests_properties(docs.reference PROPERTIES LABELS unit)
    endif()
endfunction()
