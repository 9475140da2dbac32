// CFFT: the FFT component over the platform's real transform (KissFFT).
#pragma once
#include <array>
#include <memory>
#include <vector>
#include "audio/detail/IMorvaneFFT.hpp"

namespace qrv
{
	namespace fft
	{
		class RealFFT;
	}

	class CFFT final : public IMorvaneFFT
	{
	public:
		// Constructor and destructor are defined in the source file, where RealFFT is a complete
		// type; the unique_ptr members could not delete it here.
		CFFT();

		~CFFT() override;

		void init() override;

		uint32 analyze(FFTResult& result, const float* samples, size_t count, uint32 sampleRate, FFTSampleLength n) override;

		void analyzeStream(FFTResult& result, const Array<WaveSampleS16>& ring, int32 writePos, uint32 sampleRate, FFTSampleLength n) override;

		uint32 analyzeWave(FFTResult& result, const Wave& wave, int32 pos, FFTSampleLength n) override;

		static constexpr size_t SizeCount = 7;

		// 256 shifted by 6, which is 16384 samples.
		static constexpr size_t MaxSize = (256u << (SizeCount - 1));

	private:
		// Entry i transforms 256 << i samples and is null until init.
		std::array<std::unique_ptr<fft::RealFFT>, SizeCount> m_setups;

		// Both input and output of the transform, overwritten by the next analysis.
		std::vector<float> m_buffer;

		[[nodiscard]] bool ready(FFTSampleLength n) const noexcept;

		void magnitudes(FFTResult& result, uint32 sampleRate, FFTSampleLength n);
	};
}
