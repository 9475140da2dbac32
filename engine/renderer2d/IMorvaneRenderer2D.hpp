// IMorvaneRenderer2D: the 2D renderer component, seen from the shapes that draw through it.
//
// Every draw member of a shape narrows its geometry to float and its colours to Float4 and calls
// exactly one of these operations (a few composite members call several); the renderer records the
// geometry for the current frame. Back ends (GL4, D3D11, Null) implement the same interface; how
// they build vertices and batch them is theirs. All operations run on the engine main thread.
#pragma once
#include "base/Array.hpp"
#include "base/Common.hpp"
#include "base/Optional.hpp"
#include "core/EngineInstance.hpp"
#include "geometry/CloseRing.hpp"
#include "geometry/FloatQuad.hpp"
#include "geometry/FloatRect.hpp"
#include "geometry/LineStyle.hpp"
#include "geometry/Vector2D.hpp"
#include "geometry/Vector4D.hpp"
#include "geometry/TriangleIndex.hpp"

namespace qrv
{
	struct Circle;
	struct RoundRect;
	class Texture;

	/// The 2D statistics of the current frame.
	struct Renderer2DStat
	{
		uint32 drawCalls = 0;

		uint32 triangleCount = 0;
	};

	class IMorvaneRenderer2D : public IMorvaneComponent
	{
	public:

		// The engine object's factory for slot 12.
		[[nodiscard]] static std::unique_ptr<IMorvaneRenderer2D> Create();

		virtual ~IMorvaneRenderer2D() = default;

		// Start-up, after the renderer, texture and shader components.
		virtual void init() = 0;

		[[nodiscard]] virtual Renderer2DStat getStat() const = 0;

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

		// The band between the two rounded rectangles.
		virtual void addRoundRectFrame(const RoundRect& outer, const RoundRect& inner, const Float4& color) = 0;

		// The fill flag is passed through unchanged from the caller.
		virtual void addRoundRectShadow(const RoundRect& roundRect, float blurRadius, const Float4& color, bool fill) = 0;

		// ---- Line strings and polygons ---------------------------------------------------------------

		// A polyline through the points, moved by the offset when one is given. Nothing when count is
		// below 2 or above 32759, when thickness is 0 or less, or when points is null. A closed ring
		// ignores the style; an open one honours its caps, and any dotted style throws
		// NotImplementedError. `inner` changes how the band's corners are joined: shape frames set it
		// exactly when their outer thickness is 0.
		virtual void addStyledLineString(const LineStyle& style, const Vec2* points, size_t count, const Optional<Float2>& offset, float thickness, bool inner, const Float4& color, CloseRing closeRing) = 0;

		// Triangles filled in one colour, every vertex moved by the offset when one is given. Nothing
		// when either array is empty.
		virtual void addPolygon(const Array<Float2>& vertices, const Array<TriangleIndex>& indices, const Optional<Float2>& offset, const Float4& color) = 0;

		// Every vertex (x, y) becomes (x*c - y*s, x*s + y*c), then moves by the offset.
		virtual void addPolygonTransformed(const Array<Float2>& vertices, const Array<TriangleIndex>& indices, float s, float c, const Float2& offset, const Float4& color) = 0;

		// The closed outline through the points. Nothing when count is below 3 or above 32759, when
		// thickness is 0 or less, or when points is null.
		virtual void addPolygonFrame(const Float2* points, size_t count, float thickness, const Float4& color) = 0;

		// ---- Textures --------------------------------------------------------------------------------

		virtual void addTexturedQuad(const Texture& texture, const FloatQuad& quad, const FloatRect& uvRect, const Float4& color) = 0;

		// ---- State -----------------------------------------------------------------------------------

		// The scale of the current combined local and camera transform: the length of the transformed
		// vector (1, 1) divided by sqrt(2). Curved outlines multiply their radii by it to choose how
		// many points they need.
		[[nodiscard]] virtual float getMaxScaling() const noexcept = 0;

		[[nodiscard]] virtual const Texture& getBoxShadowTexture() const noexcept = 0;
	};
}
