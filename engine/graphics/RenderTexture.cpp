/*
 * Creates and clears render textures through the engine's texture component; creation is guarded
 * by an engine call held until the id is wrapped.
 */
#include "graphics/RenderTexture.hpp"
#include "core/troubleshooting/Troubleshooting.hpp"
#include "graphics/detail/IMorvaneTexture.hpp"

namespace qrv
{
	RenderTexture RenderTexture::Create(const Point& size, const TextureFormat& format)
	{
		const detail::EngineCall call = detail::RequireEngine(U"RenderTexture");

		if (not call)
		{
			return RenderTexture{};
		}

		IMorvaneTexture* const texture = MORVANE_ENGINE(Texture);
		// Without a texture component the handle wraps id 0, so callers still get an object.
		return FromID(texture ? texture->createRT(size, format, false, false) : TextureID{ 0 });
	}

	void RenderTexture::clear(const ColorF& color) const
	{
		detail::RequireEngine(U"RenderTexture");
		detail::TellEngine(&EngineInstance::getTexture, [&](IMorvaneTexture& texture) { texture.clearRT(id(), color); });
	}
}
