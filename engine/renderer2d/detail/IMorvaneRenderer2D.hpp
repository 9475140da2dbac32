// IMorvaneRenderer2D: the 2D renderer component.
//
// Every draw member of a shape narrows its geometry to float and its colours to Float4 and calls
// exactly one of the add operations (a few composite members call several); the renderer records
// the geometry and the state changes of the current frame and replays them once a frame in
// `flush`. Back ends (GL4, D3D11, Null) implement the same interface; the recording is shared
// (CRenderer2DRecording), only initialisation and replay differ. All operations run on the engine
// main thread.
#pragma once
#include "base/Array.hpp"
#include "base/Common.hpp"
#include "base/Optional.hpp"
#include "kernel/EngineInstance.hpp"
#include "geometry/CloseRing.hpp"
#include "geometry/Mat3x2.hpp"
#include "geometry/Rect.hpp"
#include "geometry/FloatQuad.hpp"
#include "geometry/FloatRect.hpp"
#include "geometry/LineStyle.hpp"
#include "geometry/Vector2D.hpp"
#include "geometry/Vector4D.hpp"
#include "geometry/TriangleIndex.hpp"
#include "graphics/BlendState.hpp"
#include "renderer2d/Particle.hpp"
#include "graphics/RasterizerState.hpp"
#include "graphics/SamplerState.hpp"
#include "graphics/detail/SceneRecorder2D.hpp"
#include "renderer2d/Vertex2D.hpp"

namespace qrv
{
	struct Circle;
	struct ColorF;
	struct RoundRect;
	class ConstantBufferCore;
	class PixelShader;
	class RenderTexture;
	class Texture;
	class VertexShader;

	/// The 2D statistics of the current frame.
	struct Renderer2DStat
	{
		uint32 drawCalls = 0;

		uint32 triangleCount = 0;
	};

	class IMorvaneRenderer2D : public IMorvaneComponent, public ISceneRecorder2D
	{
	public:

		// The engine object's factory for this component.
		[[nodiscard]] static std::unique_ptr<IMorvaneRenderer2D> Create();

		virtual ~IMorvaneRenderer2D() = default;

		// Start-up, after the renderer, texture and shader components.
		virtual void init() = 0;

		// At the start of every frame.
		void resetStat() override = 0;

		[[nodiscard]] virtual Renderer2DStat getStat() const = 0;

		// Replays the frame's commands and starts the next frame.
		void flush() override = 0;

		// ---- Lines and triangles --------------------------------------------------------------------

		// A segment with the style's caps or dots; colors[0] at begin, colors[1] at end. Nothing for a
		// thickness of 0 or less, or for an uncapped style that is round or dotted.
		virtual void addLine(const LineStyle& style, const Float2& begin, const Float2& end, float thickness, const Float4 (&colors)[2]) = 0;

		virtual void addTriangle(const Float2 (&points)[3], const Float4& color) = 0;

		// One colour per point.
		virtual void addTriangleColors(const Float2 (&points)[3], const Float4 (&colors)[3]) = 0;

		// ---- Rectangles ------------------------------------------------------------------------------

		virtual void addRect(const FloatRect& rect, const Float4& color) = 0;

		// Colours of the top-left, top-right, bottom-right and bottom-left corners.
		virtual void addRectColors(const FloatRect& rect, const Float4 (&colors)[4]) = 0;

		// A frame outside `innerRect`, `thickness` wide, innerColor on its inner edge and outerColor on
		// its outer edge.
		virtual void addRectFrame(const FloatRect& innerRect, float thickness, const Float4& innerColor, const Float4& outerColor) = 0;

		// A frame whose colour runs from topColor at the inner rectangle's top edge to bottomColor
		// at its bottom edge, continued linearly into the frame.
		virtual void addRectFrameVerticalGradient(const FloatRect& innerRect, float thickness, const Float4& topColor, const Float4& bottomColor) = 0;

		// A blurred rectangular shadow from the box-shadow texture; without fill the inside of the
		// rectangle stays undrawn.
		virtual void addRectShadow(const FloatRect& rect, float blurRadius, const Float4& color, bool fill) = 0;

		// ---- Circles and ellipses --------------------------------------------------------------------

		// A filled disc, innerColor at the centre and outerColor at the rim.
		virtual void addCircle(const Float2& center, float r, const Float4& innerColor, const Float4& outerColor) = 0;

		// A ring from rInner to rInner + thickness.
		virtual void addCircleFrame(const Float2& center, float rInner, float thickness, const Float4& innerColor, const Float4& outerColor) = 0;

		// A pie slice; angles in radians, 0 straight up, clockwise.
		virtual void addCirclePie(const Float2& center, float r, float startAngle, float angle, const Float4& innerColor, const Float4& outerColor) = 0;

		// A band from rInner outwards over the sweep, with round end caps when the style has them.
		virtual void addCircleArc(const LineStyle& style, const Float2& center, float rInner, float startAngle, float angle, float thickness, const Float4& innerColor, const Float4& outerColor) = 0;

		// The part of the disc cut off by the chord of the sweep.
		virtual void addCircleSegment(const Float2& center, float r, float startAngle, float angle, const Float4& color) = 0;

		// A blurred circular shadow.
		virtual void addCircleShadow(const Circle& circle, float blurRadius, const Float4& color) = 0;

		virtual void addEllipse(const Float2& center, float a, float b, const Float4& innerColor, const Float4& outerColor) = 0;

		// A band from the inner ellipse (radii aInner, bInner) outwards by the thickness.
		virtual void addEllipseFrame(const Float2& center, float aInner, float bInner, float thickness, const Float4& innerColor, const Float4& outerColor) = 0;

		// ---- Quads and rounded rectangles ------------------------------------------------------------

		virtual void addQuad(const FloatQuad& quad, const Float4& color) = 0;

		// Colour k at corner k.
		virtual void addQuadColors(const FloatQuad& quad, const Float4 (&colors)[4]) = 0;

		// `r` is the radius as the RoundRect stores it; the renderer applies its own effective radius
		// and corner count.
		virtual void addRoundRect(const FloatRect& rect, float w, float h, float r, const Float4& color) = 0;

		// A vertical gradient over the rectangle's height.
		virtual void addRoundRectColors(const FloatRect& rect, float w, float h, float r, const Float4& topColor, const Float4& bottomColor) = 0;

		// The band between the two rounded rectangles.
		virtual void addRoundRectFrame(const RoundRect& outer, const RoundRect& inner, const Float4& color) = 0;

		// The band between the two rounded rectangles, in a vertical gradient over the outer one's
		// height.
		virtual void addRoundRectFrameColors(const RoundRect& outer, const RoundRect& inner, const Float4& topColor, const Float4& bottomColor) = 0;

		// The fill flag is passed through unchanged from the caller.
		virtual void addRoundRectShadow(const RoundRect& roundRect, float blurRadius, const Float4& color, bool fill) = 0;

		// ---- Line strings and polygons ---------------------------------------------------------------

		// A polyline through the points, moved by the offset when one is given. Nothing when count is
		// below 2 or above 32759, when thickness is 0 or less, or when points is null. A closed ring
		// ignores the style; an open one honours its caps, and any dotted style throws
		// NotImplementedError. `inner` changes how the band's corners are joined: shape frames set it
		// exactly when their outer thickness is 0.
		virtual void addStyledLineString(const LineStyle& style, const Vec2* points, size_t count, const Optional<Float2>& offset, float thickness, bool inner, const Float4& color, CloseRing closeRing) = 0;

		// A polyline with one colour per point; open strings get square caps. The same limits as the
		// styled string.
		virtual void addLineString(const Vec2* points, const ColorF* colors, size_t count, const Optional<Float2>& offset, float thickness, bool inner, CloseRing closeRing) = 0;

		// Triangles filled in one colour, every vertex moved by the offset when one is given. Nothing
		// when either array is empty.
		virtual void addPolygon(const Array<Float2>& vertices, const Array<TriangleIndex>& indices, const Optional<Float2>& offset, const Float4& color) = 0;

		// Every vertex (x, y) becomes (x*c - y*s, x*s + y*c), then moves by the offset.
		virtual void addPolygonTransformed(const Array<Float2>& vertices, const Array<TriangleIndex>& indices, float s, float c, const Float2& offset, const Float4& color) = 0;

		// The closed outline through the points. Nothing when count is below 3 or above 32759, when
		// thickness is 0 or less, or when points is null.
		virtual void addPolygonFrame(const Float2* points, size_t count, float thickness, const Float4& color) = 0;

		// Ready-made vertices and triangles. Nothing for null pointers, zero counts, or more than
		// 65,535 vertices or 21,845 triangles.
		virtual void addVertices(const Vertex2D* vertices, size_t vertexCount, const TriangleIndex* indices, size_t triangleCount) = 0;

		// A draw of vertexCount vertices without vertex data, for custom vertex shaders that build
		// their geometry from the vertex number.
		virtual void addNullVertices(uint32 vertexCount) = 0;

		// ---- Textures --------------------------------------------------------------------------------

		virtual void addTexturedRect(const Texture& texture, const FloatRect& rect, const FloatRect& uvRect, const Float4& color) = 0;

		// Colours of the top-left, top-right, bottom-right and bottom-left corners.
		virtual void addTexturedRectColors(const Texture& texture, const FloatRect& rect, const FloatRect& uvRect, const Float4 (&colors)[4]) = 0;

		virtual void addTexturedCircle(const Texture& texture, const Circle& circle, const FloatRect& uvRect, const Float4& color) = 0;

		virtual void addTexturedVertices(const Texture& texture, const Vertex2D* vertices, size_t vertexCount, const TriangleIndex* indices, size_t triangleCount) = 0;

		virtual void addTexturedQuad(const Texture& texture, const FloatQuad& quad, const FloatRect& uvRect, const Float4& color) = 0;

		// The texture spread over the rounded rectangle's bounding rectangle; `r` as for addRoundRect.
		virtual void addTexturedRoundRect(const Texture& texture, const FloatRect& rect, float w, float h, float r, const FloatRect& uvRect, const Float4& color) = 0;

		// One textured square a particle. Nothing for an empty array or more than 10,922 particles.
		virtual void addTexturedParticles(const Texture& texture, const Array<Particle>& particles, const ParticleSizeOverLife& sizeOverLife, const ParticleColorOverLife& colorOverLife) = 0;

		// ---- State -----------------------------------------------------------------------------------
		// A setter that does not change the value records nothing. Texture and sampler slots run
		// from 0 to 7 per stage; larger slots are ignored.

		[[nodiscard]] virtual Float4 getColorMul() const = 0;

		[[nodiscard]] virtual Float4 getColorAdd() const = 0;

		virtual void setColorMul(const Float4& color) = 0;

		virtual void setColorAdd(const Float4& color) = 0;

		[[nodiscard]] virtual BlendState getBlendState() const = 0;

		[[nodiscard]] virtual RasterizerState getRasterizerState() const = 0;

		[[nodiscard]] virtual SamplerState getSamplerState(ShaderStage stage, uint32 slot) const = 0;

		virtual void setBlendState(const BlendState& state) = 0;

		virtual void setRasterizerState(const RasterizerState& state) = 0;

		virtual void setSamplerState(ShaderStage stage, uint32 slot, const SamplerState& state) = 0;

		virtual void setScissorRect(const Rect& rect) = 0;

		[[nodiscard]] virtual Rect getScissorRect() const = 0;

		// Empty: the whole scene.
		virtual void setViewport(const Optional<Rect>& viewport) = 0;

		[[nodiscard]] virtual Optional<Rect> getViewport() const = 0;

		// The distance-field text parameters, outline colour and shadow colour.
		virtual void setSDFParameters(const Float4& parameters, const Float4& outlineColor, const Float4& shadowColor) = 0;

		virtual void setInternalPSConstants(const Float4& constants) = 0;

		// Custom shader constants for the draws that follow: `vectorCount` 16-byte vectors at data,
		// uploaded (never more than the buffer holds) and bound to the stage's slot at replay.
		virtual void setConstantBuffer(ShaderStage stage, uint32 slot, const ConstantBufferCore& buffer, const float* data, uint32 vectorCount) = 0;

		void recordConstantBuffer(const uint8 stage, const uint32 slot, const ConstantBufferCore& buffer, const float* data, const uint32 vectorCount) final
		{
			setConstantBuffer(static_cast<ShaderStage>(stage), slot, buffer, data, vectorCount);
		}

		[[nodiscard]] virtual const Mat3x2& getLocalTransform() const = 0;

		[[nodiscard]] virtual const Mat3x2& getCameraTransform() const = 0;

		virtual void setLocalTransform(const Mat3x2& matrix) = 0;

		virtual void setCameraTransform(const Mat3x2& matrix) = 0;

		// While a custom shader is set, the add operations record it instead of the engine's own
		// shader of that stage; an optional holding the null shader counts as empty. The renderer
		// drops both at the end of every frame.
		[[nodiscard]] virtual Optional<VertexShader> getCustomVS() const = 0;

		[[nodiscard]] virtual Optional<PixelShader> getCustomPS() const = 0;

		virtual void setCustomVS(const Optional<VertexShader>& shader) = 0;

		virtual void setCustomPS(const Optional<PixelShader>& shader) = 0;

		// Empty: the scene buffer. A texture slot that holds the new target is cleared first, so that
		// nothing samples the texture it draws into.
		virtual void setRenderTarget(const Optional<RenderTexture>& target) = 0;

		[[nodiscard]] virtual Optional<RenderTexture> getRenderTarget() const = 0;

		// An empty optional clears the slot.
		virtual void setVSTexture(uint32 slot, const Optional<Texture>& texture) = 0;

		virtual void setPSTexture(uint32 slot, const Optional<Texture>& texture) = 0;

		// The scale of the current combined local and camera transform: the length of the transformed
		// vector (1, 1) divided by sqrt(2). Curved outlines multiply their radii by it to choose how
		// many points they need.
		[[nodiscard]] virtual float getMaxScaling() const noexcept = 0;

		[[nodiscard]] virtual const Texture& getBoxShadowTexture() const noexcept = 0;
	};
}
