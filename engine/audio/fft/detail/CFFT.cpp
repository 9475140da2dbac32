/*
 * Turns a block of samples into a magnitude spectrum. The three analysis calls fill one shared
 * work buffer from a float array, a stereo ring or a wave, and then leave the rest to magnitudes,
 * which transforms that buffer in place and writes the result. init has to run first, as it builds
 * the transforms and sizes the buffer; before that the calls only clear the result. Since the
 * buffer is shared, two analyses on one object must not overlap.
 */
#include "audio/fft/detail/CFFT.hpp"
#include <algorithm>
#include <cmath>
#include "platform/fft/RealFFT.hpp"

namespace qrv
{
	namespace
	{
		// The enum's value serves as a shift: 0 gives 256 samples, 6 gives 16384. init sizes the
		// transforms by the same formula, so the two must change together.
		[[nodiscard]] constexpr size_t BlockSize(const FFTSampleLength n) noexcept
		{
			return (size_t{ 256 } << static_cast<uint8>(n));
		}
	}

	std::unique_ptr<IMorvaneFFT> IMorvaneFFT::Create()
	{
		return std::make_unique<CFFT>();
	}

	CFFT::CFFT() = default;

	CFFT::~CFFT() = default;

	void CFFT::init()
	{
		for (size_t i = 0; i < SizeCount; ++i)
		{
			m_setups[i] = std::make_unique<fft::RealFFT>(size_t{ 256 } << i);
		}

		// Sized once for the largest block, so that no analysis has to allocate work memory.
		m_buffer.assign(MaxSize, 0.0f);
	}

	bool CFFT::ready(const FFTSampleLength n) const noexcept
	{
		// An index past the seven sizes, or a component that was never initialised, analyses nothing.
		return (static_cast<uint8>(n) < SizeCount) && m_setups[static_cast<uint8>(n)];
	}

	uint32 CFFT::analyze(FFTResult& result, const float* samples, const size_t count, const uint32 sampleRate, const FFTSampleLength n)
	{
		if ((not ready(n)) || (count != BlockSize(n)) || (not samples))
		{
			result = FFTResult{};
			return 0;
		}

		std::copy_n(samples, count, m_buffer.data());
		magnitudes(result, sampleRate, n);
		return static_cast<uint32>(count);
	}

	void CFFT::analyzeStream(FFTResult& result, const Array<WaveSampleS16>& ring, const int32 writePos, const uint32 sampleRate, const FFTSampleLength n)
	{
		if ((not ready(n)) || ring.empty())
		{
			result = FFTResult{};
			return;
		}

		const int64 ringSize = static_cast<int64>(ring.size());
		// A write position outside the ring is taken modulo its size.
		int64 pos = (writePos % ringSize + ringSize) % ringSize;
		const size_t N = BlockSize(n);

		// Reads backwards from the frame before the write position, so the newest sample comes
		// first. Reversing a real signal in time leaves its magnitudes as they are. A ring shorter
		// than the block is read round again: with 4 frames and position 1 the order is 0, 3, 2,
		// 1, 0.
		for (size_t k = 0; k < N; ++k)
		{
			if (pos == 0)
			{
				pos = ringSize;
			}

			--pos;
			const WaveSampleS16& frame = ring[static_cast<size_t>(pos)];
			// The sum is taken in 32 bits because two 16-bit samples can overflow 16. Dividing by
			// 65536 both averages the channels and scales to -1..1: -32768 twice gives -1.
			m_buffer[k] = static_cast<float>(static_cast<int32>(frame.left) + static_cast<int32>(frame.right)) * (1.0f / 65536.0f);
		}

		magnitudes(result, sampleRate, n);
	}

	uint32 CFFT::analyzeWave(FFTResult& result, const Wave& wave, const int32 pos, const FFTSampleLength n)
	{
		if (not ready(n))
		{
			result = FFTResult{};
			return 0;
		}

		const int64 N = static_cast<int64>(BlockSize(n));
		// The block lies before the position: for position 1000 and 256 samples it covers frames
		// 743 to 998. Near the beginning it is held at frame 0, so position 100 reads frames 0 to
		// 255.
		const int64 start = std::max<int64>(int64{ pos } - N - 1, 0);
		const int64 end = std::min<int64>(static_cast<int64>(wave.size()), start + N);
		size_t filled = 0;

		for (int64 i = start; i < end; ++i)
		{
			const WaveSample& sample = wave[static_cast<size_t>(i)];
			m_buffer[filled++] = (sample.left + sample.right) * 0.5f;
		}

		// Clears what an earlier analysis left behind when the wave ends before the block does; a
		// start past the end gives a block of silence.
		std::fill(m_buffer.begin() + static_cast<ptrdiff_t>(filled), m_buffer.begin() + N, 0.0f);
		magnitudes(result, wave.sampleRate(), n);
		return static_cast<uint32>(N);
	}

	void CFFT::magnitudes(FFTResult& result, const uint32 sampleRate, const FFTSampleLength n)
	{
		const size_t N = BlockSize(n);
		const size_t B = (N / 2);
		result.buffer.resize(B);
		m_setups[static_cast<uint8>(n)]->transformOrdered(m_buffer.data(), m_buffer.data());

		for (size_t k = 0; k < B; ++k)
		{
			// The transform leaves its output as pairs, real part then imaginary part, so N floats
			// make N / 2 bins.
			const float re = m_buffer[2 * k];
			const float im = m_buffer[2 * k + 1];
			result.buffer[k] = std::sqrt(re * re + im * im) / static_cast<float>(B);
		}

		result.sampleRate = sampleRate;
		// Hertz per bin: 48000 Hz over 256 samples gives 187.5.
		result.resolution = (static_cast<double>(sampleRate) / static_cast<double>(N));
	}
}
