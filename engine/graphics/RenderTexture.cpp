#include "graphics/RenderTexture.hpp"
#include "core/troubleshooting/Troubleshooting.hpp"
#include "graphics/detail/IMorvaneTexture.hpp"

namespace qrv
{
	RenderTexture RenderTexture::Create(const Point& size, const TextureFormat& format)
	{
		detail::RequireEngine(U"RenderTexture");
		return FromID(MORVANE_ENGINE(Texture)->createRT(size, format, false, false));
	}

	void RenderTexture::clear(const ColorF& color) const
	{
		detail::RequireEngine(U"RenderTexture");
		MORVANE_ENGINE(Texture)->clearRT(id(), color);
	}
}
