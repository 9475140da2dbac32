/*
 * Decodes from a path by opening it and calling the derived class's decode.
 */
#include "audio/codec/IAudioDecoder.hpp"
#include "base/BinaryReader.hpp"

namespace qrv
{
	Wave IAudioDecoder::decodeFile(const FilePathView path) const
	{
		BinaryReader reader{ path };

		if (not reader.isOpen())
		{
			return{};
		}

		return decode(reader, path);
	}
}
