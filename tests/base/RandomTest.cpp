// The SFMT engine against an independent model, the per-thread engines and the range methods.
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/Random.hpp"

using namespace qrv;

namespace
{
	// An engine that yields a script of outputs and counts the draws.
	struct ScriptedEngine
	{
		using result_type = uint64;

		static constexpr uint64 min() { return 0; }

		static constexpr uint64 max() { return ~uint64{ 0 }; }

		std::vector<uint64> outputs;

		size_t draws = 0;

		uint64 operator()()
		{
			return outputs.at(draws++);
		}
	};

	// Runs the reference model next to this file and reads its outputs, per seed.
	std::map<uint64, std::vector<uint64>> ReferenceOutputs(const size_t count, const std::vector<uint64>& seeds)
	{
		const std::filesystem::path script = std::filesystem::path{ MORVANE_TEST_SOURCE_DIR } / "base" / "sfmt_reference.py";
		std::string command = "python3 '" + script.string() + "' " + std::to_string(count);
		for (const uint64 seed : seeds)
		{
			command += " " + std::to_string(seed);
		}

		std::map<uint64, std::vector<uint64>> result;
		FILE* pipe = ::popen(command.c_str(), "r");
		if (pipe == nullptr)
		{
			return result;
		}

		std::vector<uint64>* current = nullptr;
		char line[128];
		while (std::fgets(line, sizeof(line), pipe))
		{
			unsigned long long value = 0;
			if (std::sscanf(line, "seed %llu", &value) == 1)
			{
				current = &result[value];
			}
			else if (current && (std::sscanf(line, "%llx", &value) == 1))
			{
				current->push_back(value);
			}
		}
		::pclose(pipe);
		return result;
	}
}

TEST(SFMTEngine64, AgreesWithTheReferenceModel)
{
	constexpr size_t Count = 2000;
	const std::vector<uint64> seeds = { 0, 42, 0xFFFFFFFFFFFFFFFFull };
	const auto reference = ReferenceOutputs(Count, seeds);
	ASSERT_EQ(reference.size(), seeds.size()) << "the reference model did not run (python3 missing?)";

	for (const uint64 seed : seeds)
	{
		const std::vector<uint64>& expected = reference.at(seed);
		ASSERT_EQ(expected.size(), Count);

		SFMTEngine64 engine{ seed };
		SFMTEngine64 reseeded{ 12345 };
		reseeded.seed(seed);
		for (size_t i = 0; i < Count; ++i)
		{
			ASSERT_EQ(engine(), expected[i]) << "seed " << seed << ", output " << i;
			ASSERT_EQ(reseeded(), expected[i]) << "seed " << seed << ", output " << i;
		}
	}
}

TEST(SFMTEngine64, MatchesThePublishedArrayInitialisationCheck)
{
	// The first 32-bit words of SFMT-19937 after initialisation with the key
	// { 0x1234, 0x5678, 0x9abc, 0xdef0 } are 2920711183, 3885745737, 3501893680, 856470934.
	const uint32 key[] = { 0x1234, 0x5678, 0x9abc, 0xdef0 };
	SFMTEngine64 engine{ 0 };
	engine.initByArray(key, 4);
	EXPECT_EQ(engine(), (3885745737ull << 32) | 2920711183ull);
	EXPECT_EQ(engine(), (856470934ull << 32) | 3501893680ull);
}

TEST(SFMTEngine64, VectorAndPlainRegenerationsAgree)
{
	alignas(16) std::array<uint32, SFMTEngine64::N32> a;
	uint32 x = 0x9E3779B9u;
	for (uint32& word : a)
	{
		x ^= x << 13;
		x ^= x >> 17;
		x ^= x << 5;
		word = x;
	}
	alignas(16) std::array<uint32, SFMTEngine64::N32> b = a;

	for (int round = 0; round < 3; ++round)
	{
		detail::SFMTGenerateAll(a.data());
		detail::SFMTGenerateAllPortable(b.data());
		ASSERT_EQ(a, b) << "round " << round;
	}
}

TEST(SFMTEngine64, RandomDeviceSeedsDiffer)
{
	SFMTEngine64 a;
	SFMTEngine64 b;
	bool differ = false;
	for (int i = 0; i < 4; ++i)
	{
		differ |= (a() != b());
	}
	EXPECT_TRUE(differ);
}

TEST(Random, RangeMethodsOverAScriptedEngine)
{
	// width 2 (three values): t = (2^32 - 3) mod 3 = 1, so the first draw (low product 0) is rejected.
	ScriptedEngine rejecting{ { 0, 0x80000000 } };
	EXPECT_EQ(RandomUInt32InRange({ 0, 2 }, rejecting), 1u);
	EXPECT_EQ(rejecting.draws, 2u);

	// A span of 8 values is a mask and never discards.
	ScriptedEngine mask{ { 0xFFFFFFFF } };
	EXPECT_EQ(RandomUInt32InRange({ 10, 7 }, mask), 17u);
	EXPECT_EQ(mask.draws, 1u);

	// Only the low 32 bits of each output are used.
	ScriptedEngine high{ { 0xFFFFFFFF00000005ull } };
	EXPECT_EQ(RandomUInt32InRange({ 0, 2 }, high), 0u);

	// The full 32-bit range is the mask path: min plus the low word, wrapping.
	ScriptedEngine full{ { 0x123456789ABCDEF0ull } };
	EXPECT_EQ(RandomInt32InRange({ INT32_MIN, 0xFFFFFFFFu }, full), static_cast<int32>(0x1ABCDEF0));

	ScriptedEngine negative{ { 0x80000000 } };
	EXPECT_EQ(RandomInt32InRange({ -10, 20 }, negative), 0);

	// 64-bit: t = (2^64 - 3) mod 3 = 1 rejects a zero product; 2^63 * 3 has the high word 1.
	ScriptedEngine wide{ { 0, 0x8000000000000000ull } };
	EXPECT_EQ(RandomInt64InRange({ -1, 2 }, wide), 0);
	EXPECT_EQ(wide.draws, 2u);

	ScriptedEngine wideFull{ { 0x0123456789ABCDEFull } };
	EXPECT_EQ(RandomInt64InRange({ INT64_MIN, 0xFFFFFFFFFFFFFFFFull }, wideFull), static_cast<int64>(0x8123456789ABCDEFull));

	ScriptedEngine wideMask{ { 0xFFFFFFFFFFFFFFFFull } };
	EXPECT_EQ(RandomInt64InRange({ 100, 15 }, wideMask), 115);
}

TEST(Random, NarrowRangesMultiplyInTheirOwnWidth)
{
	// 8 bits, three values: the low byte times 3 in 16 bits; threshold (2^8 - 3) mod 3 = 1 rejects a
	// zero low byte. 0x80 * 3 = 0x180 gives 1, where a 32-bit product would give 0.
	ScriptedEngine rejecting{ { 0, 0x80 } };
	EXPECT_EQ(RandomInt8InRange(RandomIntRange<uint8>{ 0, 2 }, rejecting), 1u);
	EXPECT_EQ(rejecting.draws, 2u);

	// Only the low byte of an output is used; signed and unsigned share the body.
	ScriptedEngine high{ { 0xFFFFFFFFFFFFFF05ull, 0xFFFFFFFFFFFFFF05ull } };
	EXPECT_EQ(RandomInt8InRange(RandomIntRange<uint8>{ 0, 2 }, high), 0u);
	EXPECT_EQ(RandomInt8InRange(RandomIntRange<int8>{ -1, 2 }, high), -1);

	// A full byte is the mask path: one draw, its low byte.
	ScriptedEngine full{ { 0x1234567890ABCDEFull } };
	EXPECT_EQ(RandomInt8InRange(RandomIntRange<int8>{ -128, 255 }, full), static_cast<int8>(0xEF + 0x80));

	// 16 bits, three values: threshold (2^16 - 3) mod 3 = 1; 0x8000 * 3 = 0x18000 gives 1.
	ScriptedEngine wide{ { 0x10000, 0x8000 } };
	EXPECT_EQ(RandomInt16InRange(RandomIntRange<uint16>{ 0, 2 }, wide), 1u);
	EXPECT_EQ(wide.draws, 2u);
	ScriptedEngine signedWide{ { 0x8000 } };
	EXPECT_EQ(RandomInt16InRange(RandomIntRange<int16>{ -1000, 2 }, signedWide), -999);
}

TEST(Random, RealRangesAndTheDiscreteChoiceDrawFromTheEngine)
{
	// An output of 2^63 stands for one half of the range.
	ScriptedEngine half{ { 0x8000000000000000ull } };
	EXPECT_EQ(RandomRealInRange(2.0, 4.0, half), 3.0);
	EXPECT_EQ(half.draws, 1u);

	// A zero weight is never chosen; the choice is reproducible from a seed.
	SFMTEngine64 engine{ 99 };
	DiscreteDistribution onlySecond{ 0.0, 2.5 };
	DiscreteDistribution fair{ 1.0, 1.0, 2.0 };
	std::array<int32, 3> counts{};
	for (int32 i = 0; i < 4000; ++i)
	{
		ASSERT_EQ(onlySecond(engine), 1u);
		++counts.at(fair(engine));
	}
	EXPECT_GT(counts[2], counts[0]);
	EXPECT_GT(counts[2], counts[1]);
	EXPECT_GT(counts[0], 700);
	EXPECT_GT(counts[1], 700);
}

TEST(Random, RangeMethodsStayInRangeAndReachEveryValue)
{
	SFMTEngine64 engine{ 7 };
	for (const uint32 width : { 0u, 1u, 2u, 5u, 6u, 7u, 99u })
	{
		std::vector<int> seen(width + 1, 0);
		for (int i = 0; i < 2000; ++i)
		{
			const int32 v = RandomInt32InRange({ -3, width }, engine);
			ASSERT_GE(v, -3);
			ASSERT_LE(v, -3 + static_cast<int32>(width));
			++seen[v + 3];
		}
		for (const int count : seen)
		{
			EXPECT_GT(count, 0) << "width " << width;
		}
	}
}

TEST(Random, UnitDoubleIsInTheHalfOpenInterval)
{
	EXPECT_EQ(detail::UniformDoubleFromBits(0), 0.0);
	EXPECT_EQ(detail::UniformDoubleFromBits(0xFFFFFFFFFFFFFFFFull), 1.0 - 0x1.0p-53);
	EXPECT_EQ(detail::UniformDoubleFromBits(0x8000000000000000ull), 0.5);

	Reseed(99);
	for (int i = 0; i < 10000; ++i)
	{
		const double r = Random();
		ASSERT_GE(r, 0.0);
		ASSERT_LT(r, 1.0);
	}
}

TEST(Random, IntegerRangeOfTheThreadEngine)
{
	Reseed(1);
	for (int i = 0; i < 100; ++i)
	{
		EXPECT_EQ(Random(5, 5), 5);
		EXPECT_EQ(Random(7, 3), 7);
		const int32 v = Random(-2, 2);
		EXPECT_GE(v, -2);
		EXPECT_LE(v, 2);
	}
	(void)Random(INT32_MIN, INT32_MAX);
}

TEST(Random, ReseedMakesEachThreadsSequenceRepeatable)
{
	constexpr size_t Count = 1000;
	const auto draw = []()
	{
		Reseed(42);
		std::vector<double> values(Count);
		for (double& v : values)
		{
			v = Random();
		}
		return values;
	};

	std::vector<double> a;
	std::vector<double> b;
	std::thread ta{ [&] { a = draw(); } };
	std::thread tb{ [&] { b = draw(); } };
	ta.join();
	tb.join();

	ASSERT_EQ(a.size(), Count);
	EXPECT_EQ(a, b);
	EXPECT_EQ(draw(), a);

	SFMTEngine64 engine{ 42 };
	for (size_t i = 0; i < Count; ++i)
	{
		ASSERT_EQ(a[i], detail::UniformDoubleFromBits(engine()));
	}
}

TEST(Random, ANewThreadStartsFromTheRandomSourceNotFromAnotherThreadsSeed)
{
	Reseed(42);
	const double first = Random();
	double other = 0.0;
	std::thread t{ [&] { other = Random(); } };
	t.join();
	SFMTEngine64 engine{ 42 };
	EXPECT_EQ(first, detail::UniformDoubleFromBits(engine()));
	EXPECT_NE(other, first);
	EXPECT_EQ(&GetThreadRandomEngine(), &GetThreadRandomEngine());
}
