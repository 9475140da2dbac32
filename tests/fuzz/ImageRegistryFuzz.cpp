// The decoder registry: header tests, then the chosen decoder, as Image(path) reaches it.
#include "ImageFuzz.hpp"
#include "image/codec/detail/CImageDecoder.hpp"

namespace qrv::fuzz
{
	void FuzzSeeds(Seeds& seeds)
	{
		AddEncodedSeeds(seeds, "png", PNGEncoder{});
		AddEncodedSeeds(seeds, "bmp", BMPEncoder{});
		AddEncodedSeeds(seeds, "jpg", JPEGEncoder{});
		AddEncodedSeeds(seeds, "gif", GIFEncoder{});
		AddEncodedSeeds(seeds, "webp", WebPEncoder{});
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		// Built and initialised on the first input, then kept for the whole run and not deleted,
		// so later inputs don't pay for the set-up.
		static CImageDecoder* const decoders = [] {
			auto* registry = new CImageDecoder;
			registry->init();
			return registry;
		}();
		auto reader = ReaderOf(data, size);
		(void)decoders->decode(reader, U"", ImageFormat::Unspecified);
		// A fresh reader: the colour decode above may have moved the first one past the header.
		auto gray = ReaderOf(data, size);
		(void)decoders->decodeGray16(gray, U"", ImageFormat::Unspecified);
	}
}
