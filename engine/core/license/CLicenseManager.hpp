// The licence-manager component.
#pragma once
#include "core/license/IMorvaneLicenseManager.hpp"

namespace qrv
{
	// Keeps the notices in one list, in the order in which the page shows them.
	class CLicenseManager final : public IMorvaneLicenseManager
	{
	public:
		/// The built-in notices; the application's name is the executable's.
		CLicenseManager();

		void update() override;

		void setApplicationLicense(StringView applicationName, const LicenseInfo& license) override;

		void addLicense(const LicenseInfo& license) override;

		// Gives out the member itself, not a copy, so a caller that holds the reference sees later
		// insertions.
		[[nodiscard]] const Array<LicenseInfo>& enumLicenses() const override { return m_licenses; }

		[[nodiscard]] const String& getApplicationName() const override { return m_applicationName; }

		void setDefaultTriggerEnabled(bool enabled) override { m_defaultTriggerEnabled = enabled; }

	private:
		Array<LicenseInfo> m_licenses;

		// Index at which addLicense inserts; the program's own notice is counted in it once.
		size_t m_numAdded = 0;

		bool m_hasApplicationLicense = false;

		String m_applicationName;

		bool m_defaultTriggerEnabled = true;
	};
}
