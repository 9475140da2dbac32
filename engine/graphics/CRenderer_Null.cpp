/*
 * Brings up the shader component, then the mesh component; its screen capture is an empty image.
 */
#include "graphics/CRenderer_Null.hpp"
#include "core/EngineComponents.hpp"
#include "graphics/IMorvaneShader.hpp"

namespace qrv
{
	void CRenderer_Null::init()
	{
		MORVANE_ENGINE(Shader)->init();
		MORVANE_ENGINE(Mesh)->init();
	}

	const Image& CRenderer_Null::getScreenCapture() const
	{
		// Static, so the returned reference outlives the call.
		static const Image empty;
		return empty;
	}
}
