#include "renderer2d/gl4/GL4EngineRenderer2DDevice.hpp"
#include "core/EngineInstance.hpp"
#include "graphics/IMorvaneRenderer.hpp"
#include "graphics/IMorvaneShader.hpp"
#include "graphics/IMorvaneTexture.hpp"
#include "graphics/gl4/CRenderer_GL4.hpp"
#include "graphics/gl4/CShader_GL4.hpp"
#include "graphics/gl4/CTexture_GL4.hpp"
#include "graphics/gl4/GL4BackBuffer.hpp"
#include "graphics/gl4/GL4FullScreenTriangle.hpp"
#include "graphics/gl4/GL4RenderStates.hpp"
#include "image/Image.hpp"
#include <GL/glew.h>

namespace qrv
{
	namespace
	{
		[[nodiscard]] CRenderer_GL4& Device()
		{
			return *static_cast<CRenderer_GL4*>(MORVANE_ENGINE(Renderer));
		}

		[[nodiscard]] GL4BackBuffer& BackBuffer()
		{
			return Device().getBackBuffer();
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

	bool GL4EngineRenderer2DDevice::bindRenderTargetFramebuffer(const Texture& target, bool& sRGB)
	{
		CTexture_GL4& textures = *static_cast<CTexture_GL4*>(MORVANE_ENGINE(Texture));
		const uint32 framebuffer = textures.getFramebuffer(target.id());

		if (framebuffer == 0)
		{
			return false;
		}

		glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
		sRGB = textures.getFormat(target.id()).isSRGB();
		return true;
	}

	Rect GL4EngineRenderer2DDevice::getLetterboxRect() const
	{
		return BackBuffer().getLetterboxRect();
	}

	void GL4EngineRenderer2DDevice::drawFullScreenTriangle(const bool linearFilter)
	{
		Device().getFullScreenTriangle().draw(BackBuffer().getLetterboxRect(), linearFilter);
	}

	uint32 GL4EngineRenderer2DDevice::getTextureName(const Texture& texture) const
	{
		return static_cast<CTexture_GL4*>(MORVANE_ENGINE(Texture))->getTexture(texture.id());
	}

	Texture GL4EngineRenderer2DDevice::createMippedTexture(const Image& image, const Array<Image>& mipmaps)
	{
		return Texture{ image, mipmaps, TextureDesc::Mipped };
	}

	uint32 GL4EngineRenderer2DDevice::getVertexProgram(const uint64 shaderID) const
	{
		return static_cast<CShader_GL4*>(MORVANE_ENGINE(Shader))->getProgramVS(shaderID);
	}

	uint32 GL4EngineRenderer2DDevice::getPixelProgram(const uint64 shaderID) const
	{
		return static_cast<CShader_GL4*>(MORVANE_ENGINE(Shader))->getProgramPS(shaderID);
	}

	void GL4EngineRenderer2DDevice::setBlendState(const BlendState& state)
	{
		Device().getBlendState().set(state);
	}

	void GL4EngineRenderer2DDevice::setRasterizerState(const RasterizerState& state)
	{
		Device().getRasterizerState().set(state);
	}

	void GL4EngineRenderer2DDevice::setDepthStencilState(const DepthStencilState& state)
	{
		Device().getDepthStencilState().set(state);
	}

	void GL4EngineRenderer2DDevice::setSamplerState(const ShaderStage stage, const uint32 slot, const SamplerState& state)
	{
		if (stage == ShaderStage::Vertex)
		{
			Device().getSamplerState().setVS(slot, state);
		}
		else
		{
			Device().getSamplerState().setPS(slot, state);
		}
	}
}
