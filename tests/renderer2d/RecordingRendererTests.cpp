/*
 * Tests the recording renderer from its add operations through to the statistics of a flush, next
 * to the headless renderer that answers with defaults. An add operation picks its shader and
 * texture, adds its indices and pushes a draw; neighbouring draws with equal state become one, and
 * flush() adds the outcome to the statistics. The getters show a pushed state at once, without a
 * flush. The last tests check how constant buffer data and shape wireframes are limited to what
 * really exists.
 */
#include <gtest/gtest.h>
#include "geometry/ColorF.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Shape2D.hpp"
#include "geometry/RoundRect.hpp"
#include "graphics/ConstantBufferCore.hpp"
#include "graphics/detail/IConstantBufferDetail.hpp"
#include "renderer2d/null/CRenderer2D_Null.hpp"
#include "renderer2d/detail/CRenderer2DRecording.hpp"
#include "renderer2d/detail/TextureID.hpp"
#include "fakes/FakeTexture.hpp"
#include "fakes/RecordingRenderer2D.hpp"

using namespace qrv;
using T = Renderer2DCommandType;

namespace
{
	const Float4 White{ 1, 1, 1, 1 };

	// Counts over the whole list, so the head commands are included for the types that occur
	// there. Draw does not, which lets the tests use its count directly.
	size_t CountOf(const CRenderer2DRecording& r, T type)
	{
		size_t n = 0;
		for (const auto& c : r.getCommandManager().getCommands())
		{
			n += (c.type == type);
		}
		return n;
	}
}

TEST(CRenderer2DRecording, RectsOfOneTextureMakeOneDrawCall)
{
	CRenderer2DRecording r;
	const fakes::FakeTexture a;
	r.addTexturedRect(a, { 0, 0, 16, 16 }, { 0, 0, 1, 1 }, White);
	r.addTexturedRect(a, { 16, 0, 32, 16 }, { 0, 0, 1, 1 }, White);
	r.getCommandManager().flushStates();
	ASSERT_EQ(CountOf(r, T::Draw), 1u);
	// A rectangle is two triangles with 6 indices, so two rectangles give 12 indices and the 4
	// triangles counted below.
	EXPECT_EQ(r.getCommandManager().getDraw(0), 12u);

	r.flush();
	EXPECT_EQ(r.getStat().drawCalls, 1u);
	EXPECT_EQ(r.getStat().triangleCount, 4u);

	r.resetStat();
	const fakes::FakeTexture b;
	r.addTexturedRect(a, { 0, 0, 16, 16 }, { 0, 0, 1, 1 }, White);
	r.addTexturedRect(b, { 0, 0, 16, 16 }, { 0, 0, 1, 1 }, White);
	// The first texture comes back after the second. Draws keep their order, because later ones
	// cover earlier ones, so this makes a third draw call and does not join the first.
	r.addTexturedRect(a, { 0, 0, 16, 16 }, { 0, 0, 1, 1 }, White);
	r.flush();
	EXPECT_EQ(r.getStat().drawCalls, 3u);

	r.resetStat();
	// Nothing was added since the last flush, so the recorded draws must not be counted a second
	// time.
	r.flush();
	EXPECT_EQ(r.getStat().drawCalls, 0u);
}

TEST(CRenderer2DRecording, ShapesThatDrawNothingRecordNothing)
{
	CRenderer2DRecording r;
	const Float4 c2[2] = { White, White };
	// A line of thickness 0, a pie with an angle of 0 and a polygon without points. Each has to
	// return before it picks a shader, as an early state change could split the draws around it.
	r.addLine(LineStyle{ LineStyleParameters::SquareCap }, { 0, 0 }, { 10, 0 }, 0.0f, c2);
	r.addCirclePie({ 0, 0 }, 10.0f, 0.0f, 0.0f, White, White);
	r.addPolygon({}, {}, none, White);
	r.getCommandManager().flushStates();
	EXPECT_EQ(r.getCommandManager().getCommands().size(), 46u);
	EXPECT_EQ(r.getCommandManager().getVS(), NoneID);
}

TEST(CRenderer2DRecording, AddOperationsPickTheirShadersAndTextures)
{
	CRenderer2DRecording r;
	const fakes::FakeTexture a;
	const Float4 c2[2] = { White, White };
	r.addRect({ 0, 0, 1, 1 }, White);
	// A reference to the live manager, so each check below sees the state left by the latest add
	// operation.
	const auto& m = r.getCommandManager();
	EXPECT_EQ(m.getPS(), CRenderer2DRecording::StandardShaderIDs{}.shapePS);
	r.addLine(LineStyle{ LineStyleParameters::RoundDot }, { 0, 0 }, { 10, 0 }, 2.0f, c2);
	EXPECT_EQ(m.getPS(), CRenderer2DRecording::StandardShaderIDs{}.roundDotPS);
	r.addLine(LineStyle{ LineStyleParameters::SquareDot }, { 0, 0 }, { 10, 0 }, 2.0f, c2);
	EXPECT_EQ(m.getPS(), CRenderer2DRecording::StandardShaderIDs{}.squareDotPS);
	r.addRectShadow({ 0, 0, 10, 10 }, 4.0f, White, true);
	EXPECT_EQ(m.getPS(), CRenderer2DRecording::StandardShaderIDs{}.texturePS);
	// Shadows are drawn with the texture shader from a texture the renderer owns. It takes the
	// same slot 0 as a program's textures, so the next textured shape has to set its own again.
	EXPECT_EQ(m.getPSTextureID(0), detail::TextureID(r.getBoxShadowTexture()));
	r.addTexturedQuad(a, FloatQuad{ { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } }, { 0, 0, 1, 1 }, White);
	EXPECT_EQ(m.getPSTextureID(0), detail::TextureID(a));
}

TEST(CRenderer2DRecording, StateGettersReadTheCurrentValues)
{
	CRenderer2DRecording r;
	EXPECT_EQ(r.getColorMul(), (Float4{ 1, 1, 1, 1 }));
	EXPECT_FALSE(r.getViewport().has_value());
	r.setColorMul({ 0.5f, 0.5f, 0.5f, 1 });
	EXPECT_EQ(r.getColorMul(), (Float4{ 0.5f, 0.5f, 0.5f, 1 }));
	r.setSamplerState(ShaderStage::Pixel, 1, SamplerState{ SamplerState::RepeatLinear });
	EXPECT_EQ(r.getSamplerState(ShaderStage::Pixel, 1), SamplerState{ SamplerState::RepeatLinear });
	// The stages keep separate samplers: setting slot 1 for pixels leaves slot 1 for vertices at
	// its default. Slot 8, past the last one, answers with the default as well.
	EXPECT_EQ(r.getSamplerState(ShaderStage::Vertex, 1), SamplerState{});
	EXPECT_EQ(r.getSamplerState(ShaderStage::Pixel, 8), SamplerState{});
	r.setLocalTransform(Mat3x2::Scale(2.0f));
	EXPECT_FLOAT_EQ(r.getMaxScaling(), 2.0f);
	r.flush();
	// A flush ends the frame's commands but not the states, which remain in force for the next
	// frame.
	EXPECT_EQ(r.getColorMul(), (Float4{ 0.5f, 0.5f, 0.5f, 1 }));
	EXPECT_FLOAT_EQ(r.getMaxScaling(), 2.0f);
}

TEST(CRenderer2D_Null, AnswersFixedDefaultsWhateverIsSet)
{
	CRenderer2D_Null r;
	r.init();
	r.setColorMul({ 0.5f, 0.5f, 0.5f, 1 });
	EXPECT_EQ(r.getColorMul(), (Float4{ 1, 1, 1, 1 }));
	r.setViewport(Rect{ 1, 2, 3, 4 });
	EXPECT_FALSE(r.getViewport().has_value());
	r.setLocalTransform(Mat3x2::Scale(3.0f));
	EXPECT_EQ(r.getLocalTransform(), Mat3x2::Identity());
	EXPECT_EQ(r.getMaxScaling(), 1.0f);
	// The default blend word, with the lowest bit set for enabled blending.
	EXPECT_EQ(r.getBlendState().word, 0x220E262Fu);
	EXPECT_EQ(r.getSamplerState(ShaderStage::Vertex, 5), SamplerState{ SamplerState::ClampLinear });
	// There is no real shadow texture here, yet the getter still returns a reference that can be
	// used; its id is 0.
	EXPECT_EQ(detail::TextureID(r.getBoxShadowTexture()), 0u);
	r.addRect({ 0, 0, 10, 10 }, White);
	r.flush();
	EXPECT_EQ(r.getStat().drawCalls, 0u);
	EXPECT_EQ(r.getStat().triangleCount, 0u);
}

TEST(CRenderer2DRecording, NewShapesRecordTheirTexturesAndDraws)
{
	CRenderer2DRecording r;
	const fakes::FakeTexture a, b;
	const auto& m = r.getCommandManager();
	r.addTexturedRoundRect(a, { 0, 0, 40, 20 }, 40, 20, 10, { 0, 0, 1, 1 }, White);
	EXPECT_EQ(m.getPS(), CRenderer2DRecording::StandardShaderIDs{}.texturePS);
	EXPECT_EQ(m.getPSTextureID(0), detail::TextureID(a));

	Array<Particle> particles(3);
	// The callbacks return the particle's own size and colour, leaving both unchanged.
	const auto size = [](float s, float, float) { return s; };
	const auto color = [](const Float4& c, float, float) { return c; };
	r.addTexturedParticles(b, particles, size, color);
	EXPECT_EQ(m.getPSTextureID(0), detail::TextureID(b));
	// 10923 particles need 65538 indices at 6 each, just more than a 16-bit count can hold; 10922
	// would need 65532. The whole call is dropped before it sets its texture, so slot 0 still
	// holds b.
	r.addTexturedParticles(a, Array<Particle>(10923), size, color);
	EXPECT_EQ(m.getPSTextureID(0), detail::TextureID(b));

	r.addRoundRectFrameColors(RoundRect{ 0, 0, 100, 50, 10 }, RoundRect{ 5, 5, 90, 40, 5 }, White, White);
	EXPECT_EQ(m.getPS(), CRenderer2DRecording::StandardShaderIDs{}.shapePS);
	const Vec2 points[2] = { { 0, 0 }, { 10, 0 } };
	const ColorF colors[2] = { ColorF{ 1, 0, 0, 1 }, ColorF{ 0, 1, 0, 1 } };
	r.addLineString(points, colors, 2, none, 2.0f, false, CloseRing::No);
	r.flush();
	// textured round rect 84, particles 18 | frame 192 + string 6 in one shape draw.
	EXPECT_EQ(r.getStat().drawCalls, 3u);
	// The 300 indices make 100 triangles. The change of texture and then the change of shader
	// split them into the three draws.
	EXPECT_EQ(r.getStat().triangleCount, ((84 + 18 + 192 + 6) / 3u));
}

namespace
{
	// Stands for the graphics side of a buffer. Each update reports success and reads no data,
	// which is enough for tests that look only at what was recorded.
	struct CountingDetail final : IConstantBufferDetail
	{
		bool update(const void*, size_t) override { return true; }
	};
}

TEST(CRenderer2DRecording, ConstantBuffersRecordNoMoreThanTheBufferHolds)
{
	CRenderer2DRecording r;
	// 32 bytes are two vectors of four floats, so the 8 vectors asked for below are cut to 2.
	const ConstantBufferCore buffer{ 32, std::make_unique<CountingDetail>() };
	float data[8 * 4] = {};
	// The first component of the second vector, which shows that the recorded data goes up to the
	// buffer's last vector.
	data[4] = 7.0f;
	r.setConstantBuffer(ShaderStage::Pixel, 1, buffer, data, 8);
	// Without data the count has to be 0, whatever was asked for, since there is nothing to copy.
	r.setConstantBuffer(ShaderStage::Vertex, 2, buffer, nullptr, 4);
	const auto& m = r.getCommandManager();
	ASSERT_EQ(m.getConstantBuffer(0).vectorCount, 2u);
	EXPECT_EQ(m.getConstantBuffer(0).slot, 1u);
	EXPECT_EQ(m.getConstantBufferData(m.getConstantBuffer(0).offset + 1)->x, 7.0f);
	EXPECT_EQ(m.getConstantBuffer(1).vectorCount, 0u);
	// Compared through the detail, since the recorded handle may be another object that shares it.
	// The handle is stored without its type, hence the cast.
	EXPECT_EQ(static_cast<const ConstantBufferCore*>(m.getConstantBuffer(0).buffer.get())->getDetail(), buffer.getDetail());
}

// A shape made from a program's or a script's arrays may have triangles that name vertices it does
// not have: its wireframe outlines only the triangles whose vertices it has, as does the polygon
// made from it.
TEST(ShapeWireframes, TrianglesThatNameMissingVerticesAreLeftOut)
{
	const Array<Float2> three{ Float2{ 0, 0 }, Float2{ 10, 0 }, Float2{ 0, 10 } };
	// Only the first triangle stays within vertices 0 to 2. Index 9 lies past the end, and 40000
	// is also too large for a signed 16-bit number, so a check with the wrong type would let it
	// through as negative.
	const Shape2D shape{ three, Array<TriangleIndex>{ TriangleIndex{ 0, 1, 2 }, TriangleIndex{ 2, 1, 9 }, TriangleIndex{ 40000, 0, 1 } } };
	const Polygon polygon{ shape };

	// Has to exist before the two draw calls, as they go to the current renderer.
	const fakes::ScopedRenderer2D scope;
	shape.drawWireframe();
	polygon.drawWireframe();

	const auto& calls = scope.renderer.calls;
	ASSERT_EQ(calls.size(), 2u);
	for (const auto& call : calls)
	{
		EXPECT_EQ(call.op, "addPolygonFrame");
		// The one valid triangle is outlined with its corners in their given order, both for the
		// shape and for the polygon built from it.
		EXPECT_EQ(call.points, (std::vector<Vec2>{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 0, 10 } }));
	}
}
