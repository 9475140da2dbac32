// Stand-ins that do nothing, until engine/framework builds these components.
#include "core/placeholder/FrameworkComponents.hpp"

namespace qrv
{
	namespace
	{
		class CAssetPlaceholder final : public IMorvaneAsset
		{
		public:
			void update() override {}
		};
	}

	std::unique_ptr<IMorvaneAsset> IMorvaneAsset::Create()
	{
		return std::make_unique<CAssetPlaceholder>();
	}
}
