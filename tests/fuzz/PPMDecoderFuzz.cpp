/*
 * Runs the PPM decoder over seeds in ASCII and binary forms of bitmap, grey and colour.
 */
#include "ImageFuzz.hpp"

namespace qrv::fuzz
{
	void FuzzSeeds(Seeds& seeds)
	{
		const PPMEncoder encoder;
		for (const PPMType type : { PPMType::AsciiPBM, PPMType::AsciiPGM, PPMType::AsciiPPM, PPMType::BinaryPBM, PPMType::BinaryPGM, PPMType::BinaryPPM })
		{
			// Five pixels do not fill a byte, so the binary bitmap's rows end in padding bits.
			const ByteArray bytes = encoder.encode(SeedPicture(5, 3, false), type);
			seeds.add("seed" + std::to_string(static_cast<int>(type)) + ".ppm", Bytes(bytes.begin(), bytes.end()));
		}
		seeds.add("comment.pgm", std::string{ "P2\n# c\n2 2\n255\n0 128\n255 7\n" });
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		DecodeImage(PPMDecoder{}, data, size);
	}
}
