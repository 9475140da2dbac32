/*
 * Runs a file drag out of an SDL window as an XDND source, blocking the caller until the drop or a
 * cancel. DragFilesOut builds a Drag whose loop polls the pointer and the keyboard, tells the
 * window under the pointer about enter, position and leave, and sends the drop once the buttons
 * are up. The file list itself travels through the XDND selection, which the same loop serves
 * whenever a request comes in. Events that do not belong to the drag are set aside and put back on
 * the display's queue at the end. The caller's own work runs between the steps through a callback.
 */
#include "platform/x11/XdndSource.hpp"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <chrono>
#include <cstring>
#include <thread>
#include "platform/x11/UriList.hpp"
#include "platform/x11/X11Errors.hpp"
#include "platform/x11/X11Properties.hpp"
#include "platform/x11/X11WindowInfo.hpp"
#include "platform/x11/SelectionReply.hpp"

namespace qrv::platform::x11
{
	namespace
	{
		using Clock = std::chrono::steady_clock;

		// The newest protocol version this source speaks.
		constexpr long Version = 5;

		// How long a target may take to answer a position or to finish a drop.
		constexpr auto AnswerLimit = std::chrono::seconds{ 10 };

		struct Atoms
		{
			explicit Atoms(Display* display)
				: aware{ XInternAtom(display, "XdndAware", False) }
				, selection{ XInternAtom(display, "XdndSelection", False) }
				, enter{ XInternAtom(display, "XdndEnter", False) }
				, position{ XInternAtom(display, "XdndPosition", False) }
				, status{ XInternAtom(display, "XdndStatus", False) }
				, leave{ XInternAtom(display, "XdndLeave", False) }
				, drop{ XInternAtom(display, "XdndDrop", False) }
				, finished{ XInternAtom(display, "XdndFinished", False) }
				, actionCopy{ XInternAtom(display, "XdndActionCopy", False) }
				, uriList{ XInternAtom(display, "text/uri-list", False) }
				, targets{ XInternAtom(display, "TARGETS", False) } {}

			Atom aware, selection, enter, position, status, leave, drop, finished, actionCopy, uriList, targets;
		};

		class Drag
		{
		public:
			Drag(Display* display, const Window source, std::string uriList, const std::function<void()>& meanwhile)
				: m_display{ display }
				, m_source{ source }
				, m_root{ DefaultRootWindow(display) }
				, m_atoms{ display }
				, m_uriList{ std::move(uriList) }
				, m_meanwhile{ meanwhile } {}

			bool run()
			{
				// A target fetches the file list by asking this selection's owner, so it has to be
				// owned before the first enter message goes out.
				XSetSelectionOwner(m_display, m_atoms.selection, m_source, CurrentTime);
				const KeyCode escape = XKeysymToKeycode(m_display, XK_Escape);
				bool dropped = false;

				for (;;)
				{
					Window root = None, child = None;
					int rootX = 0, rootY = 0, x = 0, y = 0;
					unsigned int mask = 0;
					(void)XQueryPointer(m_display, m_root, &root, &child, &rootX, &rootY, &x, &y, &mask);
					char keys[32] = {};
					XQueryKeymap(m_display, keys);
					// The key map has one bit for each key code: code 9 is bit 1 of byte 1. Code 0
					// means the keyboard has no such key.
					const bool escapeDown = ((escape != 0) && (keys[escape / 8] & (1 << (escape % 8))));
					const bool left = (mask & Button1Mask), right = (mask & Button3Mask);

					// Either button can carry the drag, so pressing the second one as well cancels
					// it. Tested before the move, so that a cancelled drag sends no further
					// position.
					if (escapeDown || (left && right))
					{
						leaveTarget();
						break;
					}

					// Comes before the test for the release, so that the drop goes to the window
					// under the pointer as it is now and not to that of the last round.
					moveTo(rootX, rootY);

					if ((not left) && (not right))
					{
						dropped = dropHere();
						break;
					}

					handlePending();
					wait();
				}

				// Another client may have taken the selection meanwhile; its ownership is left
				// alone.
				if (XGetSelectionOwner(m_display, m_atoms.selection) == m_source)
				{
					XSetSelectionOwner(m_display, m_atoms.selection, None, CurrentTime);
				}

				// The events that were not the drag's go back to SDL, in their order.
				for (auto it = m_others.rbegin(); it != m_others.rend(); ++it)
				{
					// Each event is put at the head of the queue, so going from the last to the
					// first restores the order they came in.
					XPutBackEvent(m_display, &*it);
				}

				XFlush(m_display);
				return dropped;
			}

		private:
			Display* m_display;

			Window m_source;

			Window m_root;

			Atoms m_atoms;

			std::string m_uriList;

			// A reference, not a copy: the caller's function has to outlive the drag.
			const std::function<void()>& m_meanwhile;

			Window m_target = None;

			long m_version = 0;

			bool m_waitingForStatus = false;

			bool m_accepted = false;

			// The position last sent to the target; -1 stands for none yet, so that a new target
			// gets one even if the pointer rests.
			int m_lastX = -1, m_lastY = -1;

			bool m_finished = false;

			std::vector<XEvent> m_others;

			// Until the server has something for the drag, at most 10 ms, then the other work.
			void wait()
			{
				// The time limit also paces the loop: the pointer is polled, and its movement
				// alone need not wake this connection.
				pollfd fd{ ConnectionNumber(m_display), POLLIN, 0 };
				(void)poll(&fd, 1, 10);

				if (m_meanwhile)
				{
					m_meanwhile();
				}
			}

			// The XDND version of a window that takes drops, 0 for any other.
			[[nodiscard]]
			long awareVersion(const Window window)
			{
				const std::vector<unsigned long> version = ReadProperty32(m_display, window, m_atoms.aware, XA_ATOM);
				return (version.empty() ? 0 : static_cast<long>(version.front()));
			}

			// The innermost window under the point that takes drops (not the source's own), or None.
			[[nodiscard]]
			Window targetAt(const int rootX, const int rootY, long& version)
			{
				Window window = m_root;

				// Each round goes one level down, from the root to the child that holds the point.
				// The bound ends the walk even if the tree changes meanwhile.
				for (int depth = 0; depth < 32; ++depth)
				{
					int x = 0, y = 0;
					Window child = None;

					if ((not XTranslateCoordinates(m_display, m_root, window, rootX, rootY, &x, &y, &child)) || (child == None))
					{
						return None;
					}

					window = child;

					if (window == m_source)
					{
						return None;
					}

					// An outer window that takes drops ends the walk, so its children are not
					// asked. Windows announcing a version below 3 are passed through like those
					// that announce none.
					if ((version = awareVersion(window)) >= 3)
					{
						return window;
					}
				}

				return None;
			}

			void send(const Window target, const Atom type, const long l1, const long l2, const long l3, const long l4)
			{
				XEvent event{};
				event.xclient.type = ClientMessage;
				event.xclient.display = m_display;
				event.xclient.window = target;
				event.xclient.message_type = type;
				event.xclient.format = 32;
				event.xclient.data.l[0] = static_cast<long>(m_source);
				event.xclient.data.l[1] = l1;
				event.xclient.data.l[2] = l2;
				event.xclient.data.l[3] = l3;
				event.xclient.data.l[4] = l4;
				XSendEvent(m_display, target, False, NoEventMask, &event);
				XFlush(m_display);
			}

			void leaveTarget()
			{
				if (m_target != None)
				{
					send(m_target, m_atoms.leave, 0, 0, 0, 0);
					m_target = None;
				}
			}

			void moveTo(const int rootX, const int rootY)
			{
				long version = 0;
				const Window target = targetAt(rootX, rootY, version);

				if (target != m_target)
				{
					// Has to run before m_target changes, since the leave message goes to the old
					// target.
					leaveTarget();
					m_target = target;
					// Both sides speak the lower version: a target announcing 4 gets 4, one
					// announcing 7 gets 5.
					m_version = std::min(version, Version);
					m_waitingForStatus = false;
					m_accepted = false;
					m_lastX = m_lastY = -1;

					if (m_target != None)
					{
						// The version fills the top byte, 5 giving 0x05000000. The lowest bit
						// stays clear, which says that the types are all in the message: here the
						// one file list type.
						send(m_target, m_atoms.enter, (m_version << 24), static_cast<long>(m_atoms.uriList), 0, 0);
					}
				}

				// One position at a time: the next waits for the target's status.
				if ((m_target != None) && (not m_waitingForStatus) && ((rootX != m_lastX) || (rootY != m_lastY)))
				{
					// x goes into the upper 16 bits and y into the lower: 800 and 600 give
					// 0x03200258.
					send(m_target, m_atoms.position, 0, ((static_cast<long>(rootX) << 16) | (rootY & 0xFFFF)), CurrentTime,
						static_cast<long>(m_atoms.actionCopy));
					m_waitingForStatus = true;
					// What was sent, not where the pointer is: moves made while a status is
					// awaited still differ from it, and the newest place goes out once the answer
					// is there.
					m_lastX = rootX;
					m_lastY = rootY;
				}
			}

			// Waits until the flag is set by an answer, serving the selection meanwhile.
			bool waitFor(const bool& flag, const bool expected)
			{
				// The flag is a reference to a member that handlePending changes, which is how the
				// loop sees the answer. The deadline keeps a target that hangs from holding the
				// caller for good.
				const auto deadline = (Clock::now() + AnswerLimit);

				while (flag != expected)
				{
					handlePending();

					if ((flag == expected) || (Clock::now() > deadline))
					{
						break;
					}

					wait();
				}

				return (flag == expected);
			}

			bool dropHere()
			{
				if (m_target == None)
				{
					return false;
				}

				// The acceptance that counts is the one for the last position sent, so its status
				// is awaited before deciding.
				if (m_waitingForStatus)
				{
					(void)waitFor(m_waitingForStatus, false);
				}

				if (not m_accepted)
				{
					leaveTarget();
					return false;
				}

				send(m_target, m_atoms.drop, 0, CurrentTime, 0, 0);
				// The selection has to be served during this wait, as the target may fetch the
				// list only after the drop. True means that the target reported an end within the
				// limit.
				return waitFor(m_finished, true);
			}

			void handlePending()
			{
				while (XPending(m_display) > 0)
				{
					XEvent event;
					XNextEvent(m_display, &event);

					// A status counts only if it names the current target; a late one from a
					// window already left must not accept a drop for the new one.
					if ((event.type == ClientMessage) && (event.xclient.message_type == m_atoms.status)
						&& (static_cast<Window>(event.xclient.data.l[0]) == m_target))
					{
						m_waitingForStatus = false;
						m_accepted = (event.xclient.data.l[1] & 1);
					}
					else if ((event.type == ClientMessage) && (event.xclient.message_type == m_atoms.finished))
					{
						m_finished = true;
					}
					else if ((event.type == SelectionRequest) && (event.xselectionrequest.selection == m_atoms.selection))
					{
						answer(event.xselectionrequest);
					}
					else
					{
						m_others.push_back(event);
					}
				}
			}

			// Writes the data into a property of the requestor's window, then tells it with the
			// reply. For a target type other than the two here, the reply goes out as
			// SelectionReply made it.
			void answer(const XSelectionRequestEvent& request)
			{
				XSelectionEvent reply = SelectionReply(m_display, request);
				const Atom property = ReplyProperty(request);

				if (request.target == m_atoms.uriList)
				{
					XChangeProperty(m_display, request.requestor, property, m_atoms.uriList, 8, PropModeReplace,
						reinterpret_cast<const unsigned char*>(m_uriList.data()), static_cast<int>(m_uriList.size()));
					reply.property = property;
				}
				else if (request.target == m_atoms.targets)
				{
					// Xlib takes 32-bit property items as an array of long, whatever the size of
					// long.
					const long atoms[2] = { static_cast<long>(m_atoms.targets), static_cast<long>(m_atoms.uriList) };
					XChangeProperty(m_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
						reinterpret_cast<const unsigned char*>(atoms), 2);
					reply.property = property;
				}

				// Sent after the property is written, because the requestor reads it as soon as
				// this event arrives.
				XSendEvent(m_display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
				XFlush(m_display);
			}
		};
	}

	bool DragFilesOut(SDL_Window* window, const std::vector<std::string>& paths, const std::function<void()>& meanwhile)
	{
		const std::optional<SDL_SysWMinfo> info = X11InfoOf(window);

		if (paths.empty() || (not info))
		{
			return false;
		}

		// The windows the drag looks at belong to other programs and may go at any moment: their
		// errors are expected while it runs.
		Display* display = info->info.x11.display;
		// Brings in the errors of requests made before the drag, so that they are not ignored
		// along with the drag's own.
		XSync(display, False);
		IgnoreErrorsOf(display);
		const bool dropped = Drag{ display, info->info.x11.window, MakeUriList(paths), meanwhile }.run();
		// The drag's last requests may still fail at the server; their errors have to arrive
		// before the display is forgotten.
		XSync(display, False);
		ForgetDisplay(display);
		return dropped;
	}

	bool CanDragOut(SDL_Window* window) noexcept
	{
		return X11InfoOf(window).has_value();
	}
}
