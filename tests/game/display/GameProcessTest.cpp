// The game's executable under X with real key events (xdotool through the XTEST extension): the
// window's title, the title picture on screen, Z to start and X to quit.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <gtest/gtest.h>
#include "game/support/GameSeams.hpp"
// Last: Xlib's macros (None, Bool, Status, ...) must not reach the engine's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace qrv;
using namespace std::chrono_literals;

namespace
{
	// The output of a command run through the shell (the commands below are fixed texts and ids).
	std::string Shell(const std::string& command)
	{
		std::string output;
		if (FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r"))
		{
			char buffer[256];
			while (std::fgets(buffer, sizeof(buffer), pipe))
			{
				output += buffer;
			}
			::pclose(pipe);
		}
		while ((not output.empty()) && ((output.back() == '\n') || (output.back() == ' ')))
		{
			output.pop_back();
		}
		return output;
	}

	// Xlib, opened at run time: the test executable links no X library of its own.
	class X11
	{
	public:

		X11()
			: m_library{ ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL) }
		{
			if (m_library)
			{
				m_open = reinterpret_cast<decltype(&XOpenDisplay)>(::dlsym(m_library, "XOpenDisplay"));
				m_close = reinterpret_cast<decltype(&XCloseDisplay)>(::dlsym(m_library, "XCloseDisplay"));
				m_getImage = reinterpret_cast<decltype(&XGetImage)>(::dlsym(m_library, "XGetImage"));
				m_attributes = reinterpret_cast<decltype(&XGetWindowAttributes)>(::dlsym(m_library, "XGetWindowAttributes"));
				m_display = (m_open ? m_open(nullptr) : nullptr);
			}
		}

		~X11()
		{
			if (m_display)
			{
				m_close(m_display);
			}
			if (m_library)
			{
				::dlclose(m_library);
			}
		}

		X11(const X11&) = delete;

		X11& operator=(const X11&) = delete;

		[[nodiscard]] bool ready() const { return (m_display != nullptr) && m_getImage && m_attributes; }

		// The window's client area, row by row (0x00RRGGBB); empty when it cannot be read.
		[[nodiscard]] std::vector<uint32> capture(const unsigned long window, int& width, int& height) const
		{
			XWindowAttributes attributes{};
			if (not m_attributes(m_display, window, &attributes))
			{
				return{};
			}
			width = attributes.width;
			height = attributes.height;
			XImage* image = m_getImage(m_display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
			if (image == nullptr)
			{
				return{};
			}
			std::vector<uint32> pixels;
			pixels.reserve(static_cast<size_t>(width) * height);
			for (int y = 0; y < height; ++y)
			{
				for (int x = 0; x < width; ++x)
				{
					pixels.push_back(static_cast<uint32>(XGetPixel(image, x, y)) & 0xFFFFFF);
				}
			}
			XDestroyImage(image);
			return pixels;
		}

	private:

		void* m_library = nullptr;

		decltype(&XOpenDisplay) m_open = nullptr;

		decltype(&XCloseDisplay) m_close = nullptr;

		decltype(&XGetImage) m_getImage = nullptr;

		decltype(&XGetWindowAttributes) m_attributes = nullptr;

		Display* m_display = nullptr;
	};

	// The game started in a folder of its own, its standard error in a file there. As
	// scripts/run-game does, the executable is copied into the folder: the game reads config.ini
	// and Data.ini in its executable's folder.
	class GameProcess
	{
	public:

		explicit GameProcess(const taldrin::test::GameFolder& folder)
			: m_errorPath{ folder.file("stderr.txt") }
		{
			const std::string executable = folder.file("Taldrin");
			std::filesystem::copy_file(TALDRIN_EXECUTABLE, executable);
			m_pid = ::fork();
			if (m_pid == 0)
			{
				const int fd = ::open(m_errorPath.c_str(), (O_WRONLY | O_CREAT | O_TRUNC), 0644);
				::dup2(fd, 2);
				::setenv("SDL_AUDIODRIVER", "dummy", 1);
				::setenv("MORVANE_MESSAGEBOX_LOG", folder.file("boxes.txt").c_str(), 1);
				::execl(executable.c_str(), executable.c_str(), static_cast<char*>(nullptr));
				::_exit(127);
			}
		}

		~GameProcess()
		{
			if (not m_exited)
			{
				::kill(m_pid, SIGKILL);
				int status = 0;
				::waitpid(m_pid, &status, 0);
			}
		}

		GameProcess(const GameProcess&) = delete;

		GameProcess& operator=(const GameProcess&) = delete;

		[[nodiscard]] pid_t pid() const { return m_pid; }

		// The game's window once it is titled "Taldrin", or 0.
		[[nodiscard]] unsigned long waitForWindow(const std::chrono::seconds timeout) const
		{
			const auto until = std::chrono::steady_clock::now() + timeout;
			while (std::chrono::steady_clock::now() < until)
			{
				std::istringstream ids{ Shell("xdotool search --pid " + std::to_string(m_pid)) };
				for (unsigned long id = 0; ids >> id;)
				{
					if (Shell("xdotool getwindowname " + std::to_string(id)) == "Taldrin")
					{
						return id;
					}
				}
				std::this_thread::sleep_for(100ms);
			}
			return 0;
		}

		// The exit code, or -1 when it has not ended in time (or ended by a signal).
		int waitForExit(const std::chrono::seconds timeout)
		{
			const auto until = std::chrono::steady_clock::now() + timeout;
			while (std::chrono::steady_clock::now() < until)
			{
				int status = 0;
				if (::waitpid(m_pid, &status, WNOHANG) == m_pid)
				{
					m_exited = true;
					return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
				}
				std::this_thread::sleep_for(50ms);
			}
			return -1;
		}

		[[nodiscard]] std::string standardError() const
		{
			std::ifstream file{ m_errorPath };
			std::stringstream text;
			text << file.rdbuf();
			return text.str();
		}

	private:

		std::string m_errorPath;

		pid_t m_pid = -1;

		bool m_exited = false;
	};

	// A real key press: focus the window, then the key goes down and, a few frames later, up.
	void PressKey(const unsigned long window, const std::string& key)
	{
		Shell("xdotool windowfocus --sync " + std::to_string(window));
		Shell("xdotool keydown " + key);
		std::this_thread::sleep_for(150ms);
		Shell("xdotool keyup " + key);
	}

	// The title picture as it should look in a 432x240 window: Title.png at (88, 0) blended over
	// black, rows 0 to 239. Read through the engine's image decoder.
	struct Expected
	{
		std::vector<uint32> pixels;

		int width = 0;

		int height = 0;
	};

	Expected TitlePicture()
	{
		Expected expected;
		taldrin::test::RunWithSeams([&](taldrin::test::Seams&)
			{
				const Image sheet{ String{ U"/Asset/Sprite/Title.png" } };
				expected.width = static_cast<int>(sheet.width());
				expected.height = static_cast<int>(sheet.height());
				for (int y = 0; y < expected.height; ++y)
				{
					for (int x = 0; x < expected.width; ++x)
					{
						const Color c = sheet[y][x];
						const auto over = [&](const uint8 v) { return static_cast<uint32>((v * c.a + 127) / 255); };
						expected.pixels.push_back((over(c.r) << 16) | (over(c.g) << 8) | over(c.b));
					}
				}
			});
		return expected;
	}

	[[nodiscard]] bool Near(const uint32 a, const uint32 b)
	{
		for (const int shift : { 0, 8, 16 })
		{
			const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
			if ((d < -6) || (6 < d))
			{
				return false;
			}
		}
		return true;
	}

	// The share of the picture's pixels (outside the high-score digits) that the capture shows.
	[[nodiscard]] double PictureMatch(const std::vector<uint32>& capture, const int width, const Expected& picture)
	{
		size_t compared = 0;
		size_t matching = 0;
		for (int y = 0; y < 240; ++y)
		{
			for (int x = 0; x < picture.width; ++x)
			{
				const int sx = 88 + x;
				if ((16 <= y) && (y < 32) && (176 <= sx) && (sx < 224))
				{
					continue;
				}
				++compared;
				matching += Near(capture[static_cast<size_t>(y) * width + sx], picture.pixels[static_cast<size_t>(y) * picture.width + x]) ? 1 : 0;
			}
		}
		return (compared ? (static_cast<double>(matching) / compared) : 0.0);
	}

	constexpr char SmallWindow[] = "[Sys]\r\nWindowSize = false\r\nFullScreen = false\r\n";
}

TEST(GameProcess, ShowsTheTitleAndZStartsStage1)
{
	const X11 x11;
	ASSERT_TRUE(x11.ready()) << "no X display";
	const Expected picture = TitlePicture();
	ASSERT_EQ(picture.width, 256);

	const taldrin::test::GameFolder folder{ SmallWindow };
	GameProcess game{ folder };
	const unsigned long window = game.waitForWindow(30s);
	ASSERT_NE(window, 0u) << game.standardError();

	// The first title frame decodes the music it stops, which takes a while on a loaded machine:
	// from 1 s on, the picture must show within a generous time.
	std::this_thread::sleep_for(1s);
	int width = 0;
	int height = 0;
	std::vector<uint32> title;
	double match = 0.0;
	for (int i = 0; (i < 60) && (match <= 0.98); ++i)
	{
		title = x11.capture(window, width, height);
		ASSERT_EQ(width, 432);
		ASSERT_EQ(height, 240);
		match = PictureMatch(title, width, picture);
		if (match <= 0.98)
		{
			std::this_thread::sleep_for(250ms);
		}
	}
	EXPECT_GT(match, 0.98);

	// Z, until the stage sheet has been read (a key can be lost while another window has focus).
	bool started = false;
	for (int attempt = 0; (attempt < 5) && (not started); ++attempt)
	{
		PressKey(window, "z");
		for (int i = 0; (i < 20) && (not started); ++i)
		{
			std::this_thread::sleep_for(100ms);
			started = (game.standardError().find("Stage1.png") != std::string::npos);
		}
	}
	EXPECT_TRUE(started) << game.standardError();

	std::this_thread::sleep_for(500ms);
	const std::vector<uint32> stage = x11.capture(window, width, height);
	ASSERT_EQ(stage.size(), title.size());
	EXPECT_LT(PictureMatch(stage, width, picture), 0.5);
}

TEST(GameProcess, XOnTheTitleEndsTheGameWithExitCodeZero)
{
	const taldrin::test::GameFolder folder{ SmallWindow };
	GameProcess game{ folder };
	const unsigned long window = game.waitForWindow(30s);
	ASSERT_NE(window, 0u) << game.standardError();

	int exitCode = -1;
	for (int attempt = 0; (attempt < 5) && (exitCode < 0); ++attempt)
	{
		PressKey(window, "x");
		exitCode = game.waitForExit(5s);
	}
	EXPECT_EQ(exitCode, 0) << game.standardError();
}
