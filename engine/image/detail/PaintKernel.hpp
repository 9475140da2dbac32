// The three interchangeable kernels of Image::paint. The processor's features choose one; a test may
// force another for the calling process.
#pragma once

#include "base/Common.hpp"

namespace qrv::detail
{
	enum class PaintKernel : uint8
	{
		Scalar,

		SSSE3,

		SSE41,
	};

	// The kernel the processor supports best.
	[[nodiscard]] PaintKernel DetectedPaintKernel() noexcept;

	// The kernel paint() uses: the forced one, else the detected one.
	[[nodiscard]] PaintKernel ActivePaintKernel() noexcept;

	// Forces a kernel (forcing one the processor lacks falls back to the detected one); Detected
	// clears the choice.
	void ForcePaintKernel(PaintKernel kernel) noexcept;

	void ClearForcedPaintKernel() noexcept;
}
