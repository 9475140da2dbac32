/*
 * Measures the frame rate by counting endFrame() calls in windows of at least one second, and
 * copies counts from the 2D renderer, texture, font and audio components into one statistics
 * record. init() starts the first window, so it has to run before the first endFrame(). The
 * getters return what the last endFrame() left behind, while the text summary reads window and
 * renderer sizes at the time of the call.
 */
#include "core/profiler/CProfiler.hpp"
#include "base/Format.hpp"
#include "base/Time.hpp"
#include "core/EngineInstance.hpp"
#include "audio/IMorvaneAudio.hpp"
#include "core/profiler/IMorvaneProfiler.hpp"
#include "core/window/IMorvaneWindow.hpp"
#include "font/IMorvaneFont.hpp"
#include "graphics/IMorvaneRenderer.hpp"
#include "graphics/IMorvaneTexture.hpp"
#include "renderer2d/IMorvaneRenderer2D.hpp"

namespace qrv
{
	std::unique_ptr<IMorvaneProfiler> IMorvaneProfiler::Create()
	{
		return std::make_unique<CProfiler>();
	}

	void CProfiler::init()
	{
		m_secondStartMillisec = Time::GetMillisec();
	}

	void CProfiler::endFrame()
	{
		const uint64 now = Time::GetMillisec();

		// True from 1000 ms on. The frame that crosses the limit opens the next window, hence the
		// restart at 1: with frames ending at 400, 800 and 1200 ms after init(), the third
		// publishes 2 and counts itself as the first of the new window.
		if (999 < (now - m_secondStartMillisec))
		{
			m_fps = m_frameCount;
			m_secondStartMillisec = now;
			m_frameCount = 1;
		}
		else
		{
			++m_frameCount;
		}

		// Sampled on every frame, not once per second, so these components must exist whenever
		// endFrame() runs.
		const Renderer2DStat renderer2DStat = MORVANE_ENGINE(Renderer2D)->getStat();
		m_stat.drawCalls = renderer2DStat.drawCalls;
		m_stat.triangleCount = renderer2DStat.triangleCount;
		m_stat.textureCount = static_cast<uint32>(MORVANE_ENGINE(Texture)->getTextureCount());
		m_stat.fontCount = static_cast<uint32>(MORVANE_ENGINE(Font)->getFontCount());
		m_stat.audioCount = static_cast<uint32>(MORVANE_ENGINE(Audio)->getAudioCount());
		m_stat.activeVoiceCount = static_cast<uint32>(MORVANE_ENGINE(Audio)->getActiveVoiceCount());
	}

	void CProfiler::update() {}

	int32 CProfiler::getFPS() const
	{
		return m_fps;
	}

	String CProfiler::getSimpleStatistics() const
	{
		const WindowState& state = MORVANE_ENGINE(Window)->getState();
		const Point sceneSize = MORVANE_ENGINE(Renderer)->getSceneBufferSize();

		return Fmt(U"{} | {} FPS | F {}x{} | V {}x{} | S {}x{}",
			MORVANE_ENGINE(Renderer)->getName(), m_fps,
			state.frameBufferSize.x, state.frameBufferSize.y,
			state.virtualSize.x, state.virtualSize.y,
			sceneSize.x, sceneSize.y);
	}

	const ProfilerStat& CProfiler::getStat() const
	{
		return m_stat;
	}
}
