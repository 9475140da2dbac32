/*
 * Holds the licence notices in one ordered list and turns them into an HTML page for the web
 * browser. The free functions in LicenseManager forward to the engine's component, which keeps the
 * program's own notice first, then the added ones, then the built-in ones. The built-in notices
 * join the list when it is first read, which ShowInBrowser does through enumLicenses. From there
 * MakeLicensePage builds the bytes, the file is written to the application's cache directory and
 * the browser is launched on it. The per-frame update takes the same path when F1 goes down.
 */
#include "core/license/detail/CLicenseManager.hpp"
#include "base/AtomicFile.hpp"
#include "base/CacheDirectory.hpp"
#include "base/FileSystem.hpp"
#include "base/IWriter.hpp"
#include "base/Unicode.hpp"
#include "core/input/Keyboard.hpp"
#include "core/license/detail/BuiltInLicenses.hpp"
#include "core/system/System.hpp"

namespace qrv
{
	namespace
	{
		constexpr std::string_view PageHead =
			"<!DOCTYPE html>\n"
			"<html>\n"
			"<head>\n"
			"<meta charset=\"utf-8\">\n"
			"<title>Licenses</title>\n"
			"<style>\n"
			"body\t\t{ background-color: #f9f9f9; font-family: 'Segoe UI','Helvetica Neue','Arial','Hiragino Kaku Gothic ProN','Hiragino Sans','Meiryo',sans-serif; }\n"
			"h3\t\t\t{ color: #333333; text-align: center; font-size: 28px; }\n"
			"div\t\t\t{ font-size: 14px; line-height: 2; word-wrap: break-word; }\n"
			"div.c0\t\t{ color: #333333; text-align: center; font-size: 20px; }\n"
			"div.c1\t\t{ padding-bottom: 8px; color: #555555; text-align: center; font-size: 12px; }\n"
			"div.c2\t\t{ padding-bottom: 24px; color: #888888; text-align: center; font-size: 9px; }\n"
			"</style>\n"
			"</head>\n"
			"<body>\n"
			"<h3>Licenses</h3>";

		// Works one character at a time and never looks back at its output, so the ampersand of an
		// entity it has just written is not escaped again: a<b gives a&lt;b.
		[[nodiscard]]
		String EscapeXML(const StringView text)
		{
			String escaped;

			for (const char32 ch : text)
			{
				switch (ch)
				{
				case U'"': escaped += U"&quot;"; break;
				case U'&': escaped += U"&amp;"; break;
				case U'\'': escaped += U"&apos;"; break;
				case U'<': escaped += U"&lt;"; break;
				case U'>': escaped += U"&gt;"; break;
				default: escaped.push_back(ch); break;
				}
			}

			return escaped;
		}

		[[nodiscard]]
		String LineBreaksToBR(const StringView text)
		{
			String result;

			for (const char32 ch : text)
			{
				if (ch == U'\n')
				{
					result += U"<br>";
				}
				else
				{
					result.push_back(ch);
				}
			}

			return result;
		}

		// Every line feed as CR LF, as the page is written.
		void AppendLines(std::string& page, const std::string_view utf8)
		{
			// Going byte by byte is sound in UTF-8, because the value of a line feed never occurs
			// inside a multi-byte character.
			for (const char ch : utf8)
			{
				if (ch == '\n')
				{
					page += "\r\n";
				}
				else
				{
					page.push_back(ch);
				}
			}
		}

		void AppendLines(std::string& page, const StringView text)
		{
			AppendLines(page, Unicode::ToUTF8(text));
		}

		void AppendBuiltInLicenses(Array<LicenseInfo>& licenses)
		{
			// Reserves for the notices already present as well, so the loop appends without
			// reallocating.
			licenses.reserve(licenses.size() + detail::BuiltInLicenseCount);

			for (size_t i = 0; i < detail::BuiltInLicenseCount; ++i)
			{
				const detail::BuiltInLicense& license = detail::BuiltInLicenses[i];
				licenses.push_back(LicenseInfo{ Unicode::FromUTF8(license.title), Unicode::FromUTF8(license.copyright),
					Unicode::FromUTF8(license.text) });
			}
		}
	}

	std::unique_ptr<IMorvaneLicenseManager> IMorvaneLicenseManager::Create()
	{
		return std::make_unique<CLicenseManager>();
	}

	CLicenseManager::CLicenseManager()
		: m_applicationName{ FileSystem::BaseName(FileSystem::ModulePath()) } {}

	const Array<LicenseInfo>& CLicenseManager::enumLicenses() const
	{
		// Runs once per manager. The built-in notices go on the end and leave m_numAdded as it is,
		// so notices set or added after this first read still land in front of them.
		if (not m_builtInsLoaded)
		{
			AppendBuiltInLicenses(m_licenses);
			m_builtInsLoaded = true;
		}

		return m_licenses;
	}

	void CLicenseManager::update()
	{
		if (m_defaultTriggerEnabled && KeyF1.down())
		{
			LicenseManager::ShowInBrowser();
		}
	}

	void CLicenseManager::setApplicationLicense(const StringView applicationName, const LicenseInfo& license)
	{
		// The flag, not the list's size, tells whether the front entry is the program's own;
		// without it a first call could overwrite an added or built-in notice.
		if (m_hasApplicationLicense)
		{
			m_licenses.front() = license;
		}
		else
		{
			m_licenses.insert(m_licenses.begin(), license);
			// The program's notice takes up one place at the front, so the insertion index of
			// addLicense has to move along with it.
			++m_numAdded;
			m_hasApplicationLicense = true;
		}

		// Changes on every call, also when the notice is only replaced, and with it the directory
		// ShowInBrowser writes to.
		m_applicationName = applicationName;
	}

	void CLicenseManager::addLicense(const LicenseInfo& license)
	{
		// Additions keep their call order. With the program's notice and one addition in place
		// m_numAdded is 2, so the next goes in at index 2, behind both and ahead of any built-in
		// ones.
		m_licenses.insert((m_licenses.begin() + static_cast<ptrdiff_t>(m_numAdded)), license);
		++m_numAdded;
	}

	namespace LicenseManager
	{
		void SetApplicationLicense(const StringView applicationName, const LicenseInfo& license)
		{
			MORVANE_ENGINE(LicenseManager)->setApplicationLicense(applicationName, license);
		}

		void AddLicense(const LicenseInfo& license)
		{
			MORVANE_ENGINE(LicenseManager)->addLicense(license);
		}

		void EnableDefaultTrigger()
		{
			MORVANE_ENGINE(LicenseManager)->setDefaultTriggerEnabled(true);
		}

		void DisableDefaultTrigger()
		{
			MORVANE_ENGINE(LicenseManager)->setDefaultTriggerEnabled(false);
		}

		void ShowInBrowser()
		{
			const IMorvaneLicenseManager* manager = MORVANE_ENGINE(LicenseManager);
			const FilePath path = (GetAppCacheDirectory(manager->getApplicationName()) + U"Licenses.html");
			const std::string page = detail::MakeLicensePage(manager->enumLicenses());

			// Whole or not at all; a page that cannot be written leaves the old one.
			(void)WriteFileAtomically(path, [&](IWriter& writer)
				{
					// A short write counts as a failure: the callback returns true only when the
					// whole page was taken.
					return (writer.write(page.data(), static_cast<int64>(page.size())) == static_cast<int64>(page.size()));
				});

			(void)System::LaunchBrowser(path);
		}
	}

	namespace detail
	{
		std::string MakeLicensePage(const Array<LicenseInfo>& licenses)
		{
			std::string page = "\xEF\xBB\xBF";
			AppendLines(page, PageHead);

			for (const LicenseInfo& license : licenses)
			{
				AppendLines(page, "<div class=\"c0\">\n");
				AppendLines(page, EscapeXML(license.title));
				AppendLines(page, "\n</div>\n\n<div class=\"c1\">\n");
				// Escaping has to come first; the other way round the inserted <br> would itself
				// be escaped and show up as text.
				AppendLines(page, LineBreaksToBR(EscapeXML(license.copyright)));
				AppendLines(page, "\n</div>\n\n<div class=\"c2\">\n");
				AppendLines(page, LineBreaksToBR(license.text));
				AppendLines(page, "\n</div>\n\n");
			}

			AppendLines(page, "<br>\n</body>\n</html>");
			return page;
		}
	}
}
