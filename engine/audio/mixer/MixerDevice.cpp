/*
 * Opens, starts and closes the output that pulls the mix. With the SDL2 back end it owns a device
 * object; with another back end there is none, so start and close do nothing and the render
 * function is dropped unused.
 */
#include "audio/mixer/MixerDevice.hpp"

namespace qrv::mixer
{
	bool MixerDevice::open(const Backend backend, const uint32 sampleRate, const uint32 bufferSize,
		platform::audio::RenderFunction render)
	{
		m_backend = (backend == Backend::Auto) ? Backend::SDL2 : backend;
		m_sampleRate = sampleRate;
		m_bufferSize = bufferSize;

		if (m_backend != Backend::SDL2)
		{
			m_name = "Memory";
			return true;
		}

		m_device = std::make_unique<platform::audio::SDLAudioDevice>();

		// A device that did not open may still hold the audio subsystem: close() releases it.
		if (not m_device->open(sampleRate, bufferSize, std::move(render)))
		{
			return false;
		}

		// Read back after opening, as the device may have settled on other values than those
		// requested.
		m_sampleRate = m_device->sampleRate();
		m_bufferSize = m_device->bufferSize();
		m_name = ("SDL2 (" + m_device->driverName() + ")");
		return true;
	}

	void MixerDevice::start()
	{
		if (m_device)
		{
			m_device->start();
		}
	}

	void MixerDevice::close()
	{
		if (m_device)
		{
			m_device->close();
			m_device.reset();
		}
	}
}
