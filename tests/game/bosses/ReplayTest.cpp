// The text form of an input script (a seed, a frame length, keys held and let go, the end) and the
// driver that plays one; the whole game played from the recorded keys is the play-through's test.
#include <gtest/gtest.h>
#include "game/support/GameSeams.hpp"
#include "game/support/Replay.hpp"

using namespace qrv;
using namespace taldrin::test;

TEST(ReplayScript, TextRoundTripsAndBadLinesAreRefusedWithTheirNumber)
{
	ReplayScript script;
	script.seed = 7;
	script.frameMicrosec = 16000;
	script.steps = {
		{ .frame = 3, .op = ReplayStep::Op::Hold, .key = Key::Right },
		{ .frame = 3, .op = ReplayStep::Op::Hold, .key = Key::Space },
		{ .frame = 10, .op = ReplayStep::Op::Release, .key = Key::Right },
		{ .frame = 40, .op = ReplayStep::Op::End },
	};
	// The script goes through its text form and back, so seed, frame length and steps must all be
	// written by format() and read again by Parse().
	const std::optional<ReplayScript> back = ReplayScript::Parse(script.format());
	ASSERT_TRUE(back);
	EXPECT_EQ(back->seed, 7u);
	EXPECT_EQ(back->frameMicrosec, 16000u);
	EXPECT_EQ(back->steps, script.steps);

	struct Case { const char* text; const char* error; };
	const Case cases[] = {
		{ "5 hold Q\n", "line 1: 'hold' takes one of the keys" },
		{ "# fine\n9 hold Z\n8 release Z\n", "line 3: steps must come in frame order" },
		{ "9 hold Z\nseed 3\n", "line 2: 'seed' takes one number" },
		{ "x hold Z\n", "line 1: a step starts with its frame number" },
		{ "4 teleport 1 2\n", "line 1: unknown operation 'teleport'" },
		{ "4 end\n5 hold Z\n", "line 2: nothing may follow 'end'" },
		{ "4 jump\n", "line 1: unknown operation 'jump'" },
	};
	for (const Case& c : cases)
	{
		std::string error;
		EXPECT_FALSE(ReplayScript::Parse(c.text, &error)) << c.text;
		// rfind from position 0 can match only at the start, so this is a prefix test: the message
		// may go on after the expected text.
		EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
	}
}

TEST(ReplayScript, TheScriptDriverHoldsKeysFromTheirFrameOn)
{
	ReplayScript script;
	script.steps = {
		{ .frame = 2, .op = ReplayStep::Op::Hold, .key = Key::Z },
		{ .frame = 3, .op = ReplayStep::Op::Release, .key = Key::Z },
		{ .frame = 5, .op = ReplayStep::Op::End },
	};
	ScriptDriver driver{ script };
	// The argument is the number of the frame before the one being fed: next(1) already answers
	// for frame 2, where Z is held, next(2) for the release on frame 3, and next(4) for the end on
	// frame 5.
	EXPECT_TRUE(driver.next(1).keys.contains(Key::Z));
	const FrameInput third = driver.next(2);
	EXPECT_TRUE(third.keys.empty());
	EXPECT_FALSE(driver.next(3).end);
	EXPECT_TRUE(driver.next(4).end);
}
