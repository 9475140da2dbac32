# morvane_embed_resources(<target> <folder>[::<subfolder>]... [DEPENDS <file-or-target>...])
#
# Packs every file below each folder into one archive and links it into <target>, an executable
# that links Morvane::Engine. A file "<folder>/Asset/Audio/main.mp3" becomes the resource
# "/Asset/Audio/main.mp3" (looked up without regard to case). Call it more than once for one target
# to add further folders (the game's resources/, generated engine files, a test's fixtures): every
# archive of an executable is found at run time. "<folder>::<subfolder>" packs only what lies below
# <folder>/<subfolder>, named from <folder>: "resources::Asset" packs "/Asset/..." and nothing else. DEPENDS names generators whose output lies in one
# of the folders, so the archive is packed after them.
#
# The archive object belongs to the executable itself, never to the static engine library, so the
# linker cannot drop it: the engine finds the archives through the section they are placed in. The
# generated source carries the archive's hash, so a compiler cache never hands back an object that
# holds an older archive.
function(morvane_embed_resources target)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    set(folders "")
    set(inputs "")
    foreach(folder IN LISTS ARG_UNPARSED_ARGUMENTS)
        set(subfolder "")
        string(FIND "${folder}" "::" separator)
        if(NOT separator EQUAL -1)
            math(EXPR after "${separator} + 2")
            string(SUBSTRING "${folder}" ${after} -1 subfolder)
            string(SUBSTRING "${folder}" 0 ${separator} folder)
        endif()
        get_filename_component(folder "${folder}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        if(subfolder STREQUAL "")
            list(APPEND folders "${folder}")
            file(GLOB_RECURSE found CONFIGURE_DEPENDS "${folder}/*")
        else()
            list(APPEND folders "${folder}::${subfolder}")
            file(GLOB_RECURSE found CONFIGURE_DEPENDS "${folder}/${subfolder}/*")
        endif()
        list(APPEND inputs ${found})
    endforeach()
    if(NOT folders)
        message(FATAL_ERROR "morvane_embed_resources(${target}): no folder given")
    endif()

    get_property(count TARGET ${target} PROPERTY MORVANE_RESOURCE_ARCHIVES)
    if(NOT count)
        set(count 0)
    endif()
    math(EXPR next "${count} + 1")
    set_property(TARGET ${target} PROPERTY MORVANE_RESOURCE_ARCHIVES ${next})

    set(dir "${CMAKE_CURRENT_BINARY_DIR}/${target}.resources")
    set(archive "${dir}/archive${count}.bin")
    set(listing "${dir}/archive${count}.files")
    set(source "${dir}/archive${count}.cpp")

    # The list of packed files is a dependency of its own, so removing a file repacks the archive.
    list(SORT inputs)
    string(REPLACE ";" "\n" listing_text "${inputs}")
    file(CONFIGURE OUTPUT "${listing}" CONTENT "${listing_text}\n" @ONLY)

    # In the engine's own build the packer is built first; elsewhere it comes with the package.
    if(TARGET MorvaneRespack)
        set(packer MorvaneRespack)
    else()
        set(packer Morvane::Respack)
    endif()
    add_custom_command(OUTPUT "${archive}" "${source}"
        COMMAND ${packer} "${archive}" "${source}" ${folders}
        DEPENDS $<TARGET_FILE:${packer}> "${listing}" ${inputs} ${ARG_DEPENDS}
        COMMENT "Packing the resources of ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE "${source}")
endfunction()
