/*
 * Exercises AssetHandleTable, which takes over records and gives each a numeric id: how ids are
 * issued, the null record under id 0, destruction, the end of the id range and use from several
 * threads. Record can count its living objects, so a test sees when the table destroys one. The
 * release test runs inside an engine, because ReleasedThisFrame reads the engine's asset monitor.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>
#include "kernel/detail/AssetHandleTable.hpp"
#include "core/profiler/detail/CAssetMonitor.hpp"
#include "support/EngineRunner.hpp"
#include "support/OutputCapture.hpp"

namespace
{
	using namespace qrv;

	// A record that counts how many of its kind are alive.
	struct Record
	{
		explicit Record(int v, int* alive = nullptr)
			: value{ v }, aliveCount{ alive }
		{
			if (aliveCount)
			{
				++*aliveCount;
			}
		}

		~Record()
		{
			if (aliveCount)
			{
				--*aliveCount;
			}
		}

		int value;

		// Not owned and may be null; the counter has to outlive the record, whose destructor
		// writes to it.
		int* aliveCount;
	};

	using Table = AssetHandleTable<Record>;

	[[nodiscard]]
	int32 ReleasedThisFrame()
	{
		return static_cast<CAssetMonitor*>(MORVANE_ENGINE(AssetMonitor))->getReleasedThisFrame();
	}
}

TEST(AssetHandleTable, IssuesIdsUpwardAndNeverReusesThem)
{
	Table table{ U"Texture" };
	table.setNullData(std::make_unique<Record>(0));

	EXPECT_EQ(table.add(std::make_unique<Record>(1)), 1u);
	EXPECT_EQ(table.add(std::make_unique<Record>(2)), 2u);
	table.erase(1);
	EXPECT_EQ(table.add(std::make_unique<Record>(3)), 3u);
	// The null record counts too: ids 0, 2 and 3 remain.
	EXPECT_EQ(table.size(), 3u);
	EXPECT_EQ(table[3]->value, 3);
	EXPECT_EQ(table[0]->value, 0);
}

TEST(AssetHandleTable, LookUpOfAnUnknownIdReadsNullAndInsertsNothing)
{
	Table table{ U"Texture" };
	table.setNullData(std::make_unique<Record>(0));

	EXPECT_EQ(table[42], nullptr);
	EXPECT_EQ(table.size(), 1u);
}

TEST(AssetHandleTable, SecondNullRecordIsDestroyedAndTheFirstKept)
{
	// Declared before the table, so it still exists when the table destroys its last records.
	int alive = 0;
	Table table{ U"Texture" };
	table.setNullData(std::make_unique<Record>(10, &alive));
	table.setNullData(std::make_unique<Record>(20, &alive));

	EXPECT_EQ(table[0]->value, 10);
	EXPECT_EQ(alive, 1);

	table.destroy();
	EXPECT_EQ(alive, 0);
	EXPECT_EQ(table.size(), 0u);
}

TEST(AssetHandleTable, OnlyARealEraseReportsAReleaseToTheAssetMonitor)
{
	const int exitCode = test::RunEngineWith([]
		{
			int alive = 0;
			Table table{ U"Texture" };
			table.setNullData(std::make_unique<Record>(0, &alive));
			const uint64 id = table.add(std::make_unique<Record>(1, &alive));
			// Only the difference is checked, so releases counted earlier in the frame do not
			// matter.
			const int32 before = ReleasedThisFrame();

			// Id 0 cannot be erased: the null record stays and no release is reported.
			table.erase(0);
			EXPECT_EQ(ReleasedThisFrame(), before);
			EXPECT_NE(table[0], nullptr);

			table.erase(id);
			EXPECT_EQ(ReleasedThisFrame(), before + 1);
			EXPECT_EQ(alive, 1);

			// The id is already gone, so a second erase must not count again.
			table.erase(id);
			EXPECT_EQ(ReleasedThisFrame(), before + 1);
		});
	EXPECT_EQ(exitCode, 0);
}

TEST(AssetHandleTable, AfterTheIdRangeRunsOutFreeIdsAreSearchedAndUsedOnesSkipped)
{
	constexpr uint64 Max = ~uint64{ 0 };

	struct Case
	{
		const char* name;

		std::vector<uint64> taken;

		std::vector<uint64> expected;
	};

	const Case cases[] = {
		// The wrap sets the counter to 0; the search then starts at 2 and moves on by two.
		{ "nothing in use", {}, { 2, 5, 8 } },
		{ "candidate in use", { 2 }, { 4, 7 } },
	};

	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		Table table{ U"Texture" };
		table.setNullData(std::make_unique<Record>(0));

		for (const uint64 id : c.taken)
		{
			// The next add gives the counter plus one, so setting id - 1 places a record exactly
			// at id.
			table.setIDCountForTesting(id - 1, false);
			ASSERT_EQ(table.add(std::make_unique<Record>(static_cast<int>(id))), id);
		}

		// One step before the largest value, so the first add below already has to search. Without
		// taken ids the results are 2, 5 and 8, each three above the last; with 2 taken the search
		// moves on to 4, and the next add gives 7.
		table.setIDCountForTesting(Max - 1, false);

		for (const uint64 expected : c.expected)
		{
			EXPECT_EQ(table.add(std::make_unique<Record>(0)), expected);
		}
	}
}

TEST(AssetHandleTable, NearTheEndOfTheRangeAddFailsAndTheRecordStaysWithTheCaller)
{
	test::OutputCapture capture;
	Table table{ U"Texture" };
	table.setIDCountForTesting(~uint64{ 0 } - 2, true);

	auto record = std::make_unique<Record>(7);
	// std::move only casts; the pointer is emptied when add takes the record, and a failed add
	// returns 0 without doing so.
	EXPECT_EQ(table.add(std::move(record)), 0u);
	ASSERT_NE(record, nullptr);
	EXPECT_EQ(record->value, 7);
	EXPECT_EQ(table.size(), 0u);
}

TEST(AssetHandleTable, ConcurrentAddsGiveDistinctIds)
{
	Table table{ U"Texture" };
	std::vector<uint64> a;
	std::vector<uint64> b;
	const auto adder = [&table](std::vector<uint64>& ids)
		{
			for (int i = 0; i < 1000; ++i)
			{
				ids.push_back(table.add(std::make_unique<Record>(i)));
			}
		};

	// std::thread copies its arguments, so std::ref is needed for the ids to reach a and b. Each
	// thread fills a vector of its own, and only the table is shared.
	std::thread first{ adder, std::ref(a) };
	std::thread second{ adder, std::ref(b) };
	first.join();
	second.join();

	std::vector<uint64> all = a;
	all.insert(all.end(), b.begin(), b.end());
	std::sort(all.begin(), all.end());
	// Sorted, equal ids would be neighbours. With no duplicates among 2000 ids, a first of 1 and a
	// last of 2000 also prove that none was left out.
	EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
	EXPECT_EQ(all.front(), 1u);
	EXPECT_EQ(all.back(), 2000u);
}

// Threads add, look up and erase records while another reads the count, as texture creations on
// workers meet the profiler's count on the engine thread: each finds its own record while it
// lives, and the count is read at any moment without the lock (ThreadSanitizer checks the reads).
TEST(AssetHandleTable, ThreadsAddVisitAndEraseWhileTheCountIsRead)
{
	Table table{ U"Texture" };
	table.setNullData(std::make_unique<Record>(0));
	std::atomic<int> misses{ 0 };
	std::atomic<bool> stop{ false };
	std::vector<std::thread> workers;

	for (int worker = 0; worker < 3; ++worker)
	{
		// The worker number is captured by value because the loop variable changes while the
		// thread runs.
		workers.emplace_back([&, worker]
			{
				for (int i = 0; i < 2000; ++i)
				{
					// Different for every record, since i stays below 10000: worker 2 at i = 5
					// stores 20005. The -1 for a missing record can match none of them.
					const int value = (worker * 10000 + i);
					const uint64 id = table.add(std::make_unique<Record>(value));
					misses += ((table.visit(id, [](const Record* record) { return (record ? record->value : -1); }) == value) ? 0 : 1);
					table.erase(id);
				}
			});
	}

	// A plain variable is enough: the reader alone writes it, and it is read here only after the
	// join.
	size_t largest = 0;
	std::thread reader{ [&]
		{
			while (not stop.load())
			{
				largest = std::max(largest, table.size());
			}
		} };

	for (std::thread& worker : workers)
	{
		worker.join();
	}
	// Set after the workers have finished, so the reader counts during their whole run; without it
	// the reader would never end.
	stop = true;
	reader.join();

	EXPECT_EQ(misses.load(), 0);
	// Each worker erases its record before adding the next, so at most three are alive beside the
	// null record.
	EXPECT_LE(largest, 4u);
	EXPECT_EQ(table.size(), 1u);
}
