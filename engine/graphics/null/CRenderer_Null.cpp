#include "graphics/null/CRenderer_Null.hpp"
#include "kernel/EngineInstance.hpp"
#include "graphics/detail/SceneRecorder2D.hpp"
#include "graphics/detail/DeviceMeshes.hpp"
#include "graphics/detail/IMorvaneShader.hpp"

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

	const Image& CRenderer_Null::getScreenCapture() const
	{
		static const Image empty;
		return empty;
	}
}
