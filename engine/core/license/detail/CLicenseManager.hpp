// The licence-manager component.
#pragma once
#include "core/license/detail/IMorvaneLicenseManager.hpp"

namespace qrv
{
	class CLicenseManager final : public IMorvaneLicenseManager
	{
	public:
		/// The built-in notices (widened when the list is first read); the application's name is
		/// the executable's.
		CLicenseManager();

		void update() override;

		void setApplicationLicense(StringView applicationName, const LicenseInfo& license) override;

		void addLicense(const LicenseInfo& license) override;

		/// The application's and added notices, then the built-in ones.
		[[nodiscard]] const Array<LicenseInfo>& enumLicenses() const override;

		[[nodiscard]] const String& getApplicationName() const override { return m_applicationName; }

		void setDefaultTriggerEnabled(bool enabled) override { m_defaultTriggerEnabled = enabled; }

	private:
		// The built-in notices are several hundred kilobytes once widened and most programs never
		// list them: they join the end of the list when it is first read.
		mutable Array<LicenseInfo> m_licenses;

		mutable bool m_builtInsLoaded = false;

		size_t m_numAdded = 0;

		bool m_hasApplicationLicense = false;

		String m_applicationName;

		bool m_defaultTriggerEnabled = true;
	};
}
