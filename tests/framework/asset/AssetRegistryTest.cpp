// The asset component on records of the tests' own: the duplicate-name rule, what getAsset does in
// each state, asynchronous loads and the waits that keep a task from outliving its record.
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <utility>
#include "core/asset/BasicAssetData.hpp"
#include "framework/asset/detail/CAsset.hpp"
#include "support/LogCapture.hpp"

using namespace qrv;

namespace
{
	// What happened to one record, kept outside it so the test can read it after the record is gone.
	struct Trace
	{
		std::atomic<int> loads{ 0 };

		std::atomic<int> releases{ 0 };

		std::atomic<bool> loadFinished{ false };

		std::atomic<bool> destroyed{ false };

		// Whether the load had finished when the record was destroyed.
		std::atomic<bool> finishedBeforeDestruction{ false };

		String lastHint;
	};

	// A record whose load succeeds or fails as told and, when gated, waits for the gate to open.
	class TestAsset final : public BasicAssetData<TestAsset>
	{
	public:
		enum class Outcome { Succeed, Fail, Throw };

		TestAsset(Trace& trace, const Outcome outcome = Outcome::Succeed, std::shared_future<void> gate = {}, const Array<String>& tags = {})
			: BasicAssetData{ tags, Load, Release }
			, m_trace{ trace }
			, m_outcome{ outcome }
			, m_gate{ std::move(gate) } {}

		~TestAsset() override
		{
			waitQuietly();
			m_trace.finishedBeforeDestruction = m_trace.loadFinished.load();
			m_trace.destroyed = true;
		}

		/// The next look while a wait blocks throws, as another thread's failure passed on there would.
		bool throwsWhileWaiting = false;

	private:
		Trace& m_trace;

		Outcome m_outcome;

		std::shared_future<void> m_gate;

		static bool Load(TestAsset& asset, const String& hint)
		{
			++asset.m_trace.loads;
			asset.m_trace.lastHint = hint;

			if (asset.m_gate.valid())
			{
				asset.m_gate.wait();
			}

			asset.m_trace.loadFinished = true;

			if (asset.m_outcome == Outcome::Throw)
			{
				throw std::runtime_error{ "decoder broke" };
			}

			return (asset.m_outcome == Outcome::Succeed);
		}

		static void Release(TestAsset& asset)
		{
			++asset.m_trace.releases;
		}

		void whileWaiting() override
		{
			if (std::exchange(throwsWhileWaiting, false))
			{
				throw std::logic_error{ "another thread's failure" };
			}
		}
	};

	// Opens a gate from another thread a little later, so that a wait really has to block.
	class LateOpener
	{
	public:
		explicit LateOpener(std::promise<void>& gate)
			: m_thread{ [&gate] { std::this_thread::sleep_for(std::chrono::milliseconds{ 50 }); gate.set_value(); } } {}

		~LateOpener() { m_thread.join(); }

	private:
		std::thread m_thread;
	};

	constexpr AssetType Textures = AssetType::Texture;
}

TEST(AssetRegistry, ANameIsReservedWithinItsTableOnly)
{
	test::LogCapture log;
	Trace first, second, audio, shader;
	CAsset assets;

	EXPECT_TRUE(assets.registerAsset(Textures, U"VelSprite", std::make_unique<TestAsset>(first, TestAsset::Outcome::Succeed, std::shared_future<void>{}, Array<String>{ U"first" })));
	auto duplicate = std::make_unique<TestAsset>(second);
	EXPECT_FALSE(assets.registerAsset(Textures, U"VelSprite", std::move(duplicate)));
	EXPECT_TRUE(log.contains(LogLevel::Fail, U"❌ TextureAsset: Asset Name `VelSprite` is already reserved. Use another name"));

	// The refused record went back to the caller's side and was destroyed there; the first stays.
	EXPECT_TRUE(second.destroyed);
	EXPECT_FALSE(first.destroyed);
	EXPECT_EQ(assets.enumerate(Textures).at(U"VelSprite").tags, (Array<String>{ U"first" }));

	EXPECT_TRUE(assets.registerAsset(AssetType::Audio, U"VelSprite", std::make_unique<TestAsset>(audio)));
	EXPECT_TRUE(assets.isRegistered(AssetType::Audio, U"VelSprite"));
	EXPECT_FALSE(assets.isRegistered(AssetType::Font, U"VelSprite"));

	// Every table names itself in the line.
	log.clear();
	EXPECT_TRUE(assets.registerAsset(AssetType::PixelShader, U"PS", std::make_unique<TestAsset>(shader)));
	EXPECT_FALSE(assets.registerAsset(AssetType::PixelShader, U"PS", std::make_unique<TestAsset>(shader)));
	EXPECT_EQ(log.texts(), (std::vector<String>{ U"❌ PixelShaderAsset: Asset Name `PS` is already reserved. Use another name" }));
}

TEST(AssetRegistry, TypeNames)
{
	const std::pair<AssetType, StringView> cases[] = {
		{ AssetType::Audio, U"Audio" }, { AssetType::Texture, U"Texture" }, { AssetType::Font, U"Font" },
		{ AssetType::VertexShader, U"VertexShader" }, { AssetType::PixelShader, U"PixelShader" },
		{ static_cast<AssetType>(5), U"Unknown" }, { static_cast<AssetType>(255), U"Unknown" },
	};

	for (const auto& [type, name] : cases)
	{
		EXPECT_EQ(detail::AssetTypeName(type), name);
	}
}

TEST(AssetRegistry, GetAssetLoadsOnceAndNeverRetriesAFailure)
{
	Trace good, bad;
	CAsset assets;
	assets.registerAsset(Textures, U"good", std::make_unique<TestAsset>(good));
	assets.registerAsset(Textures, U"bad", std::make_unique<TestAsset>(bad, TestAsset::Outcome::Fail));

	IAsset* record = assets.getAsset(Textures, U"good");
	ASSERT_NE(record, nullptr);
	EXPECT_EQ(assets.getAsset(Textures, U"good"), record);
	EXPECT_EQ(good.loads, 1);
	EXPECT_EQ(good.lastHint, U"");
	EXPECT_TRUE(record->isLoaded());

	// A failed load gives null once; from then on the failed record, without another try.
	EXPECT_EQ(assets.getAsset(Textures, U"bad"), nullptr);
	IAsset* failed = assets.getAsset(Textures, U"bad");
	ASSERT_NE(failed, nullptr);
	EXPECT_EQ(failed->getState(), AssetState::Failed);
	EXPECT_EQ(assets.getAsset(Textures, U"bad"), failed);
	EXPECT_FALSE(assets.load(Textures, U"bad", U"again"));
	EXPECT_EQ(bad.loads, 1);
	EXPECT_TRUE(assets.isReady(Textures, U"bad"));

	// Released assets stay registered and load again on the next request.
	assets.release(Textures, U"good");
	EXPECT_EQ(good.releases, 1);
	EXPECT_TRUE(record->isUninitialized());
	EXPECT_FALSE(assets.isReady(Textures, U"good"));
	EXPECT_EQ(assets.getAsset(Textures, U"good"), record);
	EXPECT_EQ(good.loads, 2);

	// Releasing an unloaded asset calls nothing.
	assets.release(Textures, U"good");
	assets.release(Textures, U"good");
	EXPECT_EQ(good.releases, 2);

	EXPECT_TRUE(assets.load(Textures, U"good", U"hint"));
	EXPECT_EQ(good.lastHint, U"hint");
}

TEST(AssetRegistry, UnregisteredNamesAndUnknownTypesAnswerNothing)
{
	Trace trace;
	CAsset assets;
	const AssetType unknown = static_cast<AssetType>(7);

	for (const AssetType type : { Textures, unknown })
	{
		EXPECT_EQ(assets.getAsset(type, U"none"), nullptr);
		EXPECT_FALSE(assets.isRegistered(type, U"none"));
		EXPECT_FALSE(assets.load(type, U"none", U""));
		EXPECT_FALSE(assets.isReady(type, U"none"));
		assets.loadAsync(type, U"none", U"");
		assets.wait(type, U"none");
		assets.release(type, U"none");
		assets.releaseAll(type);
		assets.unregister(type, U"none");
		assets.unregisterAll(type);
		EXPECT_TRUE(assets.enumerate(type).empty());
	}

	EXPECT_FALSE(assets.registerAsset(unknown, U"x", std::make_unique<TestAsset>(trace)));
	EXPECT_FALSE(assets.registerAsset(Textures, U"x", nullptr));
}

TEST(AssetRegistry, AnAssetLoadingAsynchronouslyIsNotReturnedUntilItsTaskEnds)
{
	Trace trace;
	CAsset assets;
	std::promise<void> gate;
	assets.registerAsset(Textures, U"async", std::make_unique<TestAsset>(trace, TestAsset::Outcome::Succeed, gate.get_future().share()));

	assets.loadAsync(Textures, U"async", U"from the worker");
	EXPECT_EQ(assets.enumerate(Textures).at(U"async").state, AssetState::AsyncLoading);
	EXPECT_EQ(assets.getAsset(Textures, U"async"), nullptr);
	EXPECT_FALSE(assets.isReady(Textures, U"async"));

	// A second request to load in the background changes nothing.
	assets.loadAsync(Textures, U"async", U"again");

	{
		const LateOpener opener{ gate };
		assets.wait(Textures, U"async");
		EXPECT_TRUE(trace.loadFinished);
	}

	IAsset* record = assets.getAsset(Textures, U"async");
	ASSERT_NE(record, nullptr);
	EXPECT_TRUE(record->isLoaded());
	EXPECT_EQ(trace.loads, 1);
	EXPECT_EQ(trace.lastHint, U"from the worker");
	EXPECT_TRUE(assets.isReady(Textures, U"async"));

	// Waiting again, or on a record that never loaded in the background, returns at once.
	assets.wait(Textures, U"async");
	assets.loadAsync(Textures, U"async", U"");
	EXPECT_EQ(trace.loads, 1);
}

TEST(AssetRegistry, LoadAndReleaseWaitForARunningTask)
{
	Trace loaded, released;
	CAsset assets;
	std::promise<void> gateA, gateB;
	assets.registerAsset(Textures, U"a", std::make_unique<TestAsset>(loaded, TestAsset::Outcome::Succeed, gateA.get_future().share()));
	assets.registerAsset(Textures, U"b", std::make_unique<TestAsset>(released, TestAsset::Outcome::Succeed, gateB.get_future().share()));
	assets.loadAsync(Textures, U"a", U"");
	assets.loadAsync(Textures, U"b", U"");

	{
		const LateOpener opener{ gateA };
		EXPECT_TRUE(assets.load(Textures, U"a", U""));
		EXPECT_TRUE(loaded.loadFinished);
	}

	{
		const LateOpener opener{ gateB };
		assets.release(Textures, U"b");
		EXPECT_TRUE(released.loadFinished);
		EXPECT_EQ(released.releases, 1);
		EXPECT_EQ(assets.enumerate(Textures).at(U"b").state, AssetState::Uninitialized);
	}

	EXPECT_EQ(loaded.loads, 1);
}

TEST(AssetRegistry, UnregisteringAnAssetThatIsLoadingWaitsForItsTask)
{
	Trace trace;
	CAsset assets;
	std::promise<void> gate;
	assets.registerAsset(Textures, U"async", std::make_unique<TestAsset>(trace, TestAsset::Outcome::Succeed, gate.get_future().share()));
	assets.loadAsync(Textures, U"async", U"");

	{
		const LateOpener opener{ gate };
		assets.unregister(Textures, U"async");
	}

	EXPECT_TRUE(trace.destroyed);
	EXPECT_TRUE(trace.finishedBeforeDestruction);
	EXPECT_EQ(trace.releases, 1);
	EXPECT_FALSE(assets.isRegistered(Textures, U"async"));
}

TEST(AssetRegistry, TheComponentWaitsForEveryTaskBeforeItsRecordsGo)
{
	Trace traces[3];
	std::promise<void> gate;

	{
		// The opener goes last, so the component's destruction has to wait for the gate.
		const std::shared_future<void> opened = gate.get_future().share();
		const LateOpener opener{ gate };
		CAsset assets;

		for (size_t i = 0; i < 3; ++i)
		{
			const AssetType type = static_cast<AssetType>(i * 2);
			assets.registerAsset(type, U"slow", std::make_unique<TestAsset>(traces[i], TestAsset::Outcome::Succeed, opened));
			assets.loadAsync(type, U"slow", U"");
		}
	}

	for (const Trace& trace : traces)
	{
		EXPECT_TRUE(trace.destroyed);
		EXPECT_TRUE(trace.finishedBeforeDestruction);
		EXPECT_EQ(trace.releases, 0);
	}
}

TEST(AssetRegistry, ATaskThatThrowsFailsItsAssetAndPassesTheExceptionToTheWaiter)
{
	Trace trace;
	CAsset assets;
	assets.registerAsset(Textures, U"broken", std::make_unique<TestAsset>(trace, TestAsset::Outcome::Throw));
	assets.loadAsync(Textures, U"broken", U"");

	EXPECT_THROW(assets.wait(Textures, U"broken"), std::runtime_error);
	EXPECT_EQ(assets.enumerate(Textures).at(U"broken").state, AssetState::Failed);
	EXPECT_NE(assets.getAsset(Textures, U"broken"), nullptr);
	assets.wait(Textures, U"broken");
}

// What runs while a wait blocks may throw: the task is still joined before the wait ends, so the
// record is never used or destroyed under it. The exception comes after the task's end, unless
// the task threw its own.
TEST(AssetRegistry, AWaitThatIsInterruptedStillJoinsItsTaskFirst)
{
	struct Case { TestAsset::Outcome outcome; const char* thrown; AssetState state; };
	const Case cases[] = {
		{ TestAsset::Outcome::Succeed, "another thread's failure", AssetState::Loaded },
		{ TestAsset::Outcome::Throw, "decoder broke", AssetState::Failed },
	};

	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.thrown);
		Trace trace;
		std::promise<void> gate;
		TestAsset asset{ trace, c.outcome, gate.get_future().share() };
		asset.throwsWhileWaiting = true;
		asset.loadAsync(U"");
		const LateOpener opener{ gate };

		std::string thrown;
		try
		{
			asset.wait();
		}
		catch (const std::exception& error)
		{
			thrown = error.what();
		}

		EXPECT_EQ(thrown, c.thrown);
		EXPECT_TRUE(trace.loadFinished);
		EXPECT_EQ(asset.getState(), c.state);
		EXPECT_FALSE(asset.task.valid());
	}

	// A record destroyed while its task runs, its wait interrupted, goes only after the task.
	Trace trace;
	{
		std::promise<void> gate;
		const LateOpener opener{ gate };
		TestAsset asset{ trace, TestAsset::Outcome::Succeed, gate.get_future().share() };
		asset.throwsWhileWaiting = true;
		asset.loadAsync(U"");
	}
	EXPECT_TRUE(trace.destroyed);
	EXPECT_TRUE(trace.finishedBeforeDestruction);
}

TEST(AssetRegistry, ReleaseAllAndUnregisterAllActOnOneTable)
{
	Trace textures[2], audio;
	CAsset assets;
	assets.registerAsset(Textures, U"t0", std::make_unique<TestAsset>(textures[0], TestAsset::Outcome::Succeed, std::shared_future<void>{}, Array<String>{ U"sheet", U"ui" }));
	assets.registerAsset(Textures, U"t1", std::make_unique<TestAsset>(textures[1], TestAsset::Outcome::Fail));
	assets.registerAsset(AssetType::Audio, U"a", std::make_unique<TestAsset>(audio));
	(void)assets.getAsset(Textures, U"t0");
	(void)assets.getAsset(Textures, U"t1");
	(void)assets.getAsset(AssetType::Audio, U"a");

	const HashMap<String, AssetInfo> info = assets.enumerate(Textures);
	ASSERT_EQ(info.size(), 2u);
	EXPECT_EQ(info.at(U"t0").state, AssetState::Loaded);
	EXPECT_EQ(info.at(U"t0").tags, (Array<String>{ U"sheet", U"ui" }));
	EXPECT_EQ(info.at(U"t1").state, AssetState::Failed);

	assets.releaseAll(Textures);
	EXPECT_EQ(textures[0].releases, 1);
	EXPECT_EQ(textures[1].releases, 1);
	EXPECT_EQ(audio.releases, 0);
	EXPECT_EQ(assets.enumerate(Textures).at(U"t1").state, AssetState::Uninitialized);

	(void)assets.getAsset(Textures, U"t0");
	assets.unregisterAll(Textures);
	EXPECT_EQ(textures[0].releases, 2);
	EXPECT_EQ(textures[1].releases, 1);
	EXPECT_TRUE(textures[0].destroyed);
	EXPECT_TRUE(textures[1].destroyed);
	EXPECT_TRUE(assets.enumerate(Textures).empty());
	EXPECT_TRUE(assets.isRegistered(AssetType::Audio, U"a"));
	EXPECT_FALSE(audio.destroyed);
}
