// Where the engine's mix goes: the system's audio device (platform/audio, which calls the mixing
// loop on its own thread) or memory, where whoever owns the engine pulls blocks with Engine::mix.
#pragma once
#include <memory>
#include <string>
#include "audio/mixer/MixerTypes.hpp"
#include "platform/audio/SDLAudioDevice.hpp"

namespace qrv::mixer
{
	class MixerDevice
	{
	public:
		/// Auto is the SDL2 device. The rate and buffer size are wishes the device may change.
		[[nodiscard]] bool open(Backend backend, uint32 sampleRate, uint32 bufferSize, platform::audio::RenderFunction render);

		void start();

		/// The render function is not called once this returns.
		void close();

		[[nodiscard]] Backend backend() const noexcept { return m_backend; }

		[[nodiscard]] const std::string& name() const noexcept { return m_name; }

		[[nodiscard]] uint32 sampleRate() const noexcept { return m_sampleRate; }

		[[nodiscard]] uint32 bufferSize() const noexcept { return m_bufferSize; }

	private:
		Backend m_backend = Backend::Memory;

		std::string m_name = "Memory";

		uint32 m_sampleRate = 44100;

		uint32 m_bufferSize = 2048;

		std::unique_ptr<platform::audio::SDLAudioDevice> m_device;
	};
}
