/*
 * Counts frames for the FPS figure and takes a statistics snapshot at the end of each frame. The
 * snapshot comes through an installable function pointer, which keeps this code free of direct
 * calls to the components being measured. init() sets the start of the first one-second window and
 * must precede endFrame().
 */
#include "core/profiler/detail/CProfiler.hpp"
#include "base/Format.hpp"
#include "base/Time.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/profiler/detail/IMorvaneProfiler.hpp"
#include "core/scene/detail/ISceneRenderer.hpp"
#include "core/window/detail/IMorvaneWindow.hpp"

namespace qrv
{
	namespace
	{
		// Shared by the whole program and not atomic, so installing a source and ending a frame
		// must stay on the same thread.
		detail::ProfilerStatSource g_statSource = nullptr;
	}

	namespace detail
	{
		void SetProfilerStatSource(const ProfilerStatSource source) noexcept
		{
			g_statSource = source;
		}
	}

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

		if (999 < (now - m_secondStartMillisec))
		{
			// Publishes the raw count without dividing by the elapsed time: if 30 frames were
			// counted before one that ends 1500 ms into the window, the figure is 30, not 20.
			m_fps = m_frameCount;
			m_secondStartMillisec = now;
			m_frameCount = 1;
		}
		else
		{
			++m_frameCount;
		}

		if (g_statSource)
		{
			m_stat = g_statSource();
		}
	}

	void CProfiler::update() {}

	int32 CProfiler::getFPS() const
	{
		return m_fps;
	}

	String CProfiler::getSimpleStatistics() const
	{
		const WindowState& state = MORVANE_ENGINE(Window)->getState();
		// The pointer is used directly, so call this only while a scene renderer is installed.
		const ISceneRenderer* renderer = detail::GetSceneRenderer();
		const Point sceneSize = renderer->getSceneBufferSize();

		return Fmt(U"{} | {} FPS | F {}x{} | V {}x{} | S {}x{}",
			renderer->getName(), m_fps,
			state.frameBufferSize.x, state.frameBufferSize.y,
			state.virtualSize.x, state.virtualSize.y,
			sceneSize.x, sceneSize.y);
	}

	const ProfilerStat& CProfiler::getStat() const
	{
		return m_stat;
	}
}
