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

		class CRenderer2DPlaceholder final : public IMorvaneRenderer2D
		{
		public:
			void init() override {}
			Renderer2DStat getStat() const override { return {}; }
		};
	}

	std::unique_ptr<IMorvaneTrailRenderer> IMorvaneTrailRenderer::Create()
	{
		return std::make_unique<CTrailRendererPlaceholder>();
	}

	std::unique_ptr<IMorvaneRenderer2D> IMorvaneRenderer2D::Create()
	{
		return std::make_unique<CRenderer2DPlaceholder>();
	}
}
