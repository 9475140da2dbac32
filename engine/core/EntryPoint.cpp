// The process entry point. It lives alone in this file so that programs with their own main()
// (the test executables) never pull it out of the static library.
#include "Morvane.hpp"

int main(int, char**)
{
    Main();
    return 0;
}
