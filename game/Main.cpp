// Taldrin: a small 2D side-scrolling shooter on Morvane.
#include <Morvane.hpp>
#include <cstdio>

void Main()
{
    std::fputs("Taldrin: Morvane is up\n", stderr);
}
