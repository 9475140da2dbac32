#include <gtest/gtest.h>
#include <cstring>
#include "graphics/BlendState.hpp"
#include "graphics/RasterizerState.hpp"
#include "graphics/SamplerState.hpp"

using namespace qrv;

TEST(RenderStates2D, BlendDefaultWithBlendingOffIsTheCopyWord)
{
	EXPECT_EQ(BlendState{}.word, 0x220E262Fu);
	EXPECT_EQ(BlendState{}.withEnable(false).word, 0x220E262Eu);
	const BlendState b{};
	EXPECT_EQ(b.srcColor(), 5u);
	EXPECT_EQ(b.dstColor(), 6u);
	EXPECT_EQ(b.colorOp(), 1u);
	EXPECT_EQ(b.srcAlpha(), 1u);
	EXPECT_EQ(b.dstAlpha(), 2u);
	EXPECT_EQ(b.alphaOp(), 1u);
	EXPECT_EQ(b.writeMask(), 15u);
}

TEST(RenderStates2D, RasterizerTableDecodesFillCullScissorAndLines)
{
	struct Case { RasterizerState::Predefined index; uint64 word; uint32 fill; uint32 cull; bool scissor; bool lines; };
	const Case cases[] = {
		{ RasterizerState::SolidCullBack, 15, 3, 3, false, false },
		{ RasterizerState::SolidCullNone, 7, 3, 1, false, false },
		{ RasterizerState::WireframeCullFront, 10, 2, 2, false, false },
		{ RasterizerState::AntialiasedLine, 71, 3, 1, false, true },
		{ RasterizerState::SolidCullNoneScissor, 23, 3, 1, true, false },
		{ RasterizerState::AntialiasedLineScissor, 87, 3, 1, true, true },
	};

	for (const Case& c : cases)
	{
		const RasterizerState r{ c.index };
		EXPECT_EQ(r.word, c.word);
		EXPECT_EQ(r.fillMode(), c.fill);
		EXPECT_EQ(r.cullMode(), c.cull);
		EXPECT_EQ(r.scissorEnable(), c.scissor);
		EXPECT_EQ(r.antialiasedLine(), c.lines);
		EXPECT_EQ(r.depthBias(), 0);
	}

	EXPECT_EQ(RasterizerState{}, RasterizerState{ RasterizerState::Default2D });
}

TEST(RenderStates2D, PredefinedSamplersHaveTheirBytesAndFilters)
{
	const uint8 bytes[12][3] = {
		{ 0x00, 0x00, 1 }, { 0x00, 0x70, 1 }, { 0x00, 0x70, 4 },
		{ 0x11, 0x01, 1 }, { 0x11, 0x71, 1 }, { 0x11, 0x71, 4 },
		{ 0x22, 0x02, 1 }, { 0x22, 0x72, 1 }, { 0x22, 0x72, 4 },
		{ 0x33, 0x03, 1 }, { 0x33, 0x73, 1 }, { 0x33, 0x73, 4 },
	};

	for (uint8 i = 0; i < 12; ++i)
	{
		const SamplerState s{ static_cast<SamplerState::Predefined>(i) };
		EXPECT_EQ(s.addressUV, bytes[i][0]) << int(i);
		EXPECT_EQ(s.addressWFilter, bytes[i][1]) << int(i);
		EXPECT_EQ(s.maxAnisotropy, bytes[i][2]) << int(i);
		EXPECT_EQ(s.lodBias, 0.0f);
	}

	EXPECT_EQ(SamplerState{ SamplerState::RepeatAniso }.d3d11Filter(), 0x55u);
	SamplerState trilinear{ SamplerState::RepeatLinear };
	EXPECT_EQ(trilinear.d3d11Filter(), 21u);
	EXPECT_EQ(SamplerState{ SamplerState::ClampNearest }.d3d11Filter(), 0u);

	SamplerState clampPoint{ SamplerState::ClampNearest };
	SamplerState clampLinear{ SamplerState::ClampLinear };
	EXPECT_EQ(SamplerState{}, clampLinear);
	EXPECT_NE(clampPoint, clampLinear);
	clampPoint.addressWFilter = 0x72;
	EXPECT_EQ(clampPoint, clampLinear);
}
