/*
 * Drives a real X display along three routes: child processes started with fork and exec, shell
 * commands (xdotool, xwininfo, xprop) whose printed text is parsed, and X libraries opened at run
 * time with dlopen. The server object has to come first, because it sets DISPLAY, which the later
 * children inherit and the X connections read. Window ids then flow from waitForWindow into the
 * geometry, capture, close and input functions. The objects that start a process also signal and
 * reap it in their destructors, so declaring them in the order server, window manager, program
 * ends them in the reverse one.
 */
#include "support/XSession.hpp"
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
// Last: Xlib's macros (None, Bool, Status, ...) must not reach the engine's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrandr.h>

using namespace std::chrono_literals;

namespace qrv::test
{
	// Blocks until the command ends. Its exit status and error text are dropped, so a command that
	// fails without printing looks the same as one with nothing to say: an empty string. The
	// redirection is appended to the text and therefore catches only the last command of a list or
	// pipeline.
	std::string Shell(const std::string& command)
	{
		// The output goes through a file, not a pipe: a process forked meanwhile from this one (SDL
		// forks to show a message box, the engine to measure its text) would keep a pipe's end open
		// for as long as it lives, and the output would never end.
		char path[] = "/tmp/morvane-shell-XXXXXX";
		// mkstemp creates the file and writes the final name into path. The descriptor is closed
		// at once because the shell opens the file again by that name.
		const int fd = ::mkstemp(path);
		if (fd < 0)
		{
			return {};
		}
		::close(fd);
		(void)std::system((command + " >" + path + " 2>/dev/null").c_str());
		std::string output;
		{
			std::ifstream file{ path, std::ios::binary };
			output.assign(std::istreambuf_iterator<char>{ file }, std::istreambuf_iterator<char>{});
		}
		::unlink(path);
		// Callers compare the result with whole strings, so the "1\n" that grep prints has to
		// become "1".
		while ((not output.empty()) && ((output.back() == '\n') || (output.back() == ' ')))
		{
			output.pop_back();
		}
		return output;
	}

	WindowGeometry GeometryOf(const unsigned long window)
	{
		WindowGeometry geometry;
		std::istringstream info{ Shell("xwininfo -id " + std::to_string(window)) };
		// Each line is tried against all four patterns. sscanf leaves its target alone when the
		// literal text does not match, so "  Width: 640" sets only width, and a window xwininfo
		// cannot find keeps -1 everywhere.
		for (std::string line; std::getline(info, line);)
		{
			(void)std::sscanf(line.c_str(), "  Absolute upper-left X: %d", &geometry.x);
			(void)std::sscanf(line.c_str(), "  Absolute upper-left Y: %d", &geometry.y);
			(void)std::sscanf(line.c_str(), "  Width: %d", &geometry.width);
			(void)std::sscanf(line.c_str(), "  Height: %d", &geometry.height);
		}
		return geometry;
	}

	void PrintTo(const WindowGeometry& geometry, std::ostream* os)
	{
		*os << geometry.x << ',' << geometry.y << ' ' << geometry.width << 'x' << geometry.height;
	}

	// ---- X server ------------------------------------------------------------------------------

	OwnXServer::OwnXServer(const std::string& screen)
	{
		if (const char* previous = std::getenv("DISPLAY"))
		{
			m_previous = previous;
			// Kept apart from the value, so that a DISPLAY that was set but empty is put back as
			// empty, not removed.
			m_hadPrevious = true;
		}
		int ready[2];
		if (::pipe(ready) != 0)
		{
			return;
		}
		m_pid = ::fork();
		if (m_pid == 0)
		{
			::close(ready[0]);
			const int quiet = ::open("/dev/null", O_WRONLY);
			::dup2(quiet, 1);
			::dup2(quiet, 2);
			// With -displayfd the server picks a free display number itself and writes it to this
			// descriptor, which stays open across exec because pipe sets no close-on-exec flag.
			const std::string fd = std::to_string(ready[1]);
			::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-noreset", "-nolisten", "tcp",
				static_cast<char*>(nullptr));
			::_exit(127);
		}
		::close(ready[1]);
		// Xvfb writes its display number once it accepts connections.
		std::string number;
		char c = 0;
		// Blocks until the server has written its line: "99\n" gives "99", and DISPLAY becomes
		// ":99". The parent has closed its own write end before this; otherwise a server that
		// fails to start would never produce the end of file that stops the loop.
		while ((m_pid > 0) && (::read(ready[0], &c, 1) == 1) && (c != '\n'))
		{
			number += c;
		}
		::close(ready[0]);
		if (number.empty())
		{
			// m_display is still -1 here, so ready() is false and DISPLAY keeps its old value.
			return;
		}
		m_display = std::stoi(number);
		::setenv("DISPLAY", (":" + number).c_str(), 1);
	}

	OwnXServer::~OwnXServer()
	{
		// The test also keeps -1 away from kill, where it would mean every process this user may
		// signal. Waiting afterwards leaves no zombie and makes sure the server is gone before
		// DISPLAY changes.
		if (m_pid > 0)
		{
			::kill(m_pid, SIGTERM);
			int status = 0;
			::waitpid(m_pid, &status, 0);
		}
		if (m_hadPrevious)
		{
			::setenv("DISPLAY", m_previous.c_str(), 1);
		}
		else
		{
			::unsetenv("DISPLAY");
		}
	}

	// ---- Window manager ------------------------------------------------------------------------

	WindowManager::WindowManager(const Kind kind)
	{
		if (kind == Kind::Twm)
		{
			// Every window goes where it asks or anywhere, never placed by a click; no server grab.
			char path[] = "/tmp/morvane-twmrc-XXXXXX";
			const int fd = ::mkstemp(path);
			if (fd < 0)
			{
				return;
			}
			constexpr char configuration[] = "RandomPlacement\nUsePPosition \"on\"\nNoGrabServer\n";
			// The size less one leaves out the string's terminating null.
			const bool written = (::write(fd, configuration, (sizeof(configuration) - 1)) == static_cast<ssize_t>(sizeof(configuration) - 1));
			::close(fd);
			// Stored before the result of the write is looked at, so that the destructor removes
			// the file in either case.
			m_configuration = path;
			if (not written)
			{
				return;
			}
		}

		m_pid = ::fork();
		if (m_pid == 0)
		{
			const int quiet = ::open("/dev/null", O_WRONLY);
			::dup2(quiet, 1);
			::dup2(quiet, 2);
			if (kind == Kind::Twm)
			{
				::execlp("twm", "twm", "-f", m_configuration.c_str(), static_cast<char*>(nullptr));
			}
			else
			{
				::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
			}
			::_exit(127);
		}
		// openbox manages the display once its check window names itself (the EWMH's sign of a
		// running manager): the root's property, then the same property on that window. twm names
		// itself in no such way; it manages the display once its icon manager's window is there.
		const std::string check = "w=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK | sed -n 's/.*# //p');"
			" [ -n \"$w\" ] && xprop -id \"$w\" -notype _NET_SUPPORTING_WM_CHECK | sed -n 's/.*# //p'";
		// Up to 200 attempts with 25 ms between them: at least 5 s, plus the time the commands
		// take. After a failed fork the loop is skipped and ready() stays false.
		for (int attempt = 0; (m_pid > 0) && (attempt < 200) && (not m_ready); ++attempt)
		{
			if (kind == Kind::Twm)
			{
				m_ready = (Shell("xwininfo -root -tree | grep -c '\"TWM Icon Manager\"'") == "1");
			}
			else
			{
				const std::string named = Shell(check);
				// The test for empty matters: with no manager both commands print nothing, and two
				// empty strings would compare equal.
				m_ready = ((not named.empty()) && (named == Shell("xprop -root -notype _NET_SUPPORTING_WM_CHECK | sed -n 's/.*# //p'")));
			}
			if (not m_ready)
			{
				std::this_thread::sleep_for(25ms);
			}
		}
	}

	WindowManager::~WindowManager()
	{
		if (m_pid > 0)
		{
			::kill(m_pid, SIGTERM);
			int status = 0;
			::waitpid(m_pid, &status, 0);
		}
		if (not m_configuration.empty())
		{
			::unlink(m_configuration.c_str());
		}
	}

	// ---- The held connection -------------------------------------------------------------------

	void HoldTheDisplay()
	{
		if (std::getenv("DISPLAY") == nullptr)
		{
			return;
		}
		// Through xcb, which leaves Xlib to the engine (whose UI thread makes the first Xlib call,
		// XInitThreads). Never closed: the connection goes with the process.
		void* const library = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
		using Connect = void* (*)(const char* display, int* screen);
		if (const auto connect = (library ? reinterpret_cast<Connect>(::dlsym(library, "xcb_connect")) : nullptr))
		{
			// xcb writes the server's refusal to standard error: a test run again as a user whose
			// rights the server does not know (RunThisTestInAChildWithoutRights) holds nothing,
			// and says nothing about it either.
			const int error = ::dup(STDERR_FILENO);
			const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
			// Descriptor 2 belongs to the whole process, so it is diverted only around the connect
			// call and put back from the saved copy right after.
			if ((0 <= error) && (0 <= nowhere))
			{
				::dup2(nowhere, STDERR_FILENO);
			}
			// A function-local static: the first call that gets here connects, and later calls
			// keep that same connection, even if DISPLAY has changed since.
			static void* const held = connect(nullptr, nullptr);
			(void)held;
			if (0 <= error)
			{
				::dup2(error, STDERR_FILENO);
				::close(error);
			}
			if (0 <= nowhere)
			{
				::close(nowhere);
			}
		}
	}

	// ---- Window capture ------------------------------------------------------------------------

	struct X11::Library
	{
		void* handle = nullptr;

		// decltype takes the signature from the Xlib header without using the function, so no
		// symbol has to be linked.
		decltype(&XOpenDisplay) open = nullptr;

		decltype(&XCloseDisplay) close = nullptr;

		decltype(&XGetImage) getImage = nullptr;

		decltype(&XGetWindowAttributes) attributes = nullptr;

		decltype(&XInternAtom) internAtom = nullptr;

		decltype(&XSendEvent) sendEvent = nullptr;

		decltype(&XFlush) flush = nullptr;

		decltype(&XFree) free = nullptr;

		// Opened by the first cursorImage call, not by the constructor; null until then.
		void* fixes = nullptr;

		decltype(&XFixesGetCursorImage) getCursorImage = nullptr;

		Display* display = nullptr;
	};

	namespace
	{
		// A window that is gone by the time it is read (a program that ended) is an empty capture,
		// not the end of the test process, which is what Xlib's own handler makes of it.
		int IgnoreError(Display*, XErrorEvent*)
		{
			// Xlib ignores the value; that the handler returns at all is what keeps the process
			// running.
			return 0;
		}
	}

	X11::X11()
		: m_library{ std::make_unique<Library>() }
	{
		Library& x = *m_library;
		x.handle = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
		if (x.handle)
		{
			x.open = reinterpret_cast<decltype(&XOpenDisplay)>(::dlsym(x.handle, "XOpenDisplay"));
			x.close = reinterpret_cast<decltype(&XCloseDisplay)>(::dlsym(x.handle, "XCloseDisplay"));
			x.getImage = reinterpret_cast<decltype(&XGetImage)>(::dlsym(x.handle, "XGetImage"));
			x.attributes = reinterpret_cast<decltype(&XGetWindowAttributes)>(::dlsym(x.handle, "XGetWindowAttributes"));
			x.internAtom = reinterpret_cast<decltype(&XInternAtom)>(::dlsym(x.handle, "XInternAtom"));
			x.sendEvent = reinterpret_cast<decltype(&XSendEvent)>(::dlsym(x.handle, "XSendEvent"));
			x.flush = reinterpret_cast<decltype(&XFlush)>(::dlsym(x.handle, "XFlush"));
			x.free = reinterpret_cast<decltype(&XFree)>(::dlsym(x.handle, "XFree"));
			if (const auto setErrorHandler = reinterpret_cast<decltype(&XSetErrorHandler)>(::dlsym(x.handle, "XSetErrorHandler")))
			{
				// The handler belongs to the loaded Xlib and not to one connection, so it is in
				// place before the display is opened and stays after this object is gone.
				setErrorHandler(IgnoreError);
			}
			x.display = (x.open ? x.open(nullptr) : nullptr);
		}
	}

	X11::~X11()
	{
		// The connection is closed first, while the library that holds the closing code is still
		// loaded.
		if (m_library->display)
		{
			m_library->close(m_library->display);
		}
		if (m_library->fixes)
		{
			::dlclose(m_library->fixes);
		}
		if (m_library->handle)
		{
			::dlclose(m_library->handle);
		}
	}

	// Covers the connection and what capture needs. The other methods check their own function
	// pointers but pass the display on unchecked, so call them only when this is true.
	bool X11::ready() const
	{
		return (m_library->display != nullptr) && m_library->getImage && m_library->attributes;
	}

	std::vector<std::uint32_t> X11::capture(const unsigned long window, int& width, int& height) const
	{
		const Library& x = *m_library;
		XWindowAttributes attributes{};
		if (not x.attributes(x.display, window, &attributes))
		{
			return{};
		}
		width = attributes.width;
		height = attributes.height;
		// Can fail although the attributes were read, for example for an unmapped window. Width
		// and height are set by then, so callers tell failure by the empty vector.
		XImage* image = x.getImage(x.display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
		if (image == nullptr)
		{
			return{};
		}
		std::vector<std::uint32_t> pixels;
		pixels.reserve(static_cast<size_t>(width) * height);
		for (int y = 0; y < height; ++y)
		{
			for (int xPos = 0; xPos < width; ++xPos)
			{
				// The mask drops what a 32-bit visual keeps in the top byte: 0xFF102030 becomes
				// 0x102030. XGetPixel and XDestroyImage are macros that call through pointers
				// inside the image, so neither needs a dlsym.
				pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, xPos, y)) & 0xFFFFFF);
			}
		}
		XDestroyImage(image);
		return pixels;
	}

	std::vector<std::uint32_t> X11::cursorImage(int& width, int& height) const
	{
		Library& x = *m_library;
		if (not x.fixes)
		{
			x.fixes = ::dlopen("libXfixes.so.3", RTLD_NOW | RTLD_LOCAL);
			x.getCursorImage = (x.fixes ? reinterpret_cast<decltype(&XFixesGetCursorImage)>(::dlsym(x.fixes, "XFixesGetCursorImage")) : nullptr);
		}
		if ((not x.getCursorImage) || (not x.free))
		{
			return{};
		}
		XFixesCursorImage* image = x.getCursorImage(x.display);
		if (image == nullptr)
		{
			return{};
		}
		width = image->width;
		height = image->height;
		// The pixels are unsigned longs holding 32 bits each.
		std::vector<std::uint32_t> pixels(image->pixels, (image->pixels + (static_cast<size_t>(width) * height)));
		x.free(image);
		return pixels;
	}

	bool X11::requestClose(const unsigned long window) const
	{
		const Library& x = *m_library;
		if ((not x.internAtom) || (not x.sendEvent) || (not x.flush))
		{
			return false;
		}
		XEvent event{};
		event.xclient.type = ClientMessage;
		event.xclient.window = window;
		event.xclient.message_type = x.internAtom(x.display, "WM_PROTOCOLS", False);
		event.xclient.format = 32;
		event.xclient.data.l[0] = static_cast<long>(x.internAtom(x.display, "WM_DELETE_WINDOW", False));
		event.xclient.data.l[1] = CurrentTime;
		// With no propagation and an empty event mask, the server hands the event to the client
		// that created the window.
		const bool sent = (x.sendEvent(x.display, window, False, NoEventMask, &event) != 0);
		// No reply is awaited, so without the flush the event could stay in Xlib's output buffer.
		// The result says that it was sent, not that the program has closed.
		x.flush(x.display);
		return sent;
	}

	bool X11::setMonitors(const std::vector<Monitor>& monitors) const
	{
		const Library& x = *m_library;
		void* const randr = ::dlopen("libXrandr.so.2", RTLD_NOW | RTLD_LOCAL);
		if ((randr == nullptr) || (not x.internAtom) || (not x.flush))
		{
			return false;
		}
		const auto allocate = reinterpret_cast<decltype(&XRRAllocateMonitor)>(::dlsym(randr, "XRRAllocateMonitor"));
		const auto set = reinterpret_cast<decltype(&XRRSetMonitor)>(::dlsym(randr, "XRRSetMonitor"));
		const auto resources = reinterpret_cast<decltype(&XRRGetScreenResources)>(::dlsym(randr, "XRRGetScreenResources"));
		const auto freeResources = reinterpret_cast<decltype(&XRRFreeScreenResources)>(::dlsym(randr, "XRRFreeScreenResources"));
		const auto freeMonitors = reinterpret_cast<decltype(&XRRFreeMonitors)>(::dlsym(randr, "XRRFreeMonitors"));
		const auto sync = reinterpret_cast<decltype(&XSync)>(::dlsym(x.handle, "XSync"));
		if ((not allocate) || (not set) || (not resources) || (not freeResources) || (not freeMonitors) || (not sync))
		{
			::dlclose(randr);
			return false;
		}
		const Window root = DefaultRootWindow(x.display);
		XRRScreenResources* const screen = resources(x.display, root);
		for (std::size_t i = 0; i < monitors.size(); ++i)
		{
			// Only the first monitor names an output, and only if the screen has one; the others
			// are allocated with room for none.
			const bool takesOutput = ((i == 0) && screen && (0 < screen->noutput));
			XRRMonitorInfo* const info = allocate(x.display, (takesOutput ? 1 : 0));
			const std::string name = "MorvaneTest" + std::to_string(i);
			info->name = x.internAtom(x.display, name.c_str(), False);
			info->primary = (monitors[i].primary ? True : False);
			info->x = monitors[i].x;
			info->y = monitors[i].y;
			info->width = monitors[i].width;
			info->height = monitors[i].height;
			// The size in millimetres, at 4 pixels each: 1280 pixels give 320 mm, about 102 dpi.
			info->mwidth = (monitors[i].width / 4);
			info->mheight = (monitors[i].height / 4);
			if (takesOutput)
			{
				info->outputs[0] = screen->outputs[0];
			}
			set(x.display, root, info);
			freeMonitors(info);
		}
		if (screen)
		{
			freeResources(screen);
		}
		// Waits until the server has handled the requests, so the monitors are in place when the
		// caller goes on.
		sync(x.display, False);
		::dlclose(randr);
		return true;
	}

	// ---- The program's process -----------------------------------------------------------------

	ChildProcess::ChildProcess(const std::string& executable, const std::string& errorPath,
		const std::vector<std::pair<std::string, std::string>>& environment)
		: m_errorPath{ errorPath }
	{
		m_pid = ::fork();
		if (m_pid == 0)
		{
			// Truncated at each start, so standardError() never shows an earlier run's text. The
			// variables below are set after the fork and leave the test's own environment alone.
			const int fd = ::open(m_errorPath.c_str(), (O_WRONLY | O_CREAT | O_TRUNC), 0644);
			::dup2(fd, 2);
			for (const auto& [name, value] : environment)
			{
				::setenv(name.c_str(), value.c_str(), 1);
			}
			::execl(executable.c_str(), executable.c_str(), static_cast<char*>(nullptr));
			::_exit(127);
		}
	}

	ChildProcess::~ChildProcess()
	{
		// Once waitForExit has reaped the child, its pid may belong to another process and must
		// not be signalled.
		if ((m_pid > 0) && (not m_exited))
		{
			::kill(m_pid, SIGKILL);
			int status = 0;
			::waitpid(m_pid, &status, 0);
		}
	}

	unsigned long ChildProcess::waitForWindow(const std::string& title, const std::chrono::seconds timeout) const
	{
		const auto until = std::chrono::steady_clock::now() + timeout;
		while (std::chrono::steady_clock::now() < until)
		{
			// Only mapped windows: SDL's hidden helper windows have no picture to read.
			std::istringstream ids{ Shell("xdotool search --onlyvisible --pid " + std::to_string(m_pid)) };
			// xdotool prints one decimal id per line; empty output ends the loop at once, and the
			// search is repeated after a pause.
			for (unsigned long id = 0; ids >> id;)
			{
				if (title.empty() || (Shell("xdotool getwindowname " + std::to_string(id)) == title))
				{
					return id;
				}
			}
			std::this_thread::sleep_for(100ms);
		}
		return 0;
	}

	// Polls without blocking. The status can be collected only once, so keep the result: a later
	// call would wait out its timeout and return -1.
	int ChildProcess::waitForExit(const std::chrono::seconds timeout)
	{
		const auto until = std::chrono::steady_clock::now() + timeout;
		while (std::chrono::steady_clock::now() < until)
		{
			int status = 0;
			if (::waitpid(m_pid, &status, WNOHANG) == m_pid)
			{
				m_exited = true;
				// A child that calls exit(3) gives 3 and signal 0; one ended by SIGABRT gives -1
				// and signal 6. 127 is also what the child returns when the program could not be
				// executed.
				m_signal = (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
				return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
			}
			std::this_thread::sleep_for(50ms);
		}
		return -1;
	}

	std::string ChildProcess::standardError() const
	{
		std::ifstream file{ m_errorPath };
		std::stringstream text;
		text << file.rdbuf();
		return text.str();
	}

	// ---- Keys and the mouse through the X server -----------------------------------------------

	void Focus(const unsigned long window)
	{
		const std::string id = std::to_string(window);
		Shell("xdotool windowraise " + id);
		// --sync waits until the window has the focus; the timeout ends that wait after 5 s for a
		// window that never takes it.
		Shell("timeout 5 xdotool windowfocus --sync " + id);
	}

	void PressKey(const unsigned long window, const std::string& key)
	{
		KeyDown(window, key);
		std::this_thread::sleep_for(150ms);
		// Sent without focusing again, so the release goes to whichever window has the focus by
		// now.
		Shell("xdotool keyup " + key);
	}

	void KeyDown(const unsigned long window, const std::string& key)
	{
		Focus(window);
		Shell("xdotool keydown " + key);
	}

	void KeyUp(const unsigned long window, const std::string& key)
	{
		Focus(window);
		Shell("xdotool keyup " + key);
	}

	void TypeText(const unsigned long window, const std::string& text)
	{
		Focus(window);
		// Each character quoted for the shell: the tests' texts are plain ASCII.
		std::string quoted = "'";
		for (const char c : text)
		{
			// A single quote cannot stand inside single quotes, so it closes them, adds an escaped
			// quote and opens them again: it's becomes 'it'\''s'.
			quoted += ((c == '\'') ? std::string{ "'\\''" } : std::string(1, c));
		}
		quoted += "'";
		// The -- ends the options, so a text that begins with a dash is typed and not parsed.
		Shell("xdotool type --delay 60 -- " + quoted);
	}

	void MoveMouse(const unsigned long window, const int x, const int y)
	{
		Shell("xdotool mousemove --sync --window " + std::to_string(window) + " " + std::to_string(x) + " " + std::to_string(y));
	}

	// Takes no window: the press lands on whatever is under the pointer, so move the pointer
	// first.
	void MouseDown(const int button)
	{
		Shell("xdotool mousedown " + std::to_string(button));
	}

	void MouseUp(const int button)
	{
		Shell("xdotool mouseup " + std::to_string(button));
	}

	void Click(const unsigned long window, const int x, const int y, const int button)
	{
		// Focusing also raises the window, which has to happen before the press so that no other
		// window covers the point.
		Focus(window);
		MoveMouse(window, x, y);
		MouseDown(button);
		// Held for a few frames: the engine samples its buttons once a frame.
		std::this_thread::sleep_for(100ms);
		MouseUp(button);
	}
}
