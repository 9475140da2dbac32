// The GDBus functions the engine calls, from libgio opened at run time: the launcher's progress
// signal and the IBus client use it, and a program that needs neither never loads GIO.
#pragma once
#include <gio/gio.h>

namespace qrv::platform
{
	struct GIOFunctions
	{
		decltype(&g_dbus_address_get_for_bus_sync) addressForBus = nullptr;

		decltype(&g_dbus_connection_new_for_address_sync) connect = nullptr;

		decltype(&g_dbus_connection_call_sync) callSync = nullptr;

		decltype(&g_dbus_connection_call) call = nullptr;

		decltype(&g_dbus_connection_emit_signal) emitSignal = nullptr;

		decltype(&g_dbus_connection_send_message) sendMessage = nullptr;

		decltype(&g_dbus_connection_add_filter) addFilter = nullptr;

		decltype(&g_dbus_connection_remove_filter) removeFilter = nullptr;

		decltype(&g_dbus_connection_flush_sync) flush = nullptr;

		decltype(&g_dbus_connection_close_sync) closeConnection = nullptr;

		decltype(&g_dbus_message_new_method_call) newMethodCall = nullptr;

		decltype(&g_dbus_message_set_body) setMessageBody = nullptr;

		decltype(&g_dbus_message_get_message_type) messageType = nullptr;

		decltype(&g_dbus_message_get_reply_serial) messageReplySerial = nullptr;

		decltype(&g_dbus_message_get_interface) messageInterface = nullptr;

		decltype(&g_dbus_message_get_member) messageMember = nullptr;

		decltype(&g_dbus_message_get_path) messagePath = nullptr;

		decltype(&g_dbus_message_get_body) messageBody = nullptr;

		decltype(&g_object_unref) unref = nullptr;
	};

	// The SONAME libgio is opened by.
	inline constexpr const char* GIOLibrary = "libgio-2.0.so.0";

	// Opens libgio on the first call (from any thread) and binds every function; nullptr when the
	// library or one of them is missing. The library stays loaded: GIO's types and threads cannot
	// be unloaded.
	[[nodiscard]] const GIOFunctions* LoadGIO();
}
