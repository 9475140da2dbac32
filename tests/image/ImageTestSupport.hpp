// Shared helpers of the image tests: byte buffers and readers over them, a log capture, a scratch
// folder, and small image builders. Every test image is made here or by the test itself.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "base/MemoryViewReader.hpp"
#include "base/MemoryWriter.hpp"
#include "base/Unicode.hpp"
#include "core/Log.hpp"
#include "image/Image.hpp"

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

    // Collects every log line while it exists.
    class LogCapture
    {
    public:
        LogCapture()
        {
            detail::SetLogSinkForTesting([this](const LogLevel level, const StringView text) {
                const std::lock_guard lock{ m_mutex };
                m_lines.push_back(Line{ level, Unicode::ToUTF8(text) });
            });
        }

        LogCapture(const LogCapture&) = delete;

        LogCapture& operator=(const LogCapture&) = delete;

        ~LogCapture()
        {
            detail::SetLogSinkForTesting({});
        }

        struct Line
        {
            LogLevel level;

            std::string text;
        };

        [[nodiscard]] std::vector<Line> lines() const
        {
            const std::lock_guard lock{ m_mutex };
            return m_lines;
        }

        // True when a line at the level contains the text.
        [[nodiscard]] bool contains(const LogLevel level, const std::string& text) const
        {
            for (const auto& line : lines())
            {
                if ((line.level == level) && (line.text.find(text) != std::string::npos))
                {
                    return true;
                }
            }

            return false;
        }

        // The number of lines at the level that contain the text.
        [[nodiscard]] size_t count(const LogLevel level, const std::string& text = {}) const
        {
            size_t n = 0;

            for (const auto& line : lines())
            {
                n += ((line.level == level) && (line.text.find(text) != std::string::npos));
            }

            return n;
        }

    private:
        mutable std::mutex m_mutex;

        std::vector<Line> m_lines;
    };

    // A fresh folder under the system's temporary folder, removed with its content at the end.
    class ScratchFolder
    {
    public:
        ScratchFolder()
        {
            const auto* info = testing::UnitTest::GetInstance()->current_test_info();
            std::string name = "morvane-image-";
            name += (info ? (std::string{ info->test_suite_name() } + "-" + info->name()) : "test");

            for (char& c : name)
            {
                if ((c == '/') || (c == ' '))
                {
                    c = '_';
                }
            }

            m_path = std::filesystem::temp_directory_path() / name;
            std::filesystem::remove_all(m_path);
            std::filesystem::create_directories(m_path);
        }

        ScratchFolder(const ScratchFolder&) = delete;

        ScratchFolder& operator=(const ScratchFolder&) = delete;

        ~ScratchFolder()
        {
            std::error_code error;
            std::filesystem::remove_all(m_path, error);
        }

        [[nodiscard]] String path(const std::string& fileName) const
        {
            return Unicode::FromUTF8((m_path / fileName).string());
        }

        [[nodiscard]] std::filesystem::path native(const std::string& fileName) const
        {
            return m_path / fileName;
        }

        void write(const std::string& fileName, const Bytes& bytes) const
        {
            std::ofstream file{ native(fileName), std::ios::binary };
            file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }

        [[nodiscard]] Bytes read(const std::string& fileName) const
        {
            std::ifstream file{ native(fileName), std::ios::binary };
            return Bytes(std::istreambuf_iterator<char>(file), {});
        }

        [[nodiscard]] bool exists(const std::string& fileName) const
        {
            return std::filesystem::exists(native(fileName));
        }

        // Every entry of the folder, to prove that a failed save left nothing behind.
        [[nodiscard]] size_t entryCount() const
        {
            return static_cast<size_t>(std::distance(std::filesystem::directory_iterator{ m_path }, {}));
        }

    private:
        std::filesystem::path m_path;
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
