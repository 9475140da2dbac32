// The main() of every test executable.
#include <gmock/gmock.h>
#include "support/TemporaryHome.hpp"

int main(int argc, char** argv)
{
    // Before anything else: the tests run with HOME, TMPDIR and XDG folders of their own.
    qrv::test::RunInTemporaryHome(argc, argv);

    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
