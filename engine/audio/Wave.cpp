/*
 * Builds, edits and saves arrays of stereo samples. Constructors either fill the array directly or
 * take a finished wave from the decoder or SoundFont and swap it in. The editing methods work in
 * place, and saving goes through SaveWave, with a dialog supplying the path if asked.
 */
#include "audio/Wave.hpp"
#include <utility>
#include "audio/AudioFile.hpp"
#include "audio/detail/IMorvaneSoundFont.hpp"
#include "base/Log.hpp"
#include "core/window/Dialog.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]] size_t CountFromDuration(const Duration& length, const uint32 sampleRate) noexcept
		{
			// The negated test also catches NaN, which a plain "not positive" comparison would let
			// through to the cast.
			if (not (length.count() > 0.0))
			{
				return 0;
			}

			// The fraction is cut off: 0.5 s at 44100 Hz gives 22050 samples, 0.00001 s gives
			// none.
			return static_cast<size_t>(length.count() * sampleRate);
		}

		// The comparison is exact: -0.0 counts as silent, the faintest non-zero value does not.
		[[nodiscard]] bool IsSilent(const WaveSample& sample) noexcept
		{
			return (sample.left == 0.0f) && (sample.right == 0.0f);
		}
	}

	Wave::Wave(const size_t count, const uint32 sampleRate)
		: m_data(count, WaveSample::Zero()), m_sampleRate{ sampleRate } {}

	Wave::Wave(const Duration& length, const uint32 sampleRate)
		: Wave(CountFromDuration(length, sampleRate), sampleRate) {}

	Wave::Wave(const size_t count, const WaveSample sample, const uint32 sampleRate)
		: m_data(count, sample), m_sampleRate{ sampleRate } {}

	Wave::Wave(const Duration& length, const WaveSample sample, const uint32 sampleRate)
		: Wave(CountFromDuration(length, sampleRate), sample, sampleRate) {}

	Wave::Wave(Array<WaveSample> samples, const uint32 sampleRate)
		: m_data(std::move(samples)), m_sampleRate{ sampleRate } {}

	Wave::Wave(const FilePathView path, const AudioFormat format)
	{
		Wave decoded = DecodeAudioFile(path, format);
		// The swap brings the decoded sample rate along with the samples.
		swap(decoded);
	}

	Wave::Wave(const GMInstrument instrument, const uint8 key, const Duration& noteOn, const Duration& noteOff, const double velocity, const uint32 sampleRate)
	{
		Wave rendered = detail::GetSoundFont().render(instrument, key, noteOn, noteOff, velocity, sampleRate);
		swap(rendered);
	}

	Wave::Wave(const GMInstrument instrument, const uint8 key, const Duration& noteOn, const double velocity, const uint32 sampleRate)
		: Wave(instrument, key, noteOn, Duration{ 1.0 }, velocity, sampleRate) {}

	Wave& Wave::fillZero() noexcept
	{
		for (auto& sample : m_data)
		{
			sample.clear();
		}

		return *this;
	}

	Wave& Wave::swapLR() noexcept
	{
		for (auto& sample : m_data)
		{
			sample.swapChannel();
		}

		return *this;
	}

	Wave& Wave::fadeIn(const size_t n) noexcept
	{
		const size_t m = std::min(n, m_data.size());

		if (m == 0)
		{
			return *this;
		}

		// With m = 4 the factors are 0, 0.25, 0.5 and 0.75, so the sample after the fade is the
		// first at full level.
		const float step = (1.0f / static_cast<float>(m));

		for (size_t i = 0; i < m; ++i)
		{
			m_data[i] *= (static_cast<float>(i) * step);
		}

		return *this;
	}

	Wave& Wave::fadeOut(const size_t n) noexcept
	{
		const size_t m = std::min(n, m_data.size());

		// Leaving here also keeps the division and size() - 1 below from meeting a zero.
		if (m == 0)
		{
			return *this;
		}

		const float step = (1.0f / static_cast<float>(m));
		const size_t last = (m_data.size() - 1);

		for (size_t i = 0; i < m; ++i)
		{
			m_data[last - i] *= (static_cast<float>(i) * step);
		}

		return *this;
	}

	Wave& Wave::removeSilenceFromBeginning()
	{
		size_t run = 0;

		while ((run < m_data.size()) && IsSilent(m_data[run]))
		{
			++run;
		}

		// Five silent samples ahead of the sound lose four. A wholly silent wave shrinks to one
		// sample.
		if (run >= 2)
		{
			m_data.erase(m_data.begin(), m_data.begin() + static_cast<ptrdiff_t>(run - 1));
		}

		return *this;
	}

	Wave& Wave::removeSilenceFromEnd()
	{
		size_t run = 0;

		// The size is tested first, so the index cannot wrap below zero.
		while ((run < m_data.size()) && IsSilent(m_data[m_data.size() - 1 - run]))
		{
			++run;
		}

		if (run >= 2)
		{
			m_data.resize(m_data.size() - (run - 1));
		}

		return *this;
	}

	void Wave::deinterleave() noexcept
	{
		const size_t n = m_data.size();
		float* const floats = reinterpret_cast<float*>(m_data.data());

		// Position i holds, when done, the float that starts at source(i); positions below i are
		// already final, so a source below i has moved on to wherever the chain leads.
		const auto source = [n](const size_t i) noexcept { return (i < n) ? (2 * i) : (2 * (i - n) + 1); };

		// The first and last floats are already in place. Written as i + 1 < 2n, the bound also
		// holds for an empty wave, where 2n - 1 would wrap.
		for (size_t i = 1; i + 1 < (2 * n); ++i)
		{
			size_t b = source(i);

			// With n = 3, i = 3 wants the float from position 1; earlier swaps moved it to 2 and
			// then to 4, and the chain follows it there.
			while (b < i)
			{
				b = source(b);
			}

			std::swap(floats[i], floats[b]);
		}
	}

	bool Wave::save(const FilePathView path, const AudioFormat format) const
	{
		return SaveWave(*this, format, path);
	}

	bool Wave::saveWithDialog() const
	{
		if (isEmpty())
		{
			LogToEngine(LogLevel::Fail, U"Wave::saveWithDialog(): Wave is empty");
			return false;
		}

		if (const Optional<FilePath> path = Dialog::SaveWave())
		{
			// The format stays Unspecified, so the chosen path's extension picks the encoder.
			return save(*path);
		}

		return false;
	}
}
