/*
 * Issues one three-vertex draw after putting the pipeline into the state it needs. Blend, depth,
 * rasterizer and sampler requests go through the shared caches, which drop repeats, while the
 * viewport, shaders and input assembly are set straight on the context. The caches are held by
 * reference and must outlive the pass.
 */
#include "graphics/d3d11/D3D11FullScreenTriangle.hpp"
#include "base/ByteArray.hpp"
#include "base/Error.hpp"
#include "graphics/d3d11/D3D11RenderStates.hpp"

namespace qrv
{
	using namespace d3d11;

	D3D11FullScreenTriangle::D3D11FullScreenTriangle(ID3D11Device* device, ID3D11DeviceContext* context, D3D11BlendState& blend,
		D3D11RasterizerState& rasterizer, D3D11DepthStencilState& depth, D3D11SamplerState& sampler, std::function<RectF()> viewport)
		: m_device{ device }, m_context{ context }, m_blend{ blend }, m_rasterizer{ rasterizer }, m_depth{ depth }, m_sampler{ sampler }
		, m_viewport{ std::move(viewport) } {}

	void D3D11FullScreenTriangle::draw(const bool linearFilter, const bool shadersBound)
	{
		// Both shaders are tested, so if only the vertex shader was made before a throw, the next
		// call makes the pair again. The throw comes before the context is touched.
		if ((not shadersBound) && ((not m_vertexShader) || (not m_pixelShader)))
		{
			const ByteArray vs = ReadBlob(U"/engine/shader/d3d11/fullscreen_triangle.vs");
			const ByteArray ps = ReadBlob(U"/engine/shader/d3d11/fullscreen_triangle.ps");
			if (FAILED(m_device->CreateVertexShader(vs.data(), vs.size(), nullptr, m_vertexShader.ReleaseAndGetAddressOf()))
				|| FAILED(m_device->CreatePixelShader(ps.data(), ps.size(), nullptr, m_pixelShader.ReleaseAndGetAddressOf())))
			{
				throw EngineError{ U"D3D11FullScreenTriangle: the fullscreen_triangle shaders failed" };
			}
		}
		const RectF rect = m_viewport();
		const D3D11_VIEWPORT viewport{ static_cast<float>(rect.x), static_cast<float>(rect.y),
			static_cast<float>(rect.w), static_cast<float>(rect.h), 0.0f, 1.0f };
		m_context->RSSetViewports(1, &viewport);
		m_sampler.setPS(0, SamplerState{ (linearFilter ? SamplerState::ClampLinear : SamplerState::ClampNearest) });
		m_blend.set(BlendState{ BlendState{}.withEnable(false) });
		m_depth.set(DepthStencilState{});
		m_rasterizer.set(RasterizerState{ RasterizerState::SolidCullNone });
		if (not shadersBound)
		{
			m_context->VSSetShader(m_vertexShader.Get(), nullptr, 0);
			m_context->PSSetShader(m_pixelShader.Get(), nullptr, 0);
		}
		m_context->IASetVertexBuffers(0, 0, nullptr, nullptr, nullptr);
		m_context->IASetIndexBuffer(nullptr, DXGI_FORMAT_R16_UINT, 0);
		m_context->IASetInputLayout(nullptr);
		// With no input layout the vertex shader gets no vertex data and has only the vertex index
		// to build the three corners from. The primitive topology is the one already on the
		// context.
		m_context->Draw(3, 0);
		++m_drawCount;
	}
}
