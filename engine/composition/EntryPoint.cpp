// The process entry point. It lives alone in this file so that programs with their own main()
// (the test executables) never pull it out of the static library.
#include "composition/detail/EngineMain.hpp"

int main(int argc, char** argv)
{
	return qrv::detail::RunEngine(argc, argv, &Main);
}
