// What tests may replace in the Direct3D 11 layer: the adapter list and the driver outcomes, the
// DXGI features, the results of Present, the compiler's presence, buffer creations; and the call
// counts and GL object counts they check.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "platform/d3d11/D3D11Types.hpp"

namespace qrv::d3d11::testing
{
	struct FakeAdapter
	{
		std::u16string description = u"Fake Adapter";
		UINT vendorId = 0x10DE;
		UINT deviceId = 1;
		UINT subSysId = 0;
		UINT revision = 0;
		size_t dedicatedVideoMemory = 0;
		size_t dedicatedSystemMemory = 0;
		size_t sharedSystemMemory = 0;
		LUID luid;
		/// DXGI_ADAPTER_FLAG_SOFTWARE marks the basic display driver.
		UINT flags = 0;
		/// Whether the adapter answers for IDXGIAdapter2 (the Direct3D 11.1 runtime).
		bool answersAdapter2 = true;
		D3D_FEATURE_LEVEL maxLevel = D3D_FEATURE_LEVEL_11_0;
		/// A runtime without Direct3D 11.1 rejects level lists that name 11_1 or 12_x.
		bool rejectsLevel11_1 = false;
		/// Every device creation on the adapter fails.
		bool failsDeviceCreation = false;
		BOOL computeShadersOn10 = 0;
	};

	struct Configuration
	{
		/// The adapters EnumAdapters lists; absent: the one adapter describing the GL renderer.
		std::optional<std::vector<FakeAdapter>> adapters;
		bool warpAvailable = true;
		bool referenceAvailable = true;
		bool factory5Available = true;
		bool tearingSupported = false;
		/// Replaces the result of IDXGISwapChain1::Present (the frame is still shown).
		std::function<HRESULT(UINT syncInterval, UINT flags)> presentResult;
		/// The refresh rate IDXGIOutput::GetDesc reports; 0: the display's own.
		UINT refreshRate = 0;
		/// Whether "d3dcompiler_47.dll" can be loaded.
		bool compilerAvailable = true;
		/// The GPU seems never to finish a copy that reads or writes a staging texture: a map with
		/// D3D11_MAP_FLAG_DO_NOT_WAIT after one answers DXGI_ERROR_WAS_STILL_DRAWING (a map that
		/// waits still succeeds).
		bool stagingCopiesPending = false;
		/// Every map of a texture for reading answers DXGI_ERROR_DEVICE_REMOVED, as after a lost device.
		bool readMapsFail = false;
		/// Sees the description of every buffer as it is made (on the context's thread for one
		/// created on another thread); a failure it answers is what the driver of a device short of
		/// memory answers: CreateBuffer's result for one made at once, an empty buffer for one
		/// made later (GetMadeResult). Throwing is taken as running out of memory there too.
		std::function<HRESULT(const D3D11_BUFFER_DESC& desc)> bufferCreationResult;
		/// The same for every 2D texture.
		std::function<HRESULT(const D3D11_TEXTURE2D_DESC& desc)> textureCreationResult;
	};

	/// Replaces the configuration; the default one describes the real system.
	void Configure(const Configuration& configuration);

	/// Back to the real system (and the call counts to 0).
	void Reset();

	struct CallCounts
	{
		uint32 D3D11CreateDevice = 0;
		uint32 OMSetBlendState = 0;
		uint32 RSSetState = 0;
		uint32 OMSetDepthStencilState = 0;
		uint32 PSSetSamplers = 0;
		uint32 VSSetSamplers = 0;
		uint32 CreateBlendState = 0;
		uint32 CreateRasterizerState = 0;
		uint32 CreateDepthStencilState = 0;
		uint32 CreateSamplerState = 0;
		uint32 Present = 0;
		uint32 LastSyncInterval = 0;
		uint32 LastPresentFlags = 0;
		uint32 D3DCompile2 = 0;
		uint32 LoadCompiler = 0;
		/// Map and Unmap calls on textures.
		uint32 TextureMap = 0;
		uint32 TextureUnmap = 0;
	};

	[[nodiscard]] CallCounts GetCallCounts();

	void ResetCallCounts();

	/// The layer's GL textures, buffers and programs that exist: made, and not deleted yet on a
	/// thread with a current context (a delete made on a thread without one does nothing in GL, and
	/// the object stays). Live counts, which Reset leaves alone.
	struct GLObjectCounts
	{
		int64 textures = 0;
		int64 buffers = 0;
		int64 programs = 0;

		bool operator==(const GLObjectCounts&) const = default;
	};

	[[nodiscard]] GLObjectCounts GetGLObjectCounts();
}
