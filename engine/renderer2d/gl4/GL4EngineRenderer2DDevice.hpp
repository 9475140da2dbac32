// The OpenGL 4 2D back end's device inside the engine: the OpenGL graphics device's scene buffer
// and letterbox, and the OpenGL texture component's texture names, reached through the engine
// object when the renderer needs them.
#pragma once
#include "renderer2d/gl4/GL4Renderer2DDevice.hpp"

namespace qrv
{
	class GL4EngineRenderer2DDevice final : public GL4Renderer2DDevice
	{
	public:

		[[nodiscard]] Point getSceneSize() const override;

		void bindSceneFramebuffer() override;

		bool bindRenderTargetFramebuffer(const Texture& target, bool& sRGB) override;

		[[nodiscard]] Rect getLetterboxRect() const override;

		void drawFullScreenTriangle(bool linearFilter) override;

		[[nodiscard]] uint32 getTextureName(const Texture& texture) const override;

		[[nodiscard]] Texture createMippedTexture(const Image& image, const Array<Image>& mipmaps) override;

		[[nodiscard]] uint32 getVertexProgram(uint64 shaderID) const override;

		[[nodiscard]] uint32 getPixelProgram(uint64 shaderID) const override;

		void setBlendState(const BlendState& state) override;

		void setRasterizerState(const RasterizerState& state) override;

		void setDepthStencilState(const DepthStencilState& state) override;

		void setSamplerState(ShaderStage stage, uint32 slot, const SamplerState& state) override;
	};
}
