// A program of a Morvane user, built against the installed package: it includes only
// <Morvane.hpp>, draws a sprite and text and plays a sound.
#include <Morvane.hpp>
#include <iostream>

// The package test runs without a display.
MORVANE_SET(EngineOption::Renderer::Headless)

void Main()
{
    using namespace qrv;

    // The public text API, so the installed headers and their dependencies ({fmt}, Boost) are
    // proven usable from outside.
    HashMap<String, int64> sizes;
    sizes[U"resources"] = 1536;

    // The random distributions come from Abseil, found through the package's own dependencies.
    DiscreteDistribution choice{ 1.0, 3.0 };
    sizes[U"choice"] = static_cast<int64>(choice(GetThreadRandomEngine()));

    const Texture sprite{ Image{ 16, 16, Palette::Orange } };
    const Font font{ 16 };
    const Audio sound{ Wave{ 4410, WaveSample{ 0.25f } } };
    sound.play();

    int32 frames = 0;

    while ((frames < 3) && System::Update())
    {
        sprite.draw(8, 8);
        font(U"Morvane").draw(Vec2{ 32, 8 });
        ++frames;
    }

    std::cout << Fmt(U"outside project ran ({}, {} frames)", FormatDataSize(sizes.at(U"resources")), frames) << '\n';
}
