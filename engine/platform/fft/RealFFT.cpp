#include "platform/fft/RealFFT.hpp"
#include <algorithm>
#include <kiss_fftr.h>

namespace qrv::fft
{
	RealFFT::RealFFT(const size_t size)
		: m_size{ size }
		, m_config{ kiss_fftr_alloc(static_cast<int>(size), 0, nullptr, nullptr) }
		, m_spectrum((size / 2 + 1) * 2)
	{
	}

	RealFFT::~RealFFT()
	{
		kiss_fftr_free(m_config);
	}

	void RealFFT::transformOrdered(const float* input, float* output)
	{
		// The whole input is read before anything is written to `output`, so the two may alias.
		kiss_fft_cpx* spectrum = reinterpret_cast<kiss_fft_cpx*>(m_spectrum.data());
		kiss_fftr(static_cast<kiss_fftr_cfg>(m_config), input, spectrum);

		const size_t half = (m_size / 2);
		output[0] = spectrum[0].r;
		output[1] = spectrum[half].r;

		for (size_t k = 1; k < half; ++k)
		{
			output[2 * k] = spectrum[k].r;
			output[2 * k + 1] = spectrum[k].i;
		}
	}
}
