// GL4FullScreenTriangle: draws the texture bound to unit 0 over a rectangle of the default
// framebuffer with one triangle that covers it (the scene's way into the window). Its two programs
// come from the engine's "fullscreen_triangle" GLSL resources. The 2D renderer takes this pass over
// when it exists; until then the renderer owns it.
#pragma once
#include <memory>
#include "geometry/RectF.hpp"
#include "graphics/TextureFilter.hpp"

namespace qrv
{
	class GL4BlendState;
	class GL4RasterizerState;
	class GL4SamplerState;
	class GL4ShaderProgram;

	class GL4FullScreenTriangle
	{
	public:
		/// Throws EngineError when the shaders are missing or do not compile.
		GL4FullScreenTriangle();

		GL4FullScreenTriangle(const GL4FullScreenTriangle&) = delete;


		GL4FullScreenTriangle& operator=(const GL4FullScreenTriangle&) = delete;

		~GL4FullScreenTriangle();

		/// Binds framebuffer 0 and draws 3 vertices over `rect` (top-left origin, in pixels of a
		/// framebuffer `framebufferHeight` high), with blending off, no culling, clamped sampling
		/// (linear for TextureFilter::Linear, else point).
		void draw(GL4BlendState& blend, GL4RasterizerState& rasterizer, GL4SamplerState& sampler,
			TextureFilter filter, const RectF& rect, int32 framebufferHeight);

	private:
		std::unique_ptr<GL4ShaderProgram> m_vertexShader;

		std::unique_ptr<GL4ShaderProgram> m_pixelShader;

		uint32 m_pipeline = 0;

		uint32 m_vertexArray = 0;
	};
}
