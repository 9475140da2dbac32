// AudioAsset: an Audio handle found by name in the asset registry. The first handle of a
// registered name loads the sound (on the calling thread); later ones share it. A name that is not
// registered, still loading asynchronously or failed gives the null sound.
#pragma once
#include <memory>
#include "audio/Audio.hpp"
#include "audio/AudioAssetData.hpp"
#include "base/StringView.hpp"

namespace qrv
{
	/// A sound found by name in the asset registry, loaded by its first handle and shared by later ones.
	class AudioAsset : public Audio
	{
	public:
		/// The sound registered under the name; the null sound if the name is unknown, still loading or failed.
		explicit AudioAsset(StringView name);

		/// Enters the file under the name without loading it. False, with a Fail line, when the file
		/// (or embedded resource) does not exist or the name is taken.
		static bool Register(StringView name, FilePathView path, const Optional<AudioLoopTiming>& loopTiming = none);

		/// Enters a record of the caller's; false when the name is taken (the record is destroyed).
		static bool Register(StringView name, std::unique_ptr<AudioAssetData>&& data);

		/// Releases and forgets the name; nothing when it is not registered.
		static void Unregister(StringView name);
	};
}
