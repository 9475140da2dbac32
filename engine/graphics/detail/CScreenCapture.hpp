// CScreenCapture: the screen-capture component.
#pragma once
#include <functional>
#include "graphics/detail/IMorvaneScreenCapture.hpp"

namespace qrv
{
	class CScreenCapture final : public IMorvaneScreenCapture
	{
	public:
		/// Whether an input went down in this frame.
		using KeyDownSource = std::function<bool(const Input&)>;

		/// Whether a shortcut went down in this frame.
		using ShortcutDownSource = std::function<bool(const InputGroup&)>;

		CScreenCapture();

		void init() override;

		void update() override;

		[[nodiscard]] const FilePath& getScreenshotDirectory() const override { return m_screenshotDirectory; }

		void setScreenshotDirectory(FilePath path) override { m_screenshotDirectory = std::move(path); }

		void requestScreenCapture(FilePath path) override { m_requests.push_back(std::move(path)); }

		[[nodiscard]] bool hasNewFrame() const override { return m_hasNewFrame; }

		[[nodiscard]] const Image& receiveScreenCapture() const override;

		void setScreenshotShortcutKeys(const Array<InputGroup>& screenshotShortcutKeys) override { m_shortcutKeys = screenshotShortcutKeys; }

		/// Where the shortcut keys' state comes from: InputGroup::down, unless a test scripts the
		/// keys here (a combination then counts when its modifier and its key are both down).
		void setKeyDownSource(KeyDownSource source);

	private:
		FilePath m_screenshotDirectory;

		Array<FilePath> m_requests;

		Array<InputGroup> m_shortcutKeys;

		bool m_hasNewFrame = false;

		ShortcutDownSource m_shortcutDown;

		// MORVANE_CAPTURE_FRAME and MORVANE_CAPTURE_FILE: the frame whose scene is saved to that
		// file, so that a program's picture can be made at the same frame on every run.
		int64 m_captureFrame = -1;

		FilePath m_captureFile;
	};
}
