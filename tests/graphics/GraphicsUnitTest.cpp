// Back-end choice, constant buffers, the GL error report and the hand-over of texture calls from
// other threads, without a GL context.
#include <gmock/gmock.h>
#include <atomic>
#include <memory>
#include <future>
#include <chrono>
#include <limits>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>
#include "base/Error.hpp"
#include "core/system/System.hpp"
#include "kernel/EngineOption.hpp"
#include "graphics/ConstantBuffer.hpp"
#include "graphics/gl4/ConstantBufferDetail_GL4.hpp"
#include "graphics/null/ConstantBufferDetail_Null.hpp"
#include "graphics/gl4/GL4RenderStates.hpp"
#include "graphics/detail/GraphicsFactories.hpp"
#include "graphics/detail/OwnerThreadQueue.hpp"
#include "image/Image.hpp"
#include "support/ChildProcess.hpp"
#include "support/LogCapture.hpp"

using namespace qrv;

namespace
{
	class ScopedRendererOption
	{
	public:
		explicit ScopedRendererOption(const EngineOption::Renderer option)
			: m_previous{ detail::GetRendererOption() }
		{
			detail::SetEngineOption(option);
		}

		~ScopedRendererOption() { detail::SetEngineOption(m_previous); }

	private:
		EngineOption::Renderer m_previous;
	};

	struct Block
	{
		float values[8];
	};
}

TEST(GraphicsBackend, OptionsChooseTheirBackEnd)
{
	EXPECT_EQ(detail::BackendOf(EngineOption::Renderer::Default), GraphicsBackend::D3D11);
	EXPECT_EQ(detail::BackendOf(EngineOption::Renderer::Direct3D11), GraphicsBackend::D3D11);
	EXPECT_EQ(detail::BackendOf(EngineOption::Renderer::Headless), GraphicsBackend::Null);
	EXPECT_EQ(detail::BackendOf(EngineOption::Renderer::OpenGL), GraphicsBackend::GL4);
	EXPECT_EQ(detail::BackendOf(static_cast<EngineOption::Renderer>(200)), GraphicsBackend::GL4);
}

TEST(ConstantBuffer, OptionsFromFourUpGetOpenGLBuffers)
{
	for (const auto option : { EngineOption::Renderer::OpenGL, EngineOption::Renderer::Metal,
		EngineOption::Renderer::WebGPU, static_cast<EngineOption::Renderer>(255) })
	{
		const ScopedRendererOption scoped{ option };
		const ConstantBuffer<Block> cb;
		EXPECT_NE(dynamic_cast<ConstantBufferDetail_GL4*>(cb.base().getDetail()), nullptr) << static_cast<int>(option);
	}

	const ScopedRendererOption headless{ EngineOption::Renderer::Headless };
	ConstantBuffer<Block> cb;
	EXPECT_NE(dynamic_cast<ConstantBufferDetail_Null*>(cb.base().getDetail()), nullptr);
	cb->values[0] = 1.0f;
	EXPECT_TRUE(cb.isDirty());
	EXPECT_TRUE(cb.update());
	EXPECT_FALSE(cb.isDirty());
}

TEST(ConstantBuffer, CopiesShareOneGPUBuffer)
{
	const ScopedRendererOption scoped{ EngineOption::Renderer::OpenGL };
	const ConstantBufferCore core{ 32 };
	const ConstantBufferCore copy{ core };
	EXPECT_EQ(core.getDetail(), copy.getDetail());
}

namespace
{
	class SizeRecordingDetail final : public IConstantBufferDetail
	{
	public:
		size_t lastSize = 0;

		bool update(const void*, const size_t size) override
		{
			lastSize = size;
			return true;
		}
	};
}

TEST(ConstantBuffer, RecordedVectorsUploadAtMostTheBuffersSize)
{
	auto detail = std::make_unique<SizeRecordingDetail>();
	SizeRecordingDetail* recorder = detail.get();
	const ConstantBufferCore core{ 48, std::move(detail) };
	const float data[64]{};

	EXPECT_TRUE(core.updateVectors(data, 2));
	EXPECT_EQ(recorder->lastSize, 32u);
	EXPECT_TRUE(core.updateVectors(data, 16));
	EXPECT_EQ(recorder->lastSize, 48u);
}

namespace
{
	uint32 g_pendingErrors = 0;

	uint32 FakeGLError()
	{
		if (g_pendingErrors == 0)
		{
			return 0;
		}

		--g_pendingErrors;
		return 0x500;
	}
}

TEST(CheckOpenGLError, LogsEveryCodeUpTo31ThenStops)
{
	{
		test::LogCapture log;
		g_pendingErrors = 3;
		detail::CheckOpenGLError(FakeGLError);
		EXPECT_EQ(log.texts(), (std::vector<String>(3, U"OpenGL Error: 0x500")));
	}

	test::LogCapture log;
	g_pendingErrors = 40;
	detail::CheckOpenGLError(FakeGLError);
	std::vector<String> expected(31, U"OpenGL Error: 0x500");
	expected.push_back(U"OpenGL error report interrupted.");
	EXPECT_EQ(log.texts(), expected);
	EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
	EXPECT_EQ(g_pendingErrors, 9u);
}

// Three callers wait for their calls in turn and two calls are posted: one run serves all five in
// the order they came; the call that throws hands its error to its own caller, the posted one
// that throws is kept for the owner, who asks for it when it chooses.
TEST(OwnerThreadQueue, ACallThatThrowsReachesItsOwnCallerAndEveryOtherCallIsStillServed)
{
	detail::OwnerThreadQueue queue;
	std::vector<int> order;
	bool servedFirst = false, servedLast = false;
	std::string refusal;

	const auto queued = [&](const size_t count)
	{
		for (int i = 0; (i < 10'000) && (queue.size() < count); ++i)
		{
			System::Sleep(1);
		}
		return (queue.size() == count);
	};

	std::thread first{ [&] { servedFirst = queue.run([&] { order.push_back(1); }); } };
	EXPECT_TRUE(queued(1));
	std::thread refused{ [&]
		{
			try
			{
				(void)queue.run([&] { order.push_back(2); throw std::runtime_error{ "refused" }; });
			}
			catch (const std::runtime_error& error)
			{
				refusal = error.what();
			}
		} };
	EXPECT_TRUE(queued(2));
	std::thread last{ [&] { servedLast = queue.run([&] { order.push_back(3); }); } };
	EXPECT_TRUE(queued(3));
	queue.post([&] { order.push_back(4); throw std::logic_error{ "posted" }; });
	queue.post([&] { order.push_back(5); });

	queue.runCalls();
	EXPECT_THROW(queue.throwPostedError(), std::logic_error);
	EXPECT_NO_THROW(queue.throwPostedError());
	first.join();
	refused.join();
	last.join();

	EXPECT_TRUE(servedFirst);
	EXPECT_EQ(refusal, "refused");
	EXPECT_TRUE(servedLast);
	EXPECT_EQ(order, (std::vector<int>{ 1, 2, 3, 4, 5 }));
	EXPECT_EQ(queue.size(), 0u);
}

// Posted calls that throw in one run are each kept, and given to the owner one a time, oldest first.
TEST(OwnerThreadQueue, EveryPostedCallsExceptionIsKeptForTheOwner)
{
	detail::OwnerThreadQueue queue;
	std::thread poster{ [&]
		{
			queue.post([] { throw std::runtime_error{ "first" }; });
			queue.post([] {});
			queue.post([] { throw std::logic_error{ "second" }; });
		} };
	poster.join();

	queue.runCalls();
	EXPECT_EQ(queue.size(), 0u);
	EXPECT_THROW(queue.throwPostedError(), std::runtime_error);
	EXPECT_THROW(queue.throwPostedError(), std::logic_error);
	EXPECT_NO_THROW(queue.throwPostedError());
}

// The owner's own calls run at once, also from inside a call it runs, so it never waits for itself;
// rationed calls wait for a serve, which runs as many as it is given; a dropped caller is told.
TEST(OwnerThreadQueue, TheOwnerNeverWaitsForItselfAndRationedCallsWaitForAServe)
{
	detail::OwnerThreadQueue queue;
	int ranInside = 0;
	EXPECT_TRUE(queue.run([&] { EXPECT_TRUE(queue.run([&] { ++ranInside; })); EXPECT_TRUE(queue.runRationed([&] { ++ranInside; })); }));
	EXPECT_EQ(ranInside, 2);

	std::atomic<int> rationedRun{ 0 };
	std::vector<std::thread> callers;
	std::atomic<int> dropped{ 0 };
	for (int i = 0; i < 3; ++i)
	{
		callers.emplace_back([&] { dropped += (queue.runRationed([&] { ++rationedRun; }) ? 0 : 1); });
	}
	for (int i = 0; (i < 10'000) && (queue.size() < 3); ++i)
	{
		System::Sleep(1);
	}
	ASSERT_EQ(queue.size(), 3u);
	queue.runCalls();
	EXPECT_EQ(rationedRun.load(), 0) << "only a serve runs rationed calls";
	queue.serve(2);
	EXPECT_EQ(rationedRun.load(), 2);
	EXPECT_EQ(queue.size(), 1u);
	queue.serve(std::numeric_limits<size_t>::max());
	for (std::thread& caller : callers)
	{
		caller.join();
	}
	EXPECT_EQ(rationedRun.load(), 2);
	EXPECT_EQ(dropped.load(), 1);
	EXPECT_EQ(queue.size(), 0u);
}

// The owner serves a rationed call without holding the queue's lock while it runs: the call may
// post and run the queued calls itself. The owner is a thread of its own, so that a hang fails the
// test instead of stopping it.
TEST(OwnerThreadQueue, ACallItServesMayUseTheQueueAgain)
{
	struct Shared
	{
		std::promise<detail::OwnerThreadQueue*> made;

		std::promise<void> served;

		std::atomic<bool> answered{ false };

		std::atomic<int> callsRun{ 0 };
	};
	const auto shared = std::make_shared<Shared>();
	std::shared_future<detail::OwnerThreadQueue*> queueMade = shared->made.get_future().share();
	std::future<void> served = shared->served.get_future();

	std::thread owner{ [shared]
		{
			detail::OwnerThreadQueue queue;
			shared->made.set_value(&queue);
			while (queue.size() == 0)
			{
				System::Sleep(1);
			}
			queue.serve(1);
			shared->served.set_value();
			// The caller must be gone before the queue.
			while (not shared->answered.load())
			{
				System::Sleep(1);
			}
		} };
	std::thread caller{ [shared, queueMade]
		{
			detail::OwnerThreadQueue& queue = *queueMade.get();
			(void)queue.runRationed([&]
				{
					queue.post([shared] { ++shared->callsRun; });
					queue.runCalls();
				});
			shared->answered = true;
		} };

	if (served.wait_for(std::chrono::seconds{ 60 }) != std::future_status::ready)
	{
		ADD_FAILURE() << "the owner hangs in its own queue";
		owner.detach();
		caller.detach();
		return;
	}

	caller.join();
	owner.join();
	EXPECT_EQ(shared->callsRun.load(), 1);
}

namespace
{
	/// Whether the test goes on here: in a child whose allocations the faults library can make
	/// fail. Else this process has run the child and checked its result, or the test is skipped
	/// (no faults library, or a sanitizer's allocator that comes first).
	[[nodiscard]]
	bool InAChildWithAllocationFaults()
	{
		const auto skip = [] { GTEST_SKIP() << "allocations cannot be made to fail here"; };

		if (not test::InChildProcess())
		{
			const test::ProcessResult child = test::RunThisTestInAChild();

			if (test::ChildSkipped(child))
			{
				skip();
			}
			else
			{
				EXPECT_TRUE(test::ChildPassed(child)) << test::ChildReport(child);
			}

			return false;
		}

		if (not test::FailAllocationsOfThisThread(true))
		{
			skip();
			return false;
		}

		test::FailAllocationsOfThisThread(false);
		return true;
	}
}

// When memory runs out, a posted call fails with bad_alloc, and keeping its exception must not need
// memory too: the run goes on with the next call, the queue runs later calls, and the error still
// reaches the owner. Run in a child whose allocations the faults library can make fail.
TEST(OwnerThreadQueue, APostedCallThatRunsOutOfMemoryLeavesTheQueueRunning)
{
	if (not InAChildWithAllocationFaults())
	{
		return;
	}

	detail::OwnerThreadQueue queue;
	bool secondRan = false;
	bool thirdRan = false;
	std::thread poster{ [&]
		{
			queue.post([] { test::FailAllocationsOfThisThread(true); throw std::bad_alloc{}; });
			queue.post([&] { secondRan = true; });
		} };
	poster.join();

	bool escaped = false;
	try
	{
		queue.runCalls();
	}
	catch (...)
	{
		escaped = true;
	}
	test::FailAllocationsOfThisThread(false);
	EXPECT_FALSE(escaped);
	EXPECT_TRUE(secondRan) << "the run went on";

	std::thread{ [&] { queue.post([&] { thirdRan = true; }); } }.join();
	queue.runCalls();
	EXPECT_TRUE(thirdRan) << "the queue still runs";
	EXPECT_THROW(queue.throwPostedError(), std::bad_alloc);
	EXPECT_NO_THROW(queue.throwPostedError());
}

namespace
{
	// Polls until the queue holds `count` calls (a thread's hand-over has arrived); false after 10 s.
	bool Queued(detail::OwnerThreadQueue& queue, const size_t count)
	{
		for (int i = 0; (i < 10'000) && (queue.size() < count); ++i)
		{
			System::Sleep(1);
		}

		return (queue.size() >= count);
	}
}

// A thread that makes its device calls one after another is answered as each runs, and hands its
// next one over while the owner's turn still goes on: its calls run a turn at a time, not one a
// turn (they wait for no poll).
TEST(OwnerThreadQueue, AWorkersCallsOneAfterAnotherRunInOneTurnOfTheOwner)
{
	detail::OwnerThreadQueue queue;
	constexpr int Calls = 40;
	std::atomic<int> ran{ 0 };
	std::thread worker{ [&]
		{
			for (int i = 0; i < Calls; ++i)
			{
				EXPECT_TRUE(queue.run([&] { ++ran; }));
			}
		} };

	int turns = 0;

	while (ran < Calls)
	{
		ASSERT_TRUE(Queued(queue, 1));
		queue.runCalls();
		++turns;
	}

	worker.join();
	// One turn takes them all unless the worker is kept from running for a while; a call a turn
	// would take forty.
	EXPECT_LE(turns, (Calls / 2));
}

// A turn goes on with the calls that keep coming only within its bound: a thread that never stops
// handing calls over does not keep the owner from its frame.
TEST(OwnerThreadQueue, ATurnEndsWhileAThreadKeepsHandingCallsOver)
{
	detail::OwnerThreadQueue queue;
	std::atomic<bool> stop{ false };
	std::atomic<bool> stopped{ false };
	std::atomic<int> ran{ 0 };
	std::thread worker{ [&]
		{
			while (not stop)
			{
				(void)queue.run([&] { ++ran; });
			}
			stopped = true;
		} };

	ASSERT_TRUE(Queued(queue, 1));
	queue.runCalls();
	EXPECT_GE(ran.load(), 1);

	stop = true;
	while (not stopped)
	{
		queue.runCalls();
		System::Sleep(1);
	}

	worker.join();
}

// Once the queue is closed (the program is ending), every caller waiting and every later one is
// answered at once as refused, the owner's own calls still run, and what was posted, before or
// after, is still run by the owner.
TEST(OwnerThreadQueue, OnceClosedEveryHandOverIsRefusedAtOnceAndPostedWorkStillRuns)
{
	detail::OwnerThreadQueue queue;
	std::vector<int> posted;
	std::atomic<int> ran{ 0 };
	std::future<bool> waiting = std::async(std::launch::async, [&] { return queue.run([&] { ++ran; }); });
	ASSERT_TRUE(Queued(queue, 1));
	std::future<bool> rationed = std::async(std::launch::async, [&] { return queue.runRationed([&] { ++ran; }); });
	ASSERT_TRUE(Queued(queue, 2));
	queue.post([&] { posted.push_back(1); });

	queue.close();
	EXPECT_TRUE(queue.isClosed());
	ASSERT_EQ(waiting.wait_for(std::chrono::seconds{ 60 }), std::future_status::ready);
	ASSERT_EQ(rationed.wait_for(std::chrono::seconds{ 60 }), std::future_status::ready);
	EXPECT_FALSE(waiting.get());
	EXPECT_FALSE(rationed.get());

	// Nobody runs the queue now: a later hand-over must not wait for it.
	std::future<bool> later = std::async(std::launch::async, [&] { return queue.run([&] { ++ran; }); });
	ASSERT_EQ(later.wait_for(std::chrono::seconds{ 60 }), std::future_status::ready);
	EXPECT_FALSE(later.get());
	EXPECT_EQ(ran.load(), 0);

	std::thread{ [&] { queue.post([&] { posted.push_back(2); }); } }.join();
	EXPECT_EQ(queue.size(), 2u);
	EXPECT_TRUE(queue.run([&] { ++ran; }));
	EXPECT_EQ(ran.load(), 1);
	queue.runCalls();
	EXPECT_EQ(posted, (std::vector<int>{ 1, 2 }));
	EXPECT_EQ(queue.size(), 0u);
}

// A posted call's exception waits for the end of a frame to be thrown; once the queue is closed no
// frame will come, so it is logged instead: one kept then, one that happens later, and one left
// when the queue goes.
TEST(OwnerThreadQueue, APostedFailureNoFrameWillThrowIsLogged)
{
	test::LogCapture log;
	const auto failures = [&]
		{
			const StringView prefix = U"❌ A device call another thread handed to the engine thread failed: ";
			std::vector<String> texts;
			for (const test::LogLine& line : log.lines())
			{
				if ((line.level == LogLevel::Fail) && line.text.starts_with(prefix))
				{
					texts.push_back(line.text.substr(prefix.size()));
				}
			}
			return texts;
		};

	{
		detail::OwnerThreadQueue queue;
		std::thread{ [&] { queue.post([] { throw std::runtime_error{ "kept" }; }); } }.join();
		queue.runCalls();
		EXPECT_TRUE(failures().empty());

		queue.close();
		EXPECT_EQ(failures(), (std::vector<String>{ U"kept" }));
		EXPECT_NO_THROW(queue.throwPostedError());

		std::thread{ [&] { queue.post([] { throw Error{ U"later" }; }); } }.join();
		queue.runCalls();
		EXPECT_EQ(failures(), (std::vector<String>{ U"kept", U"[Error] later" }));
	}

	log.clear();
	{
		detail::OwnerThreadQueue queue;
		std::thread{ [&] { queue.post([] { throw std::logic_error{ "left" }; }); } }.join();
		queue.runCalls();
	}
	EXPECT_EQ(failures(), (std::vector<String>{ U"left" }));
}

namespace
{
	std::atomic<int> g_destroyed{ 0 };

	std::atomic<int> g_destroyedOnOwner{ 0 };

	std::thread::id g_owner;

	template <class Base>
	struct Counted : Base
	{
		~Counted()
		{
			++g_destroyed;
			g_destroyedOnOwner += ((std::this_thread::get_id() == g_owner) ? 1 : 0);
		}
	};

	struct NoBase {};
}

// Releases are posted from destructors, which may not throw: with no memory left, a post neither
// throws nor loses what it was given. An object with room of its own still goes to the owner; one
// without, and a posted call, go where they are posted. Run in a child whose allocations the
// faults library can make fail.
TEST(OwnerThreadQueue, APostWithNoMemoryLeftNeitherThrowsNorLosesAnything)
{
	if (not InAChildWithAllocationFaults())
	{
		return;
	}

	detail::OwnerThreadQueue queue;
	g_owner = std::this_thread::get_id();
	auto withRoom = std::make_unique<Counted<detail::OwnerThreadDestructible>>();
	auto withoutRoom = std::make_unique<Counted<NoBase>>();
	bool postedRan = false;
	bool releaseRan = false;
	bool escaped = false;

	std::thread{ [&]
		{
			std::function<void()> call{ [&] { postedRan = true; } };
			test::FailAllocationsOfThisThread(true);

			try
			{
				detail::DestroyOnOwner(&queue, std::move(withRoom));
				detail::DestroyOnOwner(&queue, std::move(withoutRoom));
				queue.post(std::move(call));
				detail::ReleaseOnOwner(&queue, [&] { releaseRan = true; });
			}
			catch (...)
			{
				escaped = true;
			}

			test::FailAllocationsOfThisThread(false);
		} }.join();

	EXPECT_FALSE(escaped);
	EXPECT_EQ(g_destroyed.load(), 1) << "the object without room of its own went on the thread that let it go";
	EXPECT_TRUE(postedRan);
	EXPECT_TRUE(releaseRan);
	EXPECT_EQ(queue.size(), 1u);

	queue.runCalls();
	EXPECT_EQ(g_destroyed.load(), 2);
	EXPECT_EQ(g_destroyedOnOwner.load(), 1);
	EXPECT_EQ(queue.size(), 0u);
}
