// The scene manager: which scene calls each update makes in each transition state, when scenes
// are created and destroyed, and the fade overlay. Transitions run on a clock the test moves.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "composition/detail/EngineComponents.hpp"
#include "fakes/RecordingRenderer2D.hpp"
#include "fakes/ScriptedClock.hpp"
#include "framework/scene/SceneManager.hpp"
#include "support/EngineRunner.hpp"

using namespace qrv;

namespace
{
	// Every call a scene receives, as "<name><instance>.<call>" with t where the call has one.
	std::vector<std::string> g_events;

	std::vector<std::string> TakeEvents()
	{
		// Hands over the log and leaves it empty, so each expectation covers only the calls since
		// the previous one.
		return std::exchange(g_events, {});
	}

	// Each letter makes a type of its own, with its own instance counter and failure switch.
	template <char Name>
	class Recorder : public IScene<String>
	{
	public:
		// The first instance of a letter is number 1, so "A2" in an expectation means that the
		// scene was created a second time.
		explicit Recorder(const InitData& init)
			: IScene{ init }
			, m_instance{ ++Instances() }
		{
			log("ctor");
		}

		~Recorder() override { log("dtor"); }

		void updateFadeIn(const double t) override { log("updateFadeIn", t); }

		void update() override
		{
			log("update");

			// Checked after the call is logged, so a failing update still leaves its event.
			if (failInUpdate)
			{
				notifyError();
			}
		}

		void updateFadeOut(const double t) override { log("updateFadeOut", t); }

		void draw() const override { log("draw"); }

		void drawFadeIn(const double t) const override { log("drawFadeIn", t); }

		void drawFadeOut(const double t) const override { log("drawFadeOut", t); }

		// Static because the manager creates the scenes and the tests have no instance to set it
		// on. It outlives a test, so SetUp() has to reset it.
		static inline bool failInUpdate = false;

		static int& Instances()
		{
			static int count = 0;
			return count;
		}

	private:
		int m_instance;

		void log(const std::string& call) const
		{
			g_events.push_back(std::string(1, Name) + std::to_string(m_instance) + "." + call);
		}

		void log(const std::string& call, const double t) const
		{
			char text[32];
			// Two decimals round: 0.9995 is logged as 1.00.
			std::snprintf(text, sizeof(text), " %.2f", t);
			log(call + text);
		}
	};

	using A = Recorder<'A'>;
	using B = Recorder<'B'>;
	using C = Recorder<'C'>;

	class SceneManagerTest : public ::testing::Test
	{
	protected:
		// Declared before the manager so that it is destroyed after it. The manager reads this
		// very clock, which is why moving it in a test has an effect.
		fakes::ScriptedClock clock;

		SceneManager<String> manager;

		void SetUp() override
		{
			// The log and the counters are shared by the whole program, and the last test's
			// manager has logged its scenes' destructors since that test ended.
			g_events.clear();
			A::Instances() = B::Instances() = C::Instances() = 0;
			A::failInUpdate = false;
			manager.setClockForTesting(clock);
			// The order matters: A is added first and so becomes the state that the first update
			// starts.
			manager.add<A>(U"A").add<B>(U"B");
		}

		// Runs A until it is active, then forgets what happened.
		void StartA()
		{
			// The first update creates A and begins a fade of 2000 ms; the second finds that time
			// used up. A failed assertion here leaves only this helper, not the test that called
			// it.
			ASSERT_TRUE(manager.update());
			clock.advanceMillisec(2000);
			ASSERT_TRUE(manager.update());
			ASSERT_EQ(manager.getTransitionState(), TransitionState::Active);
			g_events.clear();
		}

		using Events = std::vector<std::string>;
	};
}

TEST_F(SceneManagerTest, TheFirstSceneFadesInOverTwoSecondsAndAChangeToItselfRecreatesIt)
{
	EXPECT_EQ(manager.getTransitionState(), TransitionState::None);
	// The preset length before any scene exists. Starting the first scene through update() makes
	// it 2000.
	EXPECT_EQ(manager.getTransitionTimeMillisec(), 1000);

	ASSERT_TRUE(manager.update());
	EXPECT_EQ(TakeEvents(), (Events{ "A1.ctor", "A1.updateFadeIn 0.00", "A1.drawFadeIn 0.00" }));
	EXPECT_EQ(manager.getTransitionState(), TransitionState::FadeIn);
	EXPECT_EQ(manager.getTransitionTimeMillisec(), 2000);
	EXPECT_EQ(manager.getState(), U"A");

	// A cross-fade to the running state is a plain fade-out and fade-in of a new instance.
	ASSERT_TRUE(manager.changeScene(U"A", 0, true));
	// A change without cross-fade only sets the state; no scene is called, created or destroyed
	// until the next update.
	EXPECT_EQ(manager.getTransitionState(), TransitionState::FadeOut);
	EXPECT_TRUE(TakeEvents().empty());

	ASSERT_TRUE(manager.update());
	// With a length of 0 the fade-out and the fade-in are both over at once, so a single update
	// swaps the instances and runs the new one with no fade calls.
	EXPECT_EQ(TakeEvents(), (Events{ "A1.dtor", "A2.ctor", "A2.update", "A2.draw" }));
	EXPECT_EQ(manager.getTransitionState(), TransitionState::Active);
}

TEST_F(SceneManagerTest, TheFirstFadeInIsTimedOnTheTransitionClock)
{
	ASSERT_TRUE(manager.update());
	clock.advanceMillisec(1000);
	ASSERT_TRUE(manager.update());
	// 1999 of 2000 ms is 0.9995, logged as 1.00, but the scene is still fading in. The last
	// millisecond below is what makes it active.
	clock.advanceMillisec(999);
	ASSERT_TRUE(manager.update());
	EXPECT_EQ(TakeEvents(), (Events{ "A1.ctor", "A1.updateFadeIn 0.00", "A1.drawFadeIn 0.00",
		"A1.updateFadeIn 0.50", "A1.drawFadeIn 0.50", "A1.updateFadeIn 1.00", "A1.drawFadeIn 1.00" }));
	EXPECT_EQ(manager.getTransitionState(), TransitionState::FadeIn);

	clock.advanceMillisec(1);
	ASSERT_TRUE(manager.update());
	EXPECT_EQ(TakeEvents(), (Events{ "A1.update", "A1.draw" }));

	// The stopwatch was reset: an active scene does not depend on the clock.
	clock.advanceMillisec(100000);
	ASSERT_TRUE(manager.update());
	EXPECT_EQ(TakeEvents(), (Events{ "A1.update", "A1.draw" }));
}

TEST_F(SceneManagerTest, AFadeOutEndsByDestroyingTheOldSceneBeforeTheNewOneExists)
{
	StartA();
	ASSERT_TRUE(manager.changeScene(U"B", 1000, false));
	// The old state stays current until its fade-out ends. In a cross-fade the new one is current
	// at once.
	EXPECT_EQ(manager.getState(), U"A");

	// The clock has not moved since the change, so the fade starts at 0.00.
	ASSERT_TRUE(manager.update());
	clock.advanceMillisec(500);
	ASSERT_TRUE(manager.update());
	EXPECT_EQ(TakeEvents(), (Events{ "A1.updateFadeOut 0.00", "A1.drawFadeOut 0.00", "A1.updateFadeOut 0.50", "A1.drawFadeOut 0.50" }));

	clock.advanceMillisec(500);
	ASSERT_TRUE(manager.update());
	// At 1000 of 1000 ms the same update destroys A, creates B and gives B its first fade-in call
	// at 0.00, so no frame goes by without a scene.
	EXPECT_EQ(TakeEvents(), (Events{ "A1.dtor", "B1.ctor", "B1.updateFadeIn 0.00", "B1.drawFadeIn 0.00" }));
	EXPECT_EQ(manager.getState(), U"B");
	EXPECT_EQ(manager.getTransitionState(), TransitionState::FadeIn);

	// The length given to changeScene() holds for each half: 1000 ms out and another 1000 ms in.
	clock.advanceMillisec(1000);
	ASSERT_TRUE(manager.update());
	EXPECT_EQ(TakeEvents(), (Events{ "B1.update", "B1.draw" }));
}

TEST_F(SceneManagerTest, ACrossFadeRunsBothScenesThenKeepsTheNewOne)
{
	StartA();
	ASSERT_TRUE(manager.changeScene(U"B", 1000, true));
	// A cross-fade creates the new scene inside changeScene(), since both have to exist from the
	// next update on.
	EXPECT_EQ(TakeEvents(), (Events{ "B1.ctor" }));
	EXPECT_EQ(manager.getState(), U"B");
	EXPECT_EQ(manager.getTransitionState(), TransitionState::CrossFade);

	clock.advanceMillisec(250);
	ASSERT_TRUE(manager.update());
	// Both scenes get the same t, 250 / 1000. Both updates come before either draw, and the new
	// scene is drawn after the old one and so on top of it.
	EXPECT_EQ(TakeEvents(), (Events{ "A1.updateFadeOut 0.25", "B1.updateFadeIn 0.25", "A1.drawFadeOut 0.25", "B1.drawFadeIn 0.25" }));

	clock.advanceMillisec(750);
	ASSERT_TRUE(manager.update());
	// At the full length the old scene gets no last call at 1.00; it is destroyed before the new
	// one has its first ordinary update.
	EXPECT_EQ(TakeEvents(), (Events{ "A1.dtor", "B1.update", "B1.draw" }));

	ASSERT_TRUE(manager.update());
	EXPECT_EQ(TakeEvents(), (Events{ "B1.update", "B1.draw" }));

	// A cross-fade of no length swaps at the next update.
	ASSERT_TRUE(manager.changeScene(U"A", 0, true));
	ASSERT_TRUE(manager.update());
	// A2.ctor comes from changeScene() and the rest from the update. No fade call appears in
	// between.
	EXPECT_EQ(TakeEvents(), (Events{ "A2.ctor", "B1.dtor", "A2.update", "A2.draw" }));
}

TEST_F(SceneManagerTest, AChangeDuringAFadeStartsTheNewTransitionAtOnce)
{
	StartA();
	ASSERT_TRUE(manager.changeScene(U"B", 1000, false));
	clock.advanceMillisec(900);
	// The second change restarts the stopwatch. Had the 900 ms stayed on it, the fade would be
	// logged as 0.45, not 0.00.
	ASSERT_TRUE(manager.changeScene(U"B", 2000, false));
	ASSERT_TRUE(manager.update());
	EXPECT_EQ(TakeEvents(), (Events{ "A1.updateFadeOut 0.00", "A1.drawFadeOut 0.00" }));
}

TEST_F(SceneManagerTest, UnknownStatesChangeNothing)
{
	EXPECT_FALSE(manager.init(U"Nope", 0));
	EXPECT_FALSE(manager.changeScene(U"Nope", 0, false));
	EXPECT_EQ(manager.getTransitionState(), TransitionState::None);
	EXPECT_EQ(manager.getTransitionTimeMillisec(), 1000);

	StartA();
	EXPECT_FALSE(manager.changeScene(U"Nope", 0, true));
	// B is a known state, but init() is refused here because a scene is already running.
	EXPECT_FALSE(manager.init(U"B", 0));
	EXPECT_EQ(manager.getTransitionState(), TransitionState::Active);
	ASSERT_TRUE(manager.update());
	EXPECT_EQ(TakeEvents(), (Events{ "A1.update", "A1.draw" }));
}

TEST_F(SceneManagerTest, AddingAStateAgainReplacesItsFactoryButNotTheFirstState)
{
	// B is added again before A, yet A is still the state that starts, now built by the factory
	// for C.
	manager.add<C>(U"B").add<C>(U"A");
	ASSERT_TRUE(manager.update());
	EXPECT_EQ(TakeEvents(), (Events{ "C1.ctor", "C1.updateFadeIn 0.00", "C1.drawFadeIn 0.00" }));
	EXPECT_EQ(manager.getState(), U"A");
}

TEST_F(SceneManagerTest, WithoutScenesUpdateDrawsNothingAndSucceeds)
{
	SceneManager<String> empty;
	EXPECT_TRUE(empty.update());
	EXPECT_EQ(empty.getTransitionState(), TransitionState::None);
}

TEST_F(SceneManagerTest, ASceneThatReportsAnErrorEndsTheLoop)
{
	StartA();
	A::failInUpdate = true;
	EXPECT_FALSE(manager.update());
	// The update that meets the error returns before drawing.
	EXPECT_EQ(TakeEvents(), (Events{ "A1.update" }));
	EXPECT_TRUE(manager.hasError());

	// The error is lasting: this update fails without calling any scene.
	EXPECT_FALSE(manager.update());
	EXPECT_FALSE(manager.changeScene(U"B", 0, true));
	// The cross-fade had already created its scene when changeScene() returned false, so the
	// constructor is logged even though the change failed.
	EXPECT_EQ(TakeEvents(), (Events{ "B1.ctor" }));
}

TEST_F(SceneManagerTest, ScenesFollowTheirManagerWhenItMoves)
{
	StartA();
	SceneManager<String> moved{ std::move(manager) };
	ASSERT_TRUE(moved.update());
	EXPECT_EQ(TakeEvents(), (Events{ "A1.update", "A1.draw" }));
	A::failInUpdate = true;
	EXPECT_FALSE(moved.update());
	// The scene was created by the old manager but reports to the one that now owns it.
	EXPECT_TRUE(moved.hasError());
	EXPECT_FALSE(manager.hasError());
	// The manager moved from has no scene left, so it behaves like an empty one: nothing to run,
	// and no error.
	EXPECT_TRUE(manager.update());
}

namespace
{
	struct Counter
	{
		int frames = 0;
	};

	class Counting : public IScene<int32, Counter>
	{
	public:
		explicit Counting(const InitData& init) : IScene{ init } {}

		// Counts in the data held by the manager, so the number carries on when one scene replaces
		// another.
		void update() override { ++getData()->frames; }

		// The overlay needs the engine's scene size.
		void drawFadeIn(double) const override {}

		void drawFadeOut(double) const override {}
	};

	// Keeps the overlay of the base class.
	class Plain : public IScene<String>
	{
	public:
		explicit Plain(const InitData& init) : IScene{ init } {}

		// A fixed rectangle, so that the scene's own drawing can be told from the overlay in the
		// recorded calls.
		void draw() const override { Rect{ 1, 2, 3, 4 }.draw(ColorF{ 1.0 }); }
	};
}

TEST(SceneManager, ScenesShareTheManagersData)
{
	fakes::ScriptedClock clock;
	SceneManager<int32, Counter> manager;
	manager.setClockForTesting(clock);
	manager.add<Counting>(7).add<Counting>(8);
	ASSERT_TRUE(manager.update());
	ASSERT_TRUE(manager.changeScene(8, 0, false));
	ASSERT_TRUE(manager.update());
	ASSERT_TRUE(manager.update());
	ASSERT_TRUE(manager.changeScene(7, 0, true));
	ASSERT_TRUE(manager.update());
	// The first update only begins the fade-in and does not count. Scene 8 then counts two, as its
	// change of length 0 goes straight to update(), and the new instance of 7 counts the third.
	EXPECT_EQ(manager.get()->frames, 3);
}

TEST(SceneManager, TheFadeOverlayCoversTheSceneInTheFadeColour)
{
	const int exitCode = test::RunEngineWith([]
		{
			fakes::ScopedRenderer2D recording;
			fakes::ScriptedClock clock;
			SceneManager<String> manager;
			manager.setClockForTesting(clock);
			// The alpha of 0.1 must leave no trace: the overlay uses the colour's red, green and
			// blue, and takes its alpha from the fade.
			manager.setFadeColor(ColorF{ 0.25, 0.5, 0.75, 0.1 });
			manager.add<Plain>(U"P");
			// Headless, the scene has no size: the overlay is Scene::Rect all the same.
			const Point size = Scene::Size();

			struct Case
			{
				// Time added since the previous case, not a total. The steps of 0, 500 and 1000
				// reach 0, 500 and 1500 ms of 2000, and 1 - 1500 / 2000 gives the last alpha of
				// 0.25.
				int64 advanceMs;
				float alpha;
			};

			// Fade-in over 2000 ms: covered at first, uncovered at the end; then a fade-out of 1000 ms.
			for (const Case& c : { Case{ 0, 1.0f }, Case{ 500, 0.75f }, Case{ 1000, 0.25f } })
			{
				clock.advanceMillisec(c.advanceMs);
				// Cleared on each pass so that call 0 is the scene's rectangle and call 1 the
				// overlay drawn over it.
				recording.renderer.calls.clear();
				ASSERT_TRUE(manager.update());
				ASSERT_EQ(recording.renderer.calls.size(), 2u);
				// Recorded as left, top, right and bottom: 1 + 3 = 4 and 2 + 4 = 6.
				EXPECT_EQ(recording.renderer.calls[0].args, (std::vector<float>{ 1, 2, 4, 6 }));
				const auto& overlay = recording.renderer.calls[1];
				EXPECT_EQ(overlay.op, "addRect");
				EXPECT_EQ(overlay.args, (std::vector<float>{ 0, 0, static_cast<float>(size.x), static_cast<float>(size.y) }));
				EXPECT_EQ(overlay.colors[0], (Float4{ 0.25f, 0.5f, 0.75f, c.alpha })) << c.advanceMs;
			}

			ASSERT_TRUE(manager.changeScene(U"P", 1000, false));
			clock.advanceMillisec(250);
			recording.renderer.calls.clear();
			ASSERT_TRUE(manager.update());
			ASSERT_EQ(recording.renderer.calls.size(), 2u);
			// In a fade-out the alpha is t itself, 250 / 1000, and grows towards full cover. The
			// 1500 ms of the interrupted fade-in do not count.
			EXPECT_EQ(recording.renderer.calls[1].colors[0], (Float4{ 0.25f, 0.5f, 0.75f, 0.25f }));
		});
	// Checked outside the engine run, so a run that did not end normally fails the test as well.
	EXPECT_EQ(exitCode, 0);
}
