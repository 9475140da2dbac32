// The voices of an engine: one playing instance of a source each, with its volume, pan and speed
// (and their faders), its scheduled pause and stop, its filter instances and the frames it reads
// ahead; and the table that hands out their handles and finds them again.
#pragma once
#include <memory>
#include <vector>
#include "audio/mixer/MixerSource.hpp"

namespace qrv::mixer
{
	inline constexpr uint32 VoiceCapacity = 1024;

	inline constexpr uint32 SlotBits = 11;

	inline constexpr handle GroupBit = 0x80000000u;

	/// A voice's read-ahead keeps the last frame of the previous block before the next one.
	inline constexpr uint32 ChunkStride = (SampleGranularity + 1);

	struct Voice
	{
		std::unique_ptr<AudioSourceInstance> instance;
		AudioSource* source = nullptr;
		handle self = 0;
		handle bus = 0;
		uint32 playIndex = 0;
		float volume = 1.0f;
		float pan = 0.0f;
		float speed = 1.0f;
		bool paused = false;
		bool looping = false;
		bool ended = false;
		bool audible = false;
		bool isBus = false;
		double loopPoint = 0.0;
		uint32 loopCount = 0;
		double streamTime = 0.0;
		Fader volumeFader, panFader, speedFader;
		double pauseAt = -1.0;
		double stopAt = -1.0;
		std::unique_ptr<FilterInstance> filters[FiltersPerStream];

		// The source's frames around the read position, channel-planar with a stride of 513.
		float chunk[MaxChannels * ChunkStride] = {};
		uint32 available = 0;
		double position = 0.0;

		// One block of this voice's output, planar.
		float block[MaxChannels * SampleGranularity] = {};

		void resetReading() noexcept
		{
			available = 0;
			position = 0.0;
		}
	};

	class VoiceTable
	{
	public:
		/// A free slot for a new voice of the source, its handle set; null when every slot is taken.
		[[nodiscard]] Voice* add(AudioSource& source, std::unique_ptr<AudioSourceInstance> instance);

		/// The voice a handle names while it plays; null for a group, an ended or a stale handle.
		[[nodiscard]] Voice* find(handle h);

		/// The voices a handle names: one voice, or each voice of a group.
		template <class Function>
		void forEach(const handle h, Function&& function)
		{
			if (h & GroupBit)
			{
				if (const std::vector<handle>* group = findGroup(h))
				{
					for (const handle member : *group)
					{
						if (Voice* voice = find(member))
						{
							function(*voice);
						}
					}
				}

				return;
			}

			if (Voice* voice = find(h))
			{
				function(*voice);
			}
		}

		/// Frees the voice, and with a bus every voice started on it.
		void stop(Voice& voice);

		/// Frees every voice at once (the engine closes).
		void clear();

		[[nodiscard]] handle createGroup();

		[[nodiscard]] std::vector<handle>* findGroup(handle group);

		[[nodiscard]] std::unique_ptr<Voice>* begin() noexcept { return m_voices; }

		[[nodiscard]] std::unique_ptr<Voice>* end() noexcept { return (m_voices + VoiceCapacity); }

	private:
		std::unique_ptr<Voice> m_voices[VoiceCapacity];

		std::vector<std::vector<handle>> m_groups;

		uint32 m_nextPlayIndex = 1;
	};
}
