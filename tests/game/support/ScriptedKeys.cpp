// Scripted keys publish the key state the UI thread would (core/input/detail/KeyboardSnapshot.hpp); the
// headless engine has no window whose events would overwrite it.
#include <array>
#include <mutex>
#include "GameSeams.hpp"
#include "SeamAddon.hpp"
#include "core/input/detail/KeyboardSnapshot.hpp"
#include "platform/sdl/SDLUIThread.hpp"
#include "platform/sdl/SDLWindow.hpp"

namespace taldrin::test
{
	namespace
	{
		std::mutex g_mutex;

		// 0 released, 1 held, 2 held until the next sampling is over.
		std::array<qrv::uint8, 256> g_keys{};

		void PublishLocked()
		{
			qrv::detail::KeyStateArray keys{};
			for (size_t code = 0; code < keys.size(); ++code)
			{
				keys[code] = (g_keys[code] != 0) ? 0x80 : 0x00;
			}
			qrv::detail::PublishKeyboardSnapshot(keys);
		}

		void EndTaps()
		{
			std::lock_guard lock{ g_mutex };
			bool changed = false;
			for (qrv::uint8& key : g_keys)
			{
				if (key == 2)
				{
					key = 0;
					changed = true;
				}
			}
			if (changed)
			{
				PublishLocked();
			}
		}

		// The UI thread's publishing after each event pass, in place of the window's.
		void PublishScripted(void*)
		{
			std::lock_guard lock{ g_mutex };
			PublishLocked();
		}

		void Set(const qrv::uint8 code, const qrv::uint8 state)
		{
			std::lock_guard lock{ g_mutex };
			g_keys[code] = state;
			PublishLocked();
		}
	}

	ScriptedKeys::ScriptedKeys()
	{
		{
			std::lock_guard lock{ g_mutex };
			g_keys.fill(0);
			PublishLocked();
		}
		detail::SetAfterInput([] { EndTaps(); });
		detail::EnsureSeamAddon();
	}

	ScriptedKeys::~ScriptedKeys()
	{
		detail::SetAfterInput({});
		releaseAll();
	}

	void ScriptedKeys::hold(const qrv::uint8 code)
	{
		Set(code, 1);
	}

	void ScriptedKeys::release(const qrv::uint8 code)
	{
		Set(code, 0);
	}

	void ScriptedKeys::tap(const qrv::uint8 code)
	{
		Set(code, 2);
	}

	void ScriptedKeys::releaseAll()
	{
		std::lock_guard lock{ g_mutex };
		g_keys.fill(0);
		PublishLocked();
	}

	void ScriptedKeys::takeOverWindow()
	{
		qrv::platform::sdl::RunOnUIThread([] { qrv::platform::sdl::SetAfterPumpHandler(&PublishScripted, nullptr); });
	}

	bool ScriptedKeys::isHeld(const qrv::uint8 code) const
	{
		std::lock_guard lock{ g_mutex };
		return (g_keys[code] != 0);
	}
}
