// The test's thread, which holds the layer's context, as the layer's owner's thread, through an
// owner-thread queue that the test runs when it chooses (and that components under test may use
// as theirs).
#pragma once
#include <gtest/gtest.h>
#include <chrono>
#include <future>
#include <utility>
#include "graphics/detail/OwnerThreadQueue.hpp"
#include "platform/d3d11/D3D11.hpp"

namespace qrv::test
{
	class QueueOwnerThread final : public d3d11::IOwnerThread
	{
	public:
		QueueOwnerThread() { d3d11::SetOwnerThread(this); }

		~QueueOwnerThread() override { d3d11::RemoveOwnerThread(this); }

		bool run(const std::function<void()>& call) override { return queue.run(call); }

		void post(std::function<void()> call) override { queue.post(std::move(call)); }

		qrv::detail::OwnerThreadQueue queue;
	};

	/// What `work` returns, run on a worker while the owner runs nothing: a failure when the worker
	/// waits for the owner (which then runs what it was given, so that the test ends).
	template <class Work>
	auto AtOnceOnAWorker(QueueOwnerThread& owner, Work&& work)
	{
		auto result = std::async(std::launch::async, std::forward<Work>(work));
		if (result.wait_for(std::chrono::seconds{ 15 }) != std::future_status::ready)
		{
			ADD_FAILURE() << "the worker waits for the owner's thread";
			while (result.wait_for(std::chrono::milliseconds{ 1 }) != std::future_status::ready)
			{
				owner.queue.runCalls();
			}
		}
		return result.get();
	}
}
