// What the example tests read from a running example: a captured pixel near an expected colour, and
// a line in its log (the examples write to standard error).
#pragma once
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>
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

	/// A capture of a window's client area, 0xRRGGBB per pixel.
	struct Capture
	{
		int width = 0;

		int height = 0;

		std::vector<std::uint32_t> pixels;

		[[nodiscard]] std::uint32_t at(const int x, const int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
	};

	/// Captures the window until it is 800x600 and the pixel at (x, y) shows the colour (up to 10 s);
	/// the last capture either way.
	inline Capture CaptureWhenShown(const X11& x11, const unsigned long window, const int x, const int y, const Rgb colour)
	{
		Capture capture;

		for (int attempt = 0; attempt < 100; ++attempt)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(100));
			capture.pixels = x11.capture(window, capture.width, capture.height);
			if ((capture.width == 800) && (capture.height == 600) && Near(capture.at(x, y), colour))
			{
				break;
			}
		}

		return capture;
	}
}
