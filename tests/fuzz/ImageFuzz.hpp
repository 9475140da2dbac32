// Shared by the image harnesses: a small picture in every format an engine encoder writes, and one
// input through a decoder's two entry points.
#pragma once
#include "FuzzSupport.hpp"
#include <tuple>
#include "image/Image.hpp"
#include "image/codec/ImageCodecs.hpp"

namespace qrv::fuzz
{
	// Colours follow the position: at 5 by 3, red reaches 160, green 120, and alpha runs from 0 in
	// the left column to 200. From x = 6 the alpha product (300) no longer fits a byte and wraps.
	[[nodiscard]] inline Image SeedPicture(const int32 width, const int32 height, const bool alpha)
	{
		Image image(static_cast<size_t>(width), static_cast<size_t>(height));
		for (int32 y = 0; y < height; ++y)
		{
			for (int32 x = 0; x < width; ++x)
			{
				image(x, y) = Color{ static_cast<uint8>(x * 40), static_cast<uint8>(y * 60), 200, static_cast<uint8>(alpha ? (x * 50) : 255) };
			}
		}
		return image;
	}

	template <class Encoder>
	void AddEncodedSeeds(Seeds& seeds, const std::string& extension, const Encoder& encoder)
	{
		// Numbers the seeds from 0, so the three pictures get distinct names under one extension.
		int n = 0;
		for (const auto [w, h, alpha] : { std::tuple{ 1, 1, false }, std::tuple{ 5, 3, true }, std::tuple{ 4, 4, false } })
		{
			const ByteArray bytes = encoder.encode(SeedPicture(w, h, alpha));
			seeds.add("seed" + std::to_string(n++) + "." + extension, Bytes(bytes.begin(), bytes.end()));
		}
	}

	inline void DecodeImage(const IImageDecoder& decoder, const uint8* data, const size_t size)
	{
		{
			// The info call has a reader of its own, so that decode below starts at the first
			// byte, however far this one was read.
			auto reader = ReaderOf(data, size);
			(void)decoder.getImageInfo(reader);
		}
		auto reader = ReaderOf(data, size);
		(void)decoder.decode(reader);
	}
}
