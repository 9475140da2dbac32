// D3D11FullScreenTriangle: the pass that draws the texture bound to pixel slot 0 over a viewport
// with the engine's fullscreen_triangle shaders: clamped point or linear sampling, no blending, no
// culling, no depth test, no vertex buffer, one triangle. The back buffer uses it to put the scene
// into the window's letterbox rectangle. The shaders are the 2D renderer's, made at its init, which
// binds them itself; only a pass drawn without them (no 2D renderer, or a frame before its init)
// makes its own.
#pragma once
#include <functional>
#include "geometry/RectF.hpp"
#include "graphics/d3d11/D3D11BackBuffer.hpp"

namespace qrv
{
	class D3D11FullScreenTriangle final : public D3D11FullScreenPass
	{
	public:
		D3D11FullScreenTriangle(d3d11::ID3D11Device* device, d3d11::ID3D11DeviceContext* context, D3D11BlendState& blend,
			D3D11RasterizerState& rasterizer, D3D11DepthStencilState& depth, D3D11SamplerState& sampler, std::function<RectF()> viewport);

		/// With the fullscreen_triangle pair the caller has bound (shadersBound) or the pass's own;
		/// throws EngineError when it has to make its own and cannot.
		void draw(bool linearFilter, bool shadersBound);

		/// With the pass's own shaders.
		void drawFullScreenTriangle(bool linearFilter) override { draw(linearFilter, false); }

		[[nodiscard]] uint32 drawCount() const noexcept { return m_drawCount; }

	private:
		d3d11::ID3D11Device* m_device;
		d3d11::ID3D11DeviceContext* m_context;
		D3D11BlendState& m_blend;
		D3D11RasterizerState& m_rasterizer;
		D3D11DepthStencilState& m_depth;
		D3D11SamplerState& m_sampler;
		std::function<RectF()> m_viewport;
		d3d11::ComPtr<d3d11::ID3D11VertexShader> m_vertexShader;
		d3d11::ComPtr<d3d11::ID3D11PixelShader> m_pixelShader;
		uint32 m_drawCount = 0;
	};
}
