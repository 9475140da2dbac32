// What the example tests read from a running example: a captured pixel near an expected colour, and
// a line in its log (the examples write to standard error).
#pragma once
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <gtest/gtest.h>
#include "support/XSession.hpp"

namespace qrv::test
{
	struct Rgb
	{
		int r, g, b;
	};

	/// A pixel of an X capture (0xRRGGBB) within 3 of the expected colour on each channel.
	inline ::testing::AssertionResult Near(const std::uint32_t pixel, const Rgb expected)
	{
		const Rgb got{ static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF), static_cast<int>(pixel & 0xFF) };
		if ((std::abs(got.r - expected.r) <= 3) && (std::abs(got.g - expected.g) <= 3) && (std::abs(got.b - expected.b) <= 3))
		{
			return ::testing::AssertionSuccess();
		}
		return ::testing::AssertionFailure() << "(" << got.r << ", " << got.g << ", " << got.b << ") instead of (" << expected.r << ", "
			<< expected.g << ", " << expected.b << ")";
	}

	/// Waits (up to 10 s) until the program's log holds the text.
	inline bool WaitForLog(const ChildProcess& program, const std::string& text)
	{
		for (int attempt = 0; attempt < 200; ++attempt)
		{
			if (program.standardError().find(text) != std::string::npos)
			{
				return true;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(50));
		}
		return false;
	}
}
