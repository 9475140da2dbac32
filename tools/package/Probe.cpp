// A program that links the whole engine, built only to read off what such a program loads (the
// Debian package's dependencies, tools/package/debian_depends.py).
#include <Morvane.hpp>

void Main()
{
}
