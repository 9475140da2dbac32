// D3D11Device: the Direct3D 11 renderer's device holder. Loads "d3d11.dll" and "dxgi.dll" (the
// Direct3D 11 layer), creates the DXGI factories, tests the adapters, picks one and creates the
// device and its immediate context, falling back to WARP and then to the reference driver; it
// remembers the adapter that worked in the 36-byte "gpu/adapter.cache" of the engine cache folder.
#pragma once
#include "base/Array.hpp"
#include "base/String.hpp"
#include "kernel/EngineOption.hpp"
#include "platform/d3d11/D3D11.hpp"

namespace qrv
{
	using D3D11DeviceSelection = EngineOption::D3D11DeviceSelection;

	struct D3D11Adapter
	{
		d3d11::ComPtr<d3d11::IDXGIAdapter> adapter;
		String name;
		d3d11::DXGI_ADAPTER_DESC desc;
		/// 0 NVIDIA, 1 AMD, 2 Intel, 3 Microsoft, 4 any other vendor.
		int32 vendorKind = 4;
		d3d11::D3D_FEATURE_LEVEL maxLevel = d3d11::D3D_FEATURE_LEVEL_9_1;
		d3d11::D3D_FEATURE_LEVEL selectedLevel = d3d11::D3D_FEATURE_LEVEL_9_1;
		bool supportsD3D11_1 = false;
		bool computeShadersOn10 = false;
	};

	/// The text of a feature level in the log ("D3D_FEATURE_LEVEL_11_0", ..., "Unknown").
	[[nodiscard]] StringView ToString(d3d11::D3D_FEATURE_LEVEL level) noexcept;

	class D3D11Device
	{
	public:
		/// A selection above Reference is Reference. Throws EngineError when a library, an entry point or IDXGIFactory2 is missing.
		explicit D3D11Device(D3D11DeviceSelection selection = D3D11DeviceSelection::Hardware);

		D3D11Device(const D3D11Device&) = delete;
		D3D11Device& operator=(const D3D11Device&) = delete;

		~D3D11Device();

		/// Enumerates the adapters and creates the device; throws EngineError
		/// "detail::CreateDevice() failed" when no driver gives one.
		void init();

		[[nodiscard]] d3d11::ID3D11Device* getDevice() const noexcept { return m_device.Get(); }

		[[nodiscard]] d3d11::ID3D11DeviceContext* getContext() const noexcept { return m_context.Get(); }

		[[nodiscard]] d3d11::IDXGIFactory2* getDXGIFactory2() const noexcept { return m_factory2.Get(); }

		/// Null on systems without it.
		[[nodiscard]] d3d11::IDXGIFactory5* getDXGIFactory5() const noexcept { return m_factory5.Get(); }

		[[nodiscard]] const Array<D3D11Adapter>& getAdapters() const noexcept { return m_adapters; }

	private:
		d3d11::PFN_D3D11_CREATE_DEVICE m_createDevice = nullptr;
		d3d11::ComPtr<d3d11::IDXGIFactory2> m_factory2;
		d3d11::ComPtr<d3d11::IDXGIFactory5> m_factory5;
		Array<D3D11Adapter> m_adapters;
		d3d11::ComPtr<d3d11::ID3D11Device> m_device;
		d3d11::ComPtr<d3d11::ID3D11DeviceContext> m_context;
		D3D11DeviceSelection m_selection;

		bool createDevice();

		bool createHardwareDevice(const D3D11Adapter& adapter);

		bool createSoftwareDevice(d3d11::D3D_DRIVER_TYPE driverType);
	};
}
