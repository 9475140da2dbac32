/*
 * Sizes a byte array from the source's reported length, then fills it with a single read.
 */
#include "base/ByteArray.hpp"
#include <algorithm>
#include "base/BinaryReader.hpp"

namespace qrv
{
	ByteArray ReadBlob(IReader& reader)
	{
		// Clamped to 0 first, as a size of -1 would become a huge size_t.
		ByteArray blob(static_cast<size_t>(std::max<int64>(reader.size(), 0)));
		reader.read(blob.data(), static_cast<int64>(blob.size()));
		return blob;
	}

	ByteArray ReadBlob(const StringView path)
	{
		BinaryReader reader{ path };
		if (!reader.isOpen())
		{
			return {};
		}

		ByteArray blob(static_cast<size_t>(reader.size()));
		reader.read(blob.data(), static_cast<int64>(blob.size()));
		return blob;
	}
}
