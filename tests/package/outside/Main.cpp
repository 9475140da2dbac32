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

    // The 3D, render-texture and spectrum functions of the public API, without a component in sight.
    const RenderTexture target = RenderTexture::Create(Point{ 8, 8 }, TextureFormat::R8G8B8A8_Unorm);
    target.clear(ColorF{ 0.0, 0.0, 0.0, 1.0 });
    const Mesh& box = PrimitiveMesh::Get(PrimitiveMeshType::Box);
    FFTResult spectrum;
    GlobalAudio::GetFFT(spectrum);

    // The help pages its troubleshooting boxes open are the install's.
    std::cout << "help pages: " << Unicode::ToUTF8(Troubleshooting::GetHelpBaseAddress()) << '\n';
    std::cout << Fmt(U"outside project ran ({}, {} frames; a box of {} indices, a {}x{} render texture, {} spectrum bins)",
        FormatDataSize(sizes.at(U"resources")), frames, box.indexCount(), target.width(), target.height(), spectrum.buffer.size()) << '\n';
}
