# taldrin_add_test_seams(<target>): what every game test executable needs beyond its sources.
# The seams in tests/game/support link without tricks: the virtual clock installs itself as the
# process clock's source (base/detail/ProcessClockSource.hpp), the audio spy as the Audio handle's
# observer (audio/detail/AudioHandleObserver.hpp), and the headless renderer keeps the scene size as
# the real ones do. What is left here: the display tests also run the game's executable.
function(taldrin_add_test_seams target)
    if(target STREQUAL "test_game_display" AND TARGET Taldrin)
        add_dependencies(${target} Taldrin)
        target_compile_definitions(${target} PRIVATE TALDRIN_EXECUTABLE="$<TARGET_FILE:Taldrin>")
    endif()
endfunction()
