/*
 * Writes an image as a one-frame GIF through giflib. The three public ways to encode differ only
 * in the writer that EncodeGIF() receives. It splits the pixels into colour planes, quantises them
 * to a table and one index per pixel, redirects the fully transparent pixels to a reserved entry,
 * and then writes the screen, graphics-control block, frame header and rows in the order the
 * format needs. Once the library handle is open, failures are gathered in a flag instead of
 * returning, so the close call is reached.
 */
#include "image/codec/GIFEncoder.hpp"

#include <algorithm>

#include <gif_lib.h>

#include "image/Image.hpp"
#include "image/codec/detail/CodecUtility.hpp"

namespace qrv
{
    namespace
    {
        // This is the last of the 256 table entries. It is free only because a transparent image
        // is quantised to 255 colours, which use indices 0 to 254.
        constexpr int TransparentIndex = 255;

        // giflib compares the returned count with the requested size, so a short write fails the
        // current EGif call.
        int WriteBlock(GifFileType* gif, const GifByteType* data, const int size)
        {
            return static_cast<int>(static_cast<IWriter*>(gif->UserData)->write(data, size));
        }

        // Frees the colour table on each way out of EncodeGIF(). GifFreeMapObject accepts null, so
        // a failed allocation needs no special case.
        struct MapGuard
        {
            ColorMapObject* map;

            ~MapGuard() { GifFreeMapObject(map); }
        };

        bool EncodeGIF(const Image& image, IWriter& writer)
        {
            if ((not writer.isOpen()) || image.isEmpty())
            {
                return false;
            }

            const int32 width = image.width();
            const int32 height = image.height();
            const size_t count = image.num_pixels();

            Array<GifByteType> red(count), green(count), blue(count), indices(count);
            bool transparent = false;

            for (size_t i = 0; i < count; ++i)
            {
                const Color& c = image.data()[i];
                red[i] = c.r;
                green[i] = c.g;
                blue[i] = c.b;
                // Only alpha 0 counts as transparent. A pixel with alpha 1 to 254 is written as an
                // opaque colour.
                transparent |= (c.a == 0);
            }

            // Colour entries past the quantised ones stay zero; the table always has 256 entries.
            MapGuard map{ GifMakeMapObject(256, nullptr) };

            if (not map.map)
            {
                return false;
            }

            std::fill(map.map->Colors, map.map->Colors + 256, GifColorType{ 0, 0, 0 });

            // A transparent image keeps the last entry free for the transparent colour.
            int colorCount = (transparent ? 255 : 256);

            if (GifQuantizeBuffer(static_cast<unsigned>(width), static_cast<unsigned>(height), &colorCount, red.data(), green.data(),
                                  blue.data(), indices.data(), map.map->Colors) != GIF_OK)
            {
                return false;
            }

            if (transparent)
            {
                map.map->Colors[TransparentIndex] = GifColorType{ 0, 0, 0 };

                for (size_t i = 0; i < count; ++i)
                {
                    // These pixels also took part in the quantisation and received an ordinary
                    // index, which is replaced here.
                    if (image.data()[i].a == 0)
                    {
                        indices[i] = TransparentIndex;
                    }
                }
            }

            int error = 0;
            GifFileType* gif = EGifOpen(&writer, WriteBlock, &error);

            if (not gif)
            {
                return false;
            }

            // The graphics-control extension belongs to GIF89a. The version must be chosen before
            // EGifPutScreenDesc, which writes the signature.
            EGifSetGifVersion(gif, true);

            // No global colour table is written; the frame carries its own through
            // EGifPutImageDesc.
            bool written = (EGifPutScreenDesc(gif, width, height, 8, 0, nullptr) == GIF_OK);

            if (written)
            {
                GraphicsControlBlock control{};
                control.DisposalMode = DISPOSAL_UNSPECIFIED;
                control.UserInputFlag = false;
                // The unit is a hundredth of a second, so this is one second.
                control.DelayTime = 100;
                // NO_TRANSPARENT_COLOR makes EGifGCBToExtension leave the transparency flag clear.
                control.TransparentColor = (transparent ? TransparentIndex : NO_TRANSPARENT_COLOR);

                GifByteType extension[4];
                EGifGCBToExtension(&control, extension);
                written = (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK);
            }

            written = written && (EGifPutImageDesc(gif, 0, 0, width, height, false, map.map) == GIF_OK);

            // Rows go out from top to bottom because the frame is declared as not interlaced. The
            // first failed row ends the loop.
            for (int32 y = 0; written && (y < height); ++y)
            {
                written = (EGifPutLine(gif, indices.data() + (static_cast<size_t>(y) * width), width) == GIF_OK);
            }

            // Closing writes the trailer and frees the file in every case.
            const bool closed = (EGifCloseFile(gif, &error) == GIF_OK);
            return (written && closed);
        }
    }

    StringView GIFEncoder::name() const
    {
        return U"GIF";
    }

    ImageFormat GIFEncoder::imageFormat() const noexcept
    {
        return ImageFormat::GIF;
    }

    const Array<String>& GIFEncoder::possibleExtensions() const
    {
        static const Array<String> extensions{ U"gif" };
        return extensions;
    }

    bool GIFEncoder::save(const Image& image, const FilePathView path) const
    {
        return codec::EncodeToFile(path, [&](IWriter& writer) { return EncodeGIF(image, writer); });
    }

    ByteArray GIFEncoder::encode(const Image& image) const
    {
        return codec::EncodeToMemory([&](IWriter& writer) { return EncodeGIF(image, writer); });
    }

    bool GIFEncoder::encode(const Image& image, IWriter& writer) const
    {
        return EncodeGIF(image, writer);
    }
}
