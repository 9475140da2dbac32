# cmake -P script: runs morvane-respack on small folders and checks the archives it writes.
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})

function(pack name expect_success)
    execute_process(COMMAND ${PACKER} ${WORK_DIR}/${name}.bin ${WORK_DIR}/${name}.cpp ${ARGN}
        RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(expect_success AND NOT rc EQUAL 0)
        message(FATAL_ERROR "${name}: the packer failed: ${err}")
    elseif(NOT expect_success AND rc EQUAL 0)
        message(FATAL_ERROR "${name}: the packer should have refused")
    endif()
    set(LAST_ERROR "${err}" PARENT_SCOPE)
endfunction()

# The number of entries (uint32 at byte 16) and the name block of an archive.
function(read_archive name)
    file(READ ${WORK_DIR}/${name}.bin magic LIMIT 7)
    if(NOT magic STREQUAL "MRVRES1")
        message(FATAL_ERROR "${name}: no archive header")
    endif()
    file(READ ${WORK_DIR}/${name}.bin count_hex OFFSET 16 LIMIT 4 HEX)
    string(SUBSTRING ${count_hex} 0 2 low)
    math(EXPR count "0x${low}")
    file(READ ${WORK_DIR}/${name}.bin bytes HEX)
    set(ENTRY_COUNT ${count} PARENT_SCOPE)
    set(ARCHIVE_HEX "${bytes}" PARENT_SCOPE)
endfunction()

# Packed: files below a top-level folder, names upper-cased. Skipped: files at the top, dot files.
set(a ${WORK_DIR}/a)
file(WRITE ${a}/Asset/Audio/main.mp3 "mp3")
file(WRITE ${a}/Asset/Sprite/title.png "png")
file(WRITE ${a}/loose.txt "loose")
file(WRITE ${a}/Asset/.gitkeep "")
file(WRITE ${a}/.hidden/x.txt "hidden")
pack(a TRUE ${a})
if(NOT LAST_ERROR MATCHES "loose.txt is not inside a folder")
    message(FATAL_ERROR "a: no warning for the top-level file: ${LAST_ERROR}")
endif()
read_archive(a)
if(NOT ENTRY_COUNT EQUAL 2)
    message(FATAL_ERROR "a: ${ENTRY_COUNT} entries instead of 2")
endif()
string(HEX "ASSET/AUDIO/MAIN.MP3ASSET/SPRITE/TITLE.PNG" names)
string(FIND "${ARCHIVE_HEX}" "${names}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "a: the names are not stored sorted and upper-cased")
endif()
file(READ ${WORK_DIR}/a.cpp source)
if(NOT source MATCHES "\\.incbin" OR NOT source MATCHES "morvane_resources")
    message(FATAL_ERROR "a: the embedding source is wrong:\n${source}")
endif()

# An unchanged archive is not rewritten.
file(TIMESTAMP ${WORK_DIR}/a.bin before "%s")
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
pack(a TRUE ${a})
file(TIMESTAMP ${WORK_DIR}/a.bin after "%s")
if(NOT before STREQUAL after)
    message(FATAL_ERROR "a: an unchanged archive was written again")
endif()

# Two folders: names that differ only in case collide.
set(b ${WORK_DIR}/b)
file(WRITE ${b}/one/Asset/x.png "1")
file(WRITE ${b}/two/ASSET/X.PNG "2")
pack(b FALSE ${b}/one ${b}/two)
if(NOT LAST_ERROR MATCHES "two files have the resource name ASSET/X.PNG")
    message(FATAL_ERROR "b: ${LAST_ERROR}")
endif()

# A top-level folder named like a system folder would hide it.
file(WRITE ${WORK_DIR}/c/Tmp/a.txt "a")
pack(c FALSE ${WORK_DIR}/c)

# A folder that does not exist.
pack(d FALSE ${WORK_DIR}/missing)

# An empty folder gives an empty archive.
file(MAKE_DIRECTORY ${WORK_DIR}/e)
pack(e TRUE ${WORK_DIR}/e)
read_archive(e)
if(NOT ENTRY_COUNT EQUAL 0)
    message(FATAL_ERROR "e: ${ENTRY_COUNT} entries in an empty archive")
endif()
message(STATUS "morvane-respack: all checks passed")
