# The engine's own embedded files (shaders, fonts, textures) travel in one resource archive, the
# static library Morvane::EngineResources. Morvane::Engine links it whole into every executable that
# links the engine, so a program, a test or an outside project finds "/engine/..." without doing
# anything.
#
# Hand-written engine resources lie in resources/engine/, laid out as their resource paths read.
# A generator registers the build-tree folder it writes (laid out the same way) with
#
#   morvane_add_engine_resources(<folder>[::<subfolder>] DEPENDS <generator targets or outputs>...)
#
# from any CMakeLists.txt; the archive is packed once every folder is known.
set_property(GLOBAL PROPERTY MORVANE_ENGINE_RESOURCE_FOLDERS "${PROJECT_SOURCE_DIR}/resources::engine")
set_property(GLOBAL PROPERTY MORVANE_ENGINE_RESOURCE_DEPENDS "")

function(morvane_add_engine_resources folder)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    if(NOT IS_ABSOLUTE "${folder}")
        set(folder "${CMAKE_CURRENT_BINARY_DIR}/${folder}")
    endif()
    set_property(GLOBAL APPEND PROPERTY MORVANE_ENGINE_RESOURCE_FOLDERS "${folder}")
    set_property(GLOBAL APPEND PROPERTY MORVANE_ENGINE_RESOURCE_DEPENDS ${ARG_DEPENDS})
endfunction()

# Called once, after every subfolder of the project has been added.
function(morvane_pack_engine_resources)
    get_property(folders GLOBAL PROPERTY MORVANE_ENGINE_RESOURCE_FOLDERS)
    get_property(depends GLOBAL PROPERTY MORVANE_ENGINE_RESOURCE_DEPENDS)
    add_library(MorvaneEngineResources STATIC)
    add_library(Morvane::EngineResources ALIAS MorvaneEngineResources)
    set_target_properties(MorvaneEngineResources PROPERTIES
        EXPORT_NAME EngineResources OUTPUT_NAME MorvaneResources)
    morvane_embed_resources(MorvaneEngineResources ${folders} DEPENDS ${depends})
    install(TARGETS MorvaneEngineResources EXPORT MorvaneTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
endfunction()
