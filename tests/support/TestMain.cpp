// The main() of every test executable.
#include <cstdlib>
#include <gmock/gmock.h>
#include "platform/process/HelperProcess.hpp"
#include "support/TemporaryHome.hpp"
#include "support/XSession.hpp"

namespace
{
    // A test fails when a helper process it gave work to ended on its sanitizer's report (which the
    // helper wrote to standard error above), also when the test itself saw only a failed work, or
    // none: what the helper's work lost is looked for at the test's end.
    class HelperReports final : public testing::EmptyTestEventListener
    {
    public:
        void OnTestStart(const testing::TestInfo&) override
        {
            m_before = qrv::platform::detail::HelperSanitizerReports();
        }

        void OnTestEnd(const testing::TestInfo&) override
        {
            qrv::platform::detail::CheckHelperLeaks();
            EXPECT_EQ(qrv::platform::detail::HelperSanitizerReports(), m_before)
                << "a helper process ended on its sanitizer's report (above) in this test";
        }

    private:
        int m_before = 0;
    };
}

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
    testing::UnitTest::GetInstance()->listeners().Append(new HelperReports);
    return RUN_ALL_TESTS();
}
