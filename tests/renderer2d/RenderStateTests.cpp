/*
 * Checks the bit layout of the packed blend, rasterizer and sampler states, the rewriting of blend
 * states before drawing, and the cutting of a frame's indices into runs. The state tests compare
 * whole words or bytes with the decoded fields, so a shifted field fails in both places. The run
 * tests go through two helpers: Submit replays a list of draws and records pieces and flushes, and
 * RunLengths turns that record into one index count per run for comparison with the expected runs.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "graphics/BlendState.hpp"
#include "graphics/RasterizerState.hpp"
#include "graphics/SamplerState.hpp"
#include "renderer2d/detail/DrawBlendState.hpp"
#include "renderer2d/detail/SubmissionRuns.hpp"
#include <vector>

using namespace qrv;

TEST(RenderStates2D, BlendDefaultWithBlendingOffIsTheCopyWord)
{
	// The two words differ in bit 0 alone, so switching blending off must leave the factors,
	// operations and write mask as they were.
	EXPECT_EQ(BlendState{}.word, 0x220E262Fu);
	EXPECT_EQ(BlendState{}.withEnable(false).word, 0x220E262Eu);
	const BlendState b{};
	// The fields read straight out of the word: bits 3-7 of 0x220E262F hold 5, bits 8-12 hold 6,
	// bits 13-15 hold 1, bits 19-23 hold 1, bits 24-28 hold 2 and bits 29-31 hold 1.
	EXPECT_EQ(b.srcColor(), 5u);
	EXPECT_EQ(b.dstColor(), 6u);
	EXPECT_EQ(b.colorOp(), 1u);
	EXPECT_EQ(b.srcAlpha(), 1u);
	EXPECT_EQ(b.dstAlpha(), 2u);
	EXPECT_EQ(b.alphaOp(), 1u);
	EXPECT_EQ(b.writeMask(), 15u);
}

TEST(RenderStates2D, StatesKeepingTheDestinationAlphaAreDrawnWithAlphaMasked)
{
	// word = the colour half (bits 0-18) with the alpha half's source, destination and operation.
	const auto make = [](const uint32 colorHalf, const uint32 src, const uint32 dst, const uint32 op)
		{ return BlendState{ colorHalf | (src << 19) | (dst << 24) | (op << 29) }; };
	const uint32 straight = (BlendState{}.word & 0x0007FFFFu);
	// Clears bits 3-12, both colour factors, and puts in source 5 and destination 2; the colour
	// operation and the enable bit stay those of the default.
	const uint32 additive = ((straight & ~0x1FF8u) | (5u << 3) | (2u << 8));
	const uint32 byColor = ((straight & ~0xF8u) | (3u << 3));

	struct Case { BlendState recorded; bool masked; };
	// Only the alpha half 1, 2, 1 counts as keeping the destination alpha. Changing its factors
	// (2, 6) or just its operation (3) leaves the state as recorded, and so does disabled
	// blending. The case with bit 18 cleared starts from a partial write mask, which the rewrite
	// must not fill up again.
	const Case cases[] = {
		{ BlendState{}, true },
		{ make(additive, 1, 2, 1), true },
		{ BlendState{}.withEnable(false), false },
		{ make(straight, 2, 6, 1), false },
		{ make(straight, 1, 2, 3), false },
		{ make(straight & ~(1u << 18), 1, 2, 1), true },
		// A colour factor the alpha channel cannot take (source colour) stays as recorded.
		{ make(byColor, 1, 2, 1), false },
	};

	for (const Case& c : cases)
	{
		const BlendState drawn = detail::DrawBlendState(c.recorded);

		if (not c.masked)
		{
			EXPECT_EQ(drawn, c.recorded) << std::hex << c.recorded.word;
			continue;
		}

		EXPECT_TRUE(drawn.enabled());
		// Masking with 7 takes the top bit, alpha, out of the write mask and keeps the other three
		// as recorded: 15 becomes 7.
		EXPECT_EQ(drawn.writeMask(), (c.recorded.writeMask() & 7u)) << std::hex << c.recorded.word;
		EXPECT_EQ(drawn.srcColor(), c.recorded.srcColor());
		EXPECT_EQ(drawn.dstColor(), c.recorded.dstColor());
		EXPECT_EQ(drawn.colorOp(), c.recorded.colorOp());
		EXPECT_EQ(drawn.alphaToCoverage(), c.recorded.alphaToCoverage());
		// With alpha no longer written, its factors and operation have no effect on the target;
		// they are expected to repeat those of the colour half.
		EXPECT_EQ(drawn.srcAlpha(), c.recorded.srcColor());
		EXPECT_EQ(drawn.dstAlpha(), c.recorded.dstColor());
		EXPECT_EQ(drawn.alphaOp(), c.recorded.colorOp());
	}
}

TEST(RenderStates2D, RasterizerTableDecodesFillCullScissorAndLines)
{
	struct Case { RasterizerState::Predefined index; uint64 word; uint32 fill; uint32 cull; bool scissor; bool lines; };
	// The words add up from their fields: bits 0-1 are the fill mode, bits 2-3 the cull mode, bit
	// 4 the scissor and bit 6 the antialiased lines. For example 87 = 64 + 16 + 4 + 3 gives lines,
	// scissor, cull 1 and fill 3.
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
	// Rows come in threes, one group per address mode. The low digit of the second byte repeats
	// the address digit, its high digit is 0 or 7 for the filter, and the last two rows of a group
	// differ only in the anisotropy.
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

	// 0x55 against 21 (0x15) for the linear sampler: the filter value has to take the anisotropy
	// into account, not just the filter bits.
	EXPECT_EQ(SamplerState{ SamplerState::RepeatAniso }.d3d11Filter(), 0x55u);
	SamplerState trilinear{ SamplerState::RepeatLinear };
	EXPECT_EQ(trilinear.d3d11Filter(), 21u);
	EXPECT_EQ(SamplerState{ SamplerState::ClampNearest }.d3d11Filter(), 0u);

	SamplerState clampPoint{ SamplerState::ClampNearest };
	SamplerState clampLinear{ SamplerState::ClampLinear };
	EXPECT_EQ(SamplerState{}, clampLinear);
	EXPECT_NE(clampPoint, clampLinear);
	// 0x72 keeps the address digit 2 and sets the filter digit to 7, the only difference between
	// the two clamp samplers, so equality must cover this byte.
	clampPoint.addressWFilter = 0x72;
	EXPECT_EQ(clampPoint, clampLinear);
}

namespace
{
	// What a replay submits through SubmissionRuns: the pieces (start, count) and after which piece
	// each flush came. Draws are index counts; 0 marks a draw without vertex buffers of 6 vertices.
	struct SubmittedFrame
	{
		std::vector<std::pair<uint32, uint32>> pieces;

		std::vector<size_t> flushedAfter;
	};

	SubmittedFrame Submit(const std::vector<uint32>& draws)
	{
		uint32 frameIndices = 0;
		// The total has to be known before the first draw, because the runs decide from it whether
		// to split and where the last run ends. A draw marked 0 counts as 6, matching the add(6)
		// below.
		for (const uint32 count : draws) { frameIndices += ((count == 0) ? 6 : count); }

		detail::SubmissionRuns runs{ frameIndices };
		SubmittedFrame frame;
		const auto flush = [&] { frame.flushedAfter.push_back(frame.pieces.size()); };
		uint32 nextStart = 0;

		for (const uint32 count : draws)
		{
			if (count == 0)
			{
				// Recorded before add, since add may flush at once and the flush notes how many
				// pieces came before it. nextStart stays put because this draw takes nothing from
				// the index buffer.
				frame.pieces.emplace_back(0, 6);
				runs.add(6, flush);
				continue;
			}

			const size_t first = frame.pieces.size();
			runs.drawIndexed(nextStart, count, [&](const uint32 start, const uint32 n) { frame.pieces.emplace_back(start, n); }, flush);

			// The pieces cover the draw's indices once, in order, in whole triangles.
			uint32 expected = nextStart;
			for (size_t i = first; i < frame.pieces.size(); ++i)
			{
				EXPECT_EQ(frame.pieces[i].first, expected);
				EXPECT_NE(frame.pieces[i].second, 0u);
				EXPECT_EQ((frame.pieces[i].second % 3), 0u);
				expected += frame.pieces[i].second;
			}
			EXPECT_EQ(expected, (nextStart + count));
			nextStart += count;
		}

		return frame;
	}

	// The number of indices between one flush and the next (the last entry: after the last flush).
	std::vector<uint32> RunLengths(const SubmittedFrame& frame)
	{
		std::vector<uint32> runs{ 0 };
		size_t flushIndex = 0;

		for (size_t i = 0; i < frame.pieces.size(); ++i)
		{
			runs.back() += frame.pieces[i].second;

			// At most one flush is matched per piece. A flush before the first piece, or a second
			// one after the same piece, is never matched and shows up in the count check after the
			// loop.
			if ((flushIndex < frame.flushedAfter.size()) && (frame.flushedAfter[flushIndex] == (i + 1)))
			{
				++flushIndex;
				runs.push_back(0);
			}
		}

		EXPECT_EQ(flushIndex, frame.flushedAfter.size());
		return runs;
	}
}

TEST(RenderStates2D, SubmissionRunsStartShortDoubleAndNeverLeaveAShortTail)
{
	using detail::SubmissionRuns;
	constexpr uint32 First = SubmissionRuns::FirstRunIndices, Max = SubmissionRuns::MaxRunIndices, MinSplit = SubmissionRuns::MinSplitIndices;
	// The expected runs below rest on these relations: multiples of 3 let a run end on a whole
	// triangle, and the shortest split is six first runs.
	static_assert(((First % 3) == 0) && ((Max % 3) == 0) && ((2 * First) <= Max) && (MinSplit == (First + 2 * First + 3 * First)));

	struct Case
	{
		const char* name;

		std::vector<uint32> draws;

		std::vector<uint32> runs;
	};

	const Case cases[] = {
		{ "a frame shorter than the shortest split is submitted whole", { (MinSplit - 3) }, { (MinSplit - 3) } },
		{ "one long draw is split into growing runs", { (First + 2 * First + Max + Max + 3 * First) },
			{ First, (2 * First), Max, Max, (3 * First) } },
		{ "a tail shorter than half a first run joins the run before it", { (MinSplit + 3) }, { First, (2 * First), (3 * First + 3) } },
		{ "many draws, a run ending inside one of them", { 6, (First - 3), 0, 30, (2 * First + 9), 0, 0, (Max + 3) },
			{ First, (2 * First), (Max + 63) } }, // the last run would leave 63 indices: it takes them
	};

	for (const Case& c : cases)
	{
		const SubmittedFrame frame = Submit(c.draws);
		const std::vector<uint32> runs = RunLengths(frame);
		uint32 total = 0;
		for (const uint32 n : c.draws) { total += ((n == 0) ? 6 : n); }
		uint32 submitted = 0;
		for (const uint32 n : runs) { submitted += n; }
		EXPECT_EQ(submitted, total) << c.name;
		EXPECT_EQ(runs, c.runs) << c.name;
	}

	// A draw without vertex buffers is not split and may overfill its run by a triangle; the next run
	// still starts its own count.
	const std::vector<uint32> overfilled = RunLengths(Submit({ (First - 3), 0, (MinSplit - First) }));
	ASSERT_GE(overfilled.size(), 2u);
	EXPECT_EQ(overfilled[0], (First + 3));
	EXPECT_EQ(overfilled[1], (2 * First));
}
