/*
 * Carries the headless renderer's start-up, frame start and scene sizing. init() starts the shader
 * component, then the device meshes and the 2D recorder where they exist; beginFrame() resets the
 * recorder's statistics again, and a new resize mode recomputes the scene size at once.
 */
#include "graphics/null/CRenderer_Null.hpp"
#include "kernel/EngineInstance.hpp"
#include "graphics/SceneRecorder2D.hpp"
#include "graphics/DeviceMeshes.hpp"
#include "graphics/IMorvaneShader.hpp"
#include "graphics/Letterbox.hpp"
#include "core/window/IMorvaneWindow.hpp"

namespace qrv
{
	void CRenderer_Null::init()
	{
		MORVANE_ENGINE(Shader)->init();
		if (IDeviceMeshes* const meshes = detail::GetDeviceMeshes())
		{
			meshes->init();
		}

		if (ISceneRecorder2D* const recorder = detail::GetSceneRecorder2D())
		{
			recorder->resetStat();
		}
	}

	void CRenderer_Null::beginFrame()
	{
		if (ISceneRecorder2D* const recorder = detail::GetSceneRecorder2D())
		{
			recorder->resetStat();
		}
	}

	void CRenderer_Null::setSceneResizeMode(const ResizeMode resizeMode)
	{
		// Stored before the update, which computes the size from this member.
		m_resizeMode = resizeMode;
		updateSceneSize();
	}

	void CRenderer_Null::updateSceneSize()
	{
		m_sceneSize = detail::SceneSizeForResizeMode(m_resizeMode, MORVANE_ENGINE(Window)->getState(), m_sceneSize);
	}

	const Image& CRenderer_Null::getScreenCapture() const
	{
		static const Image empty;
		return empty;
	}
}
