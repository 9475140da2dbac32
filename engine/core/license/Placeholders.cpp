// A stand-in that does nothing, until the licence page is built.
#include "core/license/IMorvaneLicenseManager.hpp"

namespace qrv
{
	namespace
	{
		class CLicenseManagerPlaceholder final : public IMorvaneLicenseManager
		{
		public:
			void update() override {}
		};
	}

	std::unique_ptr<IMorvaneLicenseManager> IMorvaneLicenseManager::Create()
	{
		return std::make_unique<CLicenseManagerPlaceholder>();
	}
}
