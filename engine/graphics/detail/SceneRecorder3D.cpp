/*
 * Holds one global pointer, null until set; the setter replaces it without taking ownership or
 * locking.
 */
#include "graphics/detail/SceneRecorder3D.hpp"

namespace qrv::detail
{
	namespace
	{
		ISceneRecorder3D* g_sceneRecorder3D = nullptr;
	}

	ISceneRecorder3D* GetSceneRecorder3D() noexcept
	{
		return g_sceneRecorder3D;
	}

	void SetSceneRecorder3D(ISceneRecorder3D* const recorder) noexcept
	{
		g_sceneRecorder3D = recorder;
	}
}
