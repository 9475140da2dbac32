/*
 * Forwards the 2D replay's requests to the engine's OpenGL 4 renderer, texture and shader
 * components. The three pointers are cached by find(), either up front through attach() or on the
 * first accessor call that meets a null one. Scene and letterbox calls go on through backBuffer(),
 * while render states go to the renderer's own state objects, so the 2D replay and the renderer
 * work on the same ones.
 */
#include "renderer2d/gl4/GL4EngineRenderer2DDevice.hpp"
#include "kernel/EngineInstance.hpp"
#include "graphics/detail/IMorvaneRenderer.hpp"
#include "graphics/detail/IMorvaneShader.hpp"
#include "graphics/detail/IMorvaneTexture.hpp"
#include "graphics/gl4/CRenderer_GL4.hpp"
#include "graphics/gl4/CShader_GL4.hpp"
#include "graphics/gl4/CTexture_GL4.hpp"
#include "graphics/gl4/GL4BackBuffer.hpp"
#include "graphics/gl4/GL4RenderStates.hpp"
#include "image/Image.hpp"
#include <GL/glew.h>

namespace qrv
{
	void GL4EngineRenderer2DDevice::attach()
	{
		find();
	}

	// Const because const queries such as getSceneSize() may trigger it; the cached pointers are
	// mutable for that reason. The casts are static and check nothing at run time, so the engine
	// must be running the OpenGL 4 components.
	void GL4EngineRenderer2DDevice::find() const
	{
		m_renderer = static_cast<CRenderer_GL4*>(MORVANE_ENGINE(Renderer));
		m_textures = static_cast<CTexture_GL4*>(MORVANE_ENGINE(Texture));
		m_shaders = static_cast<CShader_GL4*>(MORVANE_ENGINE(Shader));
	}

	CRenderer_GL4& GL4EngineRenderer2DDevice::renderer() const
	{
		if (not m_renderer)
		{
			find();
		}

		return *m_renderer;
	}

	CTexture_GL4& GL4EngineRenderer2DDevice::textures() const
	{
		if (not m_textures)
		{
			find();
		}

		return *m_textures;
	}

	CShader_GL4& GL4EngineRenderer2DDevice::shaders() const
	{
		if (not m_shaders)
		{
			find();
		}

		return *m_shaders;
	}

	GL4BackBuffer& GL4EngineRenderer2DDevice::backBuffer() const
	{
		return renderer().getBackBuffer();
	}

	Point GL4EngineRenderer2DDevice::getSceneSize() const
	{
		return backBuffer().getSceneSize();
	}

	void GL4EngineRenderer2DDevice::bindSceneFramebuffer()
	{
		backBuffer().bindSceneFramebuffer();
	}

	bool GL4EngineRenderer2DDevice::bindRenderTargetFramebuffer(const TextureID target, bool& sRGB)
	{
		const uint32 framebuffer = textures().getFramebuffer(target);

		// Zero names the window's default framebuffer in OpenGL, so binding it would send the
		// draws there. Leaving here keeps the current binding and does not write sRGB.
		if (framebuffer == 0)
		{
			return false;
		}

		glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
		sRGB = textures().getFormat(target).isSRGB();
		return true;
	}

	Rect GL4EngineRenderer2DDevice::getLetterboxRect() const
	{
		return backBuffer().getLetterboxRect();
	}

	uint32 GL4EngineRenderer2DDevice::getTextureName(const TextureID texture) const
	{
		return textures().getTexture(texture);
	}

	Texture GL4EngineRenderer2DDevice::createMippedTexture(const Image& image, const Array<Image>& mipmaps)
	{
		return Texture{ image, mipmaps, TextureDesc::Mipped };
	}

	void GL4EngineRenderer2DDevice::setBlendState(const BlendState& state)
	{
		renderer().getBlendState().set(state);
	}

	void GL4EngineRenderer2DDevice::setRasterizerState(const RasterizerState& state)
	{
		renderer().getRasterizerState().set(state);
	}

	void GL4EngineRenderer2DDevice::setDepthStencilState(const DepthStencilState& state)
	{
		renderer().getDepthStencilState().set(state);
	}

	void GL4EngineRenderer2DDevice::setSamplerState(const ShaderStage stage, const uint32 slot, const SamplerState& state)
	{
		// Any stage other than Vertex takes the pixel branch.
		if (stage == ShaderStage::Vertex)
		{
			renderer().getSamplerState().setVS(slot, state);
		}
		else
		{
			renderer().getSamplerState().setPS(slot, state);
		}
	}
}
