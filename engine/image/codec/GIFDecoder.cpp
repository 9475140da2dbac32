/*
 * Turns the first frame of a GIF stream into an RGBA image through giflib, and reports the screen
 * size from the first ten bytes without opening the library. decode() opens the stream behind a
 * guard object, walks the records up to the first image descriptor while remembering the
 * transparent index, builds a palette, reads the rows of indices and maps each index to a colour.
 * giflib consumes the stream sequentially, so the library calls must keep this order. A failing
 * step returns the empty image, and the guard closes the library handle.
 */
#include "image/codec/GIFDecoder.hpp"

#include <array>
#include <cstring>

#include <gif_lib.h>

#include "image/Image.hpp"
#include "image/codec/detail/CodecUtility.hpp"

namespace qrv
{
    namespace
    {
        // giflib takes the returned value as the number of bytes delivered, and a count that
        // differs from the request makes its current call fail. A truncated source therefore
        // surfaces as an error from the DGif functions.
        int ReadBlock(GifFileType* gif, GifByteType* buffer, const int size)
        {
            // UserData holds the pointer given to DGifOpen. It was stored from an IReader*, so it
            // must be cast back from void* to exactly that type.
            return static_cast<int>(static_cast<IReader*>(gif->UserData)->read(buffer, size));
        }

        // Owns the giflib handle, so each early return in decode() closes it. The reader is only
        // borrowed and must outlive this object.
        class GIFFile
        {
        public:
            explicit GIFFile(IReader& reader)
            {
                int error = 0;
                // Opening already reads the file signature through ReadBlock. On failure the
                // handle is null, which decode() tests and the destructor skips.
                m_gif = DGifOpen(&reader, ReadBlock, &error);
            }

            // A copy would close the same handle twice.
            GIFFile(const GIFFile&) = delete;

            GIFFile& operator=(const GIFFile&) = delete;

            ~GIFFile()
            {
                if (m_gif)
                {
                    int error = 0;
                    DGifCloseFile(m_gif, &error);
                }
            }

            [[nodiscard]] GifFileType* get() const noexcept { return m_gif; }

        private:
            GifFileType* m_gif = nullptr;
        };

        // Skips an extension's remaining sub-blocks.
        [[nodiscard]] bool SkipExtension(GifFileType* gif, GifByteType* block)
        {
            // giflib sets block to null when it meets the zero-length terminator, which ends the
            // loop. A block that is null on entry means that the extension had no data, so nothing
            // more is read.
            while (block)
            {
                if (DGifGetExtensionNext(gif, &block) != GIF_OK)
                {
                    return false;
                }
            }

            return true;
        }

        // The frame's rows in file order; interlaced frames store every 8th row from 0, every 8th
        // from 4, every 4th from 2 and every 2nd from 1.
        [[nodiscard]] bool ReadRaster(GifFileType* gif, const int32 width, const int32 height, const bool interlaced, Array<GifPixelType>& raster)
        {
            // Widening before the multiplication keeps the pixel count out of int32 arithmetic.
            raster.assign(static_cast<size_t>(width) * height, 0);

            if (not interlaced)
            {
                for (int32 y = 0; y < height; ++y)
                {
                    if (DGifGetLine(gif, raster.data() + (static_cast<size_t>(y) * width), width) != GIF_OK)
                    {
                        return false;
                    }
                }

                return true;
            }

            // With a height of 10 the passes fill rows 0 and 8, then 4, then 2 and 6, then 1, 3,
            // 5, 7 and 9, so each row is written once. A pass whose offset is not below the height
            // reads nothing.
            static constexpr int32 Offsets[4] = { 0, 4, 2, 1 };
            static constexpr int32 Steps[4] = { 8, 8, 4, 2 };

            for (int32 pass = 0; pass < 4; ++pass)
            {
                for (int32 y = Offsets[pass]; y < height; y += Steps[pass])
                {
                    if (DGifGetLine(gif, raster.data() + (static_cast<size_t>(y) * width), width) != GIF_OK)
                    {
                        return false;
                    }
                }
            }

            return true;
        }
    }

    StringView GIFDecoder::name() const
    {
        return U"GIF";
    }

    ImageFormat GIFDecoder::imageFormat() const noexcept
    {
        return ImageFormat::GIF;
    }

    bool GIFDecoder::isHeader(const uint8 (&bytes)[HeaderSize]) const
    {
        return ((std::memcmp(bytes, "GIF87a", 6) == 0) || (std::memcmp(bytes, "GIF89a", 6) == 0));
    }

    const Array<String>& GIFDecoder::possibleExtensions() const
    {
        static const Array<String> extensions{ U"gif" };
        return extensions;
    }

    Optional<ImageInfo> GIFDecoder::getImageInfo(IReader& reader, FilePathView) const
    {
        uint8 head[10];

        if (reader.lookahead(head, sizeof(head)) < static_cast<int64>(sizeof(head)))
        {
            codec::LogFail(U"❌ GIFDecoder::getImageInfo(): File size is invalid");
            return none;
        }

        ImageInfo info;
        // The six signature bytes are followed by the logical screen's width and height, low byte
        // first: 0x40 0x01 gives 320.
        info.size = Point{ codec::LoadLE16(head + 6), codec::LoadLE16(head + 8) };
        info.imageFormat = ImageFormat::GIF;
        info.pixelFormat = ImagePixelFormat::R8G8B8A8;
        info.isAnimated = false;
        return info;
    }

    Image GIFDecoder::decode(IReader& reader, FilePathView) const
    {
        GIFFile file{ reader };
        GifFileType* gif = file.get();

        if (not gif)
        {
            return{};
        }

        // Records up to the first image are read one at a time, so the frame's size is checked before
        // its raster is allocated and later frames are never read.
        int transparentIndex = -1;

        for (;;)
        {
            GifRecordType record = UNDEFINED_RECORD_TYPE;

            if (DGifGetRecordType(gif, &record) != GIF_OK)
            {
                return{};
            }

            if (record == EXTENSION_RECORD_TYPE)
            {
                int code = 0;
                GifByteType* block = nullptr;

                if (DGifGetExtension(gif, &code, &block) != GIF_OK)
                {
                    return{};
                }

                // The graphics-control block: flags, delay (two bytes), transparent index. The last
                // one before the frame decides.
                if ((code == GRAPHICS_EXT_FUNC_CODE) && block && (block[0] == 4))
                {
                    // giflib puts the block's length in block[0], so the data starts at block[1].
                    // The bytes 4, 1, 0, 0, 7 select entry 7; a later block with the low flag bit
                    // clear sets -1 again.
                    transparentIndex = (block[1] & 0x01) ? block[4] : -1;
                }

                // The sub-blocks must be used up before the next DGifGetRecordType, which expects
                // to stand at the start of a record.
                if (not SkipExtension(gif, block))
                {
                    return{};
                }
            }
            else if (record == IMAGE_DESC_RECORD_TYPE)
            {
                break;
            }
            else
            {
                // The terminator before any frame: nothing to show.
                return{};
            }
        }

        if (DGifGetImageDesc(gif) != GIF_OK)
        {
            return{};
        }

        if (gif->SColorMap && (gif->SColorMap->ColorCount < gif->SBackGroundColor))
        {
            gif->SBackGroundColor = 0;
        }

        // The frame's own colour table takes precedence over the global one.
        const ColorMapObject* colorMap = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;

        if (not colorMap)
        {
            return{};
        }

        // Raster indices are single bytes, so 256 entries keep each lookup in range even when the
        // colour table is shorter.
        std::array<Color, 256> palette{};

        for (int i = 0; (i < colorMap->ColorCount) && (i < 256); ++i)
        {
            const GifColorType& c = colorMap->Colors[i];
            palette[i] = Color{ c.Red, c.Green, c.Blue, 255 };
        }

        if (0 <= transparentIndex)
        {
            // Done after the table is copied, because the copy gives that entry alpha 255. The
            // index came from one byte, so it is at most 255.
            palette[transparentIndex] = Color{ 0, 0, 0, 0 };
        }

        const int32 width = gif->Image.Width;
        const int32 height = gif->Image.Height;

        if ((width <= 0) || (height <= 0) || (not Image::IsValidSize(width, height)))
        {
            return{};
        }

        Array<GifPixelType> raster;

        if (not ReadRaster(gif, width, height, gif->Image.Interlace, raster))
        {
            return{};
        }

        Image image(static_cast<size_t>(width), static_cast<size_t>(height));
        const GifPixelType* index = raster.data();

        // The image and the raster both hold width times height entries in row order, so one
        // running pointer serves the whole image.
        for (Color& pixel : image)
        {
            pixel = palette[*index++];
        }

        return image;
    }
}
