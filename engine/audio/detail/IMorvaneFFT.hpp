// IMorvaneFFT: the FFT component (slot FFT), the spectrum analyser for blocks of audio samples. A
// block has 256 << n samples (n = 0 to 6); the result holds the magnitudes of its real discrete
// Fourier transform, 128 << n of them. No window is applied.
#pragma once
#include <memory>
#include "audio/AudioTypes.hpp"
#include "audio/Wave.hpp"
#include "kernel/EngineInstance.hpp"

namespace qrv
{
	/// The block length as the index n: 256 << n samples.
	enum class FFTSampleLength : uint8
	{
		SL256 = 0,
		SL512 = 1,
		SL1K = 2,
		SL2K = 3,
		SL4K = 4,
		SL8K = 5,
		SL16K = 6,
	};

	/// One frame of 16-bit stereo samples, the element of the ring that analyzeStream reads.
	struct WaveSampleS16
	{
		int16 left = 0;
		int16 right = 0;
	};

	class IMorvaneFFT : public IMorvaneComponent
	{
	public:
		[[nodiscard]] static std::unique_ptr<IMorvaneFFT> Create();

		virtual ~IMorvaneFFT() = default;

		/// Prepares the transforms of all seven sizes and the buffers; nothing is allocated later.
		virtual void init() = 0;

		/// The `count` samples as they are. Returns N; a count other than N, or n above 6, gives an
		/// empty result and 0.
		virtual uint32 analyze(FFTResult& result, const float* samples, size_t count, uint32 sampleRate, FFTSampleLength n) = 0;

		/// The N frames before the write position of the ring, newest first, each (left + right)
		/// / 65536; a ring shorter than N is read round more than once. An empty ring or n above 6
		/// gives an empty result.
		virtual void analyzeStream(FFTResult& result, const Array<WaveSampleS16>& ring, int32 writePos, uint32 sampleRate, FFTSampleLength n) = 0;

		/// N values of the wave ending just before the position (from pos - N - 1, at least 0), each
		/// (left + right) x 0.5, zero-padded. Returns N (0 for n above 6).
		virtual uint32 analyzeWave(FFTResult& result, const Wave& wave, int32 pos, FFTSampleLength n) = 0;
	};
}
