// The OpenGL 4 2D back end's device inside the engine: the OpenGL graphics device's scene buffer,
// letterbox, full-screen pass and state appliers, the OpenGL texture component's texture names and
// the shader component's programs. It holds the three components, found once through the engine
// object when the 2D renderer starts.
#pragma once
#include "renderer2d/gl4/GL4Renderer2DDevice.hpp"

namespace qrv
{
	class CRenderer_GL4;
	class CShader_GL4;
	class CTexture_GL4;
	class GL4BackBuffer;

	class GL4EngineRenderer2DDevice final : public GL4Renderer2DDevice
	{
	public:

		// Finds the engine's OpenGL 4 renderer, texture and shader components; every other member
		// finds them on its first call when this has not run.
		void attach();

		[[nodiscard]] Point getSceneSize() const override;

		void bindSceneFramebuffer() override;

		bool bindRenderTargetFramebuffer(TextureID target, bool& sRGB) override;

		[[nodiscard]] Rect getLetterboxRect() const override;

		[[nodiscard]] uint32 getTextureName(TextureID texture) const override;

		[[nodiscard]] Texture createMippedTexture(const Image& image, const Array<Image>& mipmaps) override;

		[[nodiscard]] CShader_GL4& getShaders() override { return shaders(); }

		void setBlendState(const BlendState& state) override;

		void setRasterizerState(const RasterizerState& state) override;

		void setDepthStencilState(const DepthStencilState& state) override;

		void setSamplerState(ShaderStage stage, uint32 slot, const SamplerState& state) override;

	private:

		void find() const;

		[[nodiscard]] CRenderer_GL4& renderer() const;

		[[nodiscard]] CTexture_GL4& textures() const;

		[[nodiscard]] CShader_GL4& shaders() const;

		[[nodiscard]] GL4BackBuffer& backBuffer() const;

		mutable CRenderer_GL4* m_renderer = nullptr;

		mutable CTexture_GL4* m_textures = nullptr;

		mutable CShader_GL4* m_shaders = nullptr;
	};
}
