/*
 * Keeps voices in a fixed array and names them by handles that go stale when a voice is freed. A
 * handle joins a play index to a slot, so lookup is a single array access plus a comparison.
 * Stopping a bus also stops the voices playing on it.
 */
#include "audio/mixer/MixerVoice.hpp"
#include "audio/mixer/MixerSources.hpp"

namespace qrv::mixer
{
	Voice* VoiceTable::add(AudioSource& source, std::unique_ptr<AudioSourceInstance> instance)
	{
		uint32 slot = 0;

		while ((slot < VoiceCapacity) && m_voices[slot])
		{
			++slot;
		}

		if (slot == VoiceCapacity)
		{
			return nullptr;
		}

		auto voice = std::make_unique<Voice>();
		voice->instance = std::move(instance);
		voice->source = &source;
		voice->playIndex = m_nextPlayIndex;
		// The index keeps 20 bits, which with 11 slot bits leaves the top bit free for groups.
		// Zero is skipped so that slot 0 never yields handle 0, which means no voice.
		m_nextPlayIndex = ((m_nextPlayIndex + 1) & 0xFFFFF);

		if (m_nextPlayIndex == 0)
		{
			m_nextPlayIndex = 1;
		}

		// Play index 3 in slot 5 gives 3 x 2048 + 5 = 6149.
		voice->self = ((voice->playIndex << SlotBits) | slot);
		m_voices[slot] = std::move(voice);
		return m_voices[slot].get();
	}

	Voice* VoiceTable::find(const handle h)
	{
		if ((h == 0) || (h & GroupBit))
		{
			return nullptr;
		}

		const uint32 slot = (h & ((1u << SlotBits) - 1));

		// Eleven bits reach 2047, beyond the 1024 slots.
		if (slot >= VoiceCapacity)
		{
			return nullptr;
		}

		Voice* voice = m_voices[slot].get();
		// Comparing the whole handle rejects an old one whose slot now holds another voice.
		return (voice && (voice->self == h) && (not voice->ended)) ? voice : nullptr;
	}

	void VoiceTable::stop(Voice& voice)
	{
		const uint32 slot = (voice.self & ((1u << SlotBits) - 1));

		// A bus's voices end with it.
		if (voice.isBus)
		{
			const handle bus = voice.self;

			for (auto& v : m_voices)
			{
				if (v && (v->bus == bus))
				{
					// Recursion also empties buses playing on this bus. Slots never move, so
					// freeing them during the loop is fine.
					stop(*v);
				}
			}

			if (auto* busSource = dynamic_cast<Bus*>(voice.source))
			{
				busSource->voiceHandle = 0;
			}
		}

		// Destroys the voice, so the caller's reference is dead afterwards.
		m_voices[slot].reset();
	}

	void VoiceTable::clear()
	{
		// No recursion is needed, as every slot is emptied. The play index runs on, so old handles
		// do not match new voices until it wraps.
		for (auto& voice : m_voices)
		{
			if (voice && voice->isBus)
			{
				if (auto* bus = dynamic_cast<Bus*>(voice->source))
				{
					bus->voiceHandle = 0;
				}
			}

			voice.reset();
		}
	}

	handle VoiceTable::createGroup()
	{
		m_groups.emplace_back();
		return (GroupBit | static_cast<handle>(m_groups.size() - 1));
	}

	// The pointer lasts only until the next createGroup, which may move the groups.
	std::vector<handle>* VoiceTable::findGroup(const handle group)
	{
		const uint32 index = (group & ~GroupBit);
		return ((group & GroupBit) && (index < m_groups.size())) ? &m_groups[index] : nullptr;
	}
}
