// An owned, growable array of bytes, and the reading of a whole source into one.
#pragma once

#include "base/Array.hpp"
#include "base/Common.hpp"
#include "base/StringView.hpp"

namespace qrv
{
	class IReader;

	/// An owned, growable array of bytes.
	using ByteArray = Array<uint8>;

	/// reader.size() bytes, all zero, then filled by one read from the reader's current position
	/// (bytes the read does not supply stay zero).
	[[nodiscard]] ByteArray ReadBlob(IReader& reader);

	/// The whole file or embedded resource; empty when it cannot be opened.
	[[nodiscard]] ByteArray ReadBlob(StringView path);
}
