# Copies the headers named in LIST (one path a line, relative to FROM) into TO, keeping their folders.
file(STRINGS "${LIST}" headers)
foreach(header IN LISTS headers)
    get_filename_component(dir "${header}" DIRECTORY)
    file(COPY "${FROM}/${header}" DESTINATION "${TO}/${dir}")
endforeach()
