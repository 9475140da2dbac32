// A bare OpenGL 4.1 core context for tests of the OpenGL 4 2D back end, standing in for the
// graphics device: a hidden SDL window, a scene framebuffer of the requested size, and textures
// made straight from images. Needs an X server (run under xvfb-run).
#pragma once
#include <memory>
#include "base/Array.hpp"
#include "image/Image.hpp"
#include "kernel/EngineOption.hpp"
#include "renderer2d/gl4/GL4Renderer2DDevice.hpp"

namespace qrv::fakes
{
	class GLTestContext final : public GL4Renderer2DDevice
	{
	public:

		explicit GLTestContext(Point sceneSize);

		~GLTestContext() override;

		[[nodiscard]] bool isValid() const noexcept { return (m_context != nullptr); }

		[[nodiscard]] Texture createTexture(const Image& image, bool pointSampled = true);

		// The scene buffer's pixels, row 0 the scene's top row.
		[[nodiscard]] Image readScene() const;

		void clearScene(const ColorF& color);

		void finish() const;

		// Binds the scene texture to texture unit 0, for the copy into the window.
		void bindSceneTexture() const;

		// Shows the window's back buffer.
		void swap();

		// ---- GL4Renderer2DDevice ---------------------------------------------------------------------

		[[nodiscard]] Point getSceneSize() const override { return m_sceneSize; }

		void bindSceneFramebuffer() override;

		bool bindRenderTargetFramebuffer(TextureID, bool&) override { return false; }

		[[nodiscard]] Rect getLetterboxRect() const override { return Rect{ 0, 0, m_sceneSize.x, m_sceneSize.y }; }

		[[nodiscard]] uint32 getTextureName(TextureID texture) const override;

		[[nodiscard]] Texture createMippedTexture(const Image& image, const Array<Image>& mipmaps) override;

		[[nodiscard]] CShader_GL4& getShaders() override;

		void setBlendState(const BlendState& state) override;

		void setRasterizerState(const RasterizerState& state) override;

		void setDepthStencilState(const DepthStencilState& state) override;

		void setSamplerState(ShaderStage stage, uint32 slot, const SamplerState& state) override;

	private:

		struct States;

		Point m_sceneSize;

		EngineOption::Renderer m_previousOption;

		void* m_window = nullptr;

		void* m_context = nullptr;

		uint32 m_framebuffer = 0;

		uint32 m_sceneTexture = 0;

		Array<std::pair<Texture, uint32>> m_textures;

		// The graphics device's own appliers, created once the context exists.
		std::unique_ptr<States> m_states;
	};
}
