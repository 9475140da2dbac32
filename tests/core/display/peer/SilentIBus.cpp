// An IBus daemon that has stopped answering, for the text-input tests: it owns IBus's name on the
// session bus of DBUS_SESSION_BUS_ADDRESS, makes input contexts and answers every call but
// ProcessKeyEvent, which it keeps unanswered. On SIGUSR1 it answers the keys it kept, late, as an
// input method that was busy would: for a letter pressed, CommitText with the capital and a
// composition (UpdatePreeditText) of the letter, then "taken". From then on it answers at once, as
// an input method that types each letter in capitals: CommitText with the capital, then "taken".
// Standard error: "ready" once it owns the name, "key <keysym> <press|release>" for each key,
// "answered <count>" after answering the kept keys, "reset" for each Reset.
#include <gio/gio.h>
#include <glib-unix.h>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <string_view>
#include <vector>

namespace
{
	constexpr const char* ContextPath = "/org/freedesktop/IBus/InputContext_1";

	constexpr const char* Introspection = R"(<node>
  <interface name="org.freedesktop.IBus">
    <method name="CreateInputContext"><arg type="s" direction="in"/><arg type="o" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.IBus.InputContext">
    <method name="ProcessKeyEvent">
      <arg type="u" direction="in"/><arg type="u" direction="in"/><arg type="u" direction="in"/><arg type="b" direction="out"/>
    </method>
    <method name="SetCapabilities"><arg type="u" direction="in"/></method>
    <method name="SetCursorLocation">
      <arg type="i" direction="in"/><arg type="i" direction="in"/><arg type="i" direction="in"/><arg type="i" direction="in"/>
    </method>
    <method name="FocusIn"/>
    <method name="FocusOut"/>
    <method name="Reset"/>
    <signal name="CommitText"><arg type="v"/></signal>
    <signal name="UpdatePreeditText"><arg type="v"/><arg type="u"/><arg type="b"/></signal>
  </interface>
  <interface name="org.freedesktop.IBus.Service">
    <method name="Destroy"/>
  </interface>
</node>)";

	constexpr guint32 ReleaseMask = (1u << 30);

	struct Kept
	{
		GDBusMethodInvocation* invocation = nullptr;

		guint32 keysym = 0;

		bool release = false;
	};

	std::vector<Kept> g_kept;

	bool g_answering = false;

	GDBusConnection* g_connection = nullptr;

	GMainLoop* g_loop = nullptr;

	GVariant* NoAttachments()
	{
		return g_variant_new_array(G_VARIANT_TYPE("{sv}"), nullptr, 0);
	}

	// An IBusText with no attributes.
	GVariant* MakeText(const char* text)
	{
		GVariant* attributes = g_variant_new("(s@a{sv}@av)", "IBusAttrList", NoAttachments(), g_variant_new_array(G_VARIANT_TYPE_VARIANT, nullptr, 0));
		return g_variant_new("(s@a{sv}sv)", "IBusText", NoAttachments(), text, attributes);
	}

	bool IsLetterPress(const guint32 keysym, const bool release)
	{
		return ((not release) && (0x61 <= keysym) && (keysym <= 0x7A));
	}

	void Emit(GDBusConnection* connection, const char* signal, GVariant* parameters)
	{
		g_dbus_connection_emit_signal(connection, nullptr, ContextPath, "org.freedesktop.IBus.InputContext", signal, parameters, nullptr);
	}

	void CommitCapital(GDBusConnection* connection, const guint32 keysym)
	{
		const char capital[2] = { static_cast<char>(std::toupper(static_cast<int>(keysym))), '\0' };
		Emit(connection, "CommitText", g_variant_new("(v)", MakeText(capital)));
	}

	void OnCall(GDBusConnection* connection, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* parameters,
		GDBusMethodInvocation* invocation, gpointer)
	{
		const std::string_view name{ method };

		if (name == "CreateInputContext")
		{
			g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", ContextPath));
		}
		else if (name == "ProcessKeyEvent")
		{
			guint32 keysym = 0, keycode = 0, state = 0;
			g_variant_get(parameters, "(uuu)", &keysym, &keycode, &state);
			const bool release = ((state & ReleaseMask) != 0);
			std::fprintf(stderr, "key %u %s\n", keysym, (release ? "release" : "press"));

			if (not g_answering)
			{
				g_kept.push_back(Kept{ invocation, keysym, release });
				return;
			}

			if (IsLetterPress(keysym, release))
			{
				CommitCapital(connection, keysym);
			}

			g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", TRUE));
		}
		else
		{
			if (name == "Reset")
			{
				std::fprintf(stderr, "reset\n");
			}

			g_dbus_method_invocation_return_value(invocation, nullptr);
		}
	}

	gboolean OnUser1(gpointer)
	{
		for (const Kept& kept : g_kept)
		{
			if (IsLetterPress(kept.keysym, kept.release))
			{
				const char letter[2] = { static_cast<char>(kept.keysym), '\0' };
				CommitCapital(g_connection, kept.keysym);
				Emit(g_connection, "UpdatePreeditText", g_variant_new("(vub)", MakeText(letter), 1u, TRUE));
			}

			g_dbus_method_invocation_return_value(kept.invocation, g_variant_new("(b)", TRUE));
		}

		(void)g_dbus_connection_flush_sync(g_connection, nullptr, nullptr);
		std::fprintf(stderr, "answered %zu\n", g_kept.size());
		g_kept.clear();
		g_answering = true;
		return G_SOURCE_CONTINUE;
	}

	void OnBus(GDBusConnection* connection, const gchar*, gpointer data)
	{
		g_connection = connection;
		auto* node = static_cast<GDBusNodeInfo*>(data);
		static const GDBusInterfaceVTable vtable{ &OnCall, nullptr, nullptr, {} };
		(void)g_dbus_connection_register_object(connection, "/org/freedesktop/IBus", node->interfaces[0], &vtable, nullptr, nullptr, nullptr);
		(void)g_dbus_connection_register_object(connection, ContextPath, node->interfaces[1], &vtable, nullptr, nullptr, nullptr);
		(void)g_dbus_connection_register_object(connection, ContextPath, node->interfaces[2], &vtable, nullptr, nullptr, nullptr);
	}

	void OnName(GDBusConnection*, const gchar*, gpointer)
	{
		std::fprintf(stderr, "ready\n");
	}

	// The bus went away, or another owns the name.
	void OnNameLost(GDBusConnection*, const gchar*, gpointer)
	{
		g_main_loop_quit(g_loop);
	}
}

int main()
{
	std::setvbuf(stderr, nullptr, _IONBF, 0);
	GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(Introspection, nullptr);
	g_loop = g_main_loop_new(nullptr, FALSE);
	(void)g_bus_own_name(G_BUS_TYPE_SESSION, "org.freedesktop.IBus", G_BUS_NAME_OWNER_FLAGS_NONE, &OnBus, &OnName, &OnNameLost, node, nullptr);
	(void)g_unix_signal_add(SIGUSR1, &OnUser1, nullptr);
	g_main_loop_run(g_loop);
	return 1;
}
