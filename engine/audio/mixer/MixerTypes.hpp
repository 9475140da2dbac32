// What every part of the mixer shares: voice handles, the result of a call, the block size and
// the output's choices.
#pragma once
#include "base/Common.hpp"

namespace qrv::mixer
{
	/// A voice: its play index above the slot bits, its slot below; a group has the top bit set.
	using handle = uint32;

	/// The numbers are what the audio component's calls return to programs.
	enum class Result : uint32
	{
		OK = 0,
		InvalidParameter = 1,
		FileNotFound = 2,
		FileLoadFailed = 3,
		UnknownError = 7,
	};

	/// What a call that succeeded returns.
	inline constexpr Result OK = Result::OK;

	/// Filter slots per source (and per bus).
	inline constexpr uint32 FiltersPerStream = 8;

	/// Frames mixed per block; sources are read in blocks of this many frames.
	inline constexpr uint32 SampleGranularity = 512;

	/// Sources have one or two channels; the output always has two.
	inline constexpr uint32 MaxChannels = 2;

	enum class Backend : uint32
	{
		Auto = 0,
		SDL2 = 1,
		Memory = 2,
	};

	enum Flags : uint32
	{
		/// A soft knee above 0.75 instead of hard clipping.
		CLIP_ROUNDOFF = 1,
	};
}
