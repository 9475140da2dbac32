#include "audio/AudioAsset.hpp"
#include "base/FileSystem.hpp"
#include "core/EngineComponents.hpp"
#include "core/Log.hpp"
#include "core/troubleshooting/Troubleshooting.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]]
		Audio Find(const StringView name)
		{
			detail::RequireEngine(U"Audio");

			if (const auto* data = dynamic_cast<const AudioAssetData*>(MORVANE_ENGINE(Asset)->getAsset(AssetType::Audio, name)))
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
		if (not FileSystem::Exists(path))
		{
			LogToEngine(LogLevel::Fail, (U"❌ AudioAsset::Register(): Audio file `" + String{ path } + U"` not found"));
			return false;
		}

		return Register(name, std::make_unique<AudioAssetData>(path, loopTiming));
	}

	bool AudioAsset::Register(const StringView name, std::unique_ptr<AudioAssetData>&& data)
	{
		if (not EngineInstance::IsActive())
		{
			return false;
		}

		return MORVANE_ENGINE(Asset)->registerAsset(AssetType::Audio, name, std::move(data));
	}

	void AudioAsset::Unregister(const StringView name)
	{
		if (EngineInstance::IsActive())
		{
			MORVANE_ENGINE(Asset)->unregister(AssetType::Audio, name);
		}
	}
}
