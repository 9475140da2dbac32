#include "base/CacheDirectory.hpp"
#include "base/AtomicFile.hpp"
#include <memory>
#include <fmt/format.h>
#include <zstd.h>
#include "base/BinaryReader.hpp"
#include "base/Unicode.hpp"

namespace qrv
{
	namespace
	{
		// The engine's name and version: one cache per engine version, since the files in it
		// (decompressed fonts, the adapter cache) belong to the engine that wrote them.
		constexpr StringView EngineCacheFolder = U"Morvane/0.6.15/";

		constexpr StringView RemovedFromAppNames = U"\"*,./:;<>?|\\";

		struct DecompressionContext
		{
			void operator()(ZSTD_DStream* stream) const noexcept { ZSTD_freeDStream(stream); }
		};
	}

	FilePath GetEngineCacheDirectory()
	{
		FilePath path = detail::CacheHomeDirectory();
		path.append(EngineCacheFolder);
		return path;
	}

	FilePath GetAppCacheDirectory(const StringView applicationName)
	{
		FilePath path = FileSystem::GetFolderPath(SpecialFolder::LocalAppData);
		path.append(U"MorvaneApps/");
		path.append(SanitizeAppName(applicationName));
		path.push_back(U'/');
		return path;
	}

	String SanitizeAppName(const StringView applicationName)
	{
		String name;
		name.reserve(applicationName.size());
		for (const char32 ch : applicationName)
		{
			if (RemovedFromAppNames.find(ch) == StringView::npos)
			{
				name.push_back(ch);
			}
		}

		if (!name.empty())
		{
			return name;
		}
		return Unicode::FromUTF8(fmt::format("{:0>16X}", HashString(applicationName)));
	}

	bool DecompressZstdFile(const FilePathView sourcePath, const FilePathView destinationPath)
	{
		BinaryReader reader{ sourcePath };
		if (!reader.isOpen())
		{
			return false;
		}

		const size_t inputSize = ZSTD_DStreamInSize();
		const size_t outputSize = ZSTD_DStreamOutSize();
		const auto input = std::make_unique<uint8[]>(inputSize);
		const auto output = std::make_unique<uint8[]>(outputSize);

		const std::unique_ptr<ZSTD_DStream, DecompressionContext> stream{ ZSTD_createDStream() };
		if (!stream || ZSTD_isError(ZSTD_initDStream(stream.get())))
		{
			return false;
		}

		// The destination is replaced whole: a run killed part-way leaves the file as it was, and a
		// second program extracting it at the same moment waits for the first.
		const auto decompress = [&](IWriter& writer) {
			// 0 once a frame has been decoded and flushed completely; above 0 inside a frame.
			size_t remaining = 0;
			for (;;)
			{
				const int64 read = reader.read(input.get(), static_cast<int64>(inputSize));
				if (read <= 0)
				{
					break;
				}

				ZSTD_inBuffer in{ input.get(), static_cast<size_t>(read), 0 };
				while (in.pos < in.size)
				{
					ZSTD_outBuffer out{ output.get(), outputSize, 0 };
					remaining = ZSTD_decompressStream(stream.get(), &out, &in);
					// A write that the disk refuses ends the extraction (a full disk refuses the rest).
					if (ZSTD_isError(remaining) || (writer.write(output.get(), static_cast<int64>(out.pos)) != static_cast<int64>(out.pos)))
					{
						return false;
					}
				}
			}

			// The decoder may still hold decoded bytes once the input is used up; a frame that is
			// still incomplete after that means the source was cut short.
			while (remaining != 0)
			{
				ZSTD_inBuffer in{ nullptr, 0, 0 };
				ZSTD_outBuffer out{ output.get(), outputSize, 0 };
				remaining = ZSTD_decompressStream(stream.get(), &out, &in);
				if (ZSTD_isError(remaining) || (out.pos == 0)
					|| (writer.write(output.get(), static_cast<int64>(out.pos)) != static_cast<int64>(out.pos)))
				{
					return false;
				}
			}
			return true;
		};

		// Bad data, a full disk or a read-only cache leave the destination as it was: never a part
		// (nor an empty file) that later runs, or another program sharing the cache, would take
		// for the whole resource.
		return WriteFileAtomically(destinationPath, decompress);
	}
}
