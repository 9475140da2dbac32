// D3D11SwapChain: the DXGI swap chain of the main window. Presents with vertical sync or, without
// it, with tearing where allowed; sleeps 0.9 of a refresh interval while the window is occluded;
// reports a reset or removed device.
#pragma once
#include <functional>
#include "geometry/Point.hpp"
#include "geometry/Rect.hpp"
#include "platform/d3d11/D3D11.hpp"

namespace qrv
{
	class D3D11Device;

	class D3D11SwapChain
	{
	public:
		/// windowBounds gives the window's current bounds (a move or resize re-reads the refresh
		/// rate). Throws EngineError when the swap chain or the window association fails.
		D3D11SwapChain(const D3D11Device& device, d3d11::HWND window, Point frameBufferSize, std::function<Rect()> windowBounds = {});

		/// False when the device was reset or removed.
		bool present(bool vsync);

		[[nodiscard]] d3d11::IDXGISwapChain1* getSwapChain() const noexcept { return m_swapChain.Get(); }

		[[nodiscard]] double getRefreshRate() const noexcept { return m_refreshRate; }

		[[nodiscard]] bool allowsTearing() const noexcept { return m_allowTearing; }

		/// The whole milliseconds of 0.9 of one refresh interval.
		[[nodiscard]] static int32 OcclusionSleepMilliseconds(double refreshRate) noexcept;

	private:
		d3d11::HWND m_window;
		d3d11::ID3D11Device* m_device;
		d3d11::ID3D11DeviceContext* m_context;
		bool m_allowTearing = false;
		d3d11::ComPtr<d3d11::IDXGISwapChain1> m_swapChain;
		double m_refreshRate = 60.0;
		Rect m_bounds{ 0, 0, 0, 0 };
		std::function<Rect()> m_windowBounds;

		void updateRefreshRate();
	};
}
