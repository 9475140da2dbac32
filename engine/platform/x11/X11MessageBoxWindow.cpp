#include "platform/x11/X11MessageBoxWindow.hpp"
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <fcntl.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

namespace qrv::platform::x11
{
	// ---- The box's window, over xcb ------------------------------------------------------------

	namespace
	{
		struct FreeReply
		{
			void operator()(void* reply) const noexcept { std::free(reply); }
		};

		template <class Reply>
		using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

		struct Disconnect
		{
			void operator()(xcb_connection_t* connection) const noexcept { ::xcb_disconnect(connection); }
		};

		// X-Resource 1.2's QueryClientIds: the process of the client that made a resource.
		xcb_extension_t g_resourceExtension{ "X-Resource", 0 };

		constexpr std::uint8_t QueryClientIds = 4;

		constexpr std::uint32_t LocalClientPidMask = 2;

		// The process id of the client that made `window`; none when the server cannot say (a client
		// of another machine, a window gone).
		[[nodiscard]]
		std::optional<pid_t> ProcessOf(xcb_connection_t* const connection, const xcb_window_t window)
		{
			struct
			{
				std::uint8_t major = 0;
				std::uint8_t minor = 0;
				std::uint16_t length = 0;
				std::uint32_t specs = 1;
				std::uint32_t client = 0;
				std::uint32_t mask = LocalClientPidMask;
			} request;
			request.client = window;

			// xcb uses the two vectors before the request's own.
			iovec parts[3]{};
			parts[2].iov_base = &request;
			parts[2].iov_len = sizeof(request);
			const xcb_protocol_request_t protocol{ 1, &g_resourceExtension, QueryClientIds, 0 };
			const unsigned int sequence = ::xcb_send_request(connection, XCB_REQUEST_CHECKED, (parts + 2), &protocol);

			if (sequence == 0)
			{
				return std::nullopt;
			}

			xcb_generic_error_t* error = nullptr;
			const ReplyPointer<std::uint8_t> reply{ static_cast<std::uint8_t*>(::xcb_wait_for_reply(connection, sequence, &error)) };
			std::free(error);

			if (not reply)
			{
				return std::nullopt;
			}

			// A reply of 32 bytes and `length` words more: the number of ids at 8, the ids from 32
			// (each its client and mask, its length in bytes and its value).
			std::uint32_t words = 0, count = 0;
			std::memcpy(&words, (reply.get() + 4), 4);
			std::memcpy(&count, (reply.get() + 8), 4);
			const std::size_t size = (32 + (std::size_t{ words } * 4));
			std::size_t at = 32;

			for (std::uint32_t i = 0; (i < count) && ((at + 12) <= size); ++i)
			{
				std::uint32_t mask = 0, bytes = 0;
				std::memcpy(&mask, (reply.get() + at + 4), 4);
				std::memcpy(&bytes, (reply.get() + at + 8), 4);
				at += 12;

				if ((size - at) < bytes)
				{
					return std::nullopt;
				}

				if ((mask & LocalClientPidMask) && (4 <= bytes))
				{
					std::uint32_t pid = 0;
					std::memcpy(&pid, (reply.get() + at), 4);
					return static_cast<pid_t>(pid);
				}

				at += bytes;
			}

			return std::nullopt;
		}

		[[nodiscard]]
		xcb_window_t FocusOf(xcb_connection_t* const connection)
		{
			const ReplyPointer<xcb_get_input_focus_reply_t> reply{ ::xcb_get_input_focus_reply(connection, ::xcb_get_input_focus(connection), nullptr) };
			return (reply ? reply->focus : XCB_NONE);
		}

		// A window's text property (its type and bytes); none when it has none.
		struct TextProperty
		{
			xcb_atom_t type = XCB_ATOM_NONE;

			std::string bytes;
		};

		[[nodiscard]]
		std::optional<TextProperty> TextOf(xcb_connection_t* const connection, const xcb_window_t window, const xcb_atom_t property)
		{
			// A title of 16 KiB at most, far more than any box's.
			const ReplyPointer<xcb_get_property_reply_t> reply{ ::xcb_get_property_reply(connection,
				::xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr) };

			if ((not reply) || (reply->format != 8) || (reply->type == XCB_ATOM_NONE))
			{
				return std::nullopt;
			}

			const char* const value = static_cast<const char*>(::xcb_get_property_value(reply.get()));
			return TextProperty{ reply->type, std::string(value, static_cast<std::size_t>(::xcb_get_property_value_length(reply.get()))) };
		}

		// The characters of the title's mark, each a base-4 digit: zero-width characters, which
		// neither a title bar nor a task list shows, for the moment between the box's naming
		// itself and the watch's taking them off.
		constexpr std::string_view MarkDigits[] = { "\xE2\x80\x8B", "\xE2\x80\x8C", "\xE2\x80\x8D", "\xE2\x81\xA0" };

		// 32 bits of chance: no two boxes shown at one time carry the same.
		[[nodiscard]]
		std::string MakeMark()
		{
			std::uint32_t bits = 0;

			if (::getrandom(&bits, sizeof(bits), GRND_NONBLOCK) != static_cast<ssize_t>(sizeof(bits)))
			{
				timespec now{};
				(void)::clock_gettime(CLOCK_MONOTONIC, &now);
				bits = (static_cast<std::uint32_t>(now.tv_nsec) ^ (static_cast<std::uint32_t>(::getpid()) << 12));
			}

			std::string mark;

			for (int digit = 0; digit < 16; ++digit, bits >>= 2)
			{
				mark.append(MarkDigits[bits & 3]);
			}

			return mark;
		}

		// What the thread tells the constructor once it is ready for the box.
		enum class FoundBy : char
		{
			Nothing = 0,

			Process = 1,

			Mark = 2,
		};

		// The watch's state on its connection.
		class BoxWindow
		{
		public:
			// Listens for the windows made from now on, and reads the focus the box will give back
			// (a round trip, after which the listening holds).
			BoxWindow(xcb_connection_t* const connection, const xcb_window_t root, const MessageBoxPlacement& placement, std::string title,
				std::string mark)
				: m_connection{ connection }, m_root{ root }, m_placement{ placement }, m_title{ std::move(title) }, m_mark{ std::move(mark) }
			{
				const char* const names[] = { "_NET_ACTIVE_WINDOW", "_NET_WM_STATE", "_NET_WM_STATE_MODAL", "_NET_WM_STATE_SKIP_TASKBAR",
					"_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_ABOVE", "_NET_SUPPORTING_WM_CHECK", "_NET_WM_NAME", "UTF8_STRING" };
				xcb_atom_t* const atoms[] = { &m_activeWindow, &m_state, &m_modal, &m_skipTaskbar, &m_skipPager, &m_above, &m_managerCheck,
					&m_name, &m_utf8 };
				xcb_intern_atom_cookie_t cookies[std::size(names)];

				for (std::size_t i = 0; i < std::size(names); ++i)
				{
					cookies[i] = ::xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
				}

				for (std::size_t i = 0; i < std::size(names); ++i)
				{
					const ReplyPointer<xcb_intern_atom_reply_t> reply{ ::xcb_intern_atom_reply(connection, cookies[i], nullptr) };
					*atoms[i] = (reply ? reply->atom : xcb_atom_t{ XCB_ATOM_NONE });
				}

				const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
				::xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &events);
				m_previousFocus = FocusOf(connection);
			}

			// The box's process, once it is there.
			void expect(const pid_t process) noexcept { m_process = process; }

			[[nodiscard]] bool found() const noexcept { return (m_window != XCB_NONE); }

			// Whether the box still waits for its focus (or to be found).
			[[nodiscard]] bool pending() const noexcept { return (not m_focused) && (not m_gone); }

			void handle(const xcb_generic_event_t& event)
			{
				switch (event.response_type & 0x7F)
				{
				case XCB_CREATE_NOTIFY:
				{
					const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(event);
					if ((not found()) && (created.parent == m_root))
					{
						consider(created.window);
					}
					break;
				}
				case XCB_PROPERTY_NOTIFY:
				{
					// A window made since names itself; or the box does, by its other name, after the
					// mark came off the first.
					const auto& changed = reinterpret_cast<const xcb_property_notify_event_t&>(event);
					if (byMark() && (changed.window != m_root) && ((changed.atom == m_name) || (changed.atom == XCB_ATOM_WM_NAME)))
					{
						if (not found())
						{
							consider(changed.window);
						}
						else if (changed.window == m_window)
						{
							(void)takeMarkOff(m_window);
						}
					}
					break;
				}
				case XCB_DESTROY_NOTIFY:
					if (found() && (reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window == m_window))
					{
						m_gone = true;
					}
					break;
				default:
					break;
				}
			}

			// Marks, places and focuses the box once it can be focused; a window manager may take a
			// moment to show it, or give the focus elsewhere as it does: looked at again later.
			void settle()
			{
				if ((not found()) || (not pending()))
				{
					return;
				}

				const ReplyPointer<xcb_get_window_attributes_reply_t> attributes{ ::xcb_get_window_attributes_reply(m_connection,
					::xcb_get_window_attributes(m_connection, m_window), nullptr) };

				if (not attributes)
				{
					m_gone = true;
					return;
				}

				if (not m_marked)
				{
					markStates(attributes->map_state == XCB_MAP_STATE_UNMAPPED);
				}

				if (attributes->map_state != XCB_MAP_STATE_VIEWABLE)
				{
					return;
				}

				if (not m_placed)
				{
					m_placed = true;
					// A window manager reads the state of a shown window from its messages only.
					const xcb_atom_t above = (m_placement.aboveAll ? m_above : xcb_atom_t{ XCB_ATOM_NONE });

					if (m_placement.owner != 0)
					{
						sendState(m_modal, m_skipTaskbar);
						sendState(m_skipPager, above);
					}
					else if (above != XCB_ATOM_NONE)
					{
						sendState(above, XCB_ATOM_NONE);
					}

					place();
					::xcb_flush(m_connection);
				}

				if (FocusOf(m_connection) == m_window)
				{
					m_focused = true;
					return;
				}

				++m_attempts;

				if (hasWindowManager())
				{
					sendToRoot(m_activeWindow, { 2, XCB_CURRENT_TIME, 0, 0, 0 });
				}

				::xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_PARENT, m_window, XCB_CURRENT_TIME);
				::xcb_flush(m_connection);

				// A window manager that keeps the focus from it is not fought for long.
				if (20 <= m_attempts)
				{
					m_focused = true;
				}
			}

			// The box has gone: the focus goes back where it was, unless another window took it.
			void giveFocusBack()
			{
				if ((m_previousFocus == XCB_NONE) || (m_previousFocus == XCB_INPUT_FOCUS_POINTER_ROOT) || (m_previousFocus == m_root)
					|| (m_previousFocus == m_window))
				{
					return;
				}

				const xcb_window_t now = FocusOf(m_connection);

				if ((now == XCB_NONE) || (now == XCB_INPUT_FOCUS_POINTER_ROOT) || (now == m_root) || (now == m_window))
				{
					::xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_PARENT, m_previousFocus, XCB_CURRENT_TIME);
					::xcb_flush(m_connection);
					// A round trip, so the request has reached the server before the connection ends.
					(void)FocusOf(m_connection);
				}
			}

		private:
			[[nodiscard]] bool byMark() const noexcept { return (not m_mark.empty()); }

			void consider(const xcb_window_t window)
			{
				if (byMark())
				{
					// Its title may come later than the window: a change of it is heard from now on.
					const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
					::xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &events);

					if (not takeMarkOff(window))
					{
						return;
					}
				}
				else if ((m_process == 0) || (ProcessOf(m_connection, window) != std::optional<pid_t>{ m_process }))
				{
					return;
				}

				m_window = window;
				const std::uint32_t events = (XCB_EVENT_MASK_STRUCTURE_NOTIFY | (byMark() ? XCB_EVENT_MASK_PROPERTY_CHANGE : 0));
				::xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &events);
				::xcb_flush(m_connection);
			}

			// When the window's title carries the mark (SDL names a window twice, one name after
			// the other): its names without it, and true.
			[[nodiscard]]
			bool takeMarkOff(const xcb_window_t window)
			{
				const std::optional<TextProperty> name = TextOf(m_connection, window, m_name);
				const std::optional<TextProperty> legacy = TextOf(m_connection, window, XCB_ATOM_WM_NAME);
				const auto marked = [&](const std::optional<TextProperty>& title) { return (title && title->bytes.ends_with(m_mark)); };

				if ((not marked(name)) && (not marked(legacy)))
				{
					return false;
				}

				::xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, m_name, m_utf8, 8, static_cast<std::uint32_t>(m_title.size()),
					m_title.data());

				// The old name in whatever encoding SDL gave it, where the mark came through.
				if (marked(legacy))
				{
					const std::string& bytes = legacy->bytes;
					::xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, legacy->type, 8,
						static_cast<std::uint32_t>(bytes.size() - m_mark.size()), bytes.data());
				}

				return true;
			}

			[[nodiscard]]
			bool hasWindowManager()
			{
				const ReplyPointer<xcb_get_property_reply_t> reply{ ::xcb_get_property_reply(m_connection,
					::xcb_get_property(m_connection, 0, m_root, m_managerCheck, XCB_ATOM_WINDOW, 0, 1), nullptr) };
				return (reply && (::xcb_get_property_value_length(reply.get()) == 4));
			}

			// What SDL marks a box over a window with, and the above state of a box above every
			// window; before it is shown, the window manager reads the properties themselves.
			void markStates(const bool unmapped)
			{
				m_marked = true;
				xcb_atom_t states[4]{};
				std::uint32_t count = 0;

				if (m_placement.owner != 0)
				{
					::xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
						&m_placement.owner);
					states[count++] = m_modal;
					states[count++] = m_skipTaskbar;
					states[count++] = m_skipPager;
				}

				if (m_placement.aboveAll)
				{
					states[count++] = m_above;
				}

				if (unmapped && (count != 0))
				{
					::xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, m_window, m_state, XCB_ATOM_ATOM, 32, count, states);
				}
			}

			void sendState(const xcb_atom_t first, const xcb_atom_t second)
			{
				constexpr std::uint32_t Add = 1;
				sendToRoot(m_state, { Add, first, second, 1, 0 });
			}

			// A message about the box to the window manager.
			void sendToRoot(const xcb_atom_t type, const std::array<std::uint32_t, 5> data)
			{
				xcb_client_message_event_t message{};
				message.response_type = XCB_CLIENT_MESSAGE;
				message.format = 32;
				message.window = m_window;
				message.type = type;
				std::copy(data.begin(), data.end(), message.data.data32);
				::xcb_send_event(m_connection, 0, m_root, (XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY),
					reinterpret_cast<const char*>(&message));
			}

			// Raised above the others (without a window manager, where nothing else would put it
			// over a full-screen window), and centred on the monitor as SDL centres a box on the
			// screen: across, and a third of the way down.
			void place()
			{
				if (not m_placement.monitor)
				{
					const std::uint32_t above = XCB_STACK_MODE_ABOVE;
					::xcb_configure_window(m_connection, m_window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
					return;
				}

				const ReplyPointer<xcb_get_geometry_reply_t> geometry{ ::xcb_get_geometry_reply(m_connection,
					::xcb_get_geometry(m_connection, m_window), nullptr) };

				if (not geometry)
				{
					return;
				}

				const ScreenArea& monitor = *m_placement.monitor;
				const int x = (monitor.x + std::max(0, ((monitor.width - geometry->width) / 2)));
				const int y = (monitor.y + std::max(0, ((monitor.height - geometry->height) / 3)));
				const std::uint32_t values[] = { static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), XCB_STACK_MODE_ABOVE };
				::xcb_configure_window(m_connection, m_window, (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_STACK_MODE), values);
			}

			xcb_connection_t* m_connection;

			xcb_window_t m_root;

			MessageBoxPlacement m_placement;

			// The box's title, and the mark it is found by; no mark: found by its process.
			std::string m_title;

			std::string m_mark;

			pid_t m_process = 0;

			xcb_window_t m_window = XCB_NONE;

			xcb_window_t m_previousFocus = XCB_NONE;

			xcb_atom_t m_activeWindow = XCB_ATOM_NONE, m_state = XCB_ATOM_NONE, m_modal = XCB_ATOM_NONE, m_skipTaskbar = XCB_ATOM_NONE,
				m_skipPager = XCB_ATOM_NONE, m_above = XCB_ATOM_NONE, m_managerCheck = XCB_ATOM_NONE, m_name = XCB_ATOM_NONE,
				m_utf8 = XCB_ATOM_NONE;

			bool m_marked = false;

			bool m_placed = false;

			bool m_focused = false;

			bool m_gone = false;

			int m_attempts = 0;
		};

		// Waits for the box's process id on `started`, or for the stop; none when the stop came
		// first or no box process started.
		[[nodiscard]]
		std::optional<pid_t> AwaitBoxProcess(const int started, const int stop)
		{
			pollfd entries[] = { { started, POLLIN, 0 }, { stop, POLLIN, 0 } };

			for (;;)
			{
				if (::poll(entries, 2, -1) < 0)
				{
					if (errno == EINTR)
					{
						continue;
					}
					return std::nullopt;
				}

				if (entries[1].revents != 0)
				{
					return std::nullopt;
				}

				pid_t process = 0;

				if (::read(started, &process, sizeof(process)) != static_cast<ssize_t>(sizeof(process)))
				{
					return std::nullopt;
				}

				return process;
			}
		}

		void Tell(const int ready, const FoundBy how) noexcept
		{
			const char byte = static_cast<char>(how);
			while ((::write(ready, &byte, 1) < 0) && (errno == EINTR)) {}
		}

		void Watch(const int started, const int stop, const int ready, const std::string title, const std::string mark,
			const MessageBoxPlacement placement)
		{
			int screenNumber = 0;
			const std::unique_ptr<xcb_connection_t, Disconnect> connection{ ::xcb_connect(nullptr, &screenNumber) };

			if (::xcb_connection_has_error(connection.get()))
			{
				Tell(ready, FoundBy::Nothing);
				return;
			}

			const xcb_setup_t* const setup = ::xcb_get_setup(connection.get());
			xcb_screen_iterator_t screens = ::xcb_setup_roots_iterator(setup);

			for (int i = 0; (i < screenNumber) && screens.rem; ++i)
			{
				::xcb_screen_next(&screens);
			}

			if (screens.rem == 0)
			{
				Tell(ready, FoundBy::Nothing);
				return;
			}

			// The server tells this process by the id it has here (its own connection's client says):
			// so it tells the box's.
			const xcb_query_extension_reply_t* const resources = ::xcb_get_extension_data(connection.get(), &g_resourceExtension);
			const bool byProcess = (resources && resources->present
				&& (ProcessOf(connection.get(), setup->resource_id_base) == std::optional<pid_t>{ ::getpid() }));

			BoxWindow box{ connection.get(), screens.data->root, placement, title, (byProcess ? std::string{} : mark) };
			Tell(ready, (byProcess ? FoundBy::Process : FoundBy::Mark));

			const std::optional<pid_t> process = AwaitBoxProcess(started, stop);

			if (not process)
			{
				return;
			}

			box.expect(*process);
			pollfd entries[] = { { ::xcb_get_file_descriptor(connection.get()), POLLIN, 0 }, { stop, POLLIN, 0 } };

			for (;;)
			{
				while (xcb_generic_event_t* const event = ::xcb_poll_for_event(connection.get()))
				{
					box.handle(*event);
					std::free(event);
				}

				box.settle();

				if (::xcb_connection_has_error(connection.get()))
				{
					return;
				}

				// Events that came with the replies of those round trips are read already: poll()
				// would not see them.
				if (xcb_generic_event_t* const event = ::xcb_poll_for_queued_event(connection.get()))
				{
					box.handle(*event);
					std::free(event);
					continue;
				}

				// Looked at again soon while the box waits for its focus.
				const int timeout = ((box.found() && box.pending()) ? 50 : -1);

				if ((::poll(entries, 2, timeout) < 0) && (errno != EINTR))
				{
					break;
				}

				if (entries[1].revents != 0)
				{
					break;
				}
			}

			box.giveFocusBack();
		}
	}

	MessageBoxWindowWatch::MessageBoxWindowWatch(const int started, const std::string_view title, const MessageBoxPlacement placement)
		: m_started{ started }, m_title{ title }
	{
		if ((::pipe2(m_stop, O_CLOEXEC) != 0) || (::pipe2(m_ready, O_CLOEXEC) != 0))
		{
			return;
		}

		const std::string mark = MakeMark();

		try
		{
			m_thread = std::thread{ Watch, m_started, m_stop[0], m_ready[1], m_title, mark, placement };
		}
		catch (const std::system_error&)
		{
			// No thread to be had (a process limit): the box shows, unwatched.
			return;
		}

		char how = static_cast<char>(FoundBy::Nothing);
		while ((::read(m_ready[0], &how, 1) < 0) && (errno == EINTR)) {}

		m_watching = (how != static_cast<char>(FoundBy::Nothing));

		if (how == static_cast<char>(FoundBy::Mark))
		{
			m_title.append(mark);
		}
	}

	MessageBoxWindowWatch::~MessageBoxWindowWatch()
	{
		if (m_thread.joinable())
		{
			const char stop = 1;
			(void)::write(m_stop[1], &stop, 1);
			m_thread.join();
		}

		for (const int fd : { m_started, m_stop[0], m_stop[1], m_ready[0], m_ready[1] })
		{
			if (0 <= fd)
			{
				::close(fd);
			}
		}
	}
}
