// A person can play: the real Taldrin program under the X server, driven by key events that go
// through the X server (xdotool's XTEST events, as a keyboard's would), its window read back from
// the server. Z starts the game; Right and Space walk and jump the hero through Stage1.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>
#include "game/support/GameSeams.hpp"
#include "support/ProcessRunner.hpp"

using namespace taldrin::test;

namespace
{
	// The game's window as the X server holds it: top-left corner and size.
	struct WindowBox
	{
		int x = 0;

		int y = 0;

		int width = 0;

		int height = 0;
	};

	// RGB pixels of a window, read from the root window of the display.
	struct Capture
	{
		int width = 0;

		int height = 0;

		std::vector<unsigned long> pixels;

		[[nodiscard]] unsigned long at(const int x, const int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
	};

	// libX11 is loaded at run time: nothing else of the tests links it.
	class XLib
	{
	public:

		XLib()
		{
			m_library = ::dlopen("libX11.so.6", RTLD_NOW);
			if (m_library == nullptr)
			{
				return;
			}
			m_open = reinterpret_cast<Display* (*)(const char*)>(::dlsym(m_library, "XOpenDisplay"));
			m_close = reinterpret_cast<int (*)(Display*)>(::dlsym(m_library, "XCloseDisplay"));
			m_getImage = reinterpret_cast<XImage* (*)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int)>(::dlsym(m_library, "XGetImage"));
		}

		~XLib()
		{
			if (m_library != nullptr)
			{
				::dlclose(m_library);
			}
		}

		[[nodiscard]] bool loaded() const { return m_open && m_close && m_getImage; }

		[[nodiscard]] std::optional<Capture> capture(const WindowBox& box) const
		{
			Display* display = m_open(nullptr);
			if (display == nullptr)
			{
				return std::nullopt;
			}
			std::optional<Capture> result;
			if (XImage* image = m_getImage(display, DefaultRootWindow(display), box.x, box.y,
				static_cast<unsigned>(box.width), static_cast<unsigned>(box.height), AllPlanes, ZPixmap))
			{
				Capture capture{ box.width, box.height, {} };
				capture.pixels.reserve(static_cast<size_t>(box.width * box.height));
				for (int y = 0; y < box.height; ++y)
				{
					for (int x = 0; x < box.width; ++x)
					{
						capture.pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
					}
				}
				XDestroyImage(image);
				result = std::move(capture);
			}
			m_close(display);
			return result;
		}

	private:

		void* m_library = nullptr;

		Display* (*m_open)(const char*) = nullptr;

		int (*m_close)(Display*) = nullptr;

		XImage* (*m_getImage)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int) = nullptr;
	};

	std::string Run(const std::string& command)
	{
		std::string out;
		if (FILE* pipe = ::popen(command.c_str(), "r"))
		{
			char buffer[256];
			while (std::fgets(buffer, sizeof(buffer), pipe))
			{
				out += buffer;
			}
			::pclose(pipe);
		}
		return out;
	}


	std::optional<WindowBox> FindWindow(std::string& id)
	{
		for (int attempt = 0; attempt < 100; ++attempt)
		{
			id = Run("xdotool search --onlyvisible --name '^Taldrin$' 2>/dev/null | head -n 1");
			while (!id.empty() && ((id.back() == '\n') || (id.back() == ' ')))
			{
				id.pop_back();
			}
			if (!id.empty())
			{
				WindowBox box;
				const std::string shell = Run("xdotool getwindowgeometry --shell " + id);
				std::sscanf(shell.c_str(), "WINDOW=%*d X=%d Y=%d WIDTH=%d HEIGHT=%d", &box.x, &box.y, &box.width, &box.height);
				if ((box.width > 0) && (box.height > 0))
				{
					return box;
				}
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(100));
		}
		return std::nullopt;
	}

	void Keys(const std::string& window, const std::string& action)
	{
		std::system(("xdotool " + action + " --window " + window + " >/dev/null 2>&1").c_str());
	}

	// How many pixels of the rectangle differ between two captures.
	size_t Differences(const Capture& a, const Capture& b, const int x0, const int y0, const int w, const int h)
	{
		size_t n = 0;
		for (int y = y0; y < y0 + h; ++y)
		{
			for (int x = x0; x < x0 + w; ++x)
			{
				n += (a.at(x, y) != b.at(x, y)) ? 1 : 0;
			}
		}
		return n;
	}

	void Wait(const int ms)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(ms));
	}
}

TEST(PlayByKeyboard, ZStartsStage1AndRightWithSpaceMovesTheHeroWhileTheViewScrolls)
{
	ASSERT_EQ(std::system("command -v xdotool >/dev/null 2>&1"), 0) << "xdotool is needed (scripts/packages.txt)";
	ASSERT_NE(std::getenv("DISPLAY"), nullptr);
	const XLib x11;
	ASSERT_TRUE(x11.loaded());
	const std::string game = TALDRIN_EXECUTABLE;
	ASSERT_TRUE(std::filesystem::exists(game)) << game << " (build the Taldrin target)";

	// The game reads config.ini next to its executable: it runs from a copy in its own folder.
	const GameFolder folder;
	const std::string executable = folder.file("Taldrin");
	std::filesystem::copy_file(game, executable);
	auto running = std::async(std::launch::async, [&] { return qrv::test::RunProcess(executable, {}, { { "SDL_AUDIODRIVER", "dummy" } }, 60); });

	std::string window;
	const std::optional<WindowBox> box = FindWindow(window);
	ASSERT_TRUE(box) << "no window named Taldrin";
	ASSERT_GE(box->width, 432);
	ASSERT_GE(box->height, 240);
	// Keys go to the window under the pointer (no window manager): put the pointer on it.
	std::system(("xdotool mousemove --window " + window + " 200 100 windowfocus --sync " + window + " >/dev/null 2>&1").c_str());

	Wait(2500);
	const std::optional<Capture> title = x11.capture(*box);
	Keys(window, "key z");
	Wait(2000);
	const std::optional<Capture> stage = x11.capture(*box);
	Keys(window, "keydown Right");
	for (int jump = 0; jump < 3; ++jump)
	{
		Keys(window, "keydown space");
		Wait(400);
		Keys(window, "keyup space");
		Wait(400);
	}
	const std::optional<Capture> moved = x11.capture(*box);
	Keys(window, "keyup Right");
	Keys(window, "key Escape");

	const qrv::test::ProcessResult result = running.get();
	EXPECT_FALSE(result.timedOut);
	ASSERT_TRUE(title && stage && moved);

	// A scene of 432 x 240 in the window, scaled by the window's width.
	const int scale = box->width / 432;
	ASSERT_GE(scale, 1);
	// Z left the title for the stage.
	EXPECT_GT(Differences(*title, *stage, 0, 0, 432 * scale, 176 * scale), 2000u);
	// Stage1's camera keeps the hero at x 120 of the view, standing at y 152 (drawn centred):
	// around it the hero's pose and the ground behind it changed...
	EXPECT_GT(Differences(*stage, *moved, 104 * scale, 120 * scale, 32 * scale, 48 * scale), 50u);
	// ...and so did the view ahead, which scrolled.
	EXPECT_GT(Differences(*stage, *moved, 200 * scale, 0, 200 * scale, 176 * scale), 500u);
}
