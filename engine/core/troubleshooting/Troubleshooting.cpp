#include "core/troubleshooting/Troubleshooting.hpp"
#include <cstdlib>
#include <mutex>
#include "base/FileSystem.hpp"
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "kernel/EngineInstance.hpp"
#include "base/Log.hpp"
#include "core/MessageBox.hpp"
#include "core/system/System.hpp"
#include "core/system/detail/DesktopOpener.hpp"

namespace qrv
{
	namespace detail
	{
		// The folder of the help pages, with a trailing '/': the build tree's for a program built
		// in it, the install's for a program built against the installed engine. The engine's CMake
		// package compiles its definition into every program that links the engine (cmake/
		// MorvaneHelpPages.cmake), as the library is built before it is installed and cannot know
		// the folder itself; a program linked without the package has none.
		[[gnu::weak]] const char* HelpPagesFolder() noexcept;
	}

	namespace
	{
		struct LanguageTexts
		{
			const char32* helpFolder;

			const char32* footer;

			const char32* warnings[1];

			const char32* errors[1];
		};

		constexpr LanguageTexts English{
			U"en-us",
			U"Press [OK] to open the troubleshooting page in your web browser.",
			{ U"Assets are newly created and discarded in consecutive frames. This may cause performance issues." },
			{ U"Variables of type {} must be initialized after the engine has started. If declared as a global variable or a static member variable, initialization occurs before the engine starts, causing an error." },
		};

		constexpr LanguageTexts Japanese{
			U"ja-jp",
			U"[OK] を押して Web ブラウザでトラブルシューティングのページを開きます。",
			{ U"アセットが毎フレーム連続して新規作成・破棄されています。これはパフォーマンスの低下を引き起こします。" },
			{ U"{} 型の変数はエンジンの起動完了後に初期化される必要があります。グローバル変数や静的メンバ変数として宣言すると、エンジン起動前に初期化が実行され、エラーを発生させます。" },
		};

		std::mutex g_addressMutex;

		// The help pages' folder on this machine as a "file://" address; empty without one.
		[[nodiscard]]
		String InstalledHelpPages()
		{
			const char* const folder = (detail::HelpPagesFolder ? detail::HelpPagesFolder() : nullptr);

			if ((folder == nullptr) || (*folder == '\0'))
			{
				return {};
			}

			const FilePath path = Unicode::FromUTF8(folder);
			return (FileSystem::IsDirectory(path) ? detail::FileURL(path) : String{});
		}

		// A function-local object: E200 is raised from static initialisers of other files.
		[[nodiscard]]
		String& HelpBaseAddress()
		{
			static String address = InstalledHelpPages();
			return address;
		}

		[[nodiscard]]
		const LanguageTexts& CurrentLanguage()
		{
			String language = GetUILanguage();
			language.lowercase();
			return language.starts_with(U"ja") ? Japanese : English;
		}
	}

	namespace Troubleshooting
	{
		void ShowError(const int32 code, const StringView typeName)
		{
			Report(true, code, (code - 200), typeName);
		}

		void ShowWarning(const int32 code)
		{
			Report(false, code, (code - 100), U"");
		}

		void Report(const bool isError, const int32 code, const int32 index, const StringView argument)
		{
			const LanguageTexts& texts = CurrentLanguage();
			const auto& table = (isError ? texts.errors : texts.warnings);

			if ((index < 0) || (std::size(table) <= static_cast<size_t>(index)))
			{
				return;
			}

			const String message = String{ table[index] }.replaced(U"{}", String{ argument });
			const String base = GetHelpBaseAddress();
			// The pages on this machine are opened as the HTML made from each Markdown page at build
			// time, which the web browser shows; a site of help pages shows the Markdown itself.
			const StringView kind = (base.starts_with(U"file://") ? U"html" : U"md");
			const String address = Fmt(U"{}Morvane/Troubleshooting/blob/main/{}/{}{}.{}",
				base, texts.helpFolder, (isError ? U"errors/e" : U"warnings/w"), code, kind);

			if (isError)
			{
				LogToEngine(LogLevel::Error, Fmt(U"Error (E{}) | {}\nFor more information, see: {}", code, message, address));
				ShowEngineMessageBox(Fmt(U"Error | E{}\n\n{}\n\n{}", code, message, texts.footer));
			}
			else
			{
				LogToEngine(LogLevel::Warning, Fmt(U"Warning (W{}) | {}\nFor more information, see: {}", code, message, address));
				ShowEngineMessageBox(Fmt(U"Warning | W{}\n\n{}\n\n{}", code, message, texts.footer));
			}

			if (not base.empty())
			{
				(void)System::LaunchBrowser(address);
			}
		}

		void SetHelpBaseAddress(const StringView address)
		{
			std::lock_guard lock{ g_addressMutex };
			HelpBaseAddress() = String{ address };
		}

		String GetHelpBaseAddress()
		{
			std::lock_guard lock{ g_addressMutex };
			return HelpBaseAddress();
		}
	}

	namespace detail
	{
		void ReportEngineNotStarted(const StringView typeName)
		{
			Troubleshooting::ShowError(200, typeName);
			std::exit(1);
		}

		EngineCall RequireEngine(const StringView typeName)
		{
			if (not EngineInstance::IsActive())
			{
				ReportEngineNotStarted(typeName);
			}

			return EngineCall{};
		}
	}
}
