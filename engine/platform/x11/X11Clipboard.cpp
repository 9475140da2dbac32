/*
 * Serves the X clipboard in both directions over a connection and thread of its own. Public calls
 * queue a function with run and wait; the serving thread executes it between X events, so
 * ownership, held data and transfers need no lock. As owner the backend answers other programs'
 * requests from m_held, in pieces when the data is large; otherwise it asks the current owner
 * through convert. While such an answer is awaited, waitFor keeps handling other events, so
 * requests to us are still served.
 */
#include "platform/x11/X11Clipboard.hpp"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include "platform/x11/X11Errors.hpp"
#include "platform/x11/SelectionReply.hpp"

namespace qrv::platform::x11
{
	namespace
	{
		using Clock = std::chrono::steady_clock;

		// How long another program may take to answer one request (or send one piece of a large
		// answer); generous, since a loaded machine may not schedule it for a while.
		constexpr auto ReplyLimit = std::chrono::seconds{ 10 };

		// A transfer that has not moved on for this long is given up (its reader went away).
		constexpr auto TransferLimit = std::chrono::seconds{ 30 };

		// Bytes per property: an answer larger than this goes in pieces (INCR), well under the
		// server's request limit.
		constexpr size_t ChunkSize = (64 * 1024);

		// What a program may hand us; a larger answer is refused rather than exhausting memory.
		constexpr size_t MaxTransfer = (size_t{ 512 } << 20);

		// One format on offer. Target is what a reader asks for and type is what the answer is
		// labelled with; they differ for TEXT, which is answered as UTF8_STRING.
		struct Held
		{
			Atom target = None;

			Atom type = None;

			std::shared_ptr<const std::string> data;
		};

		// One answer going out in pieces to a reader's window property.
		struct Transfer
		{
			Window requestor = None;

			Atom property = None;

			Atom type = None;

			// Shared with the held entry, so a transfer under way can finish after drop or a new
			// own has replaced m_held.
			std::shared_ptr<const std::string> data;

			size_t offset = 0;

			// Set once the empty closing piece is written; the entry stays until the reader
			// deletes that piece too.
			bool lastSent = false;

			Clock::time_point lastMove;
		};

		// Latin-1 bytes equal the first 256 code points, so two bytes are enough: 0xE9 becomes C3
		// A9.
		[[nodiscard]]
		std::string Latin1ToUTF8(std::string_view latin1)
		{
			std::string out;

			for (const char ch : latin1)
			{
				const auto c = static_cast<unsigned char>(ch);

				if (c < 0x80)
				{
					out.push_back(ch);
				}
				else
				{
					out.push_back(static_cast<char>(0xC0 | (c >> 6)));
					out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
				}
			}

			return out;
		}

		class X11ClipboardBackend final : public sdl::IClipboardBackend
		{
		public:
			X11ClipboardBackend(Display* display, const int xfixesEventBase)
				: m_display{ display }
				, m_xfixesEvent{ xfixesEventBase + XFixesSelectionNotify }
			{
				m_clipboard = atom("CLIPBOARD");
				m_targets = atom("TARGETS");
				m_timestamp = atom("TIMESTAMP");
				m_incr = atom("INCR");
				m_utf8 = atom("UTF8_STRING");
				m_textPlainUTF8 = atom("text/plain;charset=utf-8");
				m_text = atom("TEXT");
				m_property = atom("MORVANE_CLIPBOARD");
				m_timeProperty = atom("MORVANE_CLIPBOARD_TIME");

				XSetWindowAttributes attributes{};
				// Property changes on our window carry both the server's time for serverTime and
				// the arrival of each piece in convert.
				attributes.event_mask = PropertyChangeMask;
				m_window = XCreateWindow(m_display, DefaultRootWindow(m_display), -10, -10, 1, 1, 0, 0, InputOnly,
					CopyFromParent, CWEventMask, &attributes);
				XFixesSelectSelectionInput(m_display, DefaultRootWindow(m_display), m_clipboard,
					(XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask | XFixesSelectionClientCloseNotifyMask));
				XSync(m_display, False);

				m_wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
				// Started last, when the atoms, the window and the wake descriptor that serve
				// relies on are all set.
				m_thread = std::thread{ [this] { serve(); } };
			}

			~X11ClipboardBackend() override
			{
				{
					std::lock_guard lock{ m_tasksMutex };
					m_quit = true;
				}

				// The thread may be in a poll without time limit and would not see m_quit
				// otherwise. The window and the display are released only after the join, as the
				// thread uses them up to its end.
				wake();
				m_thread.join();
				XDestroyWindow(m_display, m_window);
				ForgetDisplay(m_display);
				XCloseDisplay(m_display);
				close(m_wake);
			}

			bool getText(std::string& utf8) override
			{
				utf8.clear();
				run([&]
					{
						// A loss of the selection the server has told is taken into account first.
						sync();

						if (m_owner)
						{
							// Our own data is read straight from m_held. If we own the clipboard
							// but hold no text, the result is empty and nobody else is asked.
							if (const Held* held = find(m_utf8))
							{
								utf8 = *held->data;
							}

							return;
						}

						Atom type = None;

						// UTF8_STRING comes first because STRING can carry Latin-1 only; it serves
						// as the fallback for owners that refuse the former.
						if (not convert(m_utf8, utf8, type))
						{
							if (convert(XA_STRING, utf8, type))
							{
								utf8 = Latin1ToUTF8(utf8);
							}
						}
					});
				// An empty text is reported the same way as no text at all.
				return (not utf8.empty());
			}

			void setText(const std::string& utf8) override
			{
				auto data = std::make_shared<const std::string>(utf8);
				run([&]
					{
						// Three names for the same bytes, sharing one string, so that readers
						// asking by X atom, MIME type or the older TEXT all find it.
						own({ Held{ m_utf8, m_utf8, data }, Held{ m_textPlainUTF8, m_textPlainUTF8, data },
							Held{ m_text, m_utf8, data } });
					});
			}

			void clear() override
			{
				run([&]
					{
						// This takes the clipboard from whoever owns it, not just from us. The
						// sync afterwards lets the resulting notification count before the call
						// returns.
						XSetSelectionOwner(m_display, m_clipboard, None, CurrentTime);
						drop();
						sync();
					});
			}

			std::optional<uint64_t> changeCount() override
			{
				// Counts changes of ownership since the backend opened, our own included. Only a
				// difference between two values tells something; the sync brings in changes the
				// server has already made.
				return run([&]
					{
						sync();
						return m_changes;
					});
			}

			bool getData(std::span<const std::string_view> formats, std::string& format, std::string& bytes) override
			{
				format.clear();
				bytes.clear();
				std::vector<Atom> wanted;

				for (const auto name : formats)
				{
					wanted.push_back(atom(std::string{ name }.c_str()));
				}

				// Yields the position in formats of the first one that can be had, so the caller's
				// order is the order of preference; -1 stands for none.
				const int index = run([&]() -> int
					{
						sync();

						if (m_owner)
						{
							for (size_t i = 0; i < wanted.size(); ++i)
							{
								if (const Held* held = find(wanted[i]))
								{
									bytes = *held->data;
									return static_cast<int>(i);
								}
							}

							return -1;
						}

						if (XGetSelectionOwner(m_display, m_clipboard) == None)
						{
							return -1;
						}

						// The owner's own list says which to ask for; one that gives none is asked for each.
						std::string list;
						Atom type = None;
						std::vector<Atom> offered;

						if (convert(m_targets, list, type) && (type == XA_ATOM))
						{
							// The server sends atoms as 32-bit items but Xlib hands them over as
							// longs, so on a 64-bit system a list of three is 24 bytes.
							const size_t count = (list.size() / sizeof(long));

							for (size_t i = 0; i < count; ++i)
							{
								long value = 0;
								std::memcpy(&value, list.data() + i * sizeof(long), sizeof(long));
								offered.push_back(static_cast<Atom>(value));
							}
						}

						for (size_t i = 0; i < wanted.size(); ++i)
						{
							if ((not offered.empty()) && (std::find(offered.begin(), offered.end(), wanted[i]) == offered.end()))
							{
								continue;
							}

							// An offered format may still be refused or come back empty; the next
							// wanted one is then tried.
							if (convert(wanted[i], bytes, type) && (not bytes.empty()))
							{
								return static_cast<int>(i);
							}
						}

						bytes.clear();
						return -1;
					});

				if (index < 0)
				{
					return false;
				}

				format = formats[static_cast<size_t>(index)];
				return true;
			}

			void setData(std::vector<sdl::ClipboardFormat> formats) override
			{
				std::vector<Held> held;

				for (auto& [name, bytes] : formats)
				{
					held.push_back(Held{ None, None, std::make_shared<const std::string>(std::move(bytes)) });
					// Here the format's name serves as both target and type, unlike in setText.
					held.back().target = held.back().type = atom(name.c_str());
				}

				run([&] { own(std::move(held)); });
			}

		private:
			Display* m_display = nullptr;

			Window m_window = None;

			int m_xfixesEvent = 0;

			Atom m_clipboard = None, m_targets = None, m_timestamp = None, m_incr = None, m_utf8 = None,
				m_textPlainUTF8 = None, m_text = None, m_property = None, m_timeProperty = None;

			std::thread m_thread;

			int m_wake = -1;

			// Guards m_tasks and m_quit, the state that callers and the serving thread exchange.
			std::mutex m_tasksMutex;

			std::deque<std::function<void()>> m_tasks;

			bool m_quit = false;

			// The serving thread's own state from here on.
			uint64_t m_changes = 0;

			bool m_owner = false;

			Time m_ownedSince = CurrentTime;

			std::vector<Held> m_held;

			std::vector<Transfer> m_transfers;

			[[nodiscard]]
			Atom atom(const char* name) { return XInternAtom(m_display, name, False); }

			void wake()
			{
				const uint64_t one = 1;
				(void)!write(m_wake, &one, sizeof(one));
			}

			// Runs the function on the serving thread and waits for its result.
			template <class Function>
			auto run(Function&& function) -> decltype(function())
			{
				// Must not be called from the serving thread, which would then wait for a task
				// that only it can run. An exception thrown by the function reaches the caller
				// through the future.
				std::packaged_task<decltype(function())()> task{ std::forward<Function>(function) };
				auto result = task.get_future();
				{
					std::lock_guard lock{ m_tasksMutex };
					// Captured by reference because std::function needs a copyable callable and a
					// packaged_task can only be moved; the caller stays in this frame, waiting on
					// the future for the result.
					m_tasks.emplace_back([&task] { task(); });
				}
				wake();
				return result.get();
			}

			void serve()
			{
				for (;;)
				{
					for (;;)
					{
						std::function<void()> task;
						{
							std::lock_guard lock{ m_tasksMutex };

							if (m_quit)
							{
								return;
							}

							if (m_tasks.empty())
							{
								break;
							}

							task = std::move(m_tasks.front());
							m_tasks.pop_front();
						}
						// Runs with the mutex released, so other threads can queue calls during a
						// slow conversion.
						task();
					}

					// Must come before the poll: Xlib may already have read events into its own
					// queue, and the socket would then show nothing to wake for.
					handlePending();
					expireTransfers();

					pollfd fds[2] = { { ConnectionNumber(m_display), POLLIN, 0 }, { m_wake, POLLIN, 0 } };
					(void)poll(fds, 2, (m_transfers.empty() ? -1 : 1000));

					if (fds[1].revents & POLLIN)
					{
						// Reading resets the eventfd's counter; left unread, it would make each
						// later poll return at once. Several wakes may merge into one, which is
						// enough because the loop above empties the whole queue.
						uint64_t count = 0;
						(void)!read(m_wake, &count, sizeof(count));
					}
				}
			}

			void handlePending()
			{
				KeepErrorHandler();

				while (XPending(m_display) > 0)
				{
					XEvent event;
					XNextEvent(m_display, &event);
					handle(event);
				}
			}

			// A round trip: every event the server made for the requests sent so far is then handled.
			void sync()
			{
				XSync(m_display, False);
				handlePending();
			}

			// Waits for the event `match` accepts, handling every other event meanwhile.
			template <class Match>
			bool waitFor(XEvent& found, Match match)
			{
				// One deadline for the whole wait: unrelated events do not extend it. When it
				// passes, found holds no matching event and must not be used.
				const auto deadline = (Clock::now() + ReplyLimit);

				for (;;)
				{
					while (XPending(m_display) > 0)
					{
						XNextEvent(m_display, &found);

						if (match(found))
						{
							return true;
						}

						// Handling may change the state meanwhile, for example drop our data on a
						// SelectionClear, so code after a wait cannot rely on what it knew before.
						handle(found);
					}

					const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();

					if (left <= 0)
					{
						return false;
					}

					pollfd fd{ ConnectionNumber(m_display), POLLIN, 0 };
					(void)poll(&fd, 1, static_cast<int>(std::min<long long>(left, 1000)));
				}
			}

			// The pointer leads into m_held and is good only until drop or own changes that
			// vector.
			[[nodiscard]]
			const Held* find(const Atom target) const
			{
				for (const auto& held : m_held)
				{
					if (held.target == target)
					{
						return &held;
					}
				}

				return nullptr;
			}

			void drop()
			{
				m_owner = false;
				m_held.clear();
			}

			// The server's time now, from the notification of an empty append to our own property:
			// ownership is taken at a real time, never CurrentTime, so late requests can be told apart.
			[[nodiscard]]
			Time serverTime()
			{
				XChangeProperty(m_display, m_window, m_timeProperty, XA_INTEGER, 32, PropModeAppend, nullptr, 0);
				XEvent event;

				if (waitFor(event, [&](const XEvent& e)
					{ return ((e.type == PropertyNotify) && (e.xproperty.window == m_window) && (e.xproperty.atom == m_timeProperty)); }))
				{
					return event.xproperty.time;
				}

				// No answer in time. CurrentTime as the start of ownership makes answer skip its
				// comparison of times.
				return CurrentTime;
			}

			void own(std::vector<Held> held)
			{
				const Time time = serverTime();
				XSetSelectionOwner(m_display, m_clipboard, m_window, time);
				// The server ignores a claim older than the last change of owner without reporting
				// an error, so the result has to be asked for.
				m_owner = (XGetSelectionOwner(m_display, m_clipboard) == m_window);
				m_ownedSince = time;
				m_held = (m_owner ? std::move(held) : std::vector<Held>{});
				// Brings in the notification of our own claim, so that a following changeCount
				// does not take it for a later change.
				sync();
			}

			// The whole of a property (read in parts when long), its type into `type`. Items of 32
			// bits arrive as longs, as Xlib hands them.
			bool readProperty(const Atom property, std::string& bytes, Atom& type)
			{
				bytes.clear();
				type = None;
				long offset = 0;

				for (;;)
				{
					Atom actualType = None;
					int actualFormat = 0;
					unsigned long count = 0, after = 0;
					unsigned char* data = nullptr;

					// Offset and length count 32-bit units, so one read brings at most 256 KiB.
					// The property is not deleted here, as further parts may still have to be
					// read.
					if (XGetWindowProperty(m_display, m_window, property, offset, (1 << 16), False, AnyPropertyType,
						&actualType, &actualFormat, &count, &after, &data) != Success)
					{
						return false;
					}

					if (actualType == None)
					{
						if (data) { XFree(data); }
						return false;
					}

					// The size in memory, not on the wire: items of format 32 take a long each,
					// which is 8 bytes on 64-bit Linux.
					const size_t unit = ((actualFormat == 8) ? 1 : (actualFormat == 16) ? sizeof(short) : sizeof(long));
					type = actualType;

					if ((bytes.size() + count * unit) > MaxTransfer)
					{
						XFree(data);
						XDeleteProperty(m_display, m_window, property);
						return false;
					}

					bytes.append(reinterpret_cast<const char*>(data), count * unit);
					// Back to 32-bit units: a full read of 262144 bytes in format 8 advances the
					// offset by 65536.
					offset += static_cast<long>(count * static_cast<unsigned long>(actualFormat) / 32);
					XFree(data);

					if (after == 0)
					{
						break;
					}
				}

				// Deleting does more than tidy up: in a transfer by pieces it tells the owner to
				// send the next one.
				XDeleteProperty(m_display, m_window, property);
				return true;
			}

			// Asks the selection's owner for the target and reads its answer, whole or in pieces.
			bool convert(const Atom target, std::string& bytes, Atom& type)
			{
				bytes.clear();
				// Removes what an earlier conversion may have left, so that old contents are not
				// read as the new answer.
				XDeleteProperty(m_display, m_window, m_property);
				XConvertSelection(m_display, m_clipboard, target, m_property, m_window, CurrentTime);
				XEvent event;

				if (not waitFor(event, [&](const XEvent& e)
					{ return ((e.type == SelectionNotify) && (e.xselection.requestor == m_window) && (e.xselection.selection == m_clipboard)); }))
				{
					return false;
				}

				// A property of None means that the owner refused the target or that the clipboard
				// has no owner.
				if ((event.xselection.property == None) || (not readProperty(event.xselection.property, bytes, type)))
				{
					bytes.clear();
					return false;
				}

				if (type != m_incr)
				{
					return true;
				}

				// The property was deleted above: that asks for the first piece. An empty piece ends it.
				bytes.clear();
				std::string piece;

				for (;;)
				{
					if (not waitFor(event, [&](const XEvent& e)
						{
							return ((e.type == PropertyNotify) && (e.xproperty.window == m_window)
								&& (e.xproperty.atom == m_property) && (e.xproperty.state == PropertyNewValue));
						}))
					{
						bytes.clear();
						return false;
					}

					if (not readProperty(m_property, piece, type))
					{
						// The property was already gone or could not be read; the loop waits for
						// the next new value.
						continue;
					}

					if (piece.empty())
					{
						return true;
					}

					// readProperty limits a single piece only; this limits their sum.
					if ((bytes.size() + piece.size()) > MaxTransfer)
					{
						bytes.clear();
						return false;
					}

					bytes += piece;
				}
			}

			void handle(const XEvent& event)
			{
				// Extension events get their numbers at run time, so this one cannot be compared
				// with a constant.
				if (event.type == m_xfixesEvent)
				{
					if (reinterpret_cast<const XFixesSelectionNotifyEvent&>(event).selection == m_clipboard)
					{
						++m_changes;
					}
				}
				else if (event.type == SelectionRequest)
				{
					answer(event.xselectionrequest);
				}
				else if (event.type == SelectionClear)
				{
					if (event.xselectionclear.selection == m_clipboard)
					{
						drop();
					}
				}
				else if ((event.type == PropertyNotify) && (event.xproperty.state == PropertyDelete))
				{
					// A reader that deletes a property asks for the next piece; deletions that
					// belong to no transfer fall through there without effect.
					continueTransfer(event.xproperty.window, event.xproperty.atom);
				}
			}

			void answer(const XSelectionRequestEvent& request)
			{
				// Starts out as a refusal and becomes a delivery only where reply.property is set
				// below. Stale requests and unknown targets thus still get an answer, and the
				// requestor is not left waiting.
				XSelectionEvent reply = SelectionReply(m_display, request);
				const Atom property = ReplyProperty(request);
				// A request dated before we took the clipboard was meant for the previous owner
				// and is refused.
				const bool current = (m_owner && (request.selection == m_clipboard)
					&& ((request.time == CurrentTime) || (m_ownedSince == CurrentTime) || (request.time >= m_ownedSince)));

				if (current)
				{
					if (request.target == m_targets)
					{
						// Longs, because Xlib expects an array of long for format 32 whatever the
						// width of long.
						std::vector<long> atoms{ static_cast<long>(m_targets), static_cast<long>(m_timestamp) };

						for (const auto& held : m_held)
						{
							atoms.push_back(static_cast<long>(held.target));
						}

						XChangeProperty(m_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
							reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
						reply.property = property;
					}
					else if (request.target == m_timestamp)
					{
						const long time = static_cast<long>(m_ownedSince);
						XChangeProperty(m_display, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
							reinterpret_cast<const unsigned char*>(&time), 1);
						reply.property = property;
					}
					else if (const Held* held = find(request.target))
					{
						// 65535 bytes still go out whole; from 65536 on the data is sent in
						// pieces.
						if (held->data->size() < ChunkSize)
						{
							XChangeProperty(m_display, request.requestor, property, held->type, 8, PropModeReplace,
								reinterpret_cast<const unsigned char*>(held->data->data()), static_cast<int>(held->data->size()));
						}
						else
						{
							// The reader deletes the INCR property to ask for the first piece.
							XSelectInput(m_display, request.requestor, PropertyChangeMask);
							const long size = static_cast<long>(held->data->size());
							XChangeProperty(m_display, request.requestor, property, m_incr, 32, PropModeReplace,
								reinterpret_cast<const unsigned char*>(&size), 1);
							m_transfers.push_back(Transfer{ request.requestor, property, held->type, held->data, 0, false, Clock::now() });
						}

						reply.property = property;
					}
				}

				// Sent after the property is written, since the reader fetches it as soon as this
				// event arrives.
				XSendEvent(m_display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
				XFlush(m_display);
			}

			void continueTransfer(const Window window, const Atom property)
			{
				for (auto it = m_transfers.begin(); it != m_transfers.end(); ++it)
				{
					if ((it->requestor != window) || (it->property != property))
					{
						continue;
					}

					// The reader has taken the empty piece, so the transfer is complete.
					if (it->lastSent)
					{
						finishTransfer(it);
						return;
					}

					// Runs once per deletion. For 150000 bytes the pieces are 65536, 65536, 18928
					// and then 0, and the empty one marks the end for the reader.
					const size_t size = std::min(ChunkSize, (it->data->size() - it->offset));
					XChangeProperty(m_display, window, property, it->type, 8, PropModeReplace,
						reinterpret_cast<const unsigned char*>(it->data->data() + it->offset), static_cast<int>(size));
					it->offset += size;
					it->lastSent = (size == 0);
					it->lastMove = Clock::now();
					XFlush(m_display);
					return;
				}
			}

			void finishTransfer(std::vector<Transfer>::iterator it)
			{
				const Window window = it->requestor;
				m_transfers.erase(it);

				// The event selection belongs to the window, not to one transfer: ending it while
				// another to the same window is open would stall that one.
				if (std::none_of(m_transfers.begin(), m_transfers.end(), [&](const Transfer& t) { return (t.requestor == window); }))
				{
					XSelectInput(m_display, window, NoEventMask);
				}
			}

			void expireTransfers()
			{
				const auto now = Clock::now();

				for (auto it = m_transfers.begin(); it != m_transfers.end();)
				{
					if ((now - it->lastMove) > TransferLimit)
					{
						finishTransfer(it);
						// finishTransfer erases from the vector and invalidates the iterator, so
						// the scan starts over.
						it = m_transfers.begin();
					}
					else
					{
						++it;
					}
				}
			}
		};
	}

	// Returns null when the display cannot be opened or lacks XFixes, without which changes of
	// owner would go unnoticed. On success the backend owns the connection and closes it in its
	// destructor.
	std::unique_ptr<sdl::IClipboardBackend> OpenClipboard(const char* displayName)
	{
		Display* display = XOpenDisplay(displayName);

		if (not display)
		{
			return nullptr;
		}

		int eventBase = 0, errorBase = 0;

		if (not XFixesQueryExtension(display, &eventBase, &errorBase))
		{
			XCloseDisplay(display);
			return nullptr;
		}

		// XFixes wants the client to announce its version before it makes other requests, and the
		// constructor makes one.
		int major = 2, minor = 0;
		(void)XFixesQueryVersion(display, &major, &minor);
		IgnoreErrorsOf(display);
		return std::make_unique<X11ClipboardBackend>(display, eventBase);
	}
}
