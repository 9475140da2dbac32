// GL4FullScreenTriangle: the pass that draws the texture bound to texture unit 0 over the window's
// letterbox rectangle with the engine's fullscreen_triangle programs: clamped point or linear
// sampling, no blending, the default 2D rasterizer state, no vertex buffer, one triangle, into the
// default framebuffer. The back buffer uses it to put the scene into the window.
#pragma once
#include "base/Common.hpp"
#include "geometry/Rect.hpp"

namespace qrv
{
	class GL4BlendState;
	class GL4RasterizerState;
	class GL4SamplerState;

	class GL4FullScreenTriangle final
	{
	public:
		/// The OpenGL context is current. Throws EngineError when a program cannot be made.
		GL4FullScreenTriangle(GL4BlendState& blend, GL4RasterizerState& rasterizer, GL4SamplerState& sampler);

		GL4FullScreenTriangle(const GL4FullScreenTriangle&) = delete;

		GL4FullScreenTriangle& operator=(const GL4FullScreenTriangle&) = delete;

		/// Deletes its programs, pipeline and vertex array; the context is still current.
		~GL4FullScreenTriangle();

		void draw(const Rect& viewport, bool linearFilter);

	private:
		GL4BlendState& m_blend;
		GL4RasterizerState& m_rasterizer;
		GL4SamplerState& m_sampler;
		uint32 m_vertexProgram = 0;
		uint32 m_pixelProgram = 0;
		uint32 m_pipeline = 0;
		uint32 m_emptyVAO = 0;
	};
}
