#include "platform/sdl/SDLMessageBox.hpp"
#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <unistd.h>
#include <SDL.h>
#include "base/Unicode.hpp"
#include "platform/sdl/DebugOutput.hpp"
#include "platform/sdl/MessageBoxLines.hpp"
#include "platform/sdl/SDLUIThread.hpp"
#include "platform/x11/X11MessageBoxFont.hpp"

namespace qrv::platform::sdl
{
	namespace
	{
		[[nodiscard]]
		const char* StyleName(const MessageBoxStyle style) noexcept
		{
			switch (style)
			{
			case MessageBoxStyle::Info:
				return "Info";
			case MessageBoxStyle::Warning:
				return "Warning";
			case MessageBoxStyle::Error:
				return "Error";
			case MessageBoxStyle::Question:
				return "Question";
			default:
				return "Default";
			}
		}

		[[nodiscard]]
		Uint32 StyleFlags(const MessageBoxStyle style) noexcept
		{
			switch (style)
			{
			case MessageBoxStyle::Warning:
				return SDL_MESSAGEBOX_WARNING;
			case MessageBoxStyle::Error:
				return SDL_MESSAGEBOX_ERROR;
			case MessageBoxStyle::Info:
			case MessageBoxStyle::Question:
				// SDL has no question icon.
				return SDL_MESSAGEBOX_INFORMATION;
			default:
				// No icon.
				return 0;
			}
		}

		void AppendAll(const int fd, std::string_view bytes) noexcept
		{
			while (not bytes.empty())
			{
				const ssize_t written = ::write(fd, bytes.data(), bytes.size());

				if (written <= 0)
				{
					return;
				}

				bytes.remove_prefix(static_cast<size_t>(written));
			}
		}

		// Appends the box as one block; true when the environment asked for it.
		[[nodiscard]]
		bool LogInsteadOfShowing(const std::string_view title, const std::string_view text, const MessageBoxStyle style, const int32 buttons)
		{
			const char* const path = std::getenv("MORVANE_MESSAGEBOX_LOG");

			if ((path == nullptr) || (*path == '\0'))
			{
				return false;
			}

			std::string block = "[MessageBox]\ntitle: ";
			block.append(title);
			block.append("\nstyle: ").append(StyleName(style));
			block.append("\nbuttons: ").append(std::to_string(buttons));
			block.append("\ntext:\n").append(text);
			block.append("\n[/MessageBox]\n");

			static std::mutex mutex;
			std::lock_guard lock{ mutex };

			if (const int fd = ::open(path, (O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC), 0644); 0 <= fd)
			{
				AppendAll(fd, block);
				::close(fd);
			}

			return true;
		}

		// SDL would still start its dialog program, which fails without a word to say so.
		[[nodiscard]]
		bool IsDisplayNamed() noexcept
		{
			for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY" })
			{
				if (const char* value = std::getenv(name); value && (*value != '\0'))
				{
					return true;
				}
			}

			return false;
		}
	}

	std::string FitMessageBoxText(const std::string_view text)
	{
		String characters = Unicode::FromUTF8(text);
		std::sort(characters.begin(), characters.end());
		characters.erase(std::unique(characters.begin(), characters.end()), characters.end());

		const auto metrics = x11::MeasureMessageBoxText(characters);

		// Unmeasured, the box shows the text as it stands, as it did before.
		if (not metrics)
		{
			return std::string{ text };
		}

		return BreakLongLines(text, MessageBoxLineLimit(metrics->screenWidth), [&](const char32_t c)
			{
				const auto at = std::lower_bound(characters.begin(), characters.end(), c);
				return metrics->advances[static_cast<size_t>(at - characters.begin())];
			});
	}

	MessageBoxResult DefaultMessageBoxResult(const int32 buttons) noexcept
	{
		return ((buttons == MessageBoxButtons::YesNo) || (buttons == MessageBoxButtons::YesNoCancel))
			? MessageBoxResult::Yes : MessageBoxResult::OK;
	}

	MessageBoxResult ShowMessageBox(const std::string_view title, const std::string_view text, const MessageBoxStyle style, const int32 buttons, void* window)
	{
		if (LogInsteadOfShowing(title, text, style, buttons))
		{
			return DefaultMessageBoxResult(buttons);
		}

		// Any thread may ask for a box.
		ReleaseSDLWhenThreadEnds();

		const std::string titleZ{ title };
		const std::string textZ{ text };
		const std::string shownZ = (IsDisplayNamed() ? FitMessageBoxText(text) : textZ);

		constexpr Uint32 ReturnKey = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
		constexpr Uint32 EscapeKey = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
		const SDL_MessageBoxButtonData ok[] = { { (ReturnKey | EscapeKey), static_cast<int>(MessageBoxResult::OK), "OK" } };
		const SDL_MessageBoxButtonData okCancel[] = {
			{ ReturnKey, static_cast<int>(MessageBoxResult::OK), "OK" },
			{ EscapeKey, static_cast<int>(MessageBoxResult::Cancel), "Cancel" } };
		const SDL_MessageBoxButtonData yesNo[] = {
			{ ReturnKey, static_cast<int>(MessageBoxResult::Yes), "Yes" },
			{ EscapeKey, static_cast<int>(MessageBoxResult::No), "No" } };
		const SDL_MessageBoxButtonData yesNoCancel[] = {
			{ ReturnKey, static_cast<int>(MessageBoxResult::Yes), "Yes" },
			{ 0, static_cast<int>(MessageBoxResult::No), "No" },
			{ EscapeKey, static_cast<int>(MessageBoxResult::Cancel), "Cancel" } };

		SDL_MessageBoxData data{};
		data.flags = StyleFlags(style);
		data.window = static_cast<SDL_Window*>(window);
		data.title = titleZ.c_str();
		data.message = shownZ.c_str();

		switch (buttons)
		{
		case MessageBoxButtons::OKCancel:
			data.numbuttons = 2;
			data.buttons = okCancel;
			break;
		case MessageBoxButtons::YesNo:
			data.numbuttons = 2;
			data.buttons = yesNo;
			break;
		case MessageBoxButtons::YesNoCancel:
			data.numbuttons = 3;
			data.buttons = yesNoCancel;
			break;
		default:
			data.numbuttons = 1;
			data.buttons = ok;
			break;
		}

		int buttonID = -1;

		if ((not IsDisplayNamed()) || (SDL_ShowMessageBox(&data, &buttonID) != 0))
		{
			// Nobody saw it, so nobody answered it; the text must not be lost.
			WriteDebugOutput(titleZ + ": " + textZ + "\n");
			return MessageBoxResult::Cancel;
		}

		// Closing the box without a button counts as Cancel.
		return (buttonID < 0) ? MessageBoxResult::Cancel : static_cast<MessageBoxResult>(buttonID);
	}
}
