// The audio spy is the Audio handle's observer while it exists: every play, stop and playOneShot
// from the game or the engine is recorded before the audio component acts on it. The asset name is
// found by the sound's id among the loaded audio assets.
#include <mutex>
#include "GameSeams.hpp"
#include "audio/AudioAssetData.hpp"
#include "audio/detail/AudioHandleObserver.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/asset/detail/IMorvaneAsset.hpp"

using qrv::Audio;
using qrv::Duration;
using qrv::MixBus;

namespace taldrin::test
{
	namespace
	{
		std::mutex g_mutex;

		bool g_spying = false;

		std::vector<AudioCall> g_calls;

		[[nodiscard]] qrv::String AssetNameOf(const Audio::IDType id)
		{
			if ((id == 0) || (not qrv::EngineInstance::IsActive()))
			{
				return{};
			}

			qrv::IMorvaneAsset* assets = MORVANE_ENGINE(Asset);
			for (const auto& [name, info] : assets->enumerate(qrv::AssetType::Audio))
			{
				if (not assets->isReady(qrv::AssetType::Audio, name))
				{
					continue;
				}
				if (const auto* data = dynamic_cast<qrv::AudioAssetData*>(assets->getAsset(qrv::AssetType::Audio, name)))
				{
					if (data->audio.id() == id)
					{
						return name;
					}
				}
			}
			return{};
		}

		[[nodiscard]] AudioCall::Op OpOf(const qrv::detail::AudioHandleCall call) noexcept
		{
			switch (call)
			{
			case qrv::detail::AudioHandleCall::Stop:
				return AudioCall::Op::Stop;
			case qrv::detail::AudioHandleCall::PlayOneShot:
				return AudioCall::Op::PlayOneShot;
			default:
				return AudioCall::Op::Play;
			}
		}

		// A test that cannot record a call has failed anyway: a throw here ends the process.
		void Record(const qrv::detail::AudioHandleCall call, const Audio& audio) noexcept
		{
			std::lock_guard lock{ g_mutex };
			if (g_spying)
			{
				g_calls.push_back(AudioCall{ OpOf(call), AssetNameOf(audio.id()), audio.id() });
			}
		}
	}

	AudioSpy::AudioSpy()
	{
		{
			std::lock_guard lock{ g_mutex };
			g_calls.clear();
			g_spying = true;
		}
		qrv::detail::SetAudioHandleObserver(Record);
	}

	AudioSpy::~AudioSpy()
	{
		qrv::detail::SetAudioHandleObserver(nullptr);
		std::lock_guard lock{ g_mutex };
		g_spying = false;
		g_calls.clear();
	}

	std::vector<AudioCall> AudioSpy::calls() const
	{
		std::lock_guard lock{ g_mutex };
		return g_calls;
	}

	size_t AudioSpy::count(const AudioCall::Op op, const qrv::StringView name) const
	{
		std::lock_guard lock{ g_mutex };
		size_t count = 0;
		for (const AudioCall& call : g_calls)
		{
			count += ((call.op == op) && (call.name == name)) ? 1 : 0;
		}
		return count;
	}

	void AudioSpy::clear()
	{
		std::lock_guard lock{ g_mutex };
		g_calls.clear();
	}
}
