// Stand-ins that do nothing, until engine/renderer3d builds these components.
#include "core/placeholder/Renderer3DComponents.hpp"

namespace qrv
{
	namespace
	{
		class CRenderer3DPlaceholder final : public IMorvaneRenderer3D
		{
		public:
			void init() override {}
		};

	}

	std::unique_ptr<IMorvaneRenderer3D> IMorvaneRenderer3D::Create()
	{
		return std::make_unique<CRenderer3DPlaceholder>();
	}

}
