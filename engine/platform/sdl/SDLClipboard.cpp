/*
 * Backs the clipboard interface with SDL, making its clipboard calls through RunOnUIThread and
 * skipping them while video is not initialized.
 */
#include "platform/sdl/SDLClipboard.hpp"
#include <SDL.h>
#include "platform/sdl/SDLUIThread.hpp"
#include "platform/sdl/SDLWindow.hpp"

namespace qrv::platform::sdl
{
	namespace
	{
		class SDLClipboardBackend final : public IClipboardBackend
		{
		public:
			bool getText(std::string& utf8) override
			{
				utf8.clear();

				if (not IsVideoInitialized())
				{
					return false;
				}

				// The lambda fills `utf8` by reference and the return below reads it, so
				// RunOnUIThread must not return before it has run.
				RunOnUIThread([&]
					{
						if (SDL_HasClipboardText())
						{
							if (char* text = SDL_GetClipboardText())
							{
								utf8 = text;
								SDL_free(text);
							}
						}
					});

				return (not utf8.empty());
			}

			void setText(const std::string& utf8) override
			{
				if (IsVideoInitialized())
				{
					RunOnUIThread([&] { (void)SDL_SetClipboardText(utf8.c_str()); });
				}
			}

			void clear() override
			{
				setText(std::string{});
			}
		};
	}

	std::unique_ptr<IClipboardBackend> OpenClipboard()
	{
		return std::make_unique<SDLClipboardBackend>();
	}
}
