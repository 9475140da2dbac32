// The engine of our own mixer: it mixes every voice in blocks of 512 frames on the audio
// device's thread (SDL2 audio, through platform/audio), or into memory on request (the memory
// back end, for tests). Sources and filters are in MixerSource.hpp and MixerFilter.hpp, the
// ready-made ones in MixerSources.hpp and MixerFilters.hpp.
//
// Every public operation of the engine takes its one audio mutex, which the device thread holds
// while it mixes; sources, filters and feeds called while mixing must not call back into it.
#pragma once
#include <memory>
#include "audio/mixer/MixerFilter.hpp"
#include "audio/mixer/MixerSource.hpp"
#include "audio/mixer/MixerTypes.hpp"

namespace qrv::mixer
{
	class Engine
	{
	public:
		Engine();

		~Engine();

		Engine(const Engine&) = delete;

		Engine& operator=(const Engine&) = delete;

		/// 0 for automatic rate (44100) and buffer size (2048 frames). With Auto the SDL2 device is
		/// opened, and when no device opens, SDL's dummy driver (logged).
		Result init(uint32 flags = CLIP_ROUNDOFF, Backend backend = Backend::Auto, uint32 sampleRate = 0,
			uint32 bufferSize = 0, uint32 channels = 2);

		void deinit();

		[[nodiscard]] const char* getBackendString() const;

		[[nodiscard]] uint32 getBackendChannels() const;

		[[nodiscard]] uint32 getBackendSamplerate() const;

		[[nodiscard]] uint32 getBackendBufferSize() const;

		/// Mixes frames of interleaved stereo into the buffer (the memory back end's pull).
		void mix(float* interleaved, uint32 frames);

		/// Another engine, mixed into memory, whose output is added to this one's once this one
		/// has mixed its own (its global volume, pause and clipping included): the two share this
		/// engine's output. It is dropped once it is gone; it must not add this engine in turn.
		void addCompanion(std::weak_ptr<Engine> companion);

		void setVisualizationEnable(bool enable);

		void setMaxActiveVoiceCount(uint32 count);

		[[nodiscard]] uint32 getMaxActiveVoiceCount() const;

		/// Voices mixed in the last block: neither paused nor made inaudible by the voice limit.
		[[nodiscard]] uint32 getActiveVoiceCount();

		[[nodiscard]] uint32 getVoiceCount();

		void setPauseAll(bool pause);

		[[nodiscard]] float getGlobalVolume();

		void setGlobalVolume(float volume);

		void fadeGlobalVolume(float to, double time);

		/// The last 256 output samples (channels averaged); null while visualisation is off.
		[[nodiscard]] const float* getWave();

		/// 256 magnitude bins of the last 512 output samples; null while visualisation is off.
		[[nodiscard]] const float* calcFFT();

		/// A volume below 0 takes the source's own. `bus` is the handle of a bus voice, 0 the output.
		handle play(AudioSource& source, float volume = -1.0f, float pan = 0.0f, bool paused = false, handle bus = 0);

		[[nodiscard]] bool isValidVoiceHandle(handle voice);

		[[nodiscard]] bool getPause(handle voice);

		void setPause(handle voice, bool pause);

		void stop(handle voice);

		void stopAudioSource(AudioSource& source);

		Result seek(handle voice, double seconds);

		[[nodiscard]] double getStreamPosition(handle voice);

		[[nodiscard]] double getStreamTime(handle voice);

		[[nodiscard]] uint32 getLoopCount(handle voice);

		[[nodiscard]] float getVolume(handle voice);

		void setVolume(handle voice, float volume);

		[[nodiscard]] float getPan(handle voice);

		void setPan(handle voice, float pan);

		[[nodiscard]] float getRelativePlaySpeed(handle voice);

		Result setRelativePlaySpeed(handle voice, float speed);

		void fadeVolume(handle voice, float to, double time);

		void fadePan(handle voice, float to, double time);

		void fadeRelativePlaySpeed(handle voice, float to, double time);

		void schedulePause(handle voice, double time);

		void scheduleStop(handle voice, double time);

		[[nodiscard]] handle createVoiceGroup();

		Result addVoiceToGroup(handle group, handle voice);

		/// Slots above 7 are ignored.
		void setFilterParameter(handle voice, uint32 slot, uint32 attribute, float value);

		[[nodiscard]] float getFilterParameter(handle voice, uint32 slot, uint32 attribute);

		class Detail;

	private:
		friend class Bus;
		friend class BusInstance;
		friend class AudioSource;

		std::unique_ptr<Detail> m_detail;
	};
}
