# engine/script: AngelScript. Debian's library has no CMake or pkg-config file and is built inside
# namespace AngelScript, so every file that includes its header needs AS_USE_NAMESPACE. Its prebuilt
# add-ons are not linked: the engine has its own String, Array, Grid and builder.
# Morvane::AngelScript links the library, for code that calls AngelScript itself (the script tests).
# The engine reaches it through Morvane::AngelScriptEngine: the same headers, with the library opened
# when the first script engine is made, so a program that never runs a script does not load it.
find_path(MORVANE_ANGELSCRIPT_INCLUDE_DIR angelscript.h)
morvane_require_found(MORVANE_ANGELSCRIPT_INCLUDE_DIR angelscript-dev "the header angelscript.h")
find_library(MORVANE_ANGELSCRIPT_LIBRARY NAMES angelscript)
morvane_require_found(MORVANE_ANGELSCRIPT_LIBRARY angelscript-dev "the library angelscript")
if(NOT TARGET Morvane::AngelScript)
    add_library(Morvane::AngelScript INTERFACE IMPORTED)
    set_target_properties(Morvane::AngelScript PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${MORVANE_ANGELSCRIPT_INCLUDE_DIR}"
        INTERFACE_COMPILE_DEFINITIONS AS_USE_NAMESPACE
        INTERFACE_LINK_LIBRARIES "${MORVANE_ANGELSCRIPT_LIBRARY}")
endif()
if(NOT TARGET Morvane::AngelScriptEngine)
    add_library(Morvane::AngelScriptEngine INTERFACE IMPORTED)
    set_target_properties(Morvane::AngelScriptEngine PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${MORVANE_ANGELSCRIPT_INCLUDE_DIR}"
        INTERFACE_COMPILE_DEFINITIONS AS_USE_NAMESPACE
        INTERFACE_LINK_LIBRARIES "${MORVANE_ANGELSCRIPT_LIBRARY}")
    morvane_delay_load(Morvane::AngelScriptEngine DELAY angelscript)
endif()
list(APPEND MORVANE_PUBLIC_LIBS Morvane::AngelScriptEngine)
