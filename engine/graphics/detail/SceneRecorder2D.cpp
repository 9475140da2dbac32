/*
 * Holds one global pointer, null until set; the setter replaces it without taking ownership or
 * locking.
 */
#include "graphics/detail/SceneRecorder2D.hpp"

namespace qrv::detail
{
	namespace
	{
		ISceneRecorder2D* g_sceneRecorder2D = nullptr;
	}

	ISceneRecorder2D* GetSceneRecorder2D() noexcept
	{
		return g_sceneRecorder2D;
	}

	void SetSceneRecorder2D(ISceneRecorder2D* const recorder) noexcept
	{
		g_sceneRecorder2D = recorder;
	}
}
