/*
 * Connects sound handles to the asset registry under the Audio asset type. Constructing a handle
 * looks the name up and copies the record's audio into the base class, while registering a path
 * checks the file first and then hands ownership of a new record to the registry.
 */
#include "audio/AudioAsset.hpp"
#include "core/troubleshooting/Troubleshooting.hpp"
#include "core/asset/NamedAsset.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]]
		Audio Find(const StringView name)
		{
			detail::RequireEngine(U"Audio");

			if (const auto* data = detail::FindAssetData<AudioAssetData>(AssetType::Audio, name))
			{
				return data->audio;
			}

			return Audio{};
		}
	}

	AudioAsset::AudioAsset(const StringView name)
		: Audio{ Find(name) } {}

	bool AudioAsset::Register(const StringView name, const FilePathView path, const Optional<AudioLoopTiming>& loopTiming)
	{
		// A failed check returns before a record is made, so nothing is entered under the name.
		if (not detail::CheckAssetFile(path, U"❌ AudioAsset::Register(): Audio file `"))
		{
			return false;
		}

		return Register(name, std::make_unique<AudioAssetData>(path, loopTiming));
	}

	bool AudioAsset::Register(const StringView name, std::unique_ptr<AudioAssetData>&& data)
	{
		return detail::RegisterAsset(AssetType::Audio, name, std::move(data));
	}

	void AudioAsset::Unregister(const StringView name)
	{
		detail::UnregisterAsset(AssetType::Audio, name);
	}
}
