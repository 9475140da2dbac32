// The extraction of compressed resources: any source gives false and an empty destination, or true
// and the bytes the whole input decompresses to.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#define ZSTD_STATIC_LINKING_ONLY // ZSTD_findDecompressedSize: the size all frames claim
#include <zstd.h>
#include "FuzzSupport.hpp"
#include "base/CacheDirectory.hpp"
#include "base/Unicode.hpp"

namespace qrv::fuzz
{
	namespace
	{
		[[nodiscard]] Bytes Compressed(const std::string& text, const int level)
		{
			Bytes bytes(ZSTD_compressBound(text.size()));
			const size_t n = ZSTD_compress(bytes.data(), bytes.size(), text.data(), text.size(), level);
			bytes.resize(ZSTD_isError(n) ? 0 : n);
			return bytes;
		}

		[[nodiscard]] std::string Contents(const String& path)
		{
			std::ifstream file{ Unicode::ToUTF8(path), std::ios::binary };
			return std::string{ std::istreambuf_iterator<char>{ file }, std::istreambuf_iterator<char>{} };
		}
	}

	void FuzzSeeds(Seeds& seeds)
	{
		std::string text;
		for (int i = 0; i < 300; ++i)
		{
			text += "glyph " + std::to_string(i * 7) + "\n";
		}
		seeds.add("text.zstdcmp", Compressed(text, 3));
		seeds.add("runs.zstdcmp", Compressed(std::string(5000, 'a') + std::string(3000, '\0'), 19));
		Bytes two = Compressed("first frame", 1);
		const Bytes second = Compressed("second frame", 1);
		two.insert(two.end(), second.begin(), second.end());
		seeds.add("frames.zstdcmp", two);
		// A skippable frame before the data.
		Bytes skippable{ 0x50, 0x2A, 0x4D, 0x18, 3, 0, 0, 0, 'x', 'y', 'z' };
		const Bytes data = Compressed("after", 1);
		skippable.insert(skippable.end(), data.begin(), data.end());
		seeds.add("skippable.zstdcmp", skippable);
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		// An input this small can still claim gigabytes of output (runs of one byte); the resources
		// the engine ships are its own, so such claims are left out.
		const unsigned long long claimed = ZSTD_findDecompressedSize(data, size);
		if ((claimed != ZSTD_CONTENTSIZE_UNKNOWN) && (claimed != ZSTD_CONTENTSIZE_ERROR) && ((64u << 20) < claimed))
		{
			return;
		}
		const String source = ScratchFile(data, size, ".zstdcmp");
		const String destination = ScratchFile(nullptr, 0, ".out");
		const bool decompressed = DecompressZstdFile(source, destination);
		const std::string written = Contents(destination);
		if (not decompressed)
		{
			if (not written.empty())
			{
				std::abort();
			}
			return;
		}
		if ((claimed != ZSTD_CONTENTSIZE_UNKNOWN) && (claimed != ZSTD_CONTENTSIZE_ERROR))
		{
			std::string expected(static_cast<size_t>(claimed), '\0');
			const size_t n = ZSTD_decompress(expected.data(), expected.size(), data, size);
			if (ZSTD_isError(n) || (n != written.size()) || (expected.compare(0, n, written) != 0))
			{
				std::abort();
			}
		}
	}
}
