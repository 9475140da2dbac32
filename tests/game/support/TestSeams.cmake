# taldrin_add_test_seams(<target>): what every game test executable needs beyond its sources.
# The virtual clock installs itself as the process clock's source (base/detail/ProcessClockSource.hpp)
# and the audio spy as the Audio handle's observer (audio/detail/AudioHandleObserver.hpp). Only the
# scene size is still reached through the linker: the headless renderer answers 0 by 0 and ignores
# Scene::Resize, so HeadlessScene.cpp stands in front of these functions with --wrap and answers the
# size last given, as the real renderers do. The display tests also run the game's executable.
set(TALDRIN_TEST_WRAPPED_SYMBOLS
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
