// Wave: in-memory audio, always stereo 32-bit float, with a sample rate. Every decoder gives one,
// every encoder takes one; a failed decode gives the empty wave (no samples, 44100 Hz).
#pragma once
#include "audio/AudioFormat.hpp"
#include "audio/GMInstrument.hpp"
#include "base/Array.hpp"
#include "base/Duration.hpp"
#include "base/FileSystem.hpp"

namespace qrv
{
	/// One stereo sample of 32-bit floats, nominally -1 to 1.
	struct WaveSample
	{
		float left; ///< Left channel.
		float right; ///< Right channel.

		/// An uninitialized sample.
		WaveSample() = default;

		/// The same value on both channels.
		constexpr explicit WaveSample(const float mono) noexcept
			: left{ mono }, right{ mono } {}

		/// The left and right values given.
		constexpr WaveSample(const float l, const float r) noexcept
			: left{ l }, right{ r } {}

		/// A sample of 16-bit integer values, scaled by 1/32768.
		///@{
		[[nodiscard]] static constexpr WaveSample FromInt16(const int16 mono) noexcept
		{
			return WaveSample{ mono / 32768.0f };
		}

		[[nodiscard]] static constexpr WaveSample FromInt16(const int16 l, const int16 r) noexcept
		{
			return{ l / 32768.0f, r / 32768.0f };
		}
		///@}

		/// Silence.
		[[nodiscard]] static constexpr WaveSample Zero() noexcept { return{ 0.0f, 0.0f }; }

		/// -1 on both channels.
		[[nodiscard]] static constexpr WaveSample Min() noexcept { return{ -1.0f, -1.0f }; }

		/// 1 on both channels.
		[[nodiscard]] static constexpr WaveSample Max() noexcept { return{ 1.0f, 1.0f }; }

		/// Sets both channels (to one value or to l and r); returns *this.
		///@{
		constexpr WaveSample& set(const float mono) noexcept { left = right = mono; return *this; }

		constexpr WaveSample& set(const float l, const float r) noexcept { left = l; right = r; return *this; }
		///@}

		/// Sets both channels to 0; returns *this.
		constexpr WaveSample& clear() noexcept { return set(0.0f); }

		/// Swaps left and right; returns *this.
		constexpr WaveSample& swapChannel() noexcept
		{
			const float l = left;
			left = right;
			right = l;
			return *this;
		}

		/// The linear interpolation toward other by t.
		[[nodiscard]] constexpr WaveSample lerp(const WaveSample other, const float t) const noexcept
		{
			return{ left + (other.left - left) * t, right + (other.right - right) * t };
		}

		/// Both channels multiplied by s.
		[[nodiscard]] constexpr WaveSample operator*(const float s) const noexcept { return{ left * s, right * s }; }

		/// Multiplies both channels by s; returns *this.
		constexpr WaveSample& operator*=(const float s) noexcept { left *= s; right *= s; return *this; }

		/// Compares both channels.
		[[nodiscard]] friend constexpr bool operator==(const WaveSample&, const WaveSample&) = default;
	};

	static_assert(sizeof(WaveSample) == 8);

	/// In-memory audio, always stereo 32-bit float, with a sample rate.
	class Wave
	{
	public:
		/// The element type.
		using value_type = WaveSample;
		/// Iterators over the samples.
		///@{
		using iterator = Array<WaveSample>::iterator;
		using const_iterator = Array<WaveSample>::const_iterator;
		///@}

		/// The sample rate used when none is given.
		static constexpr uint32 DefaultSampleRate = 44100;

		/// The empty wave at 44100 Hz.
		Wave() = default;

		/// A wave of count silent samples.
		explicit Wave(size_t count, uint32 sampleRate = DefaultSampleRate);

		/// seconds x rate samples, truncated; none for a duration that is not positive.
		explicit Wave(const Duration& length, uint32 sampleRate = DefaultSampleRate);

		/// A wave of count samples (or the length's worth) of one sample value.
		///@{
		Wave(size_t count, WaveSample sample, uint32 sampleRate = DefaultSampleRate);

		Wave(const Duration& length, WaveSample sample, uint32 sampleRate = DefaultSampleRate);
		///@}

		/// A wave of the samples given.
		explicit Wave(Array<WaveSample> samples, uint32 sampleRate = DefaultSampleRate);

		/// The whole file (or embedded resource) decoded; the empty wave when that fails.
		explicit Wave(FilePathView path, AudioFormat format = AudioFormat::Unspecified);

		/// One note rendered through the engine's General MIDI SoundFont: held for noteOn, then
		/// released for noteOff; the empty wave when the SoundFont is not available.
		Wave(GMInstrument instrument, uint8 key, const Duration& noteOn, const Duration& noteOff, double velocity = 1.0, uint32 sampleRate = DefaultSampleRate);

		/// The same with a release of 1.0 second.
		Wave(GMInstrument instrument, uint8 key, const Duration& noteOn, double velocity = 1.0, uint32 sampleRate = DefaultSampleRate);

		/// The sample rate in Hz.
		[[nodiscard]] uint32 sampleRate() const noexcept { return m_sampleRate; }

		/// Sets the sample rate; the samples are unchanged.
		void setSampleRate(const uint32 sampleRate) noexcept { m_sampleRate = sampleRate; }

		/// The number of samples.
		///@{
		[[nodiscard]] size_t samples() const noexcept { return m_data.size(); }

		[[nodiscard]] size_t lengthSample() const noexcept { return m_data.size(); }
		///@}

		/// The sample count over the rate; not finite at rate 0.
		[[nodiscard]] double lengthSec() const noexcept
		{
			return static_cast<double>(m_data.size()) / static_cast<double>(m_sampleRate);
		}

		/// Size of the samples in bytes.
		[[nodiscard]] size_t size_bytes() const noexcept { return m_data.size() * sizeof(WaveSample); }

		/// Sets every sample to 0; returns *this.
		Wave& fillZero() noexcept;

		/// Replaces the samples with count copies of sample.
		void assign(size_t count, WaveSample sample) { m_data.assign(count, sample); }

		/// The sample at index; throws std::out_of_range past the end.
		///@{
		[[nodiscard]] WaveSample& at(size_t index) { return m_data.at(index); }

		[[nodiscard]] const WaveSample& at(size_t index) const { return m_data.at(index); }
		///@}

		/// The sample at index, unchecked.
		///@{
		[[nodiscard]] WaveSample& operator[](size_t index) noexcept { return m_data[index]; }

		[[nodiscard]] const WaveSample& operator[](size_t index) const noexcept { return m_data[index]; }
		///@}

		/// The first sample.
		///@{
		[[nodiscard]] WaveSample& front() noexcept { return m_data.front(); }

		[[nodiscard]] const WaveSample& front() const noexcept { return m_data.front(); }
		///@}

		/// The last sample.
		///@{
		[[nodiscard]] WaveSample& back() noexcept { return m_data.back(); }

		[[nodiscard]] const WaveSample& back() const noexcept { return m_data.back(); }
		///@}

		/// Inserts a sample at the front.
		void push_front(WaveSample sample) { m_data.insert(m_data.begin(), sample); }

		/// Appends a sample.
		void push_back(WaveSample sample) { m_data.push_back(sample); }

		/// Removes the first sample.
		void pop_front() { m_data.erase(m_data.begin()); }

		/// Removes the first n samples (all of them if fewer).
		void pop_front_N(size_t n) { m_data.erase(m_data.begin(), m_data.begin() + static_cast<ptrdiff_t>(std::min(n, m_data.size()))); }

		/// Removes the last sample.
		void pop_back() { m_data.pop_back(); }

		/// Removes the last n samples (all of them if fewer).
		void pop_back_N(size_t n) { m_data.resize(m_data.size() - std::min(n, m_data.size())); }

		/// Appends a sample; returns *this.
		Wave& operator<<(WaveSample sample) { m_data.push_back(sample); return *this; }

		/// True if the wave has no samples.
		///@{
		[[nodiscard]] bool empty() const noexcept { return m_data.empty(); }

		[[nodiscard]] bool isEmpty() const noexcept { return m_data.empty(); }
		///@}

		/// True if the wave has samples.
		[[nodiscard]] explicit operator bool() const noexcept { return not m_data.empty(); }

		/// The number of samples.
		[[nodiscard]] size_t size() const noexcept { return m_data.size(); }

		/// The largest number of samples the array can hold.
		[[nodiscard]] size_t max_size() const noexcept { return m_data.max_size(); }

		/// Reserves room for count samples.
		void reserve(size_t count) { m_data.reserve(count); }

		/// The number of samples room is reserved for.
		[[nodiscard]] size_t capacity() const noexcept { return m_data.capacity(); }

		/// Frees unused room.
		void shrink_to_fit() { m_data.shrink_to_fit(); }

		/// Removes every sample (the storage stays).
		void clear() noexcept { m_data.clear(); }

		/// Frees the storage as well.
		void release() { Array<WaveSample>{}.swap(m_data); }

		/// Resizes to count samples, adding silence.
		void resize(size_t count) { m_data.resize(count); }

		/// The samples as an array of WaveSample.
		///@{
		[[nodiscard]] WaveSample* data() noexcept { return m_data.data(); }

		[[nodiscard]] const WaveSample* data() const noexcept { return m_data.data(); }
		///@}

		/// Iterators over the samples.
		///@{
		[[nodiscard]] iterator begin() noexcept { return m_data.begin(); }

		[[nodiscard]] iterator end() noexcept { return m_data.end(); }

		[[nodiscard]] const_iterator begin() const noexcept { return m_data.begin(); }

		[[nodiscard]] const_iterator end() const noexcept { return m_data.end(); }
		///@}

		/// The samples.
		[[nodiscard]] const Array<WaveSample>& asArray() const noexcept { return m_data; }

		/// Swaps left and right in every sample; returns *this.
		Wave& swapLR() noexcept;

		/// Sample i of the first min(n, count) is multiplied by i / min(n, count).
		Wave& fadeIn(size_t n) noexcept;

		/// The same from the end: the last sample becomes 0.
		Wave& fadeOut(size_t n) noexcept;

		/// Of a leading run of two or more silent samples, keeps only the last.
		Wave& removeSilenceFromBeginning();

		/// Of a trailing run of two or more silent samples, keeps only the first.
		Wave& removeSilenceFromEnd();

		/// Reorders the floats in place: every left value, then every right value. The array then
		/// no longer holds sample pairs.
		void deinterleave() noexcept;

		/// Encodes by the format's name, or by the path's extension for Unspecified. False for an
		/// empty wave.
		bool save(FilePathView path, AudioFormat format = AudioFormat::Unspecified) const;

		/// Asks for a path with the save dialog (WAVE or Ogg Vorbis) and saves there; false for an
		/// empty wave (logged), a cancelled dialog or a failed save.
		bool saveWithDialog() const;

		/// Swaps two waves.
		void swap(Wave& other) noexcept
		{
			m_data.swap(other.m_data);
			std::swap(m_sampleRate, other.m_sampleRate);
		}

	private:
		Array<WaveSample> m_data;

		uint32 m_sampleRate = DefaultSampleRate;
	};
}
