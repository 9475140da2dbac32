// Shared helpers of the image tests: byte buffers and readers over them, a log capture, a scratch
// folder, and small image builders. Every test image is made here or by the test itself.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/MemoryViewReader.hpp"
#include "base/MemoryWriter.hpp"
#include "base/Unicode.hpp"
#include "base/Log.hpp"
#include "image/Image.hpp"
#include "support/LogCapture.hpp"
#include "support/TemporaryDirectory.hpp"

namespace qrv::test
{
    using Bytes = std::vector<uint8>;

    [[nodiscard]] inline Bytes ToBytes(const std::string& text)
    {
        return Bytes(text.begin(), text.end());
    }

    [[nodiscard]] inline Bytes ToBytes(const ByteArray& data)
    {
        return Bytes(data.begin(), data.end());
    }

    // A reader over a byte buffer that the test keeps alive.
    [[nodiscard]] inline MemoryViewReader ReaderOf(const Bytes& bytes)
    {
        static const uint8 empty = 0;
        return MemoryViewReader{ (bytes.empty() ? &empty : bytes.data()), static_cast<int64>(bytes.size()) };
    }

    [[nodiscard]] inline uint32 LE32(const Bytes& bytes, const size_t offset)
    {
        return (bytes[offset] | (bytes[offset + 1] << 8) | (bytes[offset + 2] << 16) | (static_cast<uint32>(bytes[offset + 3]) << 24));
    }

    [[nodiscard]] inline uint16 LE16(const Bytes& bytes, const size_t offset)
    {
        return static_cast<uint16>(bytes[offset] | (bytes[offset + 1] << 8));
    }

    inline void AppendLE16(Bytes& bytes, const uint32 value)
    {
        bytes.push_back(static_cast<uint8>(value));
        bytes.push_back(static_cast<uint8>(value >> 8));
    }

    inline void AppendLE32(Bytes& bytes, const uint32 value)
    {
        AppendLE16(bytes, value & 0xFFFF);
        AppendLE16(bytes, value >> 16);
    }

    inline void AppendBE16(Bytes& bytes, const uint32 value)
    {
        bytes.push_back(static_cast<uint8>(value >> 8));
        bytes.push_back(static_cast<uint8>(value));
    }

    inline void AppendBE32(Bytes& bytes, const uint32 value)
    {
        AppendBE16(bytes, value >> 16);
        AppendBE16(bytes, value & 0xFFFF);
    }

    inline void Append(Bytes& bytes, const std::string& text)
    {
        for (const char c : text)
        {
            bytes.push_back(static_cast<uint8>(c));
        }
    }

    // The pixels (r, g, b, a) of an image, row by row, for compact comparisons.
    [[nodiscard]] inline std::vector<Color> PixelsOf(const Image& image)
    {
        return std::vector<Color>(image.begin(), image.end());
    }

    // A small picture whose every pixel differs, with varied alpha when asked.
    [[nodiscard]] inline Image TestPattern(const int32 width, const int32 height, const bool withAlpha = false)
    {
        Image image(static_cast<size_t>(width), static_cast<size_t>(height));

        for (int32 y = 0; y < height; ++y)
        {
            for (int32 x = 0; x < width; ++x)
            {
                image(x, y) = Color{ static_cast<uint8>(x * 37 + y * 11), static_cast<uint8>(200 - x * 13 - y * 29),
                                     static_cast<uint8>(x * y * 7 + 5), static_cast<uint8>(withAlpha ? (255 - (x + y) * 17) : 255) };
            }
        }

        return image;
    }

    // True when a line at the level contains the text (library messages vary, so the tests match a part).
    [[nodiscard]] inline bool HasLine(const LogCapture& log, const LogLevel level, const std::string& text)
    {
        for (const auto& line : log.lines())
        {
            if ((line.level == level) && (Unicode::ToUTF8(line.text).find(text) != std::string::npos))
            {
                return true;
            }
        }

        return false;
    }

    // The number of lines at the level that contain the text.
    [[nodiscard]] inline size_t CountLines(const LogCapture& log, const LogLevel level, const std::string& text)
    {
        size_t count = 0;

        for (const auto& line : log.lines())
        {
            count += ((line.level == level) && (Unicode::ToUTF8(line.text).find(text) != std::string::npos));
        }

        return count;
    }

    // A temporary folder with the byte-level helpers the codec tests use.
    class ScratchFolder
    {
    public:
        [[nodiscard]] String path(const std::string& fileName) const
        {
            return m_folder / Unicode::FromUTF8(fileName);
        }

        [[nodiscard]] std::string native(const std::string& fileName) const
        {
            return m_folder.native(Unicode::FromUTF8(fileName));
        }

        void write(const std::string& fileName, const Bytes& bytes) const
        {
            WriteBytes(path(fileName), std::string_view{ reinterpret_cast<const char*>(bytes.data()), bytes.size() });
        }

        [[nodiscard]] Bytes read(const std::string& fileName) const
        {
            return ToBytes(ReadBytes(native(fileName)));
        }

        [[nodiscard]] bool exists(const std::string& fileName) const
        {
            return std::filesystem::exists(native(fileName));
        }

        // Every entry of the folder, to prove that a failed save left nothing behind.
        [[nodiscard]] size_t entryCount() const
        {
            return static_cast<size_t>(std::distance(std::filesystem::directory_iterator{ m_folder.native() }, {}));
        }

    private:
        TemporaryDirectory m_folder;
    };
}

namespace qrv
{
    // Readable failures for pixel comparisons.
    inline void PrintTo(const Color& c, std::ostream* os)
    {
        *os << "(" << int{ c.r } << ", " << int{ c.g } << ", " << int{ c.b } << ", " << int{ c.a } << ")";
    }
}
