# engine/script: AngelScript. Debian's library has no CMake or pkg-config file and is built inside
# namespace AngelScript, so every file that includes its header needs AS_USE_NAMESPACE. Its prebuilt
# add-ons are not linked: the engine has its own String, Array, Grid and builder.
find_path(MORVANE_ANGELSCRIPT_INCLUDE_DIR angelscript.h REQUIRED)
find_library(MORVANE_ANGELSCRIPT_LIBRARY NAMES angelscript REQUIRED)
if(NOT TARGET Morvane::AngelScript)
    add_library(Morvane::AngelScript INTERFACE IMPORTED)
    set_target_properties(Morvane::AngelScript PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${MORVANE_ANGELSCRIPT_INCLUDE_DIR}"
        INTERFACE_COMPILE_DEFINITIONS AS_USE_NAMESPACE
        INTERFACE_LINK_LIBRARIES "${MORVANE_ANGELSCRIPT_LIBRARY}")
endif()
list(APPEND MORVANE_PUBLIC_LIBS Morvane::AngelScript)
