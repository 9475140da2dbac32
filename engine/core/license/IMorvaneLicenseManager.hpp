// The licence-manager component (slot 46): the licence list page and its F1 hot key. A minimal
// interface until the licence page is built.
#pragma once
#include "core/EngineInstance.hpp"

namespace qrv
{
	class IMorvaneLicenseManager : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneLicenseManager> Create();

		virtual ~IMorvaneLicenseManager() = default;

		/// Once a frame, last in the update.
		virtual void update() = 0;
	};
}
