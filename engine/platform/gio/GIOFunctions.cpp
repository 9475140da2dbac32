/*
 * Resolves GDBus functions from libgio at run time and shares one table of their pointers. LoadGIO
 * opens the library and hands it to Bind, which fills the table; callers get it complete or get
 * nullptr.
 */
#include "platform/gio/GIOFunctions.hpp"
#include <dlfcn.h>
#include <type_traits>

namespace qrv::platform
{
	namespace
	{
		[[nodiscard]] bool Bind(GIOFunctions& f, void* library)
		{
			const auto bind = [library](auto& function, const char* name)
				{
					// The cast takes its type from the field, so the compiler cannot notice a
					// symbol name paired with the wrong field.
					function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(library, name));
					return (function != nullptr);
				};

			// The chain stops at the first missing symbol and leaves later fields null, which is
			// why LoadGIO then withholds the whole table.
			return (bind(f.addressForBus, "g_dbus_address_get_for_bus_sync")
				&& bind(f.connect, "g_dbus_connection_new_for_address_sync")
				&& bind(f.callSync, "g_dbus_connection_call_sync")
				&& bind(f.call, "g_dbus_connection_call")
				&& bind(f.emitSignal, "g_dbus_connection_emit_signal")
				&& bind(f.sendMessage, "g_dbus_connection_send_message")
				&& bind(f.addFilter, "g_dbus_connection_add_filter")
				&& bind(f.removeFilter, "g_dbus_connection_remove_filter")
				&& bind(f.flush, "g_dbus_connection_flush_sync")
				&& bind(f.closeConnection, "g_dbus_connection_close_sync")
				&& bind(f.newMethodCall, "g_dbus_message_new_method_call")
				&& bind(f.setMessageBody, "g_dbus_message_set_body")
				&& bind(f.messageType, "g_dbus_message_get_message_type")
				&& bind(f.messageReplySerial, "g_dbus_message_get_reply_serial")
				&& bind(f.messageInterface, "g_dbus_message_get_interface")
				&& bind(f.messageMember, "g_dbus_message_get_member")
				&& bind(f.messagePath, "g_dbus_message_get_path")
				&& bind(f.messageBody, "g_dbus_message_get_body")
				&& bind(f.unref, "g_object_unref"));
		}
	}

	const GIOFunctions* LoadGIO()
	{
		// The initialiser runs once while concurrent first callers wait, so a failure is kept too
		// and later calls do not retry.
		static const GIOFunctions* const functions = []() -> const GIOFunctions*
			{
				void* library = ::dlopen(GIOLibrary, (RTLD_NOW | RTLD_LOCAL));

				if (not library)
				{
					return nullptr;
				}

				static GIOFunctions bound;
				return (Bind(bound, library) ? &bound : nullptr);
			}();

		return functions;
	}
}
