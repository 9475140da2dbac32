// Stand-ins that do nothing, until engine/renderer2d builds these components.
#include "core/placeholder/Renderer2DComponents.hpp"

namespace qrv
{
	namespace
	{
		class CTrailRendererPlaceholder final : public IMorvaneTrailRenderer
		{
		public:
			~CTrailRendererPlaceholder() override = default;
		};
	}

	std::unique_ptr<IMorvaneTrailRenderer> IMorvaneTrailRenderer::Create()
	{
		return std::make_unique<CTrailRendererPlaceholder>();
	}

}
