/*
 * Creates the window's swap chain and presents its frames, with or without vertical sync. Before
 * each present it compares the window bounds with the last ones and, when they differ, reads the
 * display's refresh rate again, as the window may be on another monitor. That rate sets how long
 * present sleeps while the window is hidden.
 */
#include "graphics/d3d11/D3D11SwapChain.hpp"
#include <chrono>
#include <thread>
#include "base/Error.hpp"
#include "base/Format.hpp"
#include "base/Log.hpp"
#include "graphics/d3d11/D3D11Device.hpp"

namespace qrv
{
	using namespace d3d11;

	D3D11SwapChain::D3D11SwapChain(const D3D11Device& device, const HWND window, const Point frameBufferSize, std::function<Rect()> windowBounds)
		: m_window{ window }, m_device{ device.getDevice() }, m_context{ device.getContext() }, m_windowBounds{ std::move(windowBounds) }
	{
		if (IDXGIFactory5* factory5 = device.getDXGIFactory5())
		{
			BOOL allow = 0;
			m_allowTearing = (SUCCEEDED(factory5->CheckFeatureSupport(DXGI_FEATURE_PRESENT_ALLOW_TEARING, &allow, sizeof(allow))) && (allow == 1));
		}

		DXGI_SWAP_CHAIN_DESC1 desc;
		desc.Width = static_cast<UINT>(frameBufferSize.x);
		desc.Height = static_cast<UINT>(frameBufferSize.y);
		desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		desc.Stereo = 0;
		desc.SampleDesc = { 1, 0 };
		desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
		desc.BufferCount = 3;
		desc.Scaling = DXGI_SCALING_STRETCH;
		// Tearing needs a flip-model swap chain. The support test above runs only with
		// IDXGIFactory5, the same condition that selects the flip effect here.
		desc.SwapEffect = (device.getDXGIFactory5() ? DXGI_SWAP_EFFECT_FLIP_DISCARD : DXGI_SWAP_EFFECT_DISCARD);
		desc.AlphaMode = DXGI_ALPHA_MODE_IGNORE;
		desc.Flags = (m_allowTearing ? DXGI_SWAP_CHAIN_FLAG_ALLOW_TEARING : 0);
		IDXGIFactory2* factory = device.getDXGIFactory2();
		if (FAILED(factory->CreateSwapChainForHwnd(m_device, m_window, &desc, nullptr, nullptr, m_swapChain.ReleaseAndGetAddressOf())))
		{
			throw EngineError{ U"IDXGIFactory2::CreateSwapChainForHwnd() failed" };
		}
		// Stops DXGI from watching the window and from handling Alt+Enter by itself.
		if (FAILED(factory->MakeWindowAssociation(m_window, (DXGI_MWA_NO_WINDOW_CHANGES | DXGI_MWA_NO_ALT_ENTER))))
		{
			throw EngineError{ U"IDXGIFactory2::MakeWindowAssociation() failed" };
		}
		ComPtr<IDXGIDevice2> dxgiDevice;
		if (SUCCEEDED(m_device->QueryInterface(dxgiDevice.ReleaseAndGetAddressOf())))
		{
			// Lets at most two frames queue up. Without IDXGIDevice2 the default latency stays and
			// construction goes on.
			dxgiDevice->SetMaximumFrameLatency(2);
		}
		updateRefreshRate();
		if (m_windowBounds)
		{
			m_bounds = m_windowBounds();
		}
	}

	int32 D3D11SwapChain::OcclusionSleepMilliseconds(const double refreshRate) noexcept
	{
		// Nine tenths of a frame, cut to whole milliseconds: at 144 Hz, 6.94 * 0.9 = 6.25 gives 6.
		// The rate must be above zero.
		return static_cast<int32>(1000.0 / refreshRate * 0.9);
	}

	// If the output or its description can't be had, the last known rate stays in use.
	void D3D11SwapChain::updateRefreshRate()
	{
		ComPtr<IDXGIOutput> output;
		if (FAILED(m_swapChain->GetContainingOutput(output.ReleaseAndGetAddressOf())))
		{
			return;
		}
		DXGI_OUTPUT_DESC desc;
		if (FAILED(output->GetDesc(&desc)))
		{
			return;
		}
		// 0 and 1 stand for the hardware's default: keep the rate we have, so the occlusion sleep
		// stays bounded.
		if (desc.RefreshRate <= 1)
		{
			return;
		}
		const double rate = static_cast<double>(desc.RefreshRate);
		if (rate != m_refreshRate)
		{
			m_refreshRate = rate;
			LogToEngine(LogLevel::Info, Fmt(U"Display refresh rate: {:.1f} Hz", m_refreshRate));
		}
	}

	// Returns false only when the device was reset or removed; every other result, occlusion
	// included, gives true.
	bool D3D11SwapChain::present(const bool vsync)
	{
		if (m_windowBounds)
		{
			const Rect bounds = m_windowBounds();
			if (bounds != m_bounds)
			{
				updateRefreshRate();
				m_bounds = bounds;
			}
		}
		// DXGI accepts the tearing flag only with a sync interval of 0 and a swap chain created
		// with the matching flag, so both depend on m_allowTearing.
		const HRESULT hr = (vsync ? m_swapChain->Present(1, 0) : m_swapChain->Present(0, (m_allowTearing ? DXGI_PRESENT_ALLOW_TEARING : 0)));
		if (hr == DXGI_STATUS_OCCLUDED)
		{
			// Present doesn't wait for the display while the window is occluded, so this sleep
			// keeps the caller's loop from spinning.
			std::this_thread::sleep_for(std::chrono::milliseconds(OcclusionSleepMilliseconds(m_refreshRate)));
			return true;
		}
		if (hr == DXGI_ERROR_DEVICE_RESET)
		{
			LogToEngine(LogLevel::Fail, (vsync ? U"❌ IDXGISwapChain1::Present() failed (DXGI_ERROR_DEVICE_RESET)"
				: U"❌ IDXGISwapChain::Present() failed (DXGI_ERROR_DEVICE_RESET)"));
			return false;
		}
		if (hr == DXGI_ERROR_DEVICE_REMOVED)
		{
			LogToEngine(LogLevel::Fail, (vsync ? U"❌ IDXGISwapChain1::Present() failed (DXGI_ERROR_DEVICE_REMOVED)"
				: U"❌ IDXGISwapChain::Present() failed (DXGI_ERROR_DEVICE_REMOVED)"));
			return false;
		}
		return true;
	}
}
