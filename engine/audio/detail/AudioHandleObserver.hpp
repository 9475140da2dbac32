// An observer of the Audio handle: a function the handle's play, stop and playOneShot (every
// overload) call first, with the handle, before the audio component acts. Tests record the game's
// sounds this way; with none installed a call costs one atomic load more and the sound is the same.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	class Audio;

	namespace detail
	{
		enum class AudioHandleCall : uint8
		{
			Play,
			Stop,
			PlayOneShot,
		};

		// Called on the thread that made the call; it must not throw.
		using AudioHandleObserver = void (*)(AudioHandleCall call, const Audio& audio) noexcept;

		// nullptr removes it.
		void SetAudioHandleObserver(AudioHandleObserver observer) noexcept;
	}
}
