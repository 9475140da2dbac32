/*
 * Carries text to and from the clipboard through a backend, with free functions that forward to
 * the engine's clipboard component. A change is found by comparing the current text with m_seen,
 * which init(), hasChanged(), setText() and clear() update, so text set through this class is not
 * itself taken for a change. Images and file paths are not supported: their getters empty the
 * output and return false, and setImage() does nothing.
 */
#include "core/window/CClipboard.hpp"
#include <algorithm>
#include "base/Unicode.hpp"
#include "image/Image.hpp"

namespace qrv
{
	std::unique_ptr<IMorvaneClipboard> IMorvaneClipboard::Create()
	{
		return std::make_unique<CClipboard>();
	}

	CClipboard::CClipboard()
		: CClipboard{ platform::sdl::OpenClipboard() } {}

	CClipboard::CClipboard(std::unique_ptr<platform::sdl::IClipboardBackend> backend)
		: m_backend{ std::move(backend) } {}

	void CClipboard::init()
	{
		// Without this baseline, text already on the clipboard at start-up would be reported as a
		// change.
		m_seen = current();
	}

	std::string CClipboard::current()
	{
		std::string text;
		(void)m_backend->getText(text);
		return text;
	}

	bool CClipboard::hasChanged()
	{
		std::string now = current();
		const bool changed = (now != m_seen);
		// The new text becomes the baseline, so a change is reported by one call only. Reading
		// with getText() leaves the baseline alone.
		m_seen = std::move(now);
		return changed;
	}

	bool CClipboard::getText(String& text)
	{
		text.clear();
		std::string utf8;

		if (not m_backend->getText(utf8))
		{
			return false;
		}

		text = Unicode::FromUTF8(utf8);
		// Turns "a\r\nb" into "a\nb". Text made only of carriage returns ends up empty, and the
		// call returns false.
		text.erase(std::remove(text.begin(), text.end(), U'\r'), text.end());
		return (not text.empty());
	}

	bool CClipboard::getImage(Image& image)
	{
		// The display server's clipboard images are not reachable through SDL2.
		image = Image{};
		return false;
	}

	bool CClipboard::getFilePaths(Array<FilePath>& paths)
	{
		paths.clear();
		return false;
	}

	void CClipboard::setText(const String& text)
	{
		const std::string utf8 = Unicode::ToUTF8(text);
		m_backend->setText(utf8);
		m_seen = utf8;
	}

	void CClipboard::setImage(const Image&)
	{
	}

	void CClipboard::clear()
	{
		m_backend->clear();
		m_seen.clear();
	}

	namespace Clipboard
	{
		bool GetText(String& text)
		{
			return MORVANE_ENGINE(Clipboard)->getText(text);
		}

		void SetText(const String& text)
		{
			MORVANE_ENGINE(Clipboard)->setText(text);
		}

		bool GetImage(Image& image)
		{
			return MORVANE_ENGINE(Clipboard)->getImage(image);
		}

		void SetImage(const Image& image)
		{
			MORVANE_ENGINE(Clipboard)->setImage(image);
		}

		bool GetFilePaths(Array<FilePath>& paths)
		{
			return MORVANE_ENGINE(Clipboard)->getFilePaths(paths);
		}

		bool HasChanged()
		{
			return MORVANE_ENGINE(Clipboard)->hasChanged();
		}

		void Clear()
		{
			MORVANE_ENGINE(Clipboard)->clear();
		}
	}
}
