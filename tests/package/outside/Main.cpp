// A program of a Morvane user, built against the installed package.
#include <Morvane.hpp>
#include <iostream>

// The package test runs without a display.
MORVANE_SET(EngineOption::Renderer::Headless)

void Main()
{
    // Uses the public text API, so the installed headers and their dependencies ({fmt}, Boost) are
    // proven usable from outside.
    qrv::HashMap<qrv::String, qrv::int64> sizes;
    sizes[U"resources"] = 1536;
    std::cout << qrv::Fmt(U"outside project ran ({})", qrv::FormatDataSize(sizes.at(U"resources"))) << '\n';
}
