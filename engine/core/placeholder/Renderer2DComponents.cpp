// Stand-ins that do nothing, until engine/renderer2d builds these components.
#include "core/placeholder/Renderer2DComponents.hpp"
#include "graphics/Texture.hpp"

namespace qrv
{
	namespace
	{
		class CTrailRendererPlaceholder final : public IMorvaneTrailRenderer
		{
		public:
			~CTrailRendererPlaceholder() override = default;
		};

		// Records nothing: shapes drawn through it leave no trace.
		class CRenderer2DPlaceholder final : public IMorvaneRenderer2D
		{
		public:
			void init() override {}
			Renderer2DStat getStat() const override { return {}; }
			void addLine(const LineStyle&, const Float2&, const Float2&, float, const Float4 (&)[2]) override {}
			void addTriangle(const Float2 (&)[3], const Float4&) override {}
			void addTriangleColors(const Float2 (&)[3], const Float4 (&)[3]) override {}
			void addRect(const FloatRect&, const Float4&) override {}
			void addRectColors(const FloatRect&, const Float4 (&)[4]) override {}
			void addRectFrame(const FloatRect&, float, const Float4&, const Float4&) override {}
			void addRectShadow(const FloatRect&, float, const Float4&, bool) override {}
			void addCircle(const Float2&, float, const Float4&, const Float4&) override {}
			void addCircleFrame(const Float2&, float, float, const Float4&, const Float4&) override {}
			void addCirclePie(const Float2&, float, float, float, const Float4&, const Float4&) override {}
			void addCircleArc(const LineStyle&, const Float2&, float, float, float, float, const Float4&, const Float4&) override {}
			void addCircleShadow(const Circle&, float, const Float4&) override {}
			void addEllipse(const Float2&, float, float, const Float4&, const Float4&) override {}
			void addEllipseFrame(const Float2&, float, float, float, const Float4&, const Float4&) override {}
			void addQuad(const FloatQuad&, const Float4&) override {}
			void addQuadColors(const FloatQuad&, const Float4 (&)[4]) override {}
			void addRoundRect(const FloatRect&, float, float, float, const Float4&) override {}
			void addRoundRectFrame(const RoundRect&, const RoundRect&, const Float4&) override {}
			void addRoundRectShadow(const RoundRect&, float, const Float4&, bool) override {}
			void addStyledLineString(const LineStyle&, const Vec2*, size_t, const Optional<Float2>&, float, bool, const Float4&, CloseRing) override {}
			void addPolygon(const Array<Float2>&, const Array<TriangleIndex>&, const Optional<Float2>&, const Float4&) override {}
			void addPolygonTransformed(const Array<Float2>&, const Array<TriangleIndex>&, float, float, const Float2&, const Float4&) override {}
			void addPolygonFrame(const Float2*, size_t, float, const Float4&) override {}
			void addTexturedQuad(const Texture&, const FloatQuad&, const FloatRect&, const Float4&) override {}
			float getMaxScaling() const noexcept override { return 1.0f; }
			const Texture& getBoxShadowTexture() const noexcept override { return m_boxShadowTexture; }

		private:
			Texture m_boxShadowTexture;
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
