// CScreenCapture: the screen-capture component.
#pragma once
#include <functional>
#include "graphics/IMorvaneScreenCapture.hpp"

namespace qrv
{
	class CScreenCapture final : public IMorvaneScreenCapture
	{
	public:
		/// Whether an input went down in this frame.
		using KeyDownSource = std::function<bool(const Input&)>;

		CScreenCapture();

		void init() override;

		void update() override;

		[[nodiscard]] const FilePath& getScreenshotDirectory() const override { return m_screenshotDirectory; }

		void setScreenshotDirectory(FilePath path) override { m_screenshotDirectory = std::move(path); }

		void requestScreenCapture(FilePath path) override { m_requests.push_back(std::move(path)); }

		[[nodiscard]] bool hasNewFrame() const override { return m_hasNewFrame; }

		[[nodiscard]] const Image& receiveScreenCapture() const override;

		void setScreenshotShortcutKeys(const Array<Input>& screenshotShortcutKeys) override { m_shortcutKeys = screenshotShortcutKeys; }

		/// Where the shortcut keys' state comes from: Input::down, unless a test scripts the keys here.
		void setKeyDownSource(KeyDownSource source) { m_keyDown = std::move(source); }

	private:
		FilePath m_screenshotDirectory;

		Array<FilePath> m_requests;

		Array<Input> m_shortcutKeys;

		bool m_hasNewFrame = false;

		KeyDownSource m_keyDown;

		// MORVANE_CAPTURE_FRAME and MORVANE_CAPTURE_FILE: the frame whose scene is saved to that
		// file, so that a program's picture can be made at the same frame on every run.
		int64 m_captureFrame = -1;

		FilePath m_captureFile;
	};
}
