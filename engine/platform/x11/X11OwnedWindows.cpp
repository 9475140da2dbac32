/*
 * Walks the X server's window tree for viewable windows that carry a given process id and marks
 * each one transient for an owner window. The constructor opens a private display connection and
 * keeps it with the ids the search needs; each takeNew call searches from the root down, and the
 * destructor closes the connection. Windows already marked are remembered between calls, so a
 * repeated call acts on new ones alone. With owner 0 or no display there is no connection, and the
 * other calls do nothing.
 */
#include "platform/x11/X11OwnedWindows.hpp"
#include <algorithm>
#include <vector>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <SDL_syswm.h>
#include "platform/x11/X11Errors.hpp"
#include "platform/x11/X11Properties.hpp"
#include "platform/x11/X11WindowInfo.hpp"

namespace qrv::platform::x11
{
	namespace
	{
		// Top-level windows are the root's children without a window manager, and its frames'
		// children (or grandchildren) under one.
		constexpr int SearchDepth = 3;

		[[nodiscard]]
		bool HasPid(Display* display, const Window window, const Atom property, const pid_t pid)
		{
			// A window without the property gives an empty list, so it matches no pid, not even 0.
			const std::vector<unsigned long> items = ReadProperty32(display, window, property, XA_CARDINAL);
			return ((not items.empty()) && (items.front() == static_cast<unsigned long>(pid)));
		}
	}

	unsigned long WindowId(SDL_Window* window) noexcept
	{
		const std::optional<SDL_SysWMinfo> info = X11InfoOf(window);
		return (info ? static_cast<unsigned long>(info->info.x11.window) : 0);
	}

	struct OwnedWindows::Connection
	{
		Display* display = nullptr;

		pid_t pid = 0;

		Window owner = None;

		Atom pidProperty = None;

		// Kept across calls; a window enters it only once it was viewable, so one found hidden is
		// looked at again by the next search.
		std::vector<Window> taken;

		// Windows come and go while this looks: their errors are expected.
		void search(const Window window, const int depth)
		{
			Window root = None, parent = None;
			Window* children = nullptr;
			unsigned int count = 0;

			if (not XQueryTree(display, window, &root, &parent, &children, &count))
			{
				return;
			}

			for (unsigned int i = 0; i < count; ++i)
			{
				const Window child = children[i];
				XWindowAttributes attributes{};

				// A window taken before is neither asked about again nor searched.
				if (std::find(taken.begin(), taken.end(), child) != taken.end())
				{
					continue;
				}

				// The program's hidden windows (its group leader) are left alone.
				if (HasPid(display, child, pidProperty, pid) && XGetWindowAttributes(display, child, &attributes)
					&& (attributes.map_state == IsViewable))
				{
					XSetTransientForHint(display, child, owner);
					taken.push_back(child);
				}
				else if (depth < SearchDepth)
				{
					// The root's children are looked at with depth 1, a frame's children with 2
					// and its grandchildren with 3, where the descent ends.
					search(child, (depth + 1));
				}
			}

			if (children)
			{
				XFree(children);
			}
		}
	};

	OwnedWindows::OwnedWindows(const pid_t pid, const unsigned long owner)
	{
		if (owner == 0)
		{
			return;
		}

		Display* display = XOpenDisplay(nullptr);

		if (display == nullptr)
		{
			return;
		}

		IgnoreErrorsOf(display);
		m_connection = std::make_unique<Connection>();
		m_connection->display = display;
		m_connection->pid = pid;
		m_connection->owner = static_cast<Window>(owner);
		m_connection->pidProperty = XInternAtom(display, "_NET_WM_PID", False);
	}

	OwnedWindows::~OwnedWindows()
	{
		if (m_connection)
		{
			// Waits until the server has handled every request, so that late errors still arrive
			// while this display's errors are ignored.
			XSync(m_connection->display, False);
			ForgetDisplay(m_connection->display);
			XCloseDisplay(m_connection->display);
		}
	}

	void OwnedWindows::takeNew()
	{
		if (not m_connection)
		{
			return;
		}

		m_connection->search(DefaultRootWindow(m_connection->display), 1);
		// The hints are only queued by Xlib; without the flush the last of them could wait in the
		// buffer until the next call.
		XFlush(m_connection->display);
	}
}
