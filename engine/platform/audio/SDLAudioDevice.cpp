#include "platform/audio/SDLAudioDevice.hpp"
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <SDL.h>
#include "base/Format.hpp"
#include "base/Log.hpp"
#include "base/Unicode.hpp"
#include "platform/audio/SoundOutputProbe.hpp"
#include "platform/sanitizer/LeakCheck.hpp"

namespace qrv::platform::audio
{
	// What the device's callback reaches: the render function while the device is open, nothing
	// once it is closing. It outlives the device object and is freed by whoever closes the device
	// last.
	struct SDLAudioDevice::Link
	{
		std::mutex mutex;

		RenderFunction render;
	};

	namespace
	{
		// SDL closes a device by waiting for its thread, and that thread sleeps up to three buffer
		// lengths first (a period, then two more to let the output drain): about 140 ms at 2048
		// frames. Once the link is cut, the callback touches nothing of its owner, so the owner goes
		// at once and the close (and the release of the audio subsystem) runs on a thread of its
		// own. SDL's audio calls must not overlap: the next start waits for it. A process that ends
		// meanwhile does not.
		class DeviceCloser
		{
		public:

			template <class Link>
			void closeLater(const SDL_AudioDeviceID device, Link* link, const bool quitSubsystem)
			{
				{
					std::lock_guard lock{ link->mutex };
					link->render = nullptr;
				}

				std::unique_lock lock{ m_mutex };
				m_condition.wait(lock, [this] { return (not m_closing); });
				m_closing = true;
				lock.unlock();

				const auto close = [this, device, link, quitSubsystem]
					{
						SDL_CloseAudioDevice(device);

						if (quitSubsystem)
						{
							SDL_QuitSubSystem(SDL_INIT_AUDIO);
						}

						// SDL keeps a thread's error text until the thread says it is done with SDL.
						SDL_TLSCleanup();
						delete link;

						{
							std::lock_guard lock{ m_mutex };
							m_closing = false;
						}

						m_condition.notify_all();
					};

				try
				{
					std::thread{ close }.detach();
				}
				catch (const std::system_error&)
				{
					// No thread to be had (a process limit): the caller waits for the close instead.
					close();
				}
			}

			void wait()
			{
				std::unique_lock lock{ m_mutex };
				m_condition.wait(lock, [this] { return (not m_closing); });
			}

		private:

			std::mutex m_mutex;

			std::condition_variable m_condition;

			bool m_closing = false;
		};

		// Never destroyed: a close may still run while the process ends.
		DeviceCloser& Closer()
		{
			static DeviceCloser* closer = new DeviceCloser;
			return *closer;
		}

		// Where audio is the first of SDL's subsystems (the mixer without the engine's UI thread, as in
		// its tests), SDL's start also connects to the session bus, and libdbus loses that
		// connection's read buffer; the UI thread starts SDL where no bus can be launched.
		[[nodiscard]] bool StartAudioSubsystem()
		{
			const sanitizer::LibraryAllocations sdlStart;
			return (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0);
		}

		template <class Link>
		void SDLCALL DeviceCallback(void* user, Uint8* stream, const int length)
		{
			auto* link = static_cast<Link*>(user);
			std::lock_guard lock{ link->mutex };

			if (link->render)
			{
				link->render(reinterpret_cast<float*>(stream), static_cast<uint32>(length) / (2 * sizeof(float)));
			}
			else
			{
				std::memset(stream, 0, static_cast<size_t>(length));
			}
		}
	}

	SDLAudioDevice::~SDLAudioDevice()
	{
		close();
	}

	bool SDLAudioDevice::openDevice(const uint32 sampleRate, const uint32 bufferSize, RenderFunction& render)
	{
		SDL_AudioSpec want{};
		want.freq = static_cast<int>(sampleRate);
		want.format = AUDIO_F32SYS;
		want.channels = 2;
		want.samples = static_cast<Uint16>(bufferSize);
		auto link = std::make_unique<Link>();
		link->render = render;
		want.callback = DeviceCallback<Link>;
		want.userdata = link.get();

		SDL_AudioSpec have{};
		m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);

		if (m_device == 0)
		{
			return false;
		}

		m_link = link.release();
		m_sampleRate = static_cast<uint32>(have.freq);
		m_bufferSize = have.samples;
		const char* driver = SDL_GetCurrentAudioDriver();
		m_driverName = (driver ? driver : "unknown");
		return true;
	}

	bool SDLAudioDevice::open(const uint32 sampleRate, const uint32 bufferSize, RenderFunction render)
	{
		Closer().wait();

		// Left to choose, SDL settles on ALSA even where no device exists, and leaving ALSA again waits
		// for its hot-plug thread (up to 100 ms): with nothing SDL could reach, the dummy driver
		// starts at once. Where that cannot be told, SDL chooses.
		const char* chosen = SDL_GetHint(SDL_HINT_AUDIODRIVER);
		std::string reason = "no sound device or sound server found";

		if ((chosen && *chosen) || SoundOutputMayExist())
		{
			if (StartAudioSubsystem())
			{
				m_subsystemStarted = true;

				if (openDevice(sampleRate, bufferSize, render))
				{
					return true;
				}
			}

			reason = SDL_GetError();

			if (m_subsystemStarted)
			{
				SDL_QuitSubSystem(SDL_INIT_AUDIO);
				m_subsystemStarted = false;
			}
		}

		LogToEngine(LogLevel::Warning, Fmt(U"⚠️ Audio device could not be opened ({}); using the dummy audio driver",
			Unicode::Widen(reason)));

		// Over whatever SDL_AUDIODRIVER asks for, and only for this start.
		SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
		const bool started = StartAudioSubsystem();
		SDL_ResetHint(SDL_HINT_AUDIODRIVER);

		if (started)
		{
			m_subsystemStarted = true;

			if (openDevice(sampleRate, bufferSize, render))
			{
				return true;
			}
		}

		return false;
	}

	void SDLAudioDevice::start()
	{
		if (m_device != 0)
		{
			SDL_PauseAudioDevice(m_device, 0);
		}
	}

	void SDLAudioDevice::close()
	{
		if (m_device != 0)
		{
			Closer().closeLater(m_device, m_link, m_subsystemStarted);
			m_device = 0;
			m_link = nullptr;
			m_subsystemStarted = false;
		}
		else if (m_subsystemStarted)
		{
			SDL_QuitSubSystem(SDL_INIT_AUDIO);
			m_subsystemStarted = false;
		}
	}
}
