# <Morvane.hpp>, which every program built on the engine includes, costs several seconds to parse:
# it is precompiled once (with the common headers) and reused by the game's library, the examples,
# the test programs and the benchmarks. The header is built with the compiler's default code model
# (PIE, no -fPIC) and so are its users: a header compiled for one model is refused by the other.
# morvane_use_program_header(<target>...): <target> reuses it (a target linking Morvane::Engine).
if(MORVANE_PRECOMPILED_HEADERS)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/MorvaneProgramHeader.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Only the precompiled header is built from here.\n")
    add_library(MorvaneProgramHeader OBJECT ${source})
    set_target_properties(MorvaneProgramHeader PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_link_libraries(MorvaneProgramHeader PRIVATE Morvane::Engine)
    target_precompile_headers(MorvaneProgramHeader PRIVATE
        "$<$<COMPILE_LANGUAGE:CXX>:${MORVANE_PRECOMPILED_HEADER}>" <Morvane.hpp>)
endif()

function(morvane_use_program_header)
    if(NOT MORVANE_PRECOMPILED_HEADERS)
        return()
    endif()
    foreach(target IN LISTS ARGN)
        set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
        target_precompile_headers(${target} REUSE_FROM MorvaneProgramHeader)
    endforeach()
endfunction()
