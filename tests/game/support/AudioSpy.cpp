// The audio spy stands in front of Audio's play, stop and playOneShot through the linker (--wrap,
// SeamLinkOptions.cmake): every call from the game or the engine is recorded, then handed to the
// real function. The asset name is found by the sound's id among the loaded audio assets.
#include <mutex>
#include "GameSeams.hpp"
#include "audio/AudioAssetData.hpp"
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

		void Record(const AudioCall::Op op, const Audio* audio)
		{
			std::lock_guard lock{ g_mutex };
			if (g_spying)
			{
				g_calls.push_back(AudioCall{ op, AssetNameOf(audio->id()), audio->id() });
			}
		}
	}

	AudioSpy::AudioSpy()
	{
		std::lock_guard lock{ g_mutex };
		g_calls.clear();
		g_spying = true;
	}

	AudioSpy::~AudioSpy()
	{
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

using taldrin::test::AudioCall;
using taldrin::test::Record;

extern "C"
{
	void __real__ZNK3qrv5Audio4playENS_6MixBusE(const Audio*, MixBus);
	void __real__ZNK3qrv5Audio4playERKNSt6chrono8durationIdSt5ratioILl1ELl1EEEENS_6MixBusE(const Audio*, const Duration&, MixBus);
	void __real__ZNK3qrv5Audio4playENS_6MixBusERKNSt6chrono8durationIdSt5ratioILl1ELl1EEEE(const Audio*, MixBus, const Duration&);
	void __real__ZNK3qrv5Audio4stopEv(const Audio*);
	void __real__ZNK3qrv5Audio4stopERKNSt6chrono8durationIdSt5ratioILl1ELl1EEEE(const Audio*, const Duration&);
	void __real__ZNK3qrv5Audio11playOneShotEdddNS_6MixBusE(const Audio*, double, double, double, MixBus);
	void __real__ZNK3qrv5Audio11playOneShotENS_6MixBusEddd(const Audio*, MixBus, double, double, double);

	void __wrap__ZNK3qrv5Audio4playENS_6MixBusE(const Audio* audio, const MixBus bus)
	{
		Record(AudioCall::Op::Play, audio);
		__real__ZNK3qrv5Audio4playENS_6MixBusE(audio, bus);
	}

	void __wrap__ZNK3qrv5Audio4playERKNSt6chrono8durationIdSt5ratioILl1ELl1EEEENS_6MixBusE(const Audio* audio, const Duration& fade, const MixBus bus)
	{
		Record(AudioCall::Op::Play, audio);
		__real__ZNK3qrv5Audio4playERKNSt6chrono8durationIdSt5ratioILl1ELl1EEEENS_6MixBusE(audio, fade, bus);
	}

	void __wrap__ZNK3qrv5Audio4playENS_6MixBusERKNSt6chrono8durationIdSt5ratioILl1ELl1EEEE(const Audio* audio, const MixBus bus, const Duration& fade)
	{
		Record(AudioCall::Op::Play, audio);
		__real__ZNK3qrv5Audio4playENS_6MixBusERKNSt6chrono8durationIdSt5ratioILl1ELl1EEEE(audio, bus, fade);
	}

	void __wrap__ZNK3qrv5Audio4stopEv(const Audio* audio)
	{
		Record(AudioCall::Op::Stop, audio);
		__real__ZNK3qrv5Audio4stopEv(audio);
	}

	void __wrap__ZNK3qrv5Audio4stopERKNSt6chrono8durationIdSt5ratioILl1ELl1EEEE(const Audio* audio, const Duration& fade)
	{
		Record(AudioCall::Op::Stop, audio);
		__real__ZNK3qrv5Audio4stopERKNSt6chrono8durationIdSt5ratioILl1ELl1EEEE(audio, fade);
	}

	void __wrap__ZNK3qrv5Audio11playOneShotEdddNS_6MixBusE(const Audio* audio, const double volume, const double pan, const double speed, const MixBus bus)
	{
		Record(AudioCall::Op::PlayOneShot, audio);
		__real__ZNK3qrv5Audio11playOneShotEdddNS_6MixBusE(audio, volume, pan, speed, bus);
	}

	void __wrap__ZNK3qrv5Audio11playOneShotENS_6MixBusEddd(const Audio* audio, const MixBus bus, const double volume, const double pan, const double speed)
	{
		Record(AudioCall::Op::PlayOneShot, audio);
		__real__ZNK3qrv5Audio11playOneShotENS_6MixBusEddd(audio, bus, volume, pan, speed);
	}
}
