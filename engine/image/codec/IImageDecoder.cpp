/*
 * Supplies the path overloads shared by the decoders: each opens the file and hands the reader to
 * the virtual overload, with the path as its hint. An unopened file gives the empty result. The
 * default 16-bit grey decoder reads nothing and returns an empty grid.
 */
#include "image/codec/IImageDecoder.hpp"

#include "base/BinaryReader.hpp"
#include "image/Image.hpp"

namespace qrv
{
    Optional<ImageInfo> IImageDecoder::getImageInfo(const FilePathView path) const
    {
        BinaryReader reader{ path };

        if (not reader.isOpen())
        {
            return none;
        }

        return getImageInfo(reader, path);
    }

    Image IImageDecoder::decode(const FilePathView path) const
    {
        BinaryReader reader{ path };

        if (not reader.isOpen())
        {
            return{};
        }

        return decode(reader, path);
    }

    Grid<uint16> IImageDecoder::decodeGray16(IReader&, FilePathView) const
    {
        return{};
    }

    Grid<uint16> IImageDecoder::decodeGray16(const FilePathView path) const
    {
        BinaryReader reader{ path };

        if (not reader.isOpen())
        {
            return{};
        }

        return decodeGray16(reader, path);
    }
}
