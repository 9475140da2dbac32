// D3D11FullScreenTriangle: the pass that draws the texture bound to pixel slot 0 over a viewport
// with the engine's fullscreen_triangle shaders: clamped point or linear sampling, no blending, no
// culling, no depth test, no vertex buffer, one triangle. The back buffer uses it to put the scene
// into the window's letterbox rectangle.
#pragma once
#include <functional>
#include "geometry/RectF.hpp"
#include "graphics/d3d11/D3D11BackBuffer.hpp"

namespace qrv
{
	class D3D11FullScreenTriangle final : public D3D11FullScreenPass
	{
	public:
		/// Throws EngineError when the shaders cannot be made.
		D3D11FullScreenTriangle(d3d11::ID3D11Device* device, d3d11::ID3D11DeviceContext* context, D3D11BlendState& blend,
			D3D11RasterizerState& rasterizer, D3D11DepthStencilState& depth, D3D11SamplerState& sampler, std::function<RectF()> viewport);

		void drawFullScreenTriangle(bool linearFilter) override;

		[[nodiscard]] uint32 drawCount() const noexcept { return m_drawCount; }

	private:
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
