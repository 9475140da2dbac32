// The main() of every test executable.
#include <cstdlib>
#include <gmock/gmock.h>
#include "platform/process/HelperProcess.hpp"
#include "support/TemporaryHome.hpp"
#include "support/XSession.hpp"

int main(int argc, char** argv)
{
    // The tests' helper process is their executable again: it serves from here, as a program's does
    // from the engine's main().
    qrv::platform::ServeIfHelper();

    // Before anything else: the tests run with HOME, TMPDIR and XDG folders of their own.
    qrv::test::RunInTemporaryHome(argc, argv);

    // One connection to the X server for the whole run, so that it never resets between two engines.
    qrv::test::HoldTheDisplay();

    // Every engine a test starts opens the audio device: SDL's dummy driver, unless one was chosen.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);

    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
