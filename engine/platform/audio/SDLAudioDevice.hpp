// The audio output device over SDL2: opens the default device for interleaved stereo float
// (falling back to SDL's dummy driver, with a Warning line, when none opens or none is there to
// open), calls a render function on SDL's device thread for every buffer it wants, and closes
// without making the caller wait for SDL's thread to drain.
#pragma once
#include <functional>
#include <string>
#include "base/Common.hpp"

namespace qrv::platform::audio
{
	/// Writes `frames` frames of interleaved stereo float. Runs on the device thread.
	using RenderFunction = std::function<void(float* interleaved, uint32 frames)>;

	class SDLAudioDevice
	{
	public:
		SDLAudioDevice() = default;

		~SDLAudioDevice();

		SDLAudioDevice(const SDLAudioDevice&) = delete;

		SDLAudioDevice& operator=(const SDLAudioDevice&) = delete;

		/// Opens the device paused; the rate and buffer size are wishes the device may change. Unless
		/// SDL_AUDIODRIVER names a driver, the dummy driver opens at once where no sound output may
		/// exist (SoundOutputMayExist). False when neither the device nor the dummy driver opens.
		[[nodiscard]] bool open(uint32 sampleRate, uint32 bufferSize, RenderFunction render);

		/// Starts the device thread calling the render function.
		void start();

		/// The render function is not called once this returns; the device itself is closed on a
		/// thread of its own.
		void close();

		[[nodiscard]] bool isOpen() const noexcept { return (m_device != 0); }

		[[nodiscard]] uint32 sampleRate() const noexcept { return m_sampleRate; }

		[[nodiscard]] uint32 bufferSize() const noexcept { return m_bufferSize; }

		/// SDL's name of the driver in use ("pulseaudio", "dummy" ...).
		[[nodiscard]] const std::string& driverName() const noexcept { return m_driverName; }

	private:
		struct Link;

		[[nodiscard]] bool openDevice(uint32 sampleRate, uint32 bufferSize, RenderFunction& render);

		uint32 m_device = 0;

		Link* m_link = nullptr;

		bool m_subsystemStarted = false;

		uint32 m_sampleRate = 0;

		uint32 m_bufferSize = 0;

		std::string m_driverName;
	};
}
