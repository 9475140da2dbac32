/*
 * Gives 2D drawing its access to the GL4 back buffer and textures by forwarding to the engine's
 * renderer and texture components, which are looked up on each call.
 */
#include "renderer2d/GL4EngineRenderer2DDevice.hpp"
#include "core/EngineComponents.hpp"
#include "graphics/CRenderer_GL4.hpp"
#include "graphics/CTexture_GL4.hpp"
#include "graphics/GL4BackBuffer.hpp"
#include "image/Image.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]] GL4BackBuffer& BackBuffer()
		{
			// The downcast is unchecked, so this device may be used only while the engine's
			// renderer component is the GL4 one.
			return static_cast<CRenderer_GL4*>(MORVANE_ENGINE(Renderer))->getBackBuffer();
		}
	}

	Point GL4EngineRenderer2DDevice::getSceneSize() const
	{
		return BackBuffer().getSceneSize();
	}

	void GL4EngineRenderer2DDevice::bindSceneFramebuffer()
	{
		BackBuffer().bindSceneFramebuffer();
	}

	Rect GL4EngineRenderer2DDevice::getLetterboxRect() const
	{
		const RectF r = BackBuffer().getLetterboxComposition().rect;
		// The casts drop the fraction, so an edge at 12.75 becomes 12.
		return Rect{ static_cast<int32>(r.x), static_cast<int32>(r.y), static_cast<int32>(r.w), static_cast<int32>(r.h) };
	}

	uint32 GL4EngineRenderer2DDevice::getTextureName(const Texture& texture) const
	{
		return static_cast<CTexture_GL4*>(MORVANE_ENGINE(Texture))->getTexture(texture.id());
	}

	Texture GL4EngineRenderer2DDevice::createMippedTexture(const Image& image, const Array<Image>& mipmaps)
	{
		return Texture{ image, mipmaps, TextureDesc::Mipped };
	}
}
