/*
 * Builds and holds the targets a frame is drawn into, and moves the finished scene into the swap
 * chain's buffer. A window resize runs from resizeBackBuffer through updateSceneSize to
 * setSceneSize, which rebuilds the scene only when its size really changes. drawSceneToBackBuffer
 * ends a frame, and getCaptureTexture relies on it having run when the scene and the window differ
 * in size. The device, context, swap chain and full-screen pass are borrowed raw pointers that
 * must stay valid while this object is used.
 */
#include "graphics/d3d11/D3D11BackBuffer.hpp"
#include "base/Error.hpp"
#include "core/window/detail/IMorvaneWindow.hpp"
#include "graphics/detail/IMorvaneRenderer.hpp"

namespace qrv
{
	using namespace d3d11;

	D3D11BackBuffer::D3D11BackBuffer(ID3D11Device* device, ID3D11DeviceContext* context, IDXGISwapChain1* swapChain,
		const Point virtualSize, D3D11FullScreenPass* fullScreenPass)
		: m_device{ device }, m_context{ context }, m_swapChain{ swapChain }, m_fullScreenPass{ fullScreenPass }
		, m_letterboxColor{ detail::DefaultLetterboxColor }, m_backgroundColor{ detail::DefaultBackgroundColor }
	{
		buildBackBufferTarget();
		m_sceneSize = virtualSize;
		m_scene = makeSceneTarget(m_sceneSize, m_sampleCount);
		clear(ClearBackBuffer | ClearScene);
	}

	D3D11BackBuffer::~D3D11BackBuffer() = default;

	// The target is assembled in a local and moved into m_backBuffer last, so a throw halfway
	// leaves the member as it was. It gets no shader resource view, because the back buffer is
	// only cleared, copied to or drawn to here, not sampled.
	void D3D11BackBuffer::buildBackBufferTarget()
	{
		DXGI_SWAP_CHAIN_DESC1 desc;
		if (FAILED(m_swapChain->GetDesc1(&desc)))
		{
			throw EngineError{ U"IDXGISwapChain1::GetDesc1() failed" };
		}
		Target target;
		// The size comes from the swap chain, not from the caller, so after a resize it is the one
		// DXGI really gave the buffers.
		target.size = Point{ static_cast<int32>(desc.Width), static_cast<int32>(desc.Height) };
		if (FAILED(m_swapChain->GetBuffer(0, target.texture.ReleaseAndGetAddressOf())))
		{
			throw EngineError{ U"IDXGISwapChain1::GetBuffer() failed" };
		}
		if (FAILED(m_device->CreateRenderTargetView(target.texture.Get(), nullptr, target.renderTargetView.ReleaseAndGetAddressOf())))
		{
			throw EngineError{ U"ID3D11Device::CreateRenderTargetView() failed" };
		}
		m_backBuffer = std::move(target);
	}

	D3D11BackBuffer::Target D3D11BackBuffer::makeSceneTarget(const Point size, const uint32 sampleCount) const
	{
		Target target;
		D3D11_TEXTURE2D_DESC desc;
		desc.Width = static_cast<UINT>(size.x);
		desc.Height = static_cast<UINT>(size.y);
		desc.MipLevels = 1;
		desc.ArraySize = 1;
		desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		desc.SampleDesc = { sampleCount, 0 };
		desc.Usage = D3D11_USAGE_DEFAULT;
		desc.BindFlags = (D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET);
		// The size is tested before the call, so a zero or negative one never reaches Direct3D;
		// the cast above would have turned -1 into 4294967295.
		if ((size.x <= 0) || (size.y <= 0) || FAILED(m_device->CreateTexture2D(&desc, nullptr, target.texture.ReleaseAndGetAddressOf())))
		{
			throw EngineError{ U"ID3D11Device::CreateTexture2D() failed" };
		}
		D3D11_RENDER_TARGET_VIEW_DESC rtv;
		rtv.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		// A view's dimension must agree with its texture: the 4-sample scene needs the TEXTURE2DMS
		// kind, the single-sample resolve target the TEXTURE2D kind. The shader view below follows
		// the same rule.
		rtv.ViewDimension = ((sampleCount == 1) ? D3D11_RTV_DIMENSION_TEXTURE2D : D3D11_RTV_DIMENSION_TEXTURE2DMS);
		if (FAILED(m_device->CreateRenderTargetView(target.texture.Get(), &rtv, target.renderTargetView.ReleaseAndGetAddressOf())))
		{
			throw EngineError{ U"ID3D11Device::CreateRenderTargetView() failed" };
		}
		D3D11_SHADER_RESOURCE_VIEW_DESC srv;
		srv.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		srv.ViewDimension = ((sampleCount == 1) ? D3D11_SRV_DIMENSION_TEXTURE2D : D3D11_SRV_DIMENSION_TEXTURE2DMS);
		srv.MostDetailedMip = 0;
		srv.MipLevels = 1;
		if (FAILED(m_device->CreateShaderResourceView(target.texture.Get(), &srv, target.shaderResourceView.ReleaseAndGetAddressOf())))
		{
			throw EngineError{ U"ID3D11Device::CreateShaderResourceView() failed" };
		}
		target.size = size;
		target.sampleCount = sampleCount;
		return target;
	}

	void D3D11BackBuffer::clearTarget(const Target& target, const ColorF& color)
	{
		// A reset target has size 0 x 0 and no view to clear.
		if ((target.size.x == 0) && (target.size.y == 0))
		{
			return;
		}
		const FLOAT c[4] = { static_cast<float>(color.r), static_cast<float>(color.g), static_cast<float>(color.b), static_cast<float>(color.a) };
		m_context->ClearRenderTargetView(target.renderTargetView.Get(), c);
	}

	void D3D11BackBuffer::clear(const uint32 flags)
	{
		if (flags & ClearBackBuffer)
		{
			clearTarget(m_backBuffer, m_letterboxColor);
		}
		if (flags & ClearScene)
		{
			clearTarget(m_scene, m_backgroundColor);
		}
	}

	void D3D11BackBuffer::unbindRenderTargets()
	{
		m_context->OMSetRenderTargets(0, nullptr, nullptr);
	}

	void D3D11BackBuffer::bindSceneRenderTarget()
	{
		m_context->OMSetRenderTargets(1, m_scene.renderTargetView.GetAddressOf(), nullptr);
	}

	void D3D11BackBuffer::bindRenderTarget(ID3D11RenderTargetView* view, ID3D11DepthStencilView* depthView)
	{
		m_context->OMSetRenderTargets(1, &view, depthView);
	}

	void D3D11BackBuffer::resizeBackBuffer(const Point size, const WindowState& window)
	{
		// ResizeBuffers fails while anything still refers to the old buffers, so the context's
		// binding and the texture and view held here both go first.
		unbindRenderTargets();
		m_backBuffer.reset();
		DXGI_SWAP_CHAIN_DESC1 desc;
		// Buffer count, format and flags are passed back unchanged; only the size differs.
		if (FAILED(m_swapChain->GetDesc1(&desc)) || FAILED(m_swapChain->ResizeBuffers(desc.BufferCount,
			static_cast<UINT>(size.x), static_cast<UINT>(size.y), desc.Format, desc.Flags)))
		{
			throw EngineError{ U"IDXGISwapChain1->ResizeBuffers() failed" };
		}
		buildBackBufferTarget();
		clear(ClearBackBuffer);
		// Comes last because the new scene size may depend on the window, and setSceneSize then
		// clears the rebuilt back buffer again.
		updateSceneSize(window);
	}

	void D3D11BackBuffer::setSceneSize(const Point size)
	{
		if (size == m_sceneSize)
		{
			return;
		}
		unbindRenderTargets();
		// Stored before the target is made, so a repeated call with a size that failed returns at
		// the test above and does not throw again.
		m_sceneSize = size;
		m_scene.reset();
		m_resolved.reset();
		// A size that cannot be made throws here, once: the frames after it skip the empty scene
		// (binds, the end-of-frame pass and captures) until another size is set.
		m_scene = makeSceneTarget(m_sceneSize, m_sampleCount);
		// The back buffer is cleared too: a new scene size can move the letterbox bars, and old
		// pixels would stay where the scene no longer covers them.
		clear(ClearBackBuffer | ClearScene);
	}

	void D3D11BackBuffer::setResizeMode(const ResizeMode mode, const WindowState& window)
	{
		m_resizeMode = mode;
		updateSceneSize(window);
	}

	void D3D11BackBuffer::updateSceneSize(const WindowState& window)
	{
		setSceneSize(detail::SceneSizeForResizeMode(m_resizeMode, window, m_sceneSize));
	}

	LetterboxComposition D3D11BackBuffer::getLetterboxComposition() const noexcept
	{
		return detail::CalculateLetterboxComposition(m_backBuffer.size, m_sceneSize);
	}

	void D3D11BackBuffer::drawSceneToBackBuffer()
	{
		// The scene must leave the output stage before it is read, since Direct3D does not let a
		// texture be bound as target and shader input at once.
		unbindRenderTargets();
		if (not m_scene.texture)
		{
			return;
		}
		const bool sameSize = (m_scene.size == m_backBuffer.size);
		const Target* source = &m_scene;
		if (m_sampleCount == 1)
		{
			if (sameSize)
			{
				// CopyResource cannot scale, so this short way is open only to equal sizes; it
				// overwrites the whole back buffer, and no bars are left.
				m_context->CopyResource(m_backBuffer.texture.Get(), m_scene.texture.Get());
				return;
			}
		}
		else
		{
			if (sameSize)
			{
				m_context->ResolveSubresource(m_backBuffer.texture.Get(), 0, m_scene.texture.Get(), 0, DXGI_FORMAT_R8G8B8A8_UNORM);
				return;
			}
			// The single-sample copy is made on first need and kept until setSceneSize resets it.
			// A 4-sample scene of 800 x 600 in a 1920 x 1080 window is resolved into an 800 x 600
			// texture here, then drawn scaled by the pass, because a resolve cannot scale either.
			if (m_resolved.size != m_sceneSize)
			{
				m_resolved = makeSceneTarget(m_sceneSize, 1);
			}
			m_context->ResolveSubresource(m_resolved.texture.Get(), 0, m_scene.texture.Get(), 0, DXGI_FORMAT_R8G8B8A8_UNORM);
			source = &m_resolved;
		}
		m_context->OMSetRenderTargets(1, m_backBuffer.renderTargetView.GetAddressOf(), nullptr);
		m_context->PSSetShaderResources(0, 1, source->shaderResourceView.GetAddressOf());
		if (m_fullScreenPass)
		{
			// Without a pass nothing is drawn, and the back buffer keeps what it held.
			m_fullScreenPass->drawFullScreenTriangle(m_sceneTextureFilter == TextureFilter::Linear);
		}
		// Empties pixel slots 0 to 15, so the scene is no longer a shader input when the next
		// frame binds it as a target.
		ID3D11ShaderResourceView* const none[16] = {};
		m_context->PSSetShaderResources(0, 16, none);
	}

	// The returned texture is borrowed: it stays owned by this object and goes with the next
	// change of scene size. It is null when the scene is empty.
	std::pair<ID3D11Texture2D*, Point> D3D11BackBuffer::getCaptureTexture()
	{
		unbindRenderTargets();
		if (not m_scene.texture)
		{
			return { nullptr, m_sceneSize };
		}
		if (m_sampleCount == 1)
		{
			return { m_scene.texture.Get(), m_sceneSize };
		}
		// With equal sizes drawSceneToBackBuffer resolves straight into the back buffer and leaves
		// m_resolved untouched, so the resolve is done here. With different sizes that method has
		// already filled m_resolved, so it must have run since the last change of scene size.
		if (m_scene.size == m_backBuffer.size)
		{
			if (m_resolved.size != m_sceneSize)
			{
				m_resolved = makeSceneTarget(m_sceneSize, 1);
			}
			m_context->ResolveSubresource(m_resolved.texture.Get(), 0, m_scene.texture.Get(), 0, DXGI_FORMAT_R8G8B8A8_UNORM);
		}
		return { m_resolved.texture.Get(), m_sceneSize };
	}
}
