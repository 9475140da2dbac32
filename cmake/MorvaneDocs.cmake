# The API reference, built by Doxygen from the engine's installed headers alone. The headers are
# staged into build/docs/include as `cmake --install` lays them out, so the reference documents
# exactly what a program can include. The examples (examples/*.cpp with their pictures) get pages of
# their own. The HTML lands in build/docs/html/index.html with every build, and is installed into
# share/doc/Morvane/html.
#
# Doxygen's warnings (an undocumented public member among them) and every namespace or class of the
# headers without a described page of its own fail the ctest entry docs.reference; the code
# examples of the headers are compiled by docs.snippets_compile.
include(${CMAKE_CURRENT_LIST_DIR}/MorvaneHelpPages.cmake)

# The help pages (docs/help: English and Japanese, one page a troubleshooting message), laid out
# under the path the boxes append to the pages' folder, copied into build/docs/help for the
# programs of this tree and installed into share/Morvane/help (a program opens them: they are its
# data, not only documentation). Each Markdown page gets an HTML page beside it, made by cmark
# (MorvaneHelpPage.cmake), which is the one the boxes open in the web browser.
set(MORVANE_HELP_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/Morvane/help)

function(morvane_add_help_pages)
    set(source ${PROJECT_SOURCE_DIR}/docs/help)
    set(built ${CMAKE_BINARY_DIR}/docs/help)
    set(path Morvane/Troubleshooting/blob/main)
    file(GLOB_RECURSE pages CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*.md)
    set(html_pages "")
    foreach(page IN LISTS pages)
        configure_file(${source}/${page} ${built}/${path}/${page} COPYONLY)
        string(REGEX REPLACE "[.]md$" ".html" html ${page})
        # The language of the page's folder: "en-us" is "en", "ja-jp" is "ja".
        string(REGEX REPLACE "^([a-z]+)-.*$" "\\1" language ${page})
        add_custom_command(OUTPUT ${built}/${path}/${html}
            COMMAND ${CMAKE_COMMAND} -DCMARK=${MORVANE_CMARK_PROGRAM} -DINPUT=${source}/${page}
                -DOUTPUT=${built}/${path}/${html} -DLANGUAGE=${language}
                -P ${PROJECT_SOURCE_DIR}/cmake/MorvaneHelpPage.cmake
            DEPENDS ${source}/${page} ${PROJECT_SOURCE_DIR}/cmake/MorvaneHelpPage.cmake
            COMMENT "Making the help page ${html}")
        list(APPEND html_pages ${built}/${path}/${html})
        get_filename_component(folder ${path}/${page} DIRECTORY)
        install(FILES ${built}/${path}/${html} DESTINATION ${MORVANE_HELP_INSTALL_DIR}/${folder})
    endforeach()
    add_custom_target(MorvaneHelpPagesHTML ALL DEPENDS ${html_pages})
    install(DIRECTORY ${source}/ DESTINATION ${MORVANE_HELP_INSTALL_DIR}/${path})

    # Kept whole by the linker, as nothing but a weak reference names what it defines.
    set(folder_source ${CMAKE_BINARY_DIR}/generated/MorvaneHelpPages.cpp)
    morvane_help_pages_source(${folder_source} ${built}/)
    add_library(MorvaneHelpPagesBuildTree STATIC ${folder_source})
    # Every program of the tree that links the engine finds the pages made.
    add_dependencies(MorvaneHelpPagesBuildTree MorvaneHelpPagesHTML)
    target_link_libraries(MorvaneEngine INTERFACE
        "$<BUILD_INTERFACE:$<LINK_LIBRARY:WHOLE_ARCHIVE,MorvaneHelpPagesBuildTree>>")
endfunction()

function(morvane_add_docs_target)
    find_program(MORVANE_DOXYGEN_PROGRAM doxygen)
    if(NOT MORVANE_DOXYGEN_PROGRAM)
        message(STATUS "doxygen not found: no API reference")
        return()
    endif()
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    set(docs ${PROJECT_SOURCE_DIR}/docs)
    set(MORVANE_DOCS_OUTPUT ${CMAKE_BINARY_DIR}/docs)
    set(MORVANE_DOCS_INCLUDE ${MORVANE_DOCS_OUTPUT}/include/Morvane)
    set(MORVANE_DOCS_MAINPAGE ${docs}/mainpage.md)
    set(MORVANE_DOCS_EXAMPLES ${MORVANE_DOCS_OUTPUT}/examples.dox)
    configure_file(${docs}/Doxyfile.in ${MORVANE_DOCS_OUTPUT}/Doxyfile @ONLY)

    get_target_property(headers MorvaneEngine MORVANE_PUBLIC_HEADERS)
    set(list_file ${MORVANE_DOCS_OUTPUT}/headers.txt)
    string(REPLACE ";" "\n" lines "${headers}")
    # Written only when the set changes, so a configure alone does not build the reference again.
    file(CONFIGURE OUTPUT ${list_file} CONTENT "${lines}\n")
    list(TRANSFORM headers PREPEND ${PROJECT_SOURCE_DIR}/engine/ OUTPUT_VARIABLE header_paths)
    file(GLOB example_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.cpp
        ${PROJECT_SOURCE_DIR}/examples/pictures/*.png)

    set(index ${MORVANE_DOCS_OUTPUT}/html/index.html)
    add_custom_command(OUTPUT ${index}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${MORVANE_DOCS_OUTPUT}/include ${MORVANE_DOCS_OUTPUT}/html
        COMMAND ${CMAKE_COMMAND} -DLIST=${list_file} -DFROM=${PROJECT_SOURCE_DIR}/engine
            -DTO=${MORVANE_DOCS_INCLUDE} -P ${docs}/StageHeaders.cmake
        COMMAND Python3::Interpreter ${docs}/examples_page.py ${PROJECT_SOURCE_DIR}/examples/README.md
            ${MORVANE_DOCS_EXAMPLES}
        COMMAND ${MORVANE_DOXYGEN_PROGRAM} ${MORVANE_DOCS_OUTPUT}/Doxyfile
        DEPENDS ${header_paths} ${example_files} ${PROJECT_SOURCE_DIR}/examples/README.md
            ${MORVANE_DOCS_MAINPAGE} ${docs}/namespaces.dox ${docs}/examples_page.py
            ${docs}/StageHeaders.cmake ${MORVANE_DOCS_OUTPUT}/Doxyfile ${list_file}
        WORKING_DIRECTORY ${MORVANE_DOCS_OUTPUT}
        COMMENT "Building the API reference into ${MORVANE_DOCS_OUTPUT}/html"
        VERBATIM)
    add_custom_target(docs ALL DEPENDS ${index})
    install(DIRECTORY ${MORVANE_DOCS_OUTPUT}/html DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/Morvane)

    # Every code example of the headers and of the reference's own pages, compiled as a program
    # would compile it (built by its ctest entry, not by every build).
    set(snippets ${MORVANE_DOCS_OUTPUT}/snippets/Snippets.cpp)
    add_custom_command(OUTPUT ${snippets}
        COMMAND Python3::Interpreter ${docs}/extract_snippets.py ${snippets}
            ${header_paths} ${docs}/namespaces.dox ${PROJECT_SOURCE_DIR}/README.md
        DEPENDS ${header_paths} ${docs}/namespaces.dox ${PROJECT_SOURCE_DIR}/README.md ${docs}/extract_snippets.py
        COMMENT "Collecting the code examples of the reference"
        VERBATIM)
    add_library(morvane_doc_snippets OBJECT EXCLUDE_FROM_ALL ${snippets})
    target_link_libraries(morvane_doc_snippets PRIVATE Morvane::Engine)
    # An example that warns teaches the warning: warnings fail it, unused names aside.
    target_compile_options(morvane_doc_snippets PRIVATE -Wall -Wextra -Werror -Wno-unused-variable -Wno-unused-but-set-variable)

    if(MORVANE_BUILD_TESTS)
        # The classes a game uses first must show an example on their page.
        set(with_examples qrv::Texture qrv::Font qrv::Audio qrv::Keyboard qrv::Scene qrv::Window
            qrv::Image qrv::Circle qrv::Stopwatch qrv::Random)
        # Classes only the engine uses (the `..._impl` and `..._helper` types of one object each
        # are found by their names), kept out of the class list by the Doxyfile's EXCLUDE_SYMBOLS.
        set(internal qrv::CodecBackedDecoder qrv::FmtComponentFormatter qrv::Gamepad_impl
            qrv::Gamepad_helper qrv::XInput_impl qrv::XInput_helper qrv::Print_impl qrv::Say_impl)
        # What a newcomer looks for first: the key names from the keyboard's page, and a font
        # loaded from a file on the font's.
        set(page_shows [=[qrv::Keyboard=href="group__Keys.html"]=] [=[qrv::Font=class="fragment".*\.(ttf|otf)]=])
        add_test(NAME docs.reference
            COMMAND Python3::Interpreter ${docs}/check_reference.py ${MORVANE_DOCS_OUTPUT}/Doxyfile
                ${MORVANE_DOCS_INCLUDE} ${MORVANE_DOCS_OUTPUT}/html ${MORVANE_DOCS_OUTPUT}/warnings.txt
                --with-example ${with_examples} --internal ${internal} --page-shows ${page_shows})
        add_test(NAME docs.reference_checker
            COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tests/docs/check_reference_test.py)
        add_test(NAME docs.snippets_compile
            COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target morvane_doc_snippets)
        add_test(NAME docs.readme_shows_the_first_example
            COMMAND Python3::Interpreter ${docs}/extract_snippets.py --shows ${PROJECT_SOURCE_DIR}/README.md
                ${PROJECT_SOURCE_DIR}/examples/first.cpp)
        set_tests_properties(docs.reference docs.reference_checker docs.snippets_compile
            docs.readme_shows_the_first_example PROPERTIES LABELS unit)
        # Ninja takes no lock on a build folder: the tests that build in this one take turns.
        set_tests_properties(docs.snippets_compile PROPERTIES RESOURCE_LOCK morvane_build_tree)
    endif()
endfunction()
