#include "graphics/null/CRenderer_Null.hpp"
#include "core/EngineInstance.hpp"
#include "graphics/SceneRecorder2D.hpp"
#include "renderer3d/IMorvaneMesh.hpp"
#include "graphics/IMorvaneShader.hpp"

namespace qrv
{
	void CRenderer_Null::init()
	{
		MORVANE_ENGINE(Shader)->init();
		MORVANE_ENGINE(Mesh)->init();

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
