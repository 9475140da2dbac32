/*
 * Saves the rendered scene to image files, on request or at a shortcut. Names gather in m_requests
 * between frames; update adds one of its own when a shortcut is down, reads the scene back from
 * the renderer and writes a file for each name. init sets the directory they go to, so a directory
 * set earlier is lost. A single frame chosen through the environment is saved separately.
 */
#include "graphics/detail/CScreenCapture.hpp"
#include <cstdlib>
#include "base/DateTime.hpp"
#include "base/Format.hpp"
#include "base/Log.hpp"
#include "base/Parse.hpp"
#include "base/Unicode.hpp"
#include "core/scene/Scene.hpp"
#include "graphics/detail/IMorvaneRenderer.hpp"
#include "image/Image.hpp"

namespace qrv
{
	namespace
	{
		constexpr Input KeyPrintScreen{ InputDeviceType::Keyboard, 0x2C };

		constexpr Input KeyF12{ InputDeviceType::Keyboard, 0x7B };
	}

	std::unique_ptr<IMorvaneScreenCapture> IMorvaneScreenCapture::Create()
	{
		return std::make_unique<CScreenCapture>();
	}

	CScreenCapture::CScreenCapture()
		: m_shortcutKeys{ InputGroup{ KeyPrintScreen }, InputGroup{ KeyF12 } }
		, m_shortcutDown{ [](const InputGroup& group) { return group.down(); } } {}

	void CScreenCapture::setKeyDownSource(KeyDownSource source)
	{
		// The source must hold a callable, since calling an empty std::function throws.
		m_shortcutDown = [keyDown = std::move(source)](const InputGroup& group)
			{
				for (const Input& key : group.inputs())
				{
					if (keyDown(key))
					{
						return true;
					}
				}

				for (const InputCombination& combination : group.combinations())
				{
					if (keyDown(combination.modifier()) && keyDown(combination.key()))
					{
						return true;
					}
				}

				return false;
			};
	}

	void CScreenCapture::init()
	{
		m_screenshotDirectory = (FileSystem::InitialDirectory() + U"Screenshot/");
		LogToEngine(LogLevel::Info, (U"Default Screenshot directory: \"" + m_screenshotDirectory + U"\""));

		const char* const frame = std::getenv("MORVANE_CAPTURE_FRAME");
		const char* const file = std::getenv("MORVANE_CAPTURE_FILE");
		// Both variables are needed. A frame of "120" with a file name arms frame 120; "-5" or
		// "abc" leaves m_captureFrame at -1, which update takes as off.
		if (frame && file && *file)
		{
			if (const auto number = ParseOpt<int64>(Unicode::Widen(frame)); number && (*number >= 0))
			{
				m_captureFrame = *number;
				m_captureFile = Unicode::FromUTF8(file);
			}
		}
	}

	void CScreenCapture::update()
	{
		m_hasNewFrame = false;

		// The scene counter has not moved on yet: it still counts the frame just presented.
		if ((m_captureFrame >= 0) && (Scene::FrameCount() == m_captureFrame))
		{
			IMorvaneRenderer* renderer = MORVANE_ENGINE(Renderer);
			renderer->captureScreenshot();
			// This path is used as given, without the screenshot directory.
			if (const Image& image = renderer->getScreenCapture(); (not image.isEmpty()) && image.save(m_captureFile))
			{
				LogToEngine(LogLevel::Info, (U"📷 Frame " + Format(m_captureFrame) + U" saved (path: \"" + m_captureFile + U"\")"));
			}
			else
			{
				LogToEngine(LogLevel::Error, (U"Frame " + Format(m_captureFrame) + U" could not be saved (path: \"" + m_captureFile + U"\")"));
			}
		}

		// Shortcuts are polled only while nothing is queued, so a program's own request suppresses
		// the time-named file in that frame.
		if (m_requests.empty())
		{
			for (const InputGroup& shortcut : m_shortcutKeys)
			{
				if (m_shortcutDown(shortcut))
				{
					ScreenCapture::Request(DateTime::Now().format(U"yyyyMMdd-HHmmss-SSS") + U".png");
					break;
				}
			}
		}

		if (m_requests.empty())
		{
			return;
		}

		IMorvaneRenderer* renderer = MORVANE_ENGINE(Renderer);
		// One read-back serves all the requests of this frame.
		renderer->captureScreenshot();
		const Image& image = renderer->getScreenCapture();

		if (image.isEmpty())
		{
			LogToEngine(LogLevel::Fail, U"✖ failed to capture a screen shot");
		}
		else
		{
			for (const FilePath& request : m_requests)
			{
				// An empty name writes no file, yet it still causes the read-back, whose image
				// receiveScreenCapture then returns.
				if (request.isEmpty())
				{
					continue;
				}

				// The parts are simply joined, so the directory must end in a slash: "shots" and
				// "a.png" would give "shotsa.png".
				const FilePath path = (m_screenshotDirectory + request);
				[[maybe_unused]] const bool saved = image.save(path);
				LogToEngine(LogLevel::Info, (U"📷 Screen capture saved (path: \"" + path + U"\")"));
			}
		}

		// Requests go after an empty read-back too, so none is retried in the next frame.
		m_requests.clear();
		m_hasNewFrame = true;
	}

	const Image& CScreenCapture::receiveScreenCapture() const
	{
		return MORVANE_ENGINE(Renderer)->getScreenCapture();
	}

	namespace ScreenCapture
	{
		void Request(FilePath path)
		{
			MORVANE_ENGINE(ScreenCapture)->requestScreenCapture(std::move(path));
		}
	}
}
