// How far a decoder trusts the length a stream states for itself. The stated length comes from
// the stream's own header or last page, so it is a claim: it may size the first allocation only
// where the input's bytes could plausibly decode to that many frames, and the samples grow from
// there as frames really decode.
#pragma once

#include <algorithm>
#include "base/Common.hpp"

namespace qrv::codec::detail
{
	/// Far above any real codec's ratio of decoded frames to compressed bytes at ordinary rates.
	inline constexpr uint64 MaxFramesPerInputByte = 64;

	/// The frames to reserve for a stream of `inputBytes` bytes that states `statedFrames`.
	[[nodiscard]] inline constexpr uint64 PlausibleFrames(const int64 inputBytes, const uint64 statedFrames) noexcept
	{
		return std::min(statedFrames, (static_cast<uint64>(std::max<int64>(inputBytes, 0)) * MaxFramesPerInputByte));
	}
}
