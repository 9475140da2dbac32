# taldrin_add_test_seams(<target>): what every game test executable needs beyond its sources.
# The audio spy (tests/game/support) stands in front of
# these functions through the linker's --wrap and call the real ones; the display tests also run the game's executable.
set(TALDRIN_TEST_WRAPPED_SYMBOLS
    # qrv::Audio::play (three overloads), stop (two), playOneShot (two)
    _ZNK3qrv5Audio4playENS_6MixBusE
    _ZNK3qrv5Audio4playERKNSt6chrono8durationIdSt5ratioILl1ELl1EEEENS_6MixBusE
    _ZNK3qrv5Audio4playENS_6MixBusERKNSt6chrono8durationIdSt5ratioILl1ELl1EEEE
    _ZNK3qrv5Audio4stopEv
    _ZNK3qrv5Audio4stopERKNSt6chrono8durationIdSt5ratioILl1ELl1EEEE
    _ZNK3qrv5Audio11playOneShotEdddNS_6MixBusE
    _ZNK3qrv5Audio11playOneShotENS_6MixBusEddd)


function(taldrin_add_test_seams target)
    foreach(symbol IN LISTS TALDRIN_TEST_WRAPPED_SYMBOLS)
        target_link_options(${target} PRIVATE "LINKER:--wrap=${symbol}")
    endforeach()
    if(target STREQUAL "test_game_display" AND TARGET Taldrin)
        add_dependencies(${target} Taldrin)
        target_compile_definitions(${target} PRIVATE TALDRIN_EXECUTABLE="$<TARGET_FILE:Taldrin>")
    endif()
endfunction()
