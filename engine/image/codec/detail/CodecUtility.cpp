#include "image/codec/detail/CodecUtility.hpp"

#include <atomic>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "base/Format.hpp"
#include "base/Unicode.hpp"

namespace qrv::codec
{
    namespace
    {
        std::atomic<uint64> g_temporaryCounter{ 0 };
    }

    bool EncodeToFile(const FilePathView path, const std::function<bool(IWriter&)>& encode)
    {
        if (path.empty())
        {
            return false;
        }

        const String temporaryPath = Fmt(U"{}.{}-{}.part", path, static_cast<uint64>(::getpid()), ++g_temporaryCounter);

        bool succeeded = false;
        {
            BinaryWriter writer{ temporaryPath, OpenMode::Trunc };

            if (not writer.isOpen())
            {
                return false;
            }

            succeeded = encode(writer);
            writer.close();
        }

        const std::filesystem::path from{ Unicode::ToUTF8(temporaryPath) };
        std::error_code error;

        if (succeeded)
        {
            std::filesystem::rename(from, std::filesystem::path{ Unicode::ToUTF8(path) }, error);
            succeeded = (not error);
        }

        if (not succeeded)
        {
            std::filesystem::remove(from, error);
        }

        return succeeded;
    }
}
