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

// When memory runs out, a posted call fails with bad_alloc, and keeping its exception must not need
// memory too: the run goes on with the next call, the queue runs later calls, and the error still
// reaches the owner. Run in a child whose allocations the faults library can make fail.
TEST(OwnerThreadQueue, APostedCallThatRunsOutOfMemoryLeavesTheQueueRunning)
{
	if (not test::InChildProcess())
	{
		const test::ProcessResult child = test::RunThisTestInAChild();
		if (test::ChildSkipped(child))
		{
			GTEST_SKIP() << "allocations cannot be made to fail here";
		}
		EXPECT_TRUE(test::ChildPassed(child)) << test::ChildReport(child);
		return;
	}

	if (not test::FailAllocationsOfThisThread(true))
	{
		GTEST_SKIP() << "allocations cannot be made to fail here";
	}
	test::FailAllocationsOfThisThread(false);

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
