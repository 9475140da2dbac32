// The desktop launcher's entry of the program, the stand-in for the taskbar button: its progress
// bar, over the Unity launcher-entry signal on the session bus (read by KDE's task manager, Dock,
// Plank and Unity's launcher).
#pragma once
#include <memory>
#include <string>

namespace qrv::platform::launcher
{
	enum class LauncherStatus
	{
		Ready,

		/// GIO, which speaks D-Bus here, could not be loaded.
		NoBusLibrary,

		/// There is no session bus to reach.
		NoSessionBus,
	};

	class LauncherEntry
	{
	public:
		/// Connects to the session bus as the program whose desktop entry is `desktopID`
		/// ("name.desktop").
		explicit LauncherEntry(const std::string& desktopID);

		/// Loads GIO (once a process), which the entry speaks D-Bus with: a local matter, without
		/// the bus. False when it cannot be loaded or lacks a function (the entry's status is then
		/// `NoBusLibrary`).
		[[nodiscard]]
		static bool LoadBusLibrary();

		~LauncherEntry();

		LauncherEntry(const LauncherEntry&) = delete;

		LauncherEntry& operator=(const LauncherEntry&) = delete;

		[[nodiscard]]
		LauncherStatus status() const noexcept;

		/// Shows the progress bar at `progress` (0 to 1), or hides it. Any thread.
		void setProgress(double progress, bool visible);

	private:
		struct Bus;

		std::unique_ptr<Bus> m_bus;

		LauncherStatus m_status = LauncherStatus::NoBusLibrary;

		std::string m_appURI;

		std::string m_objectPath;
	};
}
