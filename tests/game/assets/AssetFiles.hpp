// Reading the game's asset files straight from resources/Asset, independent of the engine: PNG
// through libpng, MP3 through FFmpeg, and the tile maps byte by byte.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace asset_check
{
    // resources/Asset of the source tree, and the build folder the checker writes its pictures to.
    std::filesystem::path assetDir();
    std::filesystem::path outputDir();

    std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);

    // ---- Pictures ------------------------------------------------------------------------------
    struct Rgba
    {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Rgba&) const = default;
    };

    struct Picture
    {
        int width = 0;
        int height = 0;
        std::vector<Rgba> pixels;  // row after row, top row first

        Picture() = default;
        Picture(int w, int h, Rgba fill = {}) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
        Rgba& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
        const Rgba& at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    };

    // What the file's header says, read before any conversion.
    struct PngHeader
    {
        int width = 0, height = 0, bitDepth = 0, colourType = 0;
    };
    PngHeader readPngHeader(const std::filesystem::path& path);

    // Decodes into 8-bit RGBA; throws std::runtime_error with libpng's message on failure.
    Picture decodePng(const std::filesystem::path& path);
    void writePng(const std::filesystem::path& path, const Picture& picture);

    // One 16x16 cell of a 256x256 sheet, cell i at (16 * (i % 16), 16 * (i / 16)).
    constexpr int CellSize = 16;
    Picture cellOf(const Picture& sheet, int cell);
    int opaquePixels(const Picture& cell);

    // ---- Sounds --------------------------------------------------------------------------------
    struct Sound
    {
        int sampleRate = 0;
        int channels = 0;
        std::vector<float> samples;  // interleaved, -1 to 1
        double seconds() const { return channels && sampleRate ? double(samples.size()) / channels / sampleRate : 0.0; }
    };

    // Decodes the whole file with FFmpeg; throws std::runtime_error with FFmpeg's message on failure.
    Sound decodeAudio(const std::filesystem::path& path);
}
