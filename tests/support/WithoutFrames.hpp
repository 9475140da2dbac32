// A worker's work waited for the way a program that loads before its first frame waits: the engine
// thread runs no frame meanwhile.
#pragma once
#include <gtest/gtest.h>
#include <chrono>
#include <future>
#include <utility>
#include "core/system/System.hpp"

namespace qrv::test
{
	/// What `work` returns, run on a worker task while the calling engine thread runs no frame: a
	/// failure when the task is not done within 15 s (it waits for a frame), after which frames run
	/// until it is, so that the test ends.
	template <class Work>
	auto WithoutFrames(Work&& work)
	{
		auto result = std::async(std::launch::async, std::forward<Work>(work));
		if (result.wait_for(std::chrono::seconds{ 15 }) != std::future_status::ready)
		{
			ADD_FAILURE() << "the worker waits for the engine thread's frame";
			while (result.wait_for(std::chrono::milliseconds{ 0 }) != std::future_status::ready)
			{
				(void)System::Update();
			}
		}
		return result.get();
	}
}
