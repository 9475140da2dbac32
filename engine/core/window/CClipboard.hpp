// The clipboard component over the platform's clipboard. The display server keeps no change
// count a program can read, so a change is a text different from the one last seen.
#pragma once
#include <string>
#include "core/window/IMorvaneClipboard.hpp"
#include "platform/sdl/SDLClipboard.hpp"

namespace qrv
{
	class CClipboard final : public IMorvaneClipboard
	{
	public:
		CClipboard();

		explicit CClipboard(std::unique_ptr<platform::sdl::IClipboardBackend> backend);

		void init() override;

		[[nodiscard]] bool hasChanged() override;

		bool getText(String& text) override;

		bool getImage(Image& image) override;

		bool getFilePaths(Array<FilePath>& paths) override;

		void setText(const String& text) override;

		void setImage(const Image& image) override;

		void clear() override;

	private:
		std::unique_ptr<platform::sdl::IClipboardBackend> m_backend;

		std::string m_seen;

		[[nodiscard]] std::string current();
	};
}
