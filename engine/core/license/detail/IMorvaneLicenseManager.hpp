// The licence-manager component: the licence list, the page and its F1 hot key.
#pragma once
#include "kernel/EngineInstance.hpp"
#include "core/license/LicenseManager.hpp"

namespace qrv
{
	class IMorvaneLicenseManager : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneLicenseManager> Create();

		virtual ~IMorvaneLicenseManager() = default;

		/// Once a frame, last in the update: F1 shows the page while the trigger is enabled.
		virtual void update() = 0;

		virtual void setApplicationLicense(StringView applicationName, const LicenseInfo& license) = 0;

		virtual void addLicense(const LicenseInfo& license) = 0;

		[[nodiscard]] virtual const Array<LicenseInfo>& enumLicenses() const = 0;

		[[nodiscard]] virtual const String& getApplicationName() const = 0;

		virtual void setDefaultTriggerEnabled(bool enabled) = 0;
	};
}
