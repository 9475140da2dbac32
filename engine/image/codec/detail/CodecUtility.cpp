/*
 * Saves an encoder's output to a file by handing both to WriteFileAtomically.
 */
#include "image/codec/detail/CodecUtility.hpp"

#include "base/AtomicFile.hpp"

namespace qrv::codec
{
    bool EncodeToFile(const FilePathView path, const std::function<bool(IWriter&)>& encode)
    {
        return WriteFileAtomically(path, encode);
    }
}
