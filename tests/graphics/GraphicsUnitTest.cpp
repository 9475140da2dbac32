// Back-end choice, constant buffers, the GL error report and the hand-over of texture calls from
// other threads, without a GL context.
#include <gmock/gmock.h>
#include <atomic>
#include <memory>
#include <future>
#include <chrono>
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
#include "graphics/detail/TextureCreationQueue.hpp"
#include "graphics/null/CTexture_Null.hpp"
#include "image/Image.hpp"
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

// Three callers wait for their calls in turn and two calls are posted: one serve runs all five in
// the order they came; the call that throws hands its error to its own caller, the posted one
// that throws is kept for the owner, who asks for it when it chooses.
TEST(TextureCreationQueue, ACallThatThrowsReachesItsOwnCallerAndEveryOtherCallIsStillServed)
{
	detail::TextureCreationQueue queue;
	CTexture_Null textures;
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

	std::thread first{ [&] { servedFirst = queue.runOnOwner([&] { order.push_back(1); }); } };
	EXPECT_TRUE(queued(1));
	std::thread refused{ [&]
		{
			try
			{
				(void)queue.runOnOwner([&] { order.push_back(2); throw std::runtime_error{ "refused" }; });
			}
			catch (const std::runtime_error& error)
			{
				refusal = error.what();
			}
		} };
	EXPECT_TRUE(queued(2));
	std::thread last{ [&] { servedLast = queue.runOnOwner([&] { order.push_back(3); }); } };
	EXPECT_TRUE(queued(3));
	queue.post([&] { order.push_back(4); throw std::logic_error{ "posted" }; });
	queue.post([&] { order.push_back(5); });

	EXPECT_NO_THROW(queue.serve(textures, 4));
	EXPECT_THROW(queue.throwPostedError(), std::logic_error);
	EXPECT_NO_THROW(queue.throwPostedError());
	queue.dropAll();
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
TEST(TextureCreationQueue, EveryPostedCallsExceptionIsKeptForTheOwner)
{
	detail::TextureCreationQueue queue;
	std::thread poster{ [&]
		{
			queue.post([] { throw std::runtime_error{ "first" }; });
			queue.post([] {});
			queue.post([] { throw std::logic_error{ "second" }; });
		} };
	poster.join();

	EXPECT_NO_THROW(queue.runCalls());
	EXPECT_EQ(queue.size(), 0u);
	EXPECT_THROW(queue.throwPostedError(), std::runtime_error);
	EXPECT_THROW(queue.throwPostedError(), std::logic_error);
	EXPECT_NO_THROW(queue.throwPostedError());
}

namespace
{
	// A component whose creation, made on the owner, comes back to the queue: it posts a call and
	// runs the queued calls, as the Direct3D 11 component's creations run them first.
	class ReenteringTextures final : public CTexture_Null
	{
	public:
		explicit ReenteringTextures(detail::TextureCreationQueue& queue)
			: m_queue{ queue } {}

		std::atomic<int> callsRun{ 0 };

		using CTexture_Null::create;

		[[nodiscard]] TextureID create(const Image&, TextureDesc) override
		{
			m_queue.post([this] { ++callsRun; });
			m_queue.runCalls();
			return 7;
		}

	private:
		detail::TextureCreationQueue& m_queue;
	};
}

// The owner serves a request without holding the queue's lock while the creation runs. The owner
// is a thread of its own, so that a hang fails the test instead of stopping it.
TEST(TextureCreationQueue, ACreationItServesMayUseTheQueueAgain)
{
	struct Shared
	{
		std::promise<detail::TextureCreationQueue*> made;

		std::promise<void> served;

		std::atomic<TextureID> result{ 0 };

		std::atomic<bool> answered{ false };

		std::atomic<int> callsRun{ 0 };
	};
	const auto shared = std::make_shared<Shared>();
	std::shared_future<detail::TextureCreationQueue*> queueMade = shared->made.get_future().share();
	std::future<void> served = shared->served.get_future();

	std::thread owner{ [shared]
		{
			detail::TextureCreationQueue queue;
			ReenteringTextures textures{ queue };
			shared->made.set_value(&queue);
			while (queue.size() == 0)
			{
				System::Sleep(1);
			}
			queue.serve(textures, 1);
			shared->callsRun = textures.callsRun.load();
			shared->served.set_value();
			// The requester must be gone before the queue.
			while (not shared->answered.load())
			{
				System::Sleep(1);
			}
		} };
	std::thread requester{ [shared, queueMade]
		{
			const Image image{ 2, 2, Color{ 1, 2, 3, 255 } };
			shared->result = queueMade.get()->request(image, Array<Image>{}, TextureDesc::Unmipped);
			shared->answered = true;
		} };

	if (served.wait_for(std::chrono::seconds{ 60 }) != std::future_status::ready)
	{
		ADD_FAILURE() << "the owner hangs in its own queue";
		owner.detach();
		requester.detach();
		return;
	}

	requester.join();
	owner.join();
	EXPECT_EQ(shared->result.load(), 7u);
	EXPECT_EQ(shared->callsRun.load(), 1);
}
