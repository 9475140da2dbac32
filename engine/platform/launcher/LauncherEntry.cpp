/*
 * Broadcasts a program's progress as a D-Bus signal. The constructor loads GIO, finds the session
 * bus address and connects, leaving the outcome in the status that later gates every send; errors
 * are dropped, so a lost update goes unreported.
 */
#include "platform/launcher/LauncherEntry.hpp"
#include <dlfcn.h>
#include <functional>
#include <gio/gio.h>
#include "platform/gio/GIOFunctions.hpp"

namespace qrv::platform::launcher
{
	namespace
	{
		constexpr const char* Interface = "com.canonical.Unity.LauncherEntry";

		void Discard(GError*& error) noexcept
		{
			if (error)
			{
				g_error_free(error);
				error = nullptr;
			}
		}
	}

	struct LauncherEntry::Bus
	{
		const GIOFunctions* gio = nullptr;

		// A connection of its own, not GIO's shared one: the toast kit's may close with the bus
		// and end the process, and this one must not.
		GDBusConnection* connection = nullptr;

		~Bus()
		{
			// A null connection also covers a failed GIO load, where `gio` is null. Emitting only
			// queues a signal, so the flush must precede the close.
			if (connection)
			{
				(void)gio->flush(connection, nullptr, nullptr);
				(void)gio->closeConnection(connection, nullptr, nullptr);
				gio->unref(connection);
			}

			// The library stays loaded: GIO's types and threads cannot be unloaded.
		}
	};

	// The path uses a hash because a desktop ID's dot is not allowed in D-Bus object paths.
	// `m_appURI` must stay declared before `m_objectPath`, which reads it.
	LauncherEntry::LauncherEntry(const std::string& desktopID)
		: m_bus{ std::make_unique<Bus>() }
		, m_appURI{ "application://" + desktopID }
		, m_objectPath{ "/com/canonical/unity/launcherentry/" + std::to_string(static_cast<uint32_t>(std::hash<std::string>{}(m_appURI))) }
	{
		if (not (m_bus->gio = LoadGIO()))
		{
			m_status = LauncherStatus::NoBusLibrary;
			return;
		}

		GError* error = nullptr;
		gchar* address = m_bus->gio->addressForBus(G_BUS_TYPE_SESSION, nullptr, &error);
		// Also nulls `error`, as GLib requires before it is passed to the connect call.
		Discard(error);

		if (address)
		{
			m_bus->connection = m_bus->gio->connect(address,
				static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
				nullptr, nullptr, &error);
			Discard(error);
			g_free(address);
		}

		m_status = (m_bus->connection ? LauncherStatus::Ready : LauncherStatus::NoSessionBus);
	}

	LauncherEntry::~LauncherEntry() = default;

	bool LauncherEntry::LoadBusLibrary()
	{
		return (LoadGIO() != nullptr);
	}

	LauncherStatus LauncherEntry::status() const noexcept
	{
		return m_status;
	}

	void LauncherEntry::setProgress(const double progress, const bool visible)
	{
		if (m_status != LauncherStatus::Ready)
		{
			return;
		}

		// These are GVariant formats, not printf's: `%d` takes a double. The emit call consumes
		// the floating result, so nothing here frees it.
		GVariant* parameters = g_variant_new_parsed("(%s, {'progress': <%d>, 'progress-visible': <%b>})",
			m_appURI.c_str(), progress, static_cast<gboolean>(visible));
		GError* error = nullptr;
		(void)m_bus->gio->emitSignal(m_bus->connection, nullptr, m_objectPath.c_str(), Interface, "Update", parameters, &error);
		Discard(error);
	}
}
