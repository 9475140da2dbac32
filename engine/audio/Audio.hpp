// Audio: the public handle of one playable sound. Copies share one id; when the last handle goes,
// the sound's record is freed. A sound that cannot be decoded or streamed is the null sound (id 0),
// so a failed Audio still plays something.
#pragma once
#include <memory>
#include "audio/AudioTypes.hpp"
#include "audio/Wave.hpp"

namespace qrv
{
	/// A playable sound; copies share it, and the last copy to go frees it.
	///
	/// Made from a sound file (WAVE, Ogg Vorbis, Opus, MP3, FLAC, MIDI, ...) decoded whole into
	/// memory, or streamed from the file (the `AudioFileStreaming` constructors), or from samples
	/// made in the program (`Wave`). A relative path starts in the program's folder.
	///
	/// @code
	/// const Audio music{ U"assets/music.ogg", true };     // loops over the whole file
	/// const Audio shot{ U"assets/shot.wav" };
	/// music.play();
	///
	/// while (System::Update())
	/// {
	/// 	if (KeySpace.down())
	/// 	{
	/// 		shot.playOneShot(0.8);                     // overlapping plays, at 80 % volume
	/// 	}
	/// }
	/// @endcode
	class Audio
	{
	public:
		/// The sound's id type.
		using IDType = uint64;

		/// The null sound.
		Audio();

		/// A sound of the wave (moved in), looping as loop says.
		explicit Audio(Wave&& wave, const Optional<AudioLoopTiming>& loop = none);

		/// A sound of the wave, played once.
		explicit Audio(const Wave& wave);

		/// A sound of the wave, looping as loop says.
		Audio(const Wave& wave, const Optional<AudioLoopTiming>& loop);

		/// A sound of the wave; if loop, it loops over the whole wave.
		Audio(const Wave& wave, bool loop);

		/// A sound streamed from the file as it plays (WAVE, MP3, Ogg Vorbis and FLAC stream; other formats are decoded whole).
		Audio(AudioFileStreaming, FilePathView path);

		/// As above; if loop, it loops over the whole file.
		Audio(AudioFileStreaming, FilePathView path, bool loop);

		/// As above, looping back to sample loopBegin at the end.
		Audio(AudioFileStreaming, FilePathView path, uint64 loopBegin);

		/// The whole file decoded.
		explicit Audio(FilePathView path);

		/// The whole file decoded, looping as loop says.
		Audio(FilePathView path, const Optional<AudioLoopTiming>& loop);

		/// The whole file decoded; if loop, it loops over the whole file.
		Audio(FilePathView path, bool loop);

		/// One note rendered through the engine's General MIDI SoundFont (Wave's note constructor).
		Audio(GMInstrument instrument, uint8 key, const Duration& noteOn, const Duration& noteOff, double velocity = 1.0, uint32 sampleRate = Wave::DefaultSampleRate);

		/// The same with a release of 1.0 second.
		Audio(GMInstrument instrument, uint8 key, const Duration& noteOn, double velocity = 1.0, uint32 sampleRate = Wave::DefaultSampleRate);

		/// Releases this handle's share of the sound.
		virtual ~Audio();

		/// Copies and moves share the sound.
		///@{
		Audio(const Audio&) = default;

		Audio& operator=(const Audio&) = default;

		Audio(Audio&&) noexcept = default;

		Audio& operator=(Audio&&) noexcept = default;
		///@}

		/// Swaps the sounds of two handles.
		void swap(Audio& other) noexcept { m_handle.swap(other.m_handle); }

		/// The sound's id (0 for the null sound).
		[[nodiscard]] IDType id() const noexcept;

		/// True if this is the null sound.
		[[nodiscard]] bool isEmpty() const noexcept { return (id() == 0); }

		/// True if the sound is streamed from its file.
		[[nodiscard]] bool isStreaming() const;
		/// The sample rate in Hz.
		[[nodiscard]] uint32 sampleRate() const;
		/// Length in samples per channel.
		[[nodiscard]] size_t samples() const;
		/// Samples played since the sound started.
		[[nodiscard]] int64 samplesPlayed() const;
		/// True while the sound has a voice, playing or paused.
		[[nodiscard]] bool isActive() const;
		/// True while the sound is playing.
		[[nodiscard]] bool isPlaying() const;
		/// True while the sound is paused.
		[[nodiscard]] bool isPaused() const;
		/// True if the sound loops.
		[[nodiscard]] bool isLoop() const;
		/// How many times the sound has looped.
		[[nodiscard]] uint32 loopCount() const;
		/// Play position in seconds.
		[[nodiscard]] double posSec() const;
		/// Play position in samples.
		[[nodiscard]] int64 posSample() const;
		/// Length in seconds.
		[[nodiscard]] double lengthSec() const;
		/// Where the loop begins and ends, in samples.
		[[nodiscard]] AudioLoopTiming getLoopTiming() const;

		/// Turns looping on or off; returns *this.
		const Audio& setLoop(bool loop) const;
		/// Sets where the loop begins; returns *this.
		///@{
		const Audio& setLoopPoint(uint64 sample) const;
		const Audio& setLoopPoint(const Duration& time) const;
		///@}

		/// Plays (or resumes) the sound on the bus, fading in over fade if given.
		///@{
		void play(MixBus bus = MixBus::MixBus0) const;
		void play(const Duration& fade, MixBus bus = MixBus::MixBus0) const;
		void play(MixBus bus, const Duration& fade) const;
		///@}
		/// Pauses the sound, fading out over fade if given.
		///@{
		void pause() const;
		void pause(const Duration& fade) const;
		///@}
		/// Stops the sound, fading out over fade if given.
		///@{
		void stop() const;
		void stop(const Duration& fade) const;
		///@}

		/// Plays a copy of the sound on its own voice, with the volume, pan and speed given; copies overlap.
		///@{
		void playOneShot(double volume = 1.0, double pan = 0.0, double speed = 1.0, MixBus bus = MixBus::MixBus0) const;
		void playOneShot(MixBus bus, double volume = 1.0, double pan = 0.0, double speed = 1.0) const;
		///@}
		/// Pauses every copy played with playOneShot, fading out over fade if given.
		///@{
		void pauseAllShots() const;
		void pauseAllShots(const Duration& fade) const;
		///@}
		/// Resumes every copy played with playOneShot, fading in over fade if given.
		///@{
		void resumeAllShots() const;
		void resumeAllShots(const Duration& fade) const;
		///@}
		/// Stops every copy played with playOneShot, fading out over fade if given.
		///@{
		void stopAllShots() const;
		void stopAllShots(const Duration& fade) const;
		///@}

		/// Moves the play position to the sample given.
		void seekSamples(size_t sample) const;
		/// Moves the play position to the time given.
		///@{
		void seekTime(double seconds) const;
		void seekTime(const Duration& time) const;
		///@}

		/// The volume (1 plays the sound at its own level).
		[[nodiscard]] double getVolume() const;
		/// Sets the volume; returns *this.
		const Audio& setVolume(double volume) const;
		/// Changes the volume to volume over fade; returns *this.
		const Audio& fadeVolume(double volume, const Duration& fade) const;
		/// The pan, from -1 (left) to 1 (right).
		[[nodiscard]] double getPan() const;
		/// The pan is clamped to [-1, 1].
		const Audio& setPan(double pan) const;
		/// Changes the pan to pan over fade; returns *this.
		const Audio& fadePan(double pan, const Duration& fade) const;
		/// The playback speed (1 is normal).
		[[nodiscard]] double getSpeed() const;
		/// Sets the playback speed; returns *this.
		const Audio& setSpeed(double speed) const;
		/// Changes the speed to speed over fade; returns *this.
		const Audio& fadeSpeed(double speed, const Duration& fade) const;
		/// Speed 2^(n / 12).
		const Audio& setSpeedBySemitone(int32 n) const;
		/// Changes the speed to 2^(n / 12) over fade; returns *this.
		const Audio& fadeSpeedBySemitone(int32 n, const Duration& fade) const;

		/// The decoded samples of channel 0 (left) or 1 (right); null for a streamed or null sound.
		[[nodiscard]] const float* getSamples(size_t channel) const;

		/// The shared holder of the sound's id.
		struct IDWrapper;

	private:
		std::shared_ptr<IDWrapper> m_handle;

		explicit Audio(IDType id, bool reportCreated);
	};

	/// Functions over every audio the engine plays.
	namespace GlobalAudio
	{
		/// Number of voices playing or paused.
		[[nodiscard]] size_t GetActiveVoiceCount();
		/// Pauses every sound.
		void PauseAll();
		/// Resumes every sound paused by PauseAll.
		void ResumeAll();
		/// The master volume.
		[[nodiscard]] double GetVolume();
		/// Sets the master volume.
		void SetVolume(double volume);
		/// Changes the master volume to volume over fade.
		void FadeVolume(double volume, const Duration& fade);
		/// The last 256 samples of the mixed output.
		[[nodiscard]] Array<float> GetSamples();
		/// The spectrum of the playing mix: 256 magnitudes, a resolution of the output rate / 512.
		void GetFFT(FFTResult& result);
		/// The last samples mixed on the bus.
		[[nodiscard]] Array<float> BusGetSamples(MixBus bus);
		/// The volume of the bus.
		[[nodiscard]] double BusGetVolume(MixBus bus);
		/// Sets the volume of the bus.
		void BusSetVolume(MixBus bus, double volume);
		/// Changes the volume of the bus to volume over fade.
		void BusFadeVolume(MixBus bus, double volume, const Duration& fade);
		/// Removes the filter in slot filterIndex (0 to 7) of the bus.
		void BusClearFilter(MixBus bus, size_t filterIndex);
		/// Puts a low-pass filter in slot filterIndex of the bus.
		void BusSetLowPassFilter(MixBus bus, size_t filterIndex, double cutoffFrequency, double resonance, double wet = 1.0);
		/// Puts a high-pass filter in slot filterIndex of the bus.
		void BusSetHighPassFilter(MixBus bus, size_t filterIndex, double cutoffFrequency, double resonance, double wet = 1.0);
		/// Puts an echo of delay seconds, decaying by decay, in slot filterIndex of the bus.
		void BusSetEchoFilter(MixBus bus, size_t filterIndex, double delay, double decay, double wet = 1.0);
		/// Puts a reverb in slot filterIndex of the bus.
		void BusSetReverbFilter(MixBus bus, size_t filterIndex, bool freeze, double roomSize, double damp, double width, double wet = 1.0);
		/// Puts a pitch shifter (by pitchShift semitones) in slot filterIndex of the bus.
		void BusSetPitchShiftFilter(MixBus bus, size_t filterIndex, double pitchShift);
		/// True if the pitch-shift filter works (SoundTouch is installed); otherwise it passes audio through.
		[[nodiscard]] bool SupportsPitchShift();
	}
}
