# taldrin_add_test_seams(<target>): what every game test executable needs beyond its sources.
# The virtual clock, the audio spy and the headless scene size (tests/game/support) stand in front of
# these functions through the linker's --wrap and call the real ones; the display tests also run the game's executable.
set(TALDRIN_TEST_WRAPPED_SYMBOLS
    # qrv::Time::GetSec, GetMillisec, GetMicrosec, GetNanosec
    _ZN3qrv4Time6GetSecEv
    _ZN3qrv4Time11GetMillisecEv
    _ZN3qrv4Time11GetMicrosecEv
    _ZN3qrv4Time10GetNanosecEv
    # qrv::Audio::play (three overloads), stop (two), playOneShot (two)
    _ZNK3qrv5Audio4playENS_6MixBusE
    _ZNK3qrv5Audio4playERKNSt6chrono8durationIdSt5ratioILl1ELl1EEEENS_6MixBusE
    _ZNK3qrv5Audio4playENS_6MixBusERKNSt6chrono8durationIdSt5ratioILl1ELl1EEEE
    _ZNK3qrv5Audio4stopEv
    _ZNK3qrv5Audio4stopERKNSt6chrono8durationIdSt5ratioILl1ELl1EEEE
    _ZNK3qrv5Audio11playOneShotEdddNS_6MixBusE
    _ZNK3qrv5Audio11playOneShotENS_6MixBusEddd
    # qrv::Scene::Resize (two overloads), Size, Width, Height, Center, CenterF, Rect
    _ZN3qrv5Scene6ResizeENS_5PointE
    _ZN3qrv5Scene6ResizeEii
    _ZN3qrv5Scene4SizeEv
    _ZN3qrv5Scene5WidthEv
    _ZN3qrv5Scene6HeightEv
    _ZN3qrv5Scene6CenterEv
    _ZN3qrv5Scene7CenterFEv
    _ZN3qrv5Scene4RectEv)

function(taldrin_add_test_seams target)
    foreach(symbol IN LISTS TALDRIN_TEST_WRAPPED_SYMBOLS)
        target_link_options(${target} PRIVATE "LINKER:--wrap=${symbol}")
    endforeach()
    if(target STREQUAL "test_game_display" AND TARGET Taldrin)
        add_dependencies(${target} Taldrin)
        target_compile_definitions(${target} PRIVATE TALDRIN_EXECUTABLE="$<TARGET_FILE:Taldrin>")
    endif()
endfunction()
