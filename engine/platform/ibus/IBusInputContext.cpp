#include "platform/ibus/IBusInputContext.hpp"
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <signal.h>
#include <unordered_map>
#include <utility>
#include <gio/gio.h>
#include "platform/gio/GIOFunctions.hpp"

namespace qrv::platform::ibus
{
	namespace
	{
		constexpr const char* BusName = "org.freedesktop.IBus";

		constexpr const char* BusPath = "/org/freedesktop/IBus";

		constexpr const char* ContextInterface = "org.freedesktop.IBus.InputContext";

		// IBusCapabilite: the program shows the composition and the candidates, and tells focus.
		constexpr uint32_t CapPreeditText = (1u << 0);

		constexpr uint32_t CapLookupTable = (1u << 2);

		constexpr uint32_t CapFocus = (1u << 3);

		constexpr uint32_t ReleaseMask = (1u << 30);

		// IBusAttrType
		constexpr uint32_t AttrBackground = 3;

		constexpr int CallTimeoutMs = 5000;

		void Discard(GError*& error) noexcept
		{
			if (error)
			{
				g_error_free(error);
				error = nullptr;
			}
		}

		// What GIO's thread reads. It lives as long as the process: a filter that was removed may
		// still be running on that thread.
		struct Shared
		{
			std::mutex mutex;

			Listener* listener = nullptr;

			std::string contextPath;

			const GIOFunctions* gio = nullptr;

			// Off, what the input method sends in answer to its reset (a commit on focus loss
			// among it) is not the user's.
			std::atomic<bool> enabled{ true };

			// Shown again by ShowPreeditText and ShowLookupTable.
			Preedit preedit;

			bool preeditVisible = false;

			LookupTable table;

			bool tableVisible = false;

			// The keys sent and not yet taken back, by the serial of their call. Held while a key
			// is sent, so that its answer, read on GIO's thread, finds it.
			std::mutex keysMutex;

			struct Key
			{
				KeyAnswer answer = KeyAnswer::Waiting;

				// The program stopped waiting and used the key as typed: its answer, whenever it
				// comes, changes nothing.
				bool givenUp = false;
			};

			std::unordered_map<uint32_t, Key> keys;

			// What the context sent while a key waited for its answer, kept until the answer
			// comes (a signal's name and its body, a reference of its own): handed on with it, or
			// dropped with a key given up.
			struct Signal
			{
				std::string member;

				GVariant* body = nullptr;
			};

			std::vector<Signal> held;

			// A late answer left a composition in the daemon: the next look at the keys resets
			// it, from the program's side of the connection.
			bool resetWanted = false;
		};

		Shared& TheShared()
		{
			static Shared* const shared = new Shared;
			return *shared;
		}

		struct Connection
		{
			const GIOFunctions* gio = nullptr;

			GDBusConnection* connection = nullptr;

			std::string contextPath;

			guint filter = 0;

			std::mutex mutex;

			bool windowFocused = false;

			bool enabled = true;

			bool contextFocused = false;
		};

		std::unique_ptr<Connection> g_connection;

		// A variant's content, through any number of boxes; a new reference.
		GVariant* Unbox(GVariant* value)
		{
			GVariant* current = g_variant_ref(value);

			while (g_variant_is_of_type(current, G_VARIANT_TYPE_VARIANT))
			{
				GVariant* inner = g_variant_get_variant(current);
				g_variant_unref(current);
				current = inner;
			}

			return current;
		}

		struct Attribute
		{
			uint32_t type = 0;

			uint32_t start = 0;

			uint32_t end = 0;
		};

		// An IBusText: ("IBusText", attachments, text, attribute list).
		bool ReadText(GVariant* serialized, std::string& text, std::vector<Attribute>* attributes)
		{
			GVariant* value = Unbox(serialized);
			bool ok = g_variant_is_of_type(value, G_VARIANT_TYPE("(sa{sv}sv)"));

			if (ok)
			{
				const gchar* name = nullptr;
				const gchar* content = nullptr;
				GVariant* attachments = nullptr;
				GVariant* list = nullptr;
				g_variant_get(value, "(&s@a{sv}&sv)", &name, &attachments, &content, &list);
				ok = (g_strcmp0(name, "IBusText") == 0);
				text = (content ? content : "");

				if (ok && attributes)
				{
					// ("IBusAttrList", attachments, [("IBusAttribute", attachments, type, value, start, end)]).
					GVariant* listValue = Unbox(list);

					if (g_variant_is_of_type(listValue, G_VARIANT_TYPE("(sa{sv}av)")))
					{
						GVariant* items = g_variant_get_child_value(listValue, 2);
						const gsize count = g_variant_n_children(items);

						for (gsize i = 0; i < count; ++i)
						{
							GVariant* raw = g_variant_get_child_value(items, i);
							GVariant* item = Unbox(raw);
							g_variant_unref(raw);

							if (g_variant_is_of_type(item, G_VARIANT_TYPE("(sa{sv}uuuu)")))
							{
								Attribute attribute;
								uint32_t unused = 0;
								g_variant_get(item, "(&s@a{sv}uuuu)", nullptr, nullptr, &attribute.type, &unused, &attribute.start, &attribute.end);
								attributes->push_back(attribute);
							}

							g_variant_unref(item);
						}

						g_variant_unref(items);
					}

					g_variant_unref(listValue);
				}

				g_variant_unref(attachments);
				g_variant_unref(list);
			}

			g_variant_unref(value);
			return ok;
		}

		uint32_t CountCharacters(const std::string& utf8) noexcept
		{
			uint32_t count = 0;

			for (const char c : utf8)
			{
				count += ((static_cast<unsigned char>(c) & 0xC0) != 0x80);
			}

			return count;
		}

		void Notify(Shared& shared, const std::function<void(Listener&)>& call)
		{
			if (shared.listener)
			{
				call(*shared.listener);
			}
		}

		// Under the shared mutex. `deliver` false keeps the context's state as the daemon has it
		// and tells the listener nothing: what the daemon sent for a key that was used as typed.
		void ApplySignal(Shared& shared, const std::string& member, GVariant* body, const bool deliver)
		{
			const auto tell = [&shared, deliver](const std::function<void(Listener&)>& call)
				{
					if (deliver)
					{
						Notify(shared, call);
					}
				};

			const auto child = [body](const gsize index) -> GVariant*
				{
					return ((body && (index < g_variant_n_children(body))) ? g_variant_get_child_value(body, index) : nullptr);
				};

			const auto showPreedit = [&shared, &tell]
				{
					tell([&](Listener& listener) { listener.onPreedit(shared.preeditVisible ? shared.preedit : Preedit{}); });
				};

			const auto showTable = [&shared, &tell]
				{
					tell([&](Listener& listener) { listener.onLookupTable(shared.tableVisible ? shared.table : LookupTable{}); });
				};

			if (member == "CommitText")
			{
				std::string text;

				if (GVariant* value = child(0))
				{
					if (ReadText(value, text, nullptr))
					{
						// A result ends the composition and its candidates.
						shared.preedit = Preedit{};
						shared.preeditVisible = false;
						shared.table = LookupTable{};
						shared.tableVisible = false;
						tell([&](Listener& listener) { listener.onCommit(text); });
					}

					g_variant_unref(value);
				}
			}
			else if ((member == "UpdatePreeditText") || (member == "UpdatePreeditTextWithMode"))
			{
				GVariant* value = child(0);
				GVariant* cursor = child(1);
				GVariant* visible = child(2);

				if (value && cursor && visible && g_variant_is_of_type(cursor, G_VARIANT_TYPE_UINT32) && g_variant_is_of_type(visible, G_VARIANT_TYPE_BOOLEAN))
				{
					Preedit preedit;

					if (detail::ReadPreedit(value, g_variant_get_uint32(cursor), preedit))
					{
						shared.preedit = preedit;
						shared.preeditVisible = (g_variant_get_boolean(visible) != FALSE);
						showPreedit();
					}
				}

				for (GVariant* v : { value, cursor, visible })
				{
					if (v)
					{
						g_variant_unref(v);
					}
				}
			}
			else if ((member == "ShowPreeditText") || (member == "HidePreeditText"))
			{
				shared.preeditVisible = (member == "ShowPreeditText");
				showPreedit();
			}
			else if (member == "UpdateLookupTable")
			{
				GVariant* value = child(0);
				GVariant* visible = child(1);

				if (value && visible && g_variant_is_of_type(visible, G_VARIANT_TYPE_BOOLEAN))
				{
					LookupTable table;

					if (detail::ReadLookupTable(value, table))
					{
						shared.table = std::move(table);
						shared.tableVisible = (g_variant_get_boolean(visible) != FALSE);
						showTable();
					}
				}

				for (GVariant* v : { value, visible })
				{
					if (v)
					{
						g_variant_unref(v);
					}
				}
			}
			else if ((member == "ShowLookupTable") || (member == "HideLookupTable"))
			{
				shared.tableVisible = (member == "ShowLookupTable");
				showTable();
			}
		}

		void OnSignal(Shared& shared, const std::string& member, GVariant* body)
		{
			std::lock_guard lock{ shared.mutex };

			if (shared.enabled.load(std::memory_order_acquire))
			{
				ApplySignal(shared, member, body, true);
			}
		}

		void ReleaseHeld(std::vector<Shared::Signal>& held)
		{
			for (const Shared::Signal& signal : held)
			{
				if (signal.body)
				{
					g_variant_unref(signal.body);
				}
			}

			held.clear();
		}

		// The late answer of a key the program has typed itself: nothing the daemon sent for it
		// reaches the program. A composition the key began there is to be reset, and the
		// program's, older than the key, ends with it, so that neither side holds what the other
		// lacks. Under the keys' lock.
		void DropLateAnswer(Shared& shared, const std::vector<Shared::Signal>& held)
		{
			std::lock_guard lock{ shared.mutex };

			if (held.empty() || (not shared.enabled.load(std::memory_order_acquire)))
			{
				return;
			}

			for (const Shared::Signal& signal : held)
			{
				ApplySignal(shared, signal.member, signal.body, false);
			}

			shared.resetWanted = ((shared.preeditVisible && (not shared.preedit.utf8.empty()))
				|| (shared.tableVisible && (not shared.table.candidates.empty())));

			shared.preedit = Preedit{};
			shared.preeditVisible = false;
			shared.table = LookupTable{};
			shared.tableVisible = false;
			Notify(shared, [](Listener& listener) { listener.onPreedit(Preedit{}); });
			Notify(shared, [](Listener& listener) { listener.onLookupTable(LookupTable{}); });
		}

		// The answer to a key arrives after every signal the key caused, on this same thread: the
		// signals kept meanwhile are handed on first, so what it committed has reached the listener
		// before the answer can be taken. Held under the keys' lock, so that the key cannot be
		// given up between the two.
		GDBusMessage* TakeKeyReply(Shared& shared, const GIOFunctions& gio, GDBusMessage* message, const GDBusMessageType type)
		{
			std::lock_guard lock{ shared.keysMutex };
			const auto key = shared.keys.find(gio.messageReplySerial(message));

			// Another call's answer.
			if (key == shared.keys.end())
			{
				return message;
			}

			gboolean handled = FALSE;

			if (type == G_DBUS_MESSAGE_TYPE_METHOD_RETURN)
			{
				if (GVariant* body = gio.messageBody(message); body && g_variant_is_of_type(body, G_VARIANT_TYPE("(b)")))
				{
					g_variant_get(body, "(b)", &handled);
				}
			}

			if (key->second.givenUp)
			{
				DropLateAnswer(shared, shared.held);
			}
			else
			{
				for (const Shared::Signal& signal : shared.held)
				{
					OnSignal(shared, signal.member, signal.body);
				}
			}

			ReleaseHeld(shared.held);
			key->second.answer = ((handled != FALSE) ? KeyAnswer::Taken : KeyAnswer::NotTaken);
			gio.unref(message);
			return nullptr;
		}

		// Whether a key waits for its answer: what the context sends meanwhile is kept for it.
		// Under the keys' lock.
		bool KeyWaiting(const Shared& shared)
		{
			for (const auto& [serial, key] : shared.keys)
			{
				if (key.answer == KeyAnswer::Waiting)
				{
					return true;
				}
			}

			return false;
		}

		GDBusMessage* Filter(GDBusConnection*, GDBusMessage* message, const gboolean incoming, gpointer)
		{
			Shared& shared = TheShared();

			if ((not incoming) || (shared.gio == nullptr))
			{
				return message;
			}

			const GIOFunctions& gio = *shared.gio;
			const GDBusMessageType type = gio.messageType(message);

			if ((type == G_DBUS_MESSAGE_TYPE_METHOD_RETURN) || (type == G_DBUS_MESSAGE_TYPE_ERROR))
			{
				return TakeKeyReply(shared, gio, message, type);
			}

			if (type != G_DBUS_MESSAGE_TYPE_SIGNAL)
			{
				return message;
			}

			const gchar* interface = gio.messageInterface(message);
			const gchar* member = gio.messageMember(message);
			const gchar* path = gio.messagePath(message);

			if ((g_strcmp0(interface, ContextInterface) != 0) || (member == nullptr) || (path == nullptr))
			{
				return message;
			}

			{
				std::lock_guard lock{ shared.mutex };

				if (shared.contextPath != path)
				{
					return message;
				}
			}

			GVariant* body = gio.messageBody(message);
			{
				std::lock_guard lock{ shared.keysMutex };

				if (KeyWaiting(shared))
				{
					shared.held.push_back(Shared::Signal{ member, (body ? g_variant_ref(body) : nullptr) });
					return message;
				}
			}

			OnSignal(shared, member, body);
			return message;
		}

		GVariant* CallSync(Connection& c, const char* path, const char* interface, const char* method, GVariant* parameters, const GVariantType* replyType)
		{
			GError* error = nullptr;
			GVariant* reply = c.gio->callSync(c.connection, BusName, path, interface, method, parameters, replyType,
				G_DBUS_CALL_FLAGS_NONE, CallTimeoutMs, nullptr, &error);
			Discard(error);
			return reply;
		}

		// Sent in order with every other call on the connection; no answer is awaited.
		void Send(Connection& c, const char* method, GVariant* parameters = nullptr)
		{
			c.gio->call(c.connection, BusName, c.contextPath.c_str(), ContextInterface, method, parameters, nullptr,
				G_DBUS_CALL_FLAGS_NONE, CallTimeoutMs, nullptr, nullptr, nullptr);
		}

		// UI thread or engine thread, under the connection's mutex.
		void UpdateFocus(Connection& c)
		{
			const bool wanted = (c.windowFocused && c.enabled);

			if (wanted == c.contextFocused)
			{
				return;
			}

			c.contextFocused = wanted;
			Send(c, wanted ? "FocusIn" : "FocusOut");
		}

		std::string ReadFile(const std::string& path)
		{
			std::ifstream file{ path };
			return std::string{ std::istreambuf_iterator<char>{ file }, std::istreambuf_iterator<char>{} };
		}

		std::string Trimmed(std::string text)
		{
			while ((not text.empty()) && ((text.back() == '\n') || (text.back() == '\r') || (text.back() == ' ')))
			{
				text.pop_back();
			}

			return text;
		}

		std::string Environment(const char* name)
		{
			const char* value = std::getenv(name);
			return (value ? value : "");
		}

		// The file ibus-daemon writes: "<machine id>-<host>-<display number>" in the user's
		// configuration folder, with lines IBUS_ADDRESS= and IBUS_DAEMON_PID=.
		std::string AddressFilePath()
		{
			if (std::string path = Environment("IBUS_ADDRESS_FILE"); not path.empty())
			{
				return path;
			}

			std::string machineID = Trimmed(ReadFile("/var/lib/dbus/machine-id"));

			if (machineID.empty())
			{
				machineID = Trimmed(ReadFile("/etc/machine-id"));
			}

			if (machineID.empty())
			{
				return {};
			}

			std::string display = Environment("DISPLAY");

			if (display.empty())
			{
				display = ":0";
			}

			const size_t colon = display.rfind(':');

			if (colon == std::string::npos)
			{
				return {};
			}

			std::string host = display.substr(0, colon);
			std::string number = display.substr(colon + 1);

			if (const size_t dot = number.find('.'); dot != std::string::npos)
			{
				number.resize(dot);
			}

			if (host.empty())
			{
				host = "unix";
			}

			std::string configuration = Environment("XDG_CONFIG_HOME");

			if (configuration.empty())
			{
				const std::string home = Environment("HOME");

				if (home.empty())
				{
					return {};
				}

				configuration = (home + "/.config");
			}

			return (configuration + "/ibus/bus/" + machineID + "-" + host + "-" + number);
		}
	}

	std::string FindDaemonAddress()
	{
		if (std::string address = Environment("IBUS_ADDRESS"); not address.empty())
		{
			return address;
		}

		const std::string path = AddressFilePath();

		if (path.empty())
		{
			return {};
		}

		std::ifstream file{ path };
		std::string line, address;
		long pid = -1;

		while (std::getline(file, line))
		{
			if (line.starts_with("IBUS_ADDRESS="))
			{
				address = Trimmed(line.substr(13));
			}
			else if (line.starts_with("IBUS_DAEMON_PID="))
			{
				pid = std::strtol(line.c_str() + 16, nullptr, 10);
			}
		}

		// A file left by a daemon that has ended names a socket nobody listens at.
		if ((0 < pid) && (::kill(static_cast<pid_t>(pid), 0) != 0) && (errno == ESRCH))
		{
			return {};
		}

		return address;
	}

	bool Open(const std::string& clientName)
	{
		if (g_connection)
		{
			return true;
		}

		const std::string address = FindDaemonAddress();

		if (address.empty())
		{
			return false;
		}

		auto c = std::make_unique<Connection>();

		if (not (c->gio = LoadGIO()))
		{
			return false;
		}

		GError* error = nullptr;
		c->connection = c->gio->connect(address.c_str(),
			static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
			nullptr, nullptr, &error);
		Discard(error);

		if (not c->connection)
		{
			return false;
		}

		GVariant* reply = CallSync(*c, BusPath, "org.freedesktop.IBus", "CreateInputContext", g_variant_new("(s)", clientName.c_str()),
			G_VARIANT_TYPE("(o)"));

		if (not reply)
		{
			(void)c->gio->closeConnection(c->connection, nullptr, nullptr);
			c->gio->unref(c->connection);
			return false;
		}

		const gchar* path = nullptr;
		g_variant_get(reply, "(&o)", &path);
		c->contextPath = path;
		g_variant_unref(reply);

		Shared& shared = TheShared();
		{
			std::lock_guard lock{ shared.mutex };
			shared.contextPath = c->contextPath;
			shared.gio = c->gio;
			shared.enabled.store(true, std::memory_order_release);
			shared.preedit = Preedit{};
			shared.preeditVisible = false;
			shared.table = LookupTable{};
			shared.tableVisible = false;
		}

		c->filter = c->gio->addFilter(c->connection, &Filter, nullptr, nullptr);

		// The daemon sends the context's signals to whoever asked for them.
		const std::string rule = ("type='signal',interface='" + std::string{ ContextInterface } + "',path='" + c->contextPath + "'");
		GError* matchError = nullptr;
		GVariant* matched = c->gio->callSync(c->connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "AddMatch",
			g_variant_new("(s)", rule.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, CallTimeoutMs, nullptr, &matchError);
		Discard(matchError);

		if (matched)
		{
			g_variant_unref(matched);
		}

		if (GVariant* done = CallSync(*c, c->contextPath.c_str(), ContextInterface, "SetCapabilities",
			g_variant_new("(u)", (CapPreeditText | CapLookupTable | CapFocus)), nullptr))
		{
			g_variant_unref(done);
		}

		g_connection = std::move(c);
		return true;
	}

	void Close()
	{
		if (not g_connection)
		{
			return;
		}

		Connection& c = *g_connection;
		{
			std::lock_guard lock{ c.mutex };
			c.enabled = false;
			UpdateFocus(c);
		}

		if (GVariant* done = CallSync(c, c.contextPath.c_str(), "org.freedesktop.IBus.Service", "Destroy", nullptr, nullptr))
		{
			g_variant_unref(done);
		}

		c.gio->removeFilter(c.connection, c.filter);
		{
			Shared& shared = TheShared();
			std::lock_guard lock{ shared.mutex };
			shared.contextPath.clear();
			shared.listener = nullptr;
			// The GIO functions stay loaded with the library; only the connection goes.
		}
		{
			Shared& shared = TheShared();
			std::lock_guard lock{ shared.keysMutex };
			shared.keys.clear();
			ReleaseHeld(shared.held);
			shared.resetWanted = false;
		}

		(void)c.gio->flush(c.connection, nullptr, nullptr);
		(void)c.gio->closeConnection(c.connection, nullptr, nullptr);
		c.gio->unref(c.connection);

		// The library stays loaded: GIO's types and threads cannot be unloaded, and the shared
		// record keeps pointing at these functions.
		static std::vector<std::unique_ptr<Connection>> closed;
		closed.push_back(std::move(g_connection));
	}

	bool IsOpen() noexcept
	{
		return (g_connection != nullptr);
	}

	void SetListener(Listener* listener)
	{
		Shared& shared = TheShared();
		std::lock_guard lock{ shared.mutex };
		shared.listener = listener;
	}

	bool HasKeyFocus()
	{
		if (not g_connection)
		{
			return false;
		}

		Connection& c = *g_connection;
		std::lock_guard lock{ c.mutex };
		return c.contextFocused;
	}

	uint32_t SendKey(const uint32_t keysym, const uint32_t keycode, const uint32_t state, const bool release)
	{
		if (not HasKeyFocus())
		{
			return 0;
		}

		Connection& c = *g_connection;

		// IBus counts key codes from 0, the X server from 8.
		const uint32_t code = ((8 <= keycode) ? (keycode - 8) : 0);
		GDBusMessage* message = c.gio->newMethodCall(BusName, c.contextPath.c_str(), ContextInterface, "ProcessKeyEvent");
		c.gio->setMessageBody(message, g_variant_new("(uuu)", keysym, code, (state | (release ? ReleaseMask : 0u))));

		Shared& shared = TheShared();
		guint32 serial = 0;
		{
			std::lock_guard lock{ shared.keysMutex };
			GError* error = nullptr;

			if (c.gio->sendMessage(c.connection, message, G_DBUS_SEND_MESSAGE_FLAGS_NONE, &serial, &error))
			{
				shared.keys[serial] = Shared::Key{};
			}
			else
			{
				serial = 0;
			}

			Discard(error);
		}

		c.gio->unref(message);
		return serial;
	}

	KeyAnswer TakeKeyAnswer(const uint32_t ticket)
	{
		Shared& shared = TheShared();
		std::lock_guard lock{ shared.keysMutex };
		const auto key = shared.keys.find(ticket);

		if (key == shared.keys.end())
		{
			return KeyAnswer::NotTaken;
		}

		const KeyAnswer answer = key->second.answer;

		if (answer != KeyAnswer::Waiting)
		{
			shared.keys.erase(key);

			// Before any later key is sent.
			if (std::exchange(shared.resetWanted, false) && g_connection)
			{
				Send(*g_connection, "Reset");
			}
		}

		return answer;
	}

	KeyAnswer GiveUpKey(const uint32_t ticket)
	{
		Shared& shared = TheShared();
		std::lock_guard lock{ shared.keysMutex };
		const auto key = shared.keys.find(ticket);

		if (key == shared.keys.end())
		{
			return KeyAnswer::NotTaken;
		}

		// Answered after all, just now: the answer counts.
		if (const KeyAnswer answer = key->second.answer; answer != KeyAnswer::Waiting)
		{
			shared.keys.erase(key);
			return answer;
		}

		key->second.givenUp = true;
		return KeyAnswer::Waiting;
	}

	void SetWindowFocus(const bool focused)
	{
		if (not g_connection)
		{
			return;
		}

		Connection& c = *g_connection;
		std::lock_guard lock{ c.mutex };
		c.windowFocused = focused;
		UpdateFocus(c);
	}

	void SetEnabled(const bool enabled)
	{
		if (not g_connection)
		{
			return;
		}

		Connection& c = *g_connection;
		std::lock_guard lock{ c.mutex };

		if (enabled == c.enabled)
		{
			return;
		}

		Shared& shared = TheShared();

		if (not enabled)
		{
			// The composition is dropped, not committed: nothing of it reaches the program.
			shared.enabled.store(false, std::memory_order_release);
			Send(c, "Reset");
		}

		c.enabled = enabled;
		UpdateFocus(c);

		if (enabled)
		{
			std::lock_guard sharedLock{ shared.mutex };
			shared.preedit = Preedit{};
			shared.preeditVisible = false;
			shared.table = LookupTable{};
			shared.tableVisible = false;
			shared.enabled.store(true, std::memory_order_release);
		}
	}

	void SetCursorLocation(const int32_t x, const int32_t y, const int32_t width, const int32_t height)
	{
		if (not g_connection)
		{
			return;
		}

		Send(*g_connection, "SetCursorLocation", g_variant_new("(iiii)", x, y, width, height));
	}

	namespace detail
	{
		bool ReadPreedit(const void* gvariant, const uint32_t cursor, Preedit& preedit)
		{
			std::vector<Attribute> attributes;
			std::string text;

			if (not ReadText(static_cast<GVariant*>(const_cast<void*>(gvariant)), text, &attributes))
			{
				return false;
			}

			const uint32_t length = CountCharacters(text);
			preedit.utf8 = std::move(text);
			preedit.cursor = std::min(cursor, length);
			preedit.targetLength = 0;

			// Highlighted characters are being converted; those with no attribute at all are
			// plain input, and the count stops at the first of them.
			for (uint32_t i = 0; i < length; ++i)
			{
				bool target = false, decorated = false;

				for (const Attribute& attribute : attributes)
				{
					if ((attribute.start <= i) && (i < attribute.end))
					{
						decorated = true;
						target = (target || (attribute.type == AttrBackground));
					}
				}

				if (not decorated)
				{
					break;
				}

				preedit.targetLength += (target ? 1 : 0);
			}

			return true;
		}

		bool ReadLookupTable(const void* gvariant, LookupTable& table)
		{
			// ("IBusLookupTable", attachments, page size, cursor, cursor visible, round,
			// orientation, candidates, labels).
			GVariant* value = Unbox(static_cast<GVariant*>(const_cast<void*>(gvariant)));
			bool ok = g_variant_is_of_type(value, G_VARIANT_TYPE("(sa{sv}uubbiavav)"));

			if (ok)
			{
				const gchar* name = nullptr;
				gboolean cursorVisible = FALSE, round = FALSE;
				gint32 orientation = 0;
				GVariant* candidates = nullptr;
				g_variant_get(value, "(&s@a{sv}uubbi@av@av)", &name, nullptr, &table.pageSize, &table.cursor, &cursorVisible, &round,
					&orientation, &candidates, nullptr);
				ok = (g_strcmp0(name, "IBusLookupTable") == 0);
				table.cursorVisible = (cursorVisible != FALSE);
				table.candidates.clear();

				const gsize count = g_variant_n_children(candidates);

				for (gsize i = 0; ok && (i < count); ++i)
				{
					GVariant* candidate = g_variant_get_child_value(candidates, i);
					std::string text;
					ok = ReadText(candidate, text, nullptr);
					table.candidates.push_back(std::move(text));
					g_variant_unref(candidate);
				}

				g_variant_unref(candidates);
			}

			g_variant_unref(value);
			return ok;
		}
	}
}
