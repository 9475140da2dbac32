#include "platform/x11/X11MessageBoxWindow.hpp"
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <poll.h>
#include <sys/types.h>
#include <sys/uio.h>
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
		xcb_atom_t InternedAtom(xcb_connection_t* const connection, const char* const name)
		{
			const ReplyPointer<xcb_intern_atom_reply_t> reply{ ::xcb_intern_atom_reply(connection,
				::xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr) };
			return (reply ? reply->atom : xcb_atom_t{ XCB_ATOM_NONE });
		}

		[[nodiscard]]
		xcb_window_t FocusOf(xcb_connection_t* const connection)
		{
			const ReplyPointer<xcb_get_input_focus_reply_t> reply{ ::xcb_get_input_focus_reply(connection, ::xcb_get_input_focus(connection), nullptr) };
			return (reply ? reply->focus : XCB_NONE);
		}

		// The watch's state on its connection.
		class BoxWindow
		{
		public:
			BoxWindow(xcb_connection_t* const connection, const xcb_window_t root, const pid_t process, const std::uint32_t owner,
				const std::optional<ScreenArea> monitor)
				: m_connection{ connection }, m_root{ root }, m_process{ process }, m_owner{ owner }, m_monitor{ monitor }
			{
				m_activeWindow = InternedAtom(connection, "_NET_ACTIVE_WINDOW");
				m_state = InternedAtom(connection, "_NET_WM_STATE");
				m_modal = InternedAtom(connection, "_NET_WM_STATE_MODAL");
				m_skipTaskbar = InternedAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
				m_skipPager = InternedAtom(connection, "_NET_WM_STATE_SKIP_PAGER");
				m_managerCheck = InternedAtom(connection, "_NET_SUPPORTING_WM_CHECK");
				m_previousFocus = FocusOf(connection);

				const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
				::xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &events);
				findExisting();
			}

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

				if ((not m_marked) && (m_owner != 0))
				{
					markTransient(attributes->map_state == XCB_MAP_STATE_UNMAPPED);
				}

				if (attributes->map_state != XCB_MAP_STATE_VIEWABLE)
				{
					return;
				}

				if (not m_placed)
				{
					m_placed = true;

					if (m_owner != 0)
					{
						// A window manager reads the state of a shown window from its messages only.
						sendState(m_modal, m_skipTaskbar);
						sendState(m_skipPager, XCB_ATOM_NONE);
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
			void consider(const xcb_window_t window)
			{
				if (ProcessOf(m_connection, window) != std::optional<pid_t>{ m_process })
				{
					return;
				}

				m_window = window;
				const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
				::xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &events);
				::xcb_flush(m_connection);
			}

			// The windows made before the watch looked: the root's, and those a window manager has
			// put in its frames.
			void findExisting()
			{
				const ReplyPointer<xcb_query_tree_reply_t> tree{ ::xcb_query_tree_reply(m_connection, ::xcb_query_tree(m_connection, m_root), nullptr) };

				if (not tree)
				{
					return;
				}

				const xcb_window_t* const children = ::xcb_query_tree_children(tree.get());
				const int count = ::xcb_query_tree_children_length(tree.get());

				for (int i = 0; (i < count) && (not found()); ++i)
				{
					consider(children[i]);

					if (found())
					{
						break;
					}

					const ReplyPointer<xcb_query_tree_reply_t> frame{ ::xcb_query_tree_reply(m_connection,
						::xcb_query_tree(m_connection, children[i]), nullptr) };

					if (frame)
					{
						const xcb_window_t* const inner = ::xcb_query_tree_children(frame.get());

						for (int j = 0; (j < ::xcb_query_tree_children_length(frame.get())) && (not found()); ++j)
						{
							consider(inner[j]);
						}
					}
				}
			}

			[[nodiscard]]
			bool hasWindowManager()
			{
				const ReplyPointer<xcb_get_property_reply_t> reply{ ::xcb_get_property_reply(m_connection,
					::xcb_get_property(m_connection, 0, m_root, m_managerCheck, XCB_ATOM_WINDOW, 0, 1), nullptr) };
				return (reply && (::xcb_get_property_value_length(reply.get()) == 4));
			}

			// What SDL marks a box over a window with; before it is shown, the window manager reads
			// the properties themselves.
			void markTransient(const bool unmapped)
			{
				m_marked = true;
				::xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &m_owner);

				if (unmapped)
				{
					const xcb_atom_t states[] = { m_modal, m_skipTaskbar, m_skipPager };
					::xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, m_window, m_state, XCB_ATOM_ATOM, 32, 3, states);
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

			// Centred on the monitor as SDL centres a box on the screen: across, and a third of the
			// way down.
			void place()
			{
				if (not m_monitor)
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

				const ScreenArea& monitor = *m_monitor;
				const int x = (monitor.x + std::max(0, ((monitor.width - geometry->width) / 2)));
				const int y = (monitor.y + std::max(0, ((monitor.height - geometry->height) / 3)));
				const std::uint32_t values[] = { static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), XCB_STACK_MODE_ABOVE };
				::xcb_configure_window(m_connection, m_window, (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_STACK_MODE), values);
			}

			xcb_connection_t* m_connection;

			xcb_window_t m_root;

			pid_t m_process;

			std::uint32_t m_owner;

			std::optional<ScreenArea> m_monitor;

			xcb_window_t m_window = XCB_NONE;

			xcb_window_t m_previousFocus = XCB_NONE;

			xcb_atom_t m_activeWindow = XCB_ATOM_NONE, m_state = XCB_ATOM_NONE, m_modal = XCB_ATOM_NONE, m_skipTaskbar = XCB_ATOM_NONE,
				m_skipPager = XCB_ATOM_NONE, m_managerCheck = XCB_ATOM_NONE;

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

		void AwaitStop(const int stop)
		{
			pollfd entry{ stop, POLLIN, 0 };
			while ((::poll(&entry, 1, -1) < 0) && (errno == EINTR)) {}
		}

		void Watch(const int started, const int stop, const std::uint32_t owner, const std::optional<ScreenArea> monitor)
		{
			const std::optional<pid_t> process = AwaitBoxProcess(started, stop);

			if (not process)
			{
				AwaitStop(stop);
				return;
			}

			int screenNumber = 0;
			const std::unique_ptr<xcb_connection_t, Disconnect> connection{ ::xcb_connect(nullptr, &screenNumber) };
			const xcb_query_extension_reply_t* const resources = (::xcb_connection_has_error(connection.get())
				? nullptr : ::xcb_get_extension_data(connection.get(), &g_resourceExtension));

			if ((resources == nullptr) || (not resources->present))
			{
				AwaitStop(stop);
				return;
			}

			xcb_screen_iterator_t screens = ::xcb_setup_roots_iterator(::xcb_get_setup(connection.get()));

			for (int i = 0; (i < screenNumber) && screens.rem; ++i)
			{
				::xcb_screen_next(&screens);
			}

			if (screens.rem == 0)
			{
				AwaitStop(stop);
				return;
			}

			BoxWindow box{ connection.get(), screens.data->root, *process, owner, monitor };
			pollfd entries[] = { { ::xcb_get_file_descriptor(connection.get()), POLLIN, 0 }, { stop, POLLIN, 0 } };

			for (;;)
			{
				box.settle();

				while (xcb_generic_event_t* const event = ::xcb_poll_for_event(connection.get()))
				{
					box.handle(*event);
					std::free(event);
				}

				if (::xcb_connection_has_error(connection.get()))
				{
					AwaitStop(stop);
					return;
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

	MessageBoxWindowWatch::MessageBoxWindowWatch(const int started, const std::uint32_t owner, const std::optional<ScreenArea> monitor)
		: m_started{ started }
	{
		if (::pipe2(m_stop, O_CLOEXEC) != 0)
		{
			m_stop[0] = m_stop[1] = -1;
			return;
		}

		m_thread = std::thread{ Watch, m_started, m_stop[0], owner, monitor };
	}

	MessageBoxWindowWatch::~MessageBoxWindowWatch()
	{
		if (m_thread.joinable())
		{
			const char stop = 1;
			(void)::write(m_stop[1], &stop, 1);
			m_thread.join();
		}

		for (const int fd : { m_started, m_stop[0], m_stop[1] })
		{
			if (0 <= fd)
			{
				::close(fd);
			}
		}
	}
}
