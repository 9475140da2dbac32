// A forward real transform of a fixed even size over KissFFT, giving the packed "ordered" layout:
// [DC, Nyquist, re1, im1, re2, im2, ..., re(N/2-1), im(N/2-1)], unnormalised.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace qrv::fft
{
	class RealFFT
	{
	public:
		/// A transform of `size` values; `size` must be even and at least 2.
		explicit RealFFT(size_t size);

		~RealFFT();

		RealFFT(const RealFFT&) = delete;

		RealFFT& operator=(const RealFFT&) = delete;

		[[nodiscard]] size_t size() const noexcept { return m_size; }

		/// Reads `size` values from `input` and writes `size` values to `output`; the two may be the
		/// same array.
		void transformOrdered(const float* input, float* output);

	private:
		size_t m_size = 0;

		void* m_config = nullptr;

		std::vector<float> m_spectrum;
	};
}
