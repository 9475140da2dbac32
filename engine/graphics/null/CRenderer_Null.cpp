#include "graphics/null/CRenderer_Null.hpp"
#include "core/EngineInstance.hpp"
#include "renderer2d/IMorvaneRenderer2D.hpp"
#include "renderer3d/IMorvaneMesh.hpp"
#include "graphics/IMorvaneShader.hpp"

namespace qrv
{
	void CRenderer_Null::init()
	{
		MORVANE_ENGINE(Shader)->init();
		MORVANE_ENGINE(Mesh)->init();
		MORVANE_ENGINE(Renderer2D)->resetStat();
	}

	void CRenderer_Null::beginFrame()
	{
		MORVANE_ENGINE(Renderer2D)->resetStat();
	}

	const Image& CRenderer_Null::getScreenCapture() const
	{
		static const Image empty;
		return empty;
	}
}
