/*
 * Drives the command manager without a renderer: a test pushes states and draws, flushes, and
 * compares the recorded list of commands with the expected one. A command is a type and an index
 * into the values kept for that type, so the tests look up the value behind the index as well. A
 * frame opens with a fixed head of 46 commands, which Tail() skips. State changes reach the list
 * only when a draw needs them, and reset() begins a new frame that keeps states but drops shaders
 * and textures.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "renderer2d/detail/Renderer2DCommandManager.hpp"
#include "renderer2d/detail/TextureID.hpp"
#include "fakes/FakeTexture.hpp"

using namespace qrv;
using T = Renderer2DCommandType;

namespace
{
	// The commands recorded after the head of a fresh frame.
	std::vector<Renderer2DCommand> Tail(const Renderer2DCommandManager& m)
	{
		// The list must hold at least the 46 head commands, or the iterator would point past its
		// end. If the head changes in length, this offset has to change with it.
		const auto& c = m.getCommands();
		return std::vector<Renderer2DCommand>(c.begin() + 46, c.end());
	}

	// Index 0 of a state is the value from the head, so the first recorded change has index 1.
	// Draws are not in the head and start at 0.
	Renderer2DCommand Cmd(T type, uint32 index) { return{ type, index }; }
}

TEST(Renderer2DCommandManager, NewManagerHoldsItsFortySixHeadCommands)
{
	const Renderer2DCommandManager m;
	const auto& c = m.getCommands();
	// Must stop the test on a mismatch, because the loop below uses the same index for the 46
	// expected entries: 6 + 16 + 8 + 16.
	ASSERT_EQ(c.size(), 46u);

	std::vector<uint32> expected = { 1, 2, 5, 6, 7, 8 };
	for (uint32 t = 9; t <= 24; ++t) expected.push_back(t);
	for (uint32 t = 25; t <= 32; ++t) expected.push_back(t);
	for (uint32 t = 34; t <= 49; ++t) expected.push_back(t);

	for (size_t i = 0; i < c.size(); ++i)
	{
		EXPECT_EQ(static_cast<uint32>(c[i].type), expected[i]) << i;
		// Each head command refers to the first value of its type, the one the frame starts with.
		EXPECT_EQ(c[i].index, 0u);
	}

	EXPECT_EQ(m.getColorMul(), (Float4{ 1, 1, 1, 1 }));
	EXPECT_EQ(m.getColorAdd(), (Float4{ 0, 0, 0, 0 }));
	EXPECT_FALSE(m.getViewport().has_value());
	EXPECT_EQ(m.getMaxScaling(), 1.0f);
	EXPECT_EQ(m.getVS(), NoneID);
	EXPECT_EQ(m.getPSTextureID(0), NoneID);
	EXPECT_EQ(m.getSDFParameters(), SDFParameters{});
}

TEST(Renderer2DCommandManager, DrawsWithoutChangesMergeIntoOneDraw)
{
	Renderer2DCommandManager m;
	m.pushDraw(6);
	m.pushDraw(6);
	m.pushDraw(6);
	// The list is read after a flush, so that the draw still being added to is part of it. The
	// three counts add up to 18.
	m.flushStates();
	ASSERT_EQ(Tail(m), (std::vector{ Cmd(T::Draw, 0) }));
	EXPECT_EQ(m.getDraw(0), 18u);
}

TEST(Renderer2DCommandManager, StateSetBackBeforeADrawRecordsNothing)
{
	Renderer2DCommandManager m;
	m.pushColorMul({ 1, 0, 0, 1 });
	// Equals the value last recorded, so the red in between leaves no trace.
	m.pushColorMul({ 1, 1, 1, 1 });
	m.pushDraw(6);
	m.flushStates();
	EXPECT_EQ(Tail(m), (std::vector{ Cmd(T::Draw, 0) }));

	m.pushLocalTransform(Mat3x2::Scale(2.0f));
	m.pushLocalTransform(Mat3x2::Identity());
	m.pushDraw(6);
	m.flushStates();
	// The second draw is separate although no state differs, because the flush before it ended the
	// first one.
	EXPECT_EQ(Tail(m), (std::vector{ Cmd(T::Draw, 0), Cmd(T::Draw, 1) }));
}

TEST(Renderer2DCommandManager, StateChangeBetweenDrawsSplitsThem)
{
	Renderer2DCommandManager m;
	m.pushDraw(6);
	m.pushBlendState(BlendState{}.withEnable(false));
	m.pushDraw(6);
	m.flushStates();
	EXPECT_EQ(Tail(m), (std::vector{ Cmd(T::Draw, 0), Cmd(T::BlendState, 1), Cmd(T::Draw, 1) }));
	// Switching blending off clears the lowest bit: the default word is 0x220E262F.
	EXPECT_EQ(m.getBlendState(1).word, 0x220E262Eu);

	Renderer2DCommandManager n;
	n.pushDraw(6);
	n.pushDrawNull(3);
	n.pushDraw(6);
	n.flushStates();
	// A null draw also ends the running draw. It is numbered in a list of its own, which is why
	// its index is 0 between Draw 0 and Draw 1.
	EXPECT_EQ(Tail(n), (std::vector{ Cmd(T::Draw, 0), Cmd(T::DrawNull, 0), Cmd(T::Draw, 1) }));
	EXPECT_EQ(n.getNullDraw(0), 3u);
}

TEST(Renderer2DCommandManager, NaNColourAlwaysRecordsAndConstantBuffersGetOwnCommands)
{
	Renderer2DCommandManager m;
	const float nan = std::numeric_limits<float>::quiet_NaN();
	// NaN is not equal to itself, so comparing with the last recorded value finds a change each
	// time, even for the same colour. The cost is an additional command and a split draw.
	m.pushColorMul({ nan, 1, 1, 1 });
	m.pushDraw(6);
	m.pushColorMul({ nan, 1, 1, 1 });
	m.pushDraw(6);
	m.flushStates();
	EXPECT_EQ(Tail(m), (std::vector{ Cmd(T::ColorMul, 1), Cmd(T::Draw, 0), Cmd(T::ColorMul, 2), Cmd(T::Draw, 1) }));

	Renderer2DCommandManager c;
	const float data[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };
	c.pushConstantBuffer(ShaderStage::Pixel, 1, nullptr, data, 1);
	// Starts at the fifth float, so the vector found through the second command's offset must be {
	// 5, 6, 7, 8 }. Both pushes stay in the list though no draw lies between them.
	c.pushConstantBuffer(ShaderStage::Vertex, 2, nullptr, data + 4, 1);
	c.pushDraw(3);
	c.flushStates();
	EXPECT_EQ(Tail(c), (std::vector{ Cmd(T::SetConstBuffer, 0), Cmd(T::SetConstBuffer, 1), Cmd(T::Draw, 0) }));
	EXPECT_EQ(c.getConstantBuffer(1).slot, 2u);
	EXPECT_EQ(*c.getConstantBufferData(c.getConstantBuffer(1).offset), (Float4{ 5, 6, 7, 8 }));
}

TEST(Renderer2DCommandManager, MaxScalingFollowsTheCombinedTransform)
{
	Renderer2DCommandManager m;
	m.pushLocalTransform(Mat3x2{ 2, 0, 0, 2, 0, 0 });
	EXPECT_FLOAT_EQ(m.getMaxScaling(), 2.0f);
	// A quarter turn. A push replaces the local transform, so the earlier scale of 2 is gone; and
	// the scaling is measured by length, as the diagonal of this matrix is 0.
	m.pushLocalTransform(Mat3x2{ 0, 1, -1, 0, 0, 0 });
	EXPECT_FLOAT_EQ(m.getMaxScaling(), 1.0f);
	m.pushCameraTransform(Mat3x2::Scale(3.0f));
	EXPECT_FLOAT_EQ(m.getMaxScaling(), 3.0f);
	EXPECT_EQ(m.getCombinedTransform(), (Mat3x2{ 0, 3, -3, 0, 0, 0 }));
}

TEST(Renderer2DCommandManager, StatesCarryOverAndBindingsDoNot)
{
	Renderer2DCommandManager m;
	const fakes::FakeTexture texture;
	m.pushPSSamplerState(SamplerState{ SamplerState::RepeatLinear }, 1);
	m.pushPSTexture(0, texture);
	m.pushEnginePS(4);
	m.pushDraw(6);
	m.flushStates();
	// Shows that the texture could be found before the reset, which gives the nullptr check at the
	// end its meaning.
	ASSERT_NE(m.getTexture(m.getPSTextureID(0)), nullptr);
	m.reset();

	ASSERT_EQ(m.getCommands().size(), 46u);
	EXPECT_EQ(m.getPSSamplerState(1), SamplerState{ SamplerState::RepeatLinear });
	// The value at index 0 is the carried-over one too, so the head of the new frame sets up the
	// state that was in force.
	EXPECT_EQ(m.getPSSamplerState(1, 0), SamplerState{ SamplerState::RepeatLinear });
	EXPECT_EQ(m.getPSTextureID(0), NoneID);
	EXPECT_EQ(m.getPS(), NoneID);
	EXPECT_EQ(m.getTexture(detail::TextureID(texture)), nullptr);
}

TEST(Renderer2DCommandManager, KeptTextureOutlivesTheProgramsLastHandle)
{
	Renderer2DCommandManager m;
	uint64 id = 0;
	{
		const fakes::FakeTexture texture;
		// The id is taken while the handle exists; after the block only the manager can still hold
		// the texture.
		id = detail::TextureID(texture);
		m.pushPSTexture(0, texture);
		m.pushDraw(6);
	}
	m.flushStates();
	const Texture* kept = m.getTexture(id);
	ASSERT_NE(kept, nullptr);
	EXPECT_EQ(detail::TextureID(*kept), id);
}

TEST(Renderer2DCommandManager, CustomShadersOfBothStagesWithTheSameIDAreBothKeptUntilTheReset)
{
	Renderer2DCommandManager m;
	// Weak pointers watch the shaders without owning them. Once the block ends, they stay valid
	// only through the manager's own references.
	std::weak_ptr<const void> vertexShader;
	std::weak_ptr<const void> pixelShader;
	{
		// Vertex and pixel shader ids are counted apart: the first of each is often the same.
		const auto vs = std::make_shared<const int>(1);
		const auto ps = std::make_shared<const int>(2);
		vertexShader = vs;
		pixelShader = ps;
		m.pushCustomVS(7, vs);
		// If shaders were kept by id alone, this second 7 would collide with the vertex shader,
		// and one of the two would expire before the reset.
		m.pushCustomPS(7, ps);
		m.pushDraw(6);
	}
	m.flushStates();
	EXPECT_EQ(m.getVS(), 7u);
	EXPECT_EQ(m.getPS(), 7u);
	EXPECT_FALSE(vertexShader.expired());
	EXPECT_FALSE(pixelShader.expired());

	m.reset();
	EXPECT_TRUE(vertexShader.expired());
	EXPECT_TRUE(pixelShader.expired());
}
