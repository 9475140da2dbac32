// Our own mixer: sources and their per-voice instances, filters and
// their per-voice instances, and the engine that mixes every voice in blocks of 512 frames on its
// own device thread (SDL2 audio), or into memory on request (the memory back end, for tests).
//
// Every public operation of the engine takes its one audio mutex, which the device thread holds
// while it mixes; sources, filters and feeds called while mixing must not call back into it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qrv::mixer
{
	using handle = uint32_t;

	using result = uint32_t;

	enum Result : result
	{
		OK = 0,
		INVALID_PARAMETER = 1,
		FILE_NOT_FOUND = 2,
		FILE_LOAD_FAILED = 3,
		UNKNOWN_ERROR = 7,
	};

	/// Filter slots per source (and per bus).
	inline constexpr uint32_t FiltersPerStream = 8;

	/// Frames mixed per block; sources are read in blocks of this many frames.
	inline constexpr uint32_t SampleGranularity = 512;

	/// Sources have one or two channels; the output always has two.
	inline constexpr uint32_t MaxChannels = 2;

	class Engine;

	/// A value moving linearly from one value to another over a span of the engine's time.
	struct Fader
	{
		float from = 0.0f;
		float to = 0.0f;
		double startTime = 0.0;
		double endTime = 0.0;
		bool active = false;

		void set(float from, float to, double time, double startTime);

		/// The value at a time; ends the fade once the time has come.
		float get(double now);
	};

	class FilterInstance
	{
	public:
		virtual ~FilterInstance() = default;

		/// Makes `count` parameters; parameter 0 is "wet", 1.0.
		result initParams(uint32_t count);

		/// Advances the parameter faders to the time and marks the parameters they changed.
		void updateParams(double time);

		/// Filters one block of planar channels (`channels` runs of `bufferSize` floats).
		virtual void filter(float* buffer, uint32_t samples, uint32_t bufferSize, uint32_t channels, float sampleRate, double time);

		virtual void filterChannel(float* buffer, uint32_t samples, float sampleRate, double time, uint32_t channel, uint32_t channels);

		virtual float getFilterParameter(uint32_t attribute);

		virtual void setFilterParameter(uint32_t attribute, float value);

		virtual void fadeFilterParameter(uint32_t attribute, float to, double time, double startTime);

		virtual void oscillateFilterParameter(uint32_t attribute, float from, float to, double time, double startTime);

	protected:
		uint32_t mNumParams = 0;

		/// Bit i: parameter i changed since the bit was last cleared.
		uint32_t mParamChanged = 0;

		std::vector<float> mParam;

		std::vector<Fader> mParamFader;

		std::vector<bool> mParamOscillates;
	};

	class Filter
	{
	public:
		virtual ~Filter() = default;

		virtual int getParamCount() { return 1; }

		virtual const char* getParamName(uint32_t index) { return (index == 0) ? "Wet" : nullptr; }

		virtual uint32_t getParamType(uint32_t) { return 0; }

		virtual float getParamMax(uint32_t) { return 1.0f; }

		virtual float getParamMin(uint32_t) { return 0.0f; }

		/// A new instance for one voice; the engine owns it.
		virtual FilterInstance* createInstance() = 0;
	};

	class AudioSourceInstance
	{
	public:
		virtual ~AudioSourceInstance() = default;

		/// Writes up to `samples` frames, channel c at buffer + c x bufferSize; returns the count.
		virtual uint32_t getAudio(float* buffer, uint32_t samples, uint32_t bufferSize) = 0;

		virtual bool hasEnded() = 0;

		/// The default: back to the start when the target is not ahead, then reads and discards.
		virtual result seek(double seconds, float* scratch, uint32_t scratchSize);

		/// Back to the start; UNKNOWN_ERROR when the source cannot.
		virtual result rewind() { return UNKNOWN_ERROR; }

		uint32_t mChannels = 1;

		float mBaseSamplerate = 44100.0f;

		/// Source seconds from the start (or the loop point) to what was read.
		double mStreamPosition = 0.0;
	};

	class AudioSource
	{
	public:
		AudioSource();

		/// Stops every voice of the source. Derived classes call stop() first in their own
		/// destructor, so no voice reads their state while it is destroyed.
		virtual ~AudioSource();

		AudioSource(const AudioSource&) = delete;

		AudioSource& operator=(const AudioSource&) = delete;

		virtual AudioSourceInstance* createInstance() = 0;

		/// Voices started afterwards follow it.
		void setLooping(bool looping) { mLooping = looping; }

		void setLoopPoint(double seconds) { mLoopPoint = seconds; }

		[[nodiscard]] double getLoopPoint() const { return mLoopPoint; }

		void setVolume(float volume) { mVolume = volume; }

		/// The filter of a slot, for voices started afterwards (a bus updates its running voice).
		virtual void setFilter(uint32_t slot, Filter* filter);

		void stop();

		uint32_t mChannels = 1;

		float mBaseSamplerate = 44100.0f;

		float mVolume = 1.0f;

		bool mLooping = false;

		double mLoopPoint = 0.0;

		Filter* mFilter[FiltersPerStream] = {};

		/// The engine the source last played on.
		Engine* mEngine = nullptr;
	};

	enum class Backend : uint32_t
	{
		Auto = 0,
		SDL2 = 1,
		Memory = 2,
	};

	enum Flags : uint32_t
	{
		CLIP_ROUNDOFF = 1,
	};

	class Engine
	{
	public:
		Engine();

		~Engine();

		Engine(const Engine&) = delete;

		Engine& operator=(const Engine&) = delete;

		/// 0 for automatic rate (44100) and buffer size (2048 frames). With Auto the SDL2 device is
		/// opened, and when no device opens, SDL's dummy driver (logged).
		result init(uint32_t flags = CLIP_ROUNDOFF, Backend backend = Backend::Auto, uint32_t sampleRate = 0,
			uint32_t bufferSize = 0, uint32_t channels = 2);

		void deinit();

		[[nodiscard]] const char* getBackendString() const;

		[[nodiscard]] uint32_t getBackendChannels() const;

		[[nodiscard]] uint32_t getBackendSamplerate() const;

		[[nodiscard]] uint32_t getBackendBufferSize() const;

		/// Mixes frames of interleaved stereo into the buffer (the memory back end's pull).
		void mix(float* interleaved, uint32_t frames);

		/// Another engine, mixed into memory, whose output is added to this one's once this one
		/// has mixed its own (its global volume, pause and clipping included): the two share this
		/// engine's output. It is dropped once it is gone; it must not add this engine in turn.
		void addCompanion(std::weak_ptr<Engine> companion);

		void setVisualizationEnable(bool enable);

		void setMaxActiveVoiceCount(uint32_t count);

		[[nodiscard]] uint32_t getMaxActiveVoiceCount() const;

		/// Voices mixed in the last block: neither paused nor made inaudible by the voice limit.
		[[nodiscard]] uint32_t getActiveVoiceCount();

		[[nodiscard]] uint32_t getVoiceCount();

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

		result seek(handle voice, double seconds);

		[[nodiscard]] double getStreamPosition(handle voice);

		[[nodiscard]] double getStreamTime(handle voice);

		[[nodiscard]] uint32_t getLoopCount(handle voice);

		[[nodiscard]] float getVolume(handle voice);

		void setVolume(handle voice, float volume);

		[[nodiscard]] float getPan(handle voice);

		void setPan(handle voice, float pan);

		[[nodiscard]] float getRelativePlaySpeed(handle voice);

		result setRelativePlaySpeed(handle voice, float speed);

		void fadeVolume(handle voice, float to, double time);

		void fadePan(handle voice, float to, double time);

		void fadeRelativePlaySpeed(handle voice, float to, double time);

		void schedulePause(handle voice, double time);

		void scheduleStop(handle voice, double time);

		[[nodiscard]] handle createVoiceGroup();

		result addVoiceToGroup(handle group, handle voice);

		/// Slots above 7 are ignored.
		void setFilterParameter(handle voice, uint32_t slot, uint32_t attribute, float value);

		[[nodiscard]] float getFilterParameter(handle voice, uint32_t slot, uint32_t attribute);

		class Detail;

	private:
		friend class Bus;
		friend class BusInstance;
		friend class AudioSource;

		std::unique_ptr<Detail> m_detail;
	};
}
