// A 2D renderer that records every call it receives, for tests of the shapes' drawing members.
//
// Each call becomes one Call: the operation's name, its numbers in argument order (points as x, y;
// rectangles as left, top, right, bottom; quads as their eight coordinates; the double shapes
// Circle and RoundRect as their fields), its colours in order, and whichever of the style, flag,
// offset, points and ring flag the operation takes. Install it with ScopedRenderer2D.
#pragma once
#include <string>
#include <vector>
#include "geometry/Circle.hpp"
#include "renderer2d/detail/Renderer2DAccess.hpp"
#include "geometry/RoundRect.hpp"
#include "graphics/PixelShader.hpp"
#include "graphics/RenderTexture.hpp"
#include "graphics/Texture.hpp"
#include "graphics/VertexShader.hpp"
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"

namespace qrv::fakes
{
	// Draw operations all go through record(), which appends to calls, so the order of calls is
	// the order of drawing. State setters, except setConstantBuffer, do nothing, and the state
	// getters give fixed neutral answers, so one test's settings cannot change what a shape sees.
	// Nothing is rendered, so no graphics device is needed by the recording itself.
	class RecordingRenderer2D final : public IMorvaneRenderer2D
	{
	public:

		// Fields an operation does not take keep the defaults below, so a test can also check that
		// they were left untouched.
		struct Call
		{
			// Equals the member function's name, for example "addRect", so overloads of a shape
			// can be told apart by the operation they chose.
			std::string op;

			// Stored as float, the precision the renderer receives. Compare with float literals:
			// 0.1f held here is not equal to the double 0.1.
			std::vector<float> args;

			// Empty when the operation takes no colour, and also when addLineString is given a
			// null colour array.
			std::vector<Float4> colors;

			LineStyle style{};

			// fill for the shadows, the inner flag for line strings.
			bool flag = false;

			// Stays empty both for operations without an offset and for those that were passed
			// none.
			Optional<Float2> offset;

			// A copy of the points, so it stays valid after the caller's array is gone.
			std::vector<Vec2> points;

			bool closeRing = false;

			// The address of the caller's texture, not a copy. Compare it with the address of the
			// texture that was drawn, and do not dereference it once that object may have been
			// destroyed.
			const Texture* texture = nullptr;

			// The arrays handed to addVertices and addTexturedVertices.
			const Vertex2D* vertices = nullptr;

			// Like vertices, a borrowed pointer: the array's contents are not kept, only its
			// address and, in args, its length.
			const TriangleIndex* indices = nullptr;
		};

		// Grows until a test clears it; flush() and resetStat() leave it alone.
		std::vector<Call> calls;

		// What getMaxScaling answers.
		float maxScaling = 1.0f;

		// Mutable because getMaxScaling() is const. It lets a test check whether, and how often, a
		// shape asked for the scaling.
		mutable size_t maxScalingReads = 0;

		// Public so that a test can put its own texture here; a shape that draws with the box
		// shadow texture then records this member's address.
		Texture boxShadowTexture{ detail::UncheckedNullTexture{} };

		// ---- IMorvaneRenderer2D ---------------------------------------------------------------------

		void init() override {}

		void resetStat() override {}

		[[nodiscard]] Renderer2DStat getStat() const override { return {}; }

		// Not recorded, so a flush between two draws leaves no trace in calls.
		void flush() override {}

		void addLine(const LineStyle& style, const Float2& begin, const Float2& end, float thickness, const Float4 (&colors)[2]) override
		{
			// The reference from record() points into calls, so the style must be filled in before
			// anything else is recorded.
			Call& call = record("addLine", { begin.x, begin.y, end.x, end.y, thickness }, { colors[0], colors[1] });
			call.style = style;
		}

		void addTriangle(const Float2 (&points)[3], const Float4& color) override
		{
			// The three corners are flattened to six numbers, in the order given, so a changed
			// winding shows up as a different list.
			record("addTriangle", { points[0].x, points[0].y, points[1].x, points[1].y, points[2].x, points[2].y }, { color });
		}

		void addTriangleColors(const Float2 (&points)[3], const Float4 (&colors)[3]) override
		{
			// colors[i] belongs to the corner at args[2 * i] and args[2 * i + 1].
			record("addTriangleColors", { points[0].x, points[0].y, points[1].x, points[1].y, points[2].x, points[2].y }, { colors[0], colors[1], colors[2] });
		}

		void addRect(const FloatRect& rect, const Float4& color) override
		{
			record("addRect", Edges(rect), { color });
		}

		void addRectColors(const FloatRect& rect, const Float4 (&colors)[4]) override
		{
			// The four colours keep the order of the array passed in; no corner is assigned to
			// them here.
			record("addRectColors", Edges(rect), { colors[0], colors[1], colors[2], colors[3] });
		}

		void addRectFrame(const FloatRect& innerRect, float thickness, const Float4& innerColor, const Float4& outerColor) override
		{
			std::vector<float> args = Edges(innerRect);
			// Thickness follows the edges: an inner rectangle of 10, 20, 30, 40 with thickness 2
			// gives { 10, 20, 30, 40, 2 }. The edges are those of the inner rectangle, not of the
			// outer one.
			args.push_back(thickness);
			record("addRectFrame", std::move(args), { innerColor, outerColor });
		}

		void addRectShadow(const FloatRect& rect, float blurRadius, const Float4& color, bool fill) override
		{
			std::vector<float> args = Edges(rect);
			args.push_back(blurRadius);
			// The flag is set through the returned reference, after the call has already been
			// stored.
			record("addRectShadow", std::move(args), { color }).flag = fill;
		}

		void addCircle(const Float2& center, float r, const Float4& innerColor, const Float4& outerColor) override
		{
			record("addCircle", { center.x, center.y, r }, { innerColor, outerColor });
		}

		void addCircleFrame(const Float2& center, float rInner, float thickness, const Float4& innerColor, const Float4& outerColor) override
		{
			// The radius recorded is the inner one, so a frame covering radii 8 to 10 arrives as
			// rInner 8 and thickness 2.
			record("addCircleFrame", { center.x, center.y, rInner, thickness }, { innerColor, outerColor });
		}

		void addCirclePie(const Float2& center, float r, float startAngle, float angle, const Float4& innerColor, const Float4& outerColor) override
		{
			// args[3] is the start angle and args[4] the sweep, as passed, with no wrapping or
			// change of sign.
			record("addCirclePie", { center.x, center.y, r, startAngle, angle }, { innerColor, outerColor });
		}

		void addCircleArc(const LineStyle& style, const Float2& center, float rInner, float startAngle, float angle, float thickness, const Float4& innerColor, const Float4& outerColor) override
		{
			// Here the thickness comes last, after both angles, at args[5]; in addCircleFrame it
			// sits directly after the radius.
			record("addCircleArc", { center.x, center.y, rInner, startAngle, angle, thickness }, { innerColor, outerColor }).style = style;
		}

		void addCircleShadow(const Circle& circle, float blurRadius, const Float4& color) override
		{
			// The circle's fields are narrowed to float, so expected values need the same
			// conversion.
			record("addCircleShadow", { static_cast<float>(circle.x), static_cast<float>(circle.y), static_cast<float>(circle.r), blurRadius }, { color });
		}

		void addEllipse(const Float2& center, float a, float b, const Float4& innerColor, const Float4& outerColor) override
		{
			record("addEllipse", { center.x, center.y, a, b }, { innerColor, outerColor });
		}

		void addEllipseFrame(const Float2& center, float aInner, float bInner, float thickness, const Float4& innerColor, const Float4& outerColor) override
		{
			// Both half-axes are the inner ones, and one thickness applies to the two.
			record("addEllipseFrame", { center.x, center.y, aInner, bInner, thickness }, { innerColor, outerColor });
		}

		void addQuad(const FloatQuad& quad, const Float4& color) override
		{
			record("addQuad", Corners(quad), { color });
		}

		void addQuadColors(const FloatQuad& quad, const Float4 (&colors)[4]) override
		{
			record("addQuadColors", Corners(quad), { colors[0], colors[1], colors[2], colors[3] });
		}

		void addRoundRect(const FloatRect& rect, float w, float h, float r, const Float4& color) override
		{
			std::vector<float> args = Edges(rect);
			// The edges take args[0] to args[3], then w, h and r take args[4] to args[6]. The size
			// is recorded as passed, even where it disagrees with the edges.
			args.insert(args.end(), { w, h, r });
			record("addRoundRect", std::move(args), { color });
		}

		void addRoundRectFrame(const RoundRect& outer, const RoundRect& inner, const Float4& color) override
		{
			std::vector<float> args = Fields(outer);
			const std::vector<float> innerFields = Fields(inner);
			// Ten numbers in all: the outer shape's five fields at args[0] to args[4], the inner
			// shape's at args[5] to args[9].
			args.insert(args.end(), innerFields.begin(), innerFields.end());
			record("addRoundRectFrame", std::move(args), { color });
		}

		void addRoundRectShadow(const RoundRect& roundRect, float blurRadius, const Float4& color, bool fill) override
		{
			// The blur radius lands at args[5], after the five fields, whereas addRectShadow has
			// it at args[4].
			std::vector<float> args = Fields(roundRect);
			args.push_back(blurRadius);
			record("addRoundRectShadow", std::move(args), { color }).flag = fill;
		}

		void addStyledLineString(const LineStyle& style, const Vec2* points, size_t count, const Optional<Float2>& offset, float thickness, bool inner, const Float4& color, CloseRing closeRing) override
		{
			Call& call = record("addStyledLineString", { thickness }, { color });
			call.style = style;
			call.flag = inner;
			call.offset = offset;
			// Copies count points starting at points; a count of 0 leaves the list empty.
			call.points.assign(points, (points + count));
			// CloseRing is a distinct yes/no type, unwrapped here to a plain bool for easy
			// comparison.
			call.closeRing = closeRing.getBool();
		}

		void addPolygon(const Array<Float2>& vertices, const Array<TriangleIndex>& indices, const Optional<Float2>& offset, const Float4& color) override
		{
			// Only the two array lengths are kept, not the coordinates or indices. As floats they
			// are exact up to 16,777,216.
			record("addPolygon", { static_cast<float>(vertices.size()), static_cast<float>(indices.size()) }, { color }).offset = offset;
		}

		void addPolygonTransformed(const Array<Float2>& vertices, const Array<TriangleIndex>& indices, float s, float c, const Float2& offset, const Float4& color) override
		{
			// s and c follow the two lengths, at args[2] and args[3]. The offset is not optional
			// in this operation, so the recorded one always holds a value.
			record("addPolygonTransformed", { static_cast<float>(vertices.size()), static_cast<float>(indices.size()), s, c }, { color }).offset = offset;
		}

		void addPolygonFrame(const Float2* points, size_t count, float thickness, const Float4& color) override
		{
			Call& call = record("addPolygonFrame", { thickness }, { color });

			// The input is Float2 while the record holds Vec2, so each point is converted by
			// itself. closeRing keeps its default of false, since the operation has no such
			// parameter.
			for (size_t i = 0; i < count; ++i)
			{
				call.points.push_back(Vec2{ points[i].x, points[i].y });
			}
		}

		void addTexturedQuad(const Texture& texture, const FloatQuad& quad, const FloatRect& uvRect, const Float4& color) override
		{
			std::vector<float> args = Corners(quad);
			const std::vector<float> uv = Edges(uvRect);
			// The eight corner numbers come first and the uv edges follow at args[8] to args[11].
			args.insert(args.end(), uv.begin(), uv.end());
			record("addTexturedQuad", std::move(args), { color }).texture = &texture;
		}

		// ---- Operations the shapes do not use: recorded by name only, state answered by default ---

		void addRectFrameVerticalGradient(const FloatRect& rect, float thickness, const Float4& top, const Float4& bottom) override
		{
			std::vector<float> args = Edges(rect);
			args.push_back(thickness);
			// The top colour is colors[0] and the bottom one colors[1].
			record("addRectFrameVerticalGradient", std::move(args), { top, bottom });
		}

		void addCircleSegment(const Float2& center, float r, float startAngle, float angle, const Float4& color) override
		{
			record("addCircleSegment", { center.x, center.y, r, startAngle, angle }, { color });
		}

		void addRoundRectColors(const FloatRect& rect, float w, float h, float r, const Float4& top, const Float4& bottom) override
		{
			std::vector<float> args = Edges(rect);
			args.insert(args.end(), { w, h, r });
			record("addRoundRectColors", std::move(args), { top, bottom });
		}

		void addVertices(const Vertex2D* vertices, size_t vertexCount, const TriangleIndex* indices, size_t triangleCount) override
		{
			// The lengths go into args and the arrays are kept as pointers, so a test must read
			// the vertices while the caller's arrays still exist.
			Call& call = record("addVertices", { static_cast<float>(vertexCount), static_cast<float>(triangleCount) }, {});
			call.vertices = vertices;
			call.indices = indices;
		}

		void addNullVertices(uint32 vertexCount) override
		{
			// There is no vertex data to point at, so vertices and indices stay null and the count
			// is the whole record.
			record("addNullVertices", { static_cast<float>(vertexCount) }, {});
		}

		void addTexturedRect(const Texture& texture, const FloatRect& rect, const FloatRect& uvRect, const Float4& color) override
		{
			std::vector<float> args = Edges(rect);
			const std::vector<float> uv = Edges(uvRect);
			// Eight numbers: the target rectangle's edges, then the uv edges from args[4] on.
			args.insert(args.end(), uv.begin(), uv.end());
			record("addTexturedRect", std::move(args), { color }).texture = &texture;
		}

		void addTexturedRectColors(const Texture& texture, const FloatRect& rect, const FloatRect& uvRect, const Float4 (&colors)[4]) override
		{
			std::vector<float> args = Edges(rect);
			const std::vector<float> uv = Edges(uvRect);
			args.insert(args.end(), uv.begin(), uv.end());
			record("addTexturedRectColors", std::move(args), { colors[0], colors[1], colors[2], colors[3] }).texture = &texture;
		}

		void addTexturedCircle(const Texture& texture, const Circle& circle, const FloatRect& uvRect, const Float4& color) override
		{
			// Three numbers for the circle come first, so the uv edges begin at args[3].
			std::vector<float> args{ static_cast<float>(circle.x), static_cast<float>(circle.y), static_cast<float>(circle.r) };
			const std::vector<float> uv = Edges(uvRect);
			args.insert(args.end(), uv.begin(), uv.end());
			record("addTexturedCircle", std::move(args), { color }).texture = &texture;
		}

		void addTexturedRoundRect(const Texture& texture, const FloatRect& rect, float w, float h, float r, const FloatRect& uvRect, const Float4& color) override
		{
			std::vector<float> args = Edges(rect);
			// The order is edges, then w, h, r, then uv: the uv edges begin at args[7] and the
			// list has 11 numbers.
			args.insert(args.end(), { w, h, r });
			const std::vector<float> uv = Edges(uvRect);
			args.insert(args.end(), uv.begin(), uv.end());
			record("addTexturedRoundRect", std::move(args), { color }).texture = &texture;
		}

		void addTexturedParticles(const Texture& texture, const Array<Particle>& particles, const ParticleSizeOverLife&, const ParticleColorOverLife&) override
		{
			// Only the number of particles is recorded; the particles themselves and both
			// over-life settings are dropped.
			record("addTexturedParticles", { static_cast<float>(particles.size()) }, {}).texture = &texture;
		}

		void addRoundRectFrameColors(const RoundRect& outer, const RoundRect& inner, const Float4& topColor, const Float4& bottomColor) override
		{
			std::vector<float> args = Fields(outer);
			const std::vector<float> in = Fields(inner);
			args.insert(args.end(), in.begin(), in.end());
			record("addRoundRectFrameColors", std::move(args), { topColor, bottomColor });
		}

		void addLineString(const Vec2* points, const ColorF* colors, size_t count, const Optional<Float2>& offset, float thickness, bool inner, CloseRing closeRing) override
		{
			std::vector<Float4> colorList;

			// A null colors pointer skips the loop, so the record has no colours. Otherwise there
			// is one per point, converted to Float4.
			for (size_t k = 0; (colors && (k < count)); ++k)
			{
				colorList.push_back(colors[k].toFloat4());
			}

			Call& call = record("addLineString", { thickness }, std::move(colorList));
			call.flag = inner;
			call.offset = offset;
			call.points.assign(points, (points + count));
			call.closeRing = closeRing.getBool();
		}

		void addTexturedVertices(const Texture& texture, const Vertex2D* vertices, size_t vertexCount, const TriangleIndex* indices, size_t triangleCount) override
		{
			Call& call = record("addTexturedVertices", { static_cast<float>(vertexCount), static_cast<float>(triangleCount) }, {});
			call.texture = &texture;
			call.vertices = vertices;
			call.indices = indices;
		}

		// Multiplying by ones and adding zeros leaves a colour unchanged, so these answers are
		// neutral. The setters below drop their argument, and the answers stay the same
		// afterwards.
		[[nodiscard]] Float4 getColorMul() const override { return{ 1.0f, 1.0f, 1.0f, 1.0f }; }
		[[nodiscard]] Float4 getColorAdd() const override { return{ 0.0f, 0.0f, 0.0f, 0.0f }; }
		void setColorMul(const Float4&) override {}
		void setColorAdd(const Float4&) override {}
		[[nodiscard]] BlendState getBlendState() const override { return BlendState{}; }
		[[nodiscard]] RasterizerState getRasterizerState() const override { return RasterizerState{ RasterizerState::Default2D }; }
		[[nodiscard]] SamplerState getSamplerState(ShaderStage, uint32) const override { return SamplerState{}; }
		void setBlendState(const BlendState&) override {}
		void setRasterizerState(const RasterizerState&) override {}
		void setSamplerState(ShaderStage, uint32, const SamplerState&) override {}
		void setScissorRect(const Rect&) override {}
		[[nodiscard]] Rect getScissorRect() const override { return Rect{ 0, 0, 0, 0 }; }
		void setViewport(const Optional<Rect>&) override {}
		[[nodiscard]] Optional<Rect> getViewport() const override { return none; }
		void setSDFParameters(const Float4&, const Float4&, const Float4&) override {}
		void setInternalPSConstants(const Float4&) override {}
		// The one setter that is recorded, so its place among the draws can be checked. The stage,
		// the buffer and the data are left out; the record has just the slot and the number of
		// vectors.
		void setConstantBuffer(ShaderStage, uint32 slot, const ConstantBufferCore&, const float*, uint32 vectorCount) override
		{
			record("setConstantBuffer", { static_cast<float>(slot), static_cast<float>(vectorCount) }, {});
		}
		// Both transform getters return a reference, so they share a member that lives as long as
		// the renderer instead of a temporary.
		[[nodiscard]] const Mat3x2& getLocalTransform() const override { return m_identity; }
		[[nodiscard]] const Mat3x2& getCameraTransform() const override { return m_identity; }
		void setLocalTransform(const Mat3x2&) override {}
		void setCameraTransform(const Mat3x2&) override {}
		[[nodiscard]] Optional<VertexShader> getCustomVS() const override { return none; }
		[[nodiscard]] Optional<PixelShader> getCustomPS() const override { return none; }
		void setCustomVS(const Optional<VertexShader>&) override {}
		void setCustomPS(const Optional<PixelShader>&) override {}
		void setRenderTarget(const Optional<RenderTexture>&) override {}
		[[nodiscard]] Optional<RenderTexture> getRenderTarget() const override { return none; }
		void setVSTexture(uint32, const Optional<Texture>&) override {}
		void setPSTexture(uint32, const Optional<Texture>&) override {}

		[[nodiscard]] float getMaxScaling() const noexcept override
		{
			// Counted on each read, before the answer is given; a test that wants a fresh count
			// sets maxScalingReads back to 0.
			++maxScalingReads;
			return maxScaling;
		}

		[[nodiscard]] const Texture& getBoxShadowTexture() const noexcept override
		{
			return boxShadowTexture;
		}

	private:

		Mat3x2 m_identity = Mat3x2::Identity();

		// The shared path of all recorded operations. It fills the three common fields and returns
		// the stored call, so the caller can add the rest. The reference holds only until calls
		// changes again, because push_back may move the elements.
		Call& record(std::string op, std::vector<float> args, std::vector<Float4> colors)
		{
			Call call;
			call.op = std::move(op);
			call.args = std::move(args);
			call.colors = std::move(colors);
			calls.push_back(std::move(call));
			return calls.back();
		}

		// Gives left, top, right, bottom, so the last two numbers are positions, not a width and
		// height.
		[[nodiscard]] static std::vector<float> Edges(const FloatRect& r)
		{
			return{ r.left, r.top, r.right, r.bottom };
		}

		// Keeps the quad's own corner order, p[0] to p[3], with x before y.
		[[nodiscard]] static std::vector<float> Corners(const FloatQuad& q)
		{
			return{ q.p[0].x, q.p[0].y, q.p[1].x, q.p[1].y, q.p[2].x, q.p[2].y, q.p[3].x, q.p[3].y };
		}

		// Unlike Edges, this gives the size: a round rectangle at 10, 20 of size 30 by 40 with
		// radius 5 becomes { 10, 20, 30, 40, 5 }, where Edges for the same area would give { 10,
		// 20, 40, 60 }.
		[[nodiscard]] static std::vector<float> Fields(const RoundRect& r)
		{
			return{ static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h), static_cast<float>(r.r) };
		}
	};

	// Installs a recording renderer for the lifetime of the object (and puts the previous one back).
	class ScopedRenderer2D
	{
	public:

		// renderer is declared before m_previous, so it is fully built by the time its address is
		// installed here.
		ScopedRenderer2D()
			: m_previous{ detail::SetRenderer2D(&renderer) }
		{
		}

		// The destructor body runs before the members are destroyed, so the engine has its old
		// renderer back before this one goes away. Nested scopes must end in reverse order, which
		// local variables do by themselves.
		~ScopedRenderer2D()
		{
			detail::SetRenderer2D(m_previous);
		}

		// A copy would hold a second recorder that was never installed, and would restore the
		// previous renderer a second time.
		ScopedRenderer2D(const ScopedRenderer2D&) = delete;

		ScopedRenderer2D& operator=(const ScopedRenderer2D&) = delete;

		// Public so that a test can read calls and set maxScaling or boxShadowTexture directly.
		RecordingRenderer2D renderer;

	private:

		// What SetRenderer2D returned on installation; it is only handed back, never deleted here.
		IMorvaneRenderer2D* m_previous;
	};
}
