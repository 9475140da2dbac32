// Small helpers the codecs share: byte-order access, the log line, and running a writer-based
// encoder into memory or into a file. Private to engine/image/codec.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

#include "base/BinaryWriter.hpp"
#include "base/ByteArray.hpp"
#include "base/Common.hpp"
#include "base/IReader.hpp"
#include "base/MemoryWriter.hpp"
#include "base/StringView.hpp"
#include "base/Log.hpp"

namespace qrv::codec
{
    [[nodiscard]] inline uint16 LoadLE16(const uint8* p) noexcept
    {
        return static_cast<uint16>(p[0] | (p[1] << 8));
    }

    [[nodiscard]] inline uint32 LoadLE32(const uint8* p) noexcept
    {
        return (static_cast<uint32>(p[0]) | (static_cast<uint32>(p[1]) << 8) | (static_cast<uint32>(p[2]) << 16)
                | (static_cast<uint32>(p[3]) << 24));
    }

    [[nodiscard]] inline uint16 LoadBE16(const uint8* p) noexcept
    {
        return static_cast<uint16>((p[0] << 8) | p[1]);
    }

    [[nodiscard]] inline uint32 LoadBE32(const uint8* p) noexcept
    {
        return ((static_cast<uint32>(p[0]) << 24) | (static_cast<uint32>(p[1]) << 16) | (static_cast<uint32>(p[2]) << 8)
                | static_cast<uint32>(p[3]));
    }

    inline void StoreLE16(uint8* p, const uint32 value) noexcept
    {
        p[0] = static_cast<uint8>(value);
        p[1] = static_cast<uint8>(value >> 8);
    }

    inline void StoreLE32(uint8* p, const uint32 value) noexcept
    {
        p[0] = static_cast<uint8>(value);
        p[1] = static_cast<uint8>(value >> 8);
        p[2] = static_cast<uint8>(value >> 16);
        p[3] = static_cast<uint8>(value >> 24);
    }

    // A file that ends early still decodes with its missing pixels zero, but only when little is
    // missing: a header alone must not make a decoder allocate an image that its data cannot fill.
    constexpr int64 MissingPixelDataLimit = (int64{ 1 } << 20);

    // Whether the rest of the source holds (nearly) the given amount of pixel data.
    [[nodiscard]] inline bool HoldsPixelData(const IReader& reader, const int64 bytes)
    {
        const int64 left = std::max<int64>((reader.size() - reader.getPos()), 0);
        return (bytes <= (left + MissingPixelDataLimit));
    }

    inline void LogFail(const StringView text)
    {
        LogToEngine(LogLevel::Fail, text);
    }

    // Runs encodeTo(IWriter&) -> bool on a MemoryWriter; the written bytes, or empty when it fails.
    template <class EncodeTo>
    [[nodiscard]] ByteArray EncodeToMemory(EncodeTo&& encodeTo)
    {
        MemoryWriter writer;

        if (not std::forward<EncodeTo>(encodeTo)(writer))
        {
            return{};
        }

        return writer.releaseBlob();
    }

    // Runs encode(IWriter&) -> bool as a whole-file save (WriteFileAtomically): the file is replaced
    // only when the encoder and every write succeed, so a failed or interrupted save never leaves a
    // truncated file behind. False when the file cannot be created, the encoder fails or a write
    // fails (the writer logs the last two with the file's name).
    bool EncodeToFile(FilePathView path, const std::function<bool(IWriter&)>& encode);
}
