// The processor's identification for the start-up log, read once before the program starts.
#pragma once
#include "base/String.hpp"

namespace qrv
{
	struct CPUInfo
	{
		String vendor;

		/// The processor brand string (up to 48 characters).
		String name;

		int32 family = 0;

		int32 model = 0;

		int32 stepping = 0;
	};

	[[nodiscard]]
	const CPUInfo& GetCPUInfo();
}
