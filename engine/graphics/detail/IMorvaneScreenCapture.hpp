// IMorvaneScreenCapture: the screen-capture component, the same for every back end. It
// saves the scene buffer (at its own size, without letterbox bars) under the names the program
// requests, or as a PNG named by the time when a shortcut (PrintScreen, F12, or the groups the program
// sets) goes down.
#pragma once
#include "graphics/ScreenCapture.hpp"
#include "base/Array.hpp"
#include "base/FileSystem.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/input/Input.hpp"

namespace qrv
{
	class Image;

	class IMorvaneScreenCapture : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneScreenCapture> Create();

		virtual ~IMorvaneScreenCapture() = default;

		virtual void init() = 0;

		/// Once a frame, right after the renderer's present.
		virtual void update() = 0;

		[[nodiscard]]
		virtual const FilePath& getScreenshotDirectory() const = 0;

		virtual void setScreenshotDirectory(FilePath path) = 0;

		virtual void requestScreenCapture(FilePath path) = 0;

		/// True from an update that handled requests until the next update.
		[[nodiscard]]
		virtual bool hasNewFrame() const = 0;

		[[nodiscard]]
		virtual const Image& receiveScreenCapture() const = 0;

		/// Each group is one shortcut (keys, or combinations such as Ctrl+P); the first that goes
		/// down in a frame requests a capture.
		virtual void setScreenshotShortcutKeys(const Array<InputGroup>& screenshotShortcutKeys) = 0;
	};
}
