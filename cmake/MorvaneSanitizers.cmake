# Builds for hostile input.
#   MORVANE_SANITIZE: everything built with AddressSanitizer, UndefinedBehaviorSanitizer and
#   LeakSanitizer (any error ends the process, so a test with a report fails).
#   MORVANE_FUZZ: the libFuzzer harnesses of tests/fuzz, with the engine instrumented for them; needs
#   clang (configure with CC=clang-14 CXX=clang++-14) and turns MORVANE_SANITIZE on.
option(MORVANE_SANITIZE "Build with ASan, UBSan and LSan" OFF)
option(MORVANE_FUZZ "Build the libFuzzer harnesses (clang)" OFF)
#   MORVANE_SANITIZE_THREAD: everything built with ThreadSanitizer (clang; not with the two above).
option(MORVANE_SANITIZE_THREAD "Build with TSan" OFF)

if(MORVANE_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "MORVANE_FUZZ needs clang: configure with CC=clang-14 CXX=clang++-14")
    endif()
    set(MORVANE_SANITIZE ON)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(MORVANE_SANITIZE)
    # -O1 keeps the instrumented build short; the frame pointers give the reports whole stacks.
    # No alignment check: AngelScript lays the value-type elements of an initialisation list
    # ({"a", "b"}) 4-byte aligned in its own buffer, and every function handed one (a String,
    # say) would report the library's layout; x86-64 reads such values whole.
    add_compile_options(-O1 -g1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize=alignment
        -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
    # engine/platform/sanitizer: the C library's POSIX regex for every caller, libraries kept loaded.
    add_link_options(-Wl,--undefined=morvane_sanitized_process)
endif()

if(MORVANE_SANITIZE_THREAD)
    if(MORVANE_SANITIZE)
        message(FATAL_ERROR "MORVANE_SANITIZE_THREAD cannot be combined with MORVANE_SANITIZE or MORVANE_FUZZ")
    endif()
    add_compile_options(-O1 -g1 -fno-omit-frame-pointer -fsanitize=thread)
    add_link_options(-fsanitize=thread -Wl,--undefined=morvane_sanitized_process)
endif()

# glslang is built without RTTI, so UBSan's vptr check cannot link against its classes: the one
# file that uses them goes without that check (set once the folders that compile it exist).
function(morvane_sanitize_without_rtti_libraries)
    set_property(SOURCE ${PROJECT_SOURCE_DIR}/engine/platform/d3d11/D3DCompiler.cpp
        DIRECTORY ${PROJECT_SOURCE_DIR}/engine ${PROJECT_SOURCE_DIR}/tools/d3d11shaders
        APPEND PROPERTY COMPILE_OPTIONS -fno-sanitize=vptr)
endfunction()
if(MORVANE_SANITIZE)
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL morvane_sanitize_without_rtti_libraries)
endif()
