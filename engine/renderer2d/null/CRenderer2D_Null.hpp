// CRenderer2D_Null: the 2D renderer of the headless mode. It records nothing, draws nothing and
// answers every query with a fixed default, so drawing calls, scope objects and state queries run
// without a graphics device.
#pragma once
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"
#include "graphics/PixelShader.hpp"
#include "graphics/RenderTexture.hpp"
#include "graphics/Texture.hpp"
#include "graphics/VertexShader.hpp"

namespace qrv
{
	// The setters and add methods have empty bodies and the getters return fixed values, so no
	// setter changes what a later getter answers. Parameters stay unnamed because no body reads
	// them.
	class CRenderer2D_Null final : public IMorvaneRenderer2D
	{
	public:

		// Assigns the same null texture the member starts with, so getBoxShadowTexture() does not
		// depend on init() having run.
		void init() override { m_boxShadowTexture = Texture{ detail::UncheckedNullTexture{} }; }
		// No add method counts anything, so this puts default values over default values, and
		// getStat() gives the same result before and after.
		void resetStat() override { m_stat = {}; }
		[[nodiscard]] Renderer2DStat getStat() const override { return m_stat; }
		// Nothing is ever pending here, since the add methods below keep none of their arguments.
		void flush() override {}

		// Array-reference parameters such as the last one fix the element count at compile time:
		// an array of three colours does not compile here, even though the body is empty.
		void addLine(const LineStyle&, const Float2&, const Float2&, float, const Float4 (&)[2]) override {}
		void addTriangle(const Float2 (&)[3], const Float4&) override {}
		void addTriangleColors(const Float2 (&)[3], const Float4 (&)[3]) override {}
		void addRect(const FloatRect&, const Float4&) override {}
		void addRectColors(const FloatRect&, const Float4 (&)[4]) override {}
		void addRectFrame(const FloatRect&, float, const Float4&, const Float4&) override {}
		void addRectFrameVerticalGradient(const FloatRect&, float, const Float4&, const Float4&) override {}
		void addRectShadow(const FloatRect&, float, const Float4&, bool) override {}
		void addCircle(const Float2&, float, const Float4&, const Float4&) override {}
		void addCircleFrame(const Float2&, float, float, const Float4&, const Float4&) override {}
		void addCirclePie(const Float2&, float, float, float, const Float4&, const Float4&) override {}
		void addCircleArc(const LineStyle&, const Float2&, float, float, float, float, const Float4&, const Float4&) override {}
		void addCircleSegment(const Float2&, float, float, float, const Float4&) override {}
		void addCircleShadow(const Circle&, float, const Float4&) override {}
		void addEllipse(const Float2&, float, float, const Float4&, const Float4&) override {}
		void addEllipseFrame(const Float2&, float, float, float, const Float4&, const Float4&) override {}
		void addQuad(const FloatQuad&, const Float4&) override {}
		void addQuadColors(const FloatQuad&, const Float4 (&)[4]) override {}
		void addRoundRect(const FloatRect&, float, float, float, const Float4&) override {}
		void addRoundRectColors(const FloatRect&, float, float, float, const Float4&, const Float4&) override {}
		void addRoundRectFrame(const RoundRect&, const RoundRect&, const Float4&) override {}
		void addRoundRectFrameColors(const RoundRect&, const RoundRect&, const Float4&, const Float4&) override {}
		void addRoundRectShadow(const RoundRect&, float, const Float4&, bool) override {}
		// The points, colours and count are not read, so an empty line string and a long one cost
		// the same.
		void addLineString(const Vec2*, const ColorF*, size_t, const Optional<Float2>&, float, bool, CloseRing) override {}
		void addStyledLineString(const LineStyle&, const Vec2*, size_t, const Optional<Float2>&, float, bool, const Float4&, CloseRing) override {}
		void addPolygon(const Array<Float2>&, const Array<TriangleIndex>&, const Optional<Float2>&, const Float4&) override {}
		void addPolygonTransformed(const Array<Float2>&, const Array<TriangleIndex>&, float, float, const Float2&, const Float4&) override {}
		void addPolygonFrame(const Float2*, size_t, float, const Float4&) override {}
		// Neither array is copied or indexed, so this call puts no demand on how long the caller
		// keeps them.
		void addVertices(const Vertex2D*, size_t, const TriangleIndex*, size_t) override {}
		void addNullVertices(uint32) override {}
		void addTexturedRect(const Texture&, const FloatRect&, const FloatRect&, const Float4&) override {}
		void addTexturedRectColors(const Texture&, const FloatRect&, const FloatRect&, const Float4 (&)[4]) override {}
		void addTexturedCircle(const Texture&, const Circle&, const FloatRect&, const Float4&) override {}
		void addTexturedQuad(const Texture&, const FloatQuad&, const FloatRect&, const Float4&) override {}
		void addTexturedVertices(const Texture&, const Vertex2D*, size_t, const TriangleIndex*, size_t) override {}
		void addTexturedRoundRect(const Texture&, const FloatRect&, float, float, float, const FloatRect&, const Float4&) override {}
		void addTexturedParticles(const Texture&, const Array<Particle>&, const ParticleSizeOverLife&, const ParticleColorOverLife&) override {}

		// One in each channel leaves a colour unchanged under multiplication, as zero does under
		// addition in getColorAdd(). After setColorMul() with 0.5 in each channel this still
		// returns 1.0 in each, so code that saves the value, sets another and restores the saved
		// one ends where it began.
		[[nodiscard]] Float4 getColorMul() const override { return{ 1.0f, 1.0f, 1.0f, 1.0f }; }
		[[nodiscard]] Float4 getColorAdd() const override { return{ 0.0f, 0.0f, 0.0f, 0.0f }; }
		void setColorMul(const Float4&) override {}
		void setColorAdd(const Float4&) override {}
		[[nodiscard]] BlendState getBlendState() const override { return BlendState{}; }
		[[nodiscard]] RasterizerState getRasterizerState() const override { return RasterizerState{ RasterizerState::Default2D }; }
		// Stage and slot are ignored: vertex slot 0 and pixel slot 7 give the same default
		// sampler.
		[[nodiscard]] SamplerState getSamplerState(ShaderStage, uint32) const override { return SamplerState{ SamplerState::Default2D }; }
		void setBlendState(const BlendState&) override {}
		void setRasterizerState(const RasterizerState&) override {}
		void setSamplerState(ShaderStage, uint32, const SamplerState&) override {}
		void setScissorRect(const Rect&) override {}
		// An empty rectangle at the origin, whatever setScissorRect() was given; code that
		// computes from it gets a width and height of 0.
		[[nodiscard]] Rect getScissorRect() const override { return Rect{ 0, 0, 0, 0 }; }
		void setViewport(const Optional<Rect>&) override {}
		[[nodiscard]] Optional<Rect> getViewport() const override { return none; }
		void setSDFParameters(const Float4&, const Float4&, const Float4&) override {}
		void setInternalPSConstants(const Float4&) override {}
		void setConstantBuffer(ShaderStage, uint32, const ConstantBufferCore&, const float*, uint32) override {}
		// Both transform getters return a reference, so they need an object that outlives the
		// call. The shared static Identity serves for both; a temporary would dangle.
		[[nodiscard]] const Mat3x2& getLocalTransform() const override { return Identity; }
		[[nodiscard]] const Mat3x2& getCameraTransform() const override { return Identity; }
		void setLocalTransform(const Mat3x2&) override {}
		void setCameraTransform(const Mat3x2&) override {}
		[[nodiscard]] Optional<VertexShader> getCustomVS() const override { return none; }
		[[nodiscard]] Optional<PixelShader> getCustomPS() const override { return none; }
		void setCustomVS(const Optional<VertexShader>&) override {}
		void setCustomPS(const Optional<PixelShader>&) override {}
		void setRenderTarget(const Optional<RenderTexture>&) override {}
		// Stays none even right after setRenderTarget() with a texture, so a caller can't use it
		// to confirm that a target was set.
		[[nodiscard]] Optional<RenderTexture> getRenderTarget() const override { return none; }
		void setVSTexture(uint32, const Optional<Texture>&) override {}
		void setPSTexture(uint32, const Optional<Texture>&) override {}
		// Agrees with the identity transforms above, which scale lengths by 1. A
		// setLocalTransform() with a scale of 2 is dropped, so the answer stays 1.0.
		[[nodiscard]] float getMaxScaling() const noexcept override { return 1.0f; }
		// The reference points into this object and ends with it. Circle::drawShadow() fetches it
		// for large blurs and hands it to addTexturedQuad(), which ignores it here.
		[[nodiscard]] const Texture& getBoxShadowTexture() const noexcept override { return m_boxShadowTexture; }

	private:

		static constexpr Mat3x2 Identity = Mat3x2::Identity();

		Texture m_boxShadowTexture{ detail::UncheckedNullTexture{} };

		// Only resetStat() writes this, and only with default values.
		Renderer2DStat m_stat;
	};
}
