// A program of a Morvane user, built against the installed package.
#include <Morvane.hpp>
#include <cstdio>

void Main()
{
    std::puts("outside project ran");
}
