/*
 * Turns asset files into plain pictures and sample arrays that tests can inspect, and writes
 * pictures back out. PNG headers are parsed by hand from the raw bytes, so they show what the file
 * itself says, while pixels go through libpng and always arrive as RGBA. Audio runs through FFmpeg
 * in a fixed order: open the container, pick a stream, open its decoder, feed packets, collect
 * frames, flush. Failures to open or decode are thrown as std::runtime_error, mostly with the path
 * in front.
 */
#include "AssetFiles.hpp"

#include <png.h>

// The FFmpeg headers carry no C++ guards of their own; without this block their functions would
// get C++ linkage names and fail to link.
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
}

#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace asset_check
{
    std::filesystem::path assetDir() { return TALDRIN_ASSET_DIR; }

    // Creates the folder on each call, so callers can write into it straight away; a folder that
    // already exists is not an error.
    std::filesystem::path outputDir()
    {
        std::filesystem::path dir = TALDRIN_ASSET_OUTPUT_DIR;
        std::filesystem::create_directories(dir);
        return dir;
    }

    // Binary mode keeps the bytes unconverted. An empty file gives an empty vector, not an
    // exception.
    std::vector<std::uint8_t> readBytes(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot open " + path.string());
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // ---- Pictures ----------------------------------------------------------------------------------

    PngHeader readPngHeader(const std::filesystem::path& path)
    {
        // The signature (8 bytes), then the IHDR chunk: length, "IHDR", width, height, depth, type.
        const auto bytes = readBytes(path);
        static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        // 33 bytes are the signature (8) plus a whole IHDR chunk: length 4, type 4, data 13,
        // checksum 4. The size is tested first because memcmp and the reads up to offset 25 rely
        // on it.
        if (bytes.size() < 33 || std::memcmp(bytes.data(), signature, 8) != 0 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
            throw std::runtime_error(path.string() + " is not a PNG file");
        // PNG stores numbers with the high byte first: bytes 0, 0, 1, 0 give 256.
        auto be32 = [&](std::size_t at) { return int(bytes[at]) << 24 | int(bytes[at + 1]) << 16 | int(bytes[at + 2]) << 8 | int(bytes[at + 3]); };
        return {be32(16), be32(20), bytes[24], bytes[25]};
    }

    Picture decodePng(const std::filesystem::path& path)
    {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path.c_str()))
            throw std::runtime_error(path.string() + ": " + image.message);
        // Must be set between the two calls: the first fills in the file's own format, and the
        // second converts to whatever stands here. Four bytes a pixel is also what the Rgba buffer
        // holds.
        image.format = PNG_FORMAT_RGBA;
        Picture picture(int(image.width), int(image.height));
        // Row stride 0 means tightly packed rows, top row first, which is how Picture lays out its
        // pixels.
        if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr))
        {
            // Copied before the free, so the exception text does not depend on the state of image
            // afterwards.
            const std::string message = image.message;
            png_image_free(&image);
            throw std::runtime_error(path.string() + ": " + message);
        }
        return picture;
    }

    // Writes beside the target and renames at the end, so a failed write throws with the old
    // picture still in place and a half-written file never carries the final name.
    void writePng(const std::filesystem::path& path, const Picture& picture)
    {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = png_uint_32(picture.width);
        image.height = png_uint_32(picture.height);
        image.format = PNG_FORMAT_RGBA;
        const auto temporary = path.string() + ".tmp";
        if (!png_image_write_to_file(&image, temporary.c_str(), 0, picture.pixels.data(), 0, nullptr))
            throw std::runtime_error(path.string() + ": " + image.message);
        std::filesystem::rename(temporary, path);
    }

    // Cells count left to right, then down. On a 256 px wide sheet there are 16 columns, so cell
    // 35 starts at (48, 32). The cell must lie inside the sheet, as nothing here checks it.
    Picture cellOf(const Picture& sheet, int cell)
    {
        Picture out(CellSize, CellSize);
        const int columns = sheet.width / CellSize;
        const int x0 = CellSize * (cell % columns), y0 = CellSize * (cell / columns);
        for (int y = 0; y < CellSize; ++y)
            for (int x = 0; x < CellSize; ++x)
                out.at(x, y) = sheet.at(x0 + x, y0 + y);
        return out;
    }

    // Counts each pixel that is not fully transparent, so an alpha of 1 counts as much as 255.
    int opaquePixels(const Picture& cell)
    {
        int n = 0;
        for (const auto& p : cell.pixels)
            n += p.a != 0;
        return n;
    }

    // ---- Sounds ------------------------------------------------------------------------------------

    namespace
    {
        std::string averror(int code)
        {
            char text[AV_ERROR_MAX_STRING_SIZE] = {};
            av_strerror(code, text, sizeof text);
            return text;
        }

        // FFmpeg's free functions take the address of a pointer and set it to null. The deleters
        // below hand them their own by-value parameter, which lets unique_ptr own the objects.
        struct FormatCloser
        {
            void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
        };
        struct CodecFreer
        {
            void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
        };
        struct PacketFreer
        {
            void operator()(AVPacket* p) const { av_packet_free(&p); }
        };
        struct FrameFreer
        {
            void operator()(AVFrame* f) const { av_frame_free(&f); }
        };

        // Planar audio keeps one array per channel, packed audio one array with the channels
        // taking turns. For stereo, index 5 of channel 1 is slot 5 of plane 1, or slot 11 of plane
        // 0.
        float sampleAt(const AVFrame& frame, int channel, int index)
        {
            const auto format = AVSampleFormat(frame.format);
            const bool planar = av_sample_fmt_is_planar(format);
            const int channels = frame.ch_layout.nb_channels;
            const int slot = planar ? index : index * channels + channel;
            const std::uint8_t* data = frame.extended_data[planar ? channel : 0];
            // Mapping to the packed format first lets one case serve both layouts. Integers are
            // scaled to -1 to 1: a 16-bit -32768 becomes -1 and 16384 becomes 0.5.
            switch (av_get_packed_sample_fmt(format))
            {
            case AV_SAMPLE_FMT_FLT: return reinterpret_cast<const float*>(data)[slot];
            case AV_SAMPLE_FMT_DBL: return float(reinterpret_cast<const double*>(data)[slot]);
            case AV_SAMPLE_FMT_S16: return reinterpret_cast<const std::int16_t*>(data)[slot] / 32768.0f;
            // Divided as double, since a float cannot hold all 32-bit values exactly.
            case AV_SAMPLE_FMT_S32: return float(reinterpret_cast<const std::int32_t*>(data)[slot] / 2147483648.0);
            default: throw std::runtime_error("unexpected sample format");
            }
        }
    }

    Sound decodeAudio(const std::filesystem::path& path)
    {
        // Notes about trimmed encoder delay are expected; only real errors matter here.
        av_log_set_level(AV_LOG_ERROR);
        AVFormatContext* rawFormat = nullptr;
        if (const int e = avformat_open_input(&rawFormat, path.c_str(), nullptr, nullptr); e < 0)
            throw std::runtime_error(path.string() + ": " + averror(e));
        // Ownership starts only here, because avformat_open_input frees the context itself when it
        // fails.
        std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);
        if (const int e = avformat_find_stream_info(format.get(), nullptr); e < 0)
            throw std::runtime_error(path.string() + ": " + averror(e));
        const AVCodec* codec = nullptr;
        // Also picks the decoder into codec; a negative result covers a file without audio.
        const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        if (stream < 0)
            throw std::runtime_error(path.string() + ": no audio stream");
        std::unique_ptr<AVCodecContext, CodecFreer> decoder(avcodec_alloc_context3(codec));
        avcodec_parameters_to_context(decoder.get(), format->streams[stream]->codecpar);
        if (const int e = avcodec_open2(decoder.get(), codec, nullptr); e < 0)
            throw std::runtime_error(path.string() + ": " + averror(e));

        Sound sound;
        sound.sampleRate = decoder->sample_rate;
        sound.channels = decoder->ch_layout.nb_channels;
        std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
        std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
        // One packet may yield no frame or several, so this takes frames until the decoder wants
        // more input (EAGAIN) or is finished (EOF). Samples are appended channel by channel within
        // each index, which makes them interleaved.
        auto drain = [&] {
            for (;;)
            {
                const int e = avcodec_receive_frame(decoder.get(), frame.get());
                if (e == AVERROR(EAGAIN) || e == AVERROR_EOF)
                    return;
                if (e < 0)
                    throw std::runtime_error(path.string() + ": " + averror(e));
                for (int i = 0; i < frame->nb_samples; ++i)
                    for (int c = 0; c < sound.channels; ++c)
                        sound.samples.push_back(sampleAt(*frame, c, i));
            }
        };
        while (av_read_frame(format.get(), packet.get()) >= 0)
        {
            if (packet->stream_index == stream)
            {
                if (const int e = avcodec_send_packet(decoder.get(), packet.get()); e < 0)
                    throw std::runtime_error(path.string() + ": " + averror(e));
                // Emptying the decoder after each packet leaves it ready to accept the next one.
                drain();
            }
            // Runs for packets of other streams too; each read packet holds a reference that has
            // to be released before the packet is reused.
            av_packet_unref(packet.get());
        }
        // A null packet tells the decoder that the input is over, so it releases the frames it
        // still holds back. Without it the end of the sound could be missing.
        avcodec_send_packet(decoder.get(), nullptr);
        drain();
        return sound;
    }
}
