// The licence notices of the program and of the components built into it, and the page that
// lists them ("Licenses.html" in the application's data folder; F1 opens it by default).
#pragma once
#include <string>
#include "base/Array.hpp"
#include "base/String.hpp"

namespace qrv
{
	/// One licence notice.
	struct LicenseInfo
	{
		String title; ///< The name of the program or component.

		String copyright; ///< The copyright line.

		/// Written into the page as it is (it may hold markup); line feeds become line breaks.
		String text;
	};

	/// The licence notices of the program and of its components, and the page that lists them.
	namespace LicenseManager
	{
		/// The program's own notice, first in the list; a second call replaces it. The name
		/// also names the data folder the page is written to.
		void SetApplicationLicense(StringView applicationName, const LicenseInfo& license);

		/// A notice after the program's ones and before the built-in ones.
		void AddLicense(const LicenseInfo& license);

		/// Lets F1 open the licence page (the default).
		void EnableDefaultTrigger();

		/// Stops F1 from opening the licence page.
		void DisableDefaultTrigger();

		/// Writes the page and opens it in the web browser.
		void ShowInBrowser();
	}

	namespace detail
	{
		/// The page's bytes: UTF-8 with a byte-order mark, CR LF line ends.
		[[nodiscard]]
		std::string MakeLicensePage(const Array<LicenseInfo>& licenses);
	}
}
