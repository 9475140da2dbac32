// Stand-ins that do nothing, until engine/framework builds these components.
#include "core/placeholder/FrameworkComponents.hpp"

namespace qrv
{
	namespace
	{
		class CEffectPlaceholder final : public IMorvaneEffect
		{
		public:
			void init() override {}
			void update() override {}
		};

	}

	std::unique_ptr<IMorvaneEffect> IMorvaneEffect::Create()
	{
		return std::make_unique<CEffectPlaceholder>();
	}

}
