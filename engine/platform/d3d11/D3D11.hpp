// The Direct3D 11 layer: DXGI, device, immediate context and their objects, shaped like the
// Direct3D 11 interfaces the engine's Direct3D 11 back end calls, and replayed onto OpenGL 4.5 core.
//
// Conventions held by the replay (chosen once, so that Direct3D's rules hold):
// - clip space and depth as in Direct3D (glClipControl upper-left origin, zero-to-one depth);
// - row 0 of every texture, render target, back buffer and read-back is the top row; viewports
//   and scissor rectangles are given from the top-left corner as in Direct3D;
// - front faces are the clockwise ones on screen.
// Objects are reference counted like COM objects; QueryInterface asks whether an object also
// implements another interface of the layer.
#pragma once
#include <functional>
#include <utility>
#include "platform/d3d11/D3D11Types.hpp"

namespace qrv::d3d11
{
	class IUnknown
	{
	public:
		IUnknown() = default;
		IUnknown(const IUnknown&) = delete;
		IUnknown& operator=(const IUnknown&) = delete;

		UINT AddRef() noexcept;

		UINT Release() noexcept;

		template <class Interface>
		HRESULT QueryInterface(Interface** out) noexcept
		{
			*out = dynamic_cast<Interface*>(this);
			if (*out == nullptr)
			{
				return E_NOINTERFACE;
			}
			AddRef();
			return S_OK;
		}

	protected:
		virtual ~IUnknown() = default;

		/// What the last Release does: deletes the object. An object with GL names has it done
		/// on the thread whose GL context holds them.
		virtual void destroy() noexcept { delete this; }

	private:
		std::atomic<uint32> m_references{ 1 };
	};

	/// An owning reference to a layer object.
	template <class T>
	class ComPtr
	{
	public:
		ComPtr() = default;

		ComPtr(std::nullptr_t) noexcept {}

		ComPtr(const ComPtr& other) noexcept : m_ptr{ other.m_ptr }
		{
			if (m_ptr) { m_ptr->AddRef(); }
		}

		ComPtr(ComPtr&& other) noexcept : m_ptr{ other.m_ptr } { other.m_ptr = nullptr; }

		ComPtr& operator=(ComPtr other) noexcept
		{
			std::swap(m_ptr, other.m_ptr);
			return *this;
		}

		~ComPtr() { Reset(); }

		[[nodiscard]] T* Get() const noexcept { return m_ptr; }

		T* operator->() const noexcept { return m_ptr; }

		explicit operator bool() const noexcept { return (m_ptr != nullptr); }

		/// The address to receive a new object; whatever the pointer held is released first.
		T** ReleaseAndGetAddressOf() noexcept
		{
			Reset();
			return &m_ptr;
		}

		/// The address of the held pointer, for calls that take arrays of one object.
		T* const* GetAddressOf() const noexcept { return &m_ptr; }

		T** GetAddressOf() noexcept { return &m_ptr; }

		/// Gives the held reference to the caller, holding nothing afterwards.
		[[nodiscard]] T* Detach() noexcept
		{
			return std::exchange(m_ptr, nullptr);
		}

		void Reset() noexcept
		{
			if (m_ptr)
			{
				T* p = m_ptr;
				m_ptr = nullptr;
				p->Release();
			}
		}

		template <class U>
		HRESULT As(ComPtr<U>& out) const noexcept
		{
			if (m_ptr == nullptr)
			{
				out.Reset();
				return E_NOINTERFACE;
			}
			return m_ptr->QueryInterface(out.ReleaseAndGetAddressOf());
		}

	private:
		T* m_ptr = nullptr;
	};

	// ---- Device objects --------------------------------------------------------------------------
	class ID3D11Device;

	class ID3D11DeviceChild : public virtual IUnknown
	{
	};

	class ID3D11Resource : public ID3D11DeviceChild
	{
	};

	class ID3D11Texture2D : public ID3D11Resource
	{
	public:
		virtual void GetDesc(D3D11_TEXTURE2D_DESC* desc) const = 0;
	};

	class ID3D11Buffer : public ID3D11Resource
	{
	public:
		virtual void GetDesc(D3D11_BUFFER_DESC* desc) const = 0;
	};

	class ID3D11View : public ID3D11DeviceChild
	{
	public:
		virtual void GetResource(ID3D11Resource** resource) const = 0;
	};

	class ID3D11ShaderResourceView : public ID3D11View
	{
	};

	class ID3D11RenderTargetView : public ID3D11View
	{
	};

	class ID3D11DepthStencilView : public ID3D11View
	{
	};

	class ID3D11BlendState : public ID3D11DeviceChild
	{
	public:
		virtual void GetDesc(D3D11_BLEND_DESC* desc) const = 0;
	};

	class ID3D11RasterizerState : public ID3D11DeviceChild
	{
	public:
		virtual void GetDesc(D3D11_RASTERIZER_DESC* desc) const = 0;
	};

	class ID3D11DepthStencilState : public ID3D11DeviceChild
	{
	public:
		virtual void GetDesc(D3D11_DEPTH_STENCIL_DESC* desc) const = 0;
	};

	class ID3D11SamplerState : public ID3D11DeviceChild
	{
	public:
		virtual void GetDesc(D3D11_SAMPLER_DESC* desc) const = 0;
	};

	class ID3D11InputLayout : public ID3D11DeviceChild
	{
	};

	class ID3D11VertexShader : public ID3D11DeviceChild
	{
	};

	class ID3D11PixelShader : public ID3D11DeviceChild
	{
	};

	class ID3D11ClassLinkage : public ID3D11DeviceChild
	{
	};

	class ID3D11ClassInstance : public ID3D11DeviceChild
	{
	};

	// ---- Immediate context -----------------------------------------------------------------------
	class ID3D11DeviceContext : public ID3D11DeviceChild
	{
	public:
		virtual void ClearRenderTargetView(ID3D11RenderTargetView* view, const FLOAT color[4]) = 0;

		virtual void ClearDepthStencilView(ID3D11DepthStencilView* view, UINT flags, FLOAT depth, uint8 stencil) = 0;

		virtual void OMSetRenderTargets(UINT count, ID3D11RenderTargetView* const* views, ID3D11DepthStencilView* depthView) = 0;

		virtual void OMSetBlendState(ID3D11BlendState* state, const FLOAT blendFactor[4], UINT sampleMask) = 0;

		virtual void OMSetDepthStencilState(ID3D11DepthStencilState* state, UINT stencilRef) = 0;

		virtual void RSSetState(ID3D11RasterizerState* state) = 0;

		virtual void RSSetScissorRects(UINT count, const D3D11_RECT* rects) = 0;

		virtual void RSSetViewports(UINT count, const D3D11_VIEWPORT* viewports) = 0;

		virtual void VSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState* const* samplers) = 0;

		virtual void PSSetSamplers(UINT startSlot, UINT count, ID3D11SamplerState* const* samplers) = 0;

		virtual void VSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views) = 0;

		virtual void PSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views) = 0;

		virtual void VSSetShader(ID3D11VertexShader* shader, ID3D11ClassInstance* const* instances, UINT instanceCount) = 0;

		virtual void PSSetShader(ID3D11PixelShader* shader, ID3D11ClassInstance* const* instances, UINT instanceCount) = 0;

		virtual void VSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers) = 0;

		virtual void PSSetConstantBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers) = 0;

		virtual void IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology) = 0;

		virtual void IASetInputLayout(ID3D11InputLayout* layout) = 0;

		virtual void IASetVertexBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers, const UINT* strides, const UINT* offsets) = 0;

		virtual void IASetIndexBuffer(ID3D11Buffer* buffer, DXGI_FORMAT format, UINT offset) = 0;

		virtual void Draw(UINT vertexCount, UINT startVertex) = 0;

		virtual void DrawIndexed(UINT indexCount, UINT startIndex, int32 baseVertex) = 0;

		virtual void CopyResource(ID3D11Resource* destination, ID3D11Resource* source) = 0;

		virtual void CopySubresourceRegion(ID3D11Resource* destination, UINT destinationSubresource, UINT x, UINT y, UINT z,
			ID3D11Resource* source, UINT sourceSubresource, const D3D11_BOX* box) = 0;

		virtual void ResolveSubresource(ID3D11Resource* destination, UINT destinationSubresource,
			ID3D11Resource* source, UINT sourceSubresource, DXGI_FORMAT format) = 0;

		virtual HRESULT Map(ID3D11Resource* resource, UINT subresource, D3D11_MAP mapType, UINT mapFlags, D3D11_MAPPED_SUBRESOURCE* mapped) = 0;

		virtual void Unmap(ID3D11Resource* resource, UINT subresource) = 0;

		virtual void UpdateSubresource(ID3D11Resource* destination, UINT subresource, const D3D11_BOX* box,
			const void* data, UINT rowPitch, UINT depthPitch) = 0;

		virtual void GenerateMips(ID3D11ShaderResourceView* view) = 0;

		/// Hands every recorded command to the GPU (glFlush).
		virtual void Flush() = 0;
	};

	// ---- Device ----------------------------------------------------------------------------------
	class ID3D11Device : public virtual IUnknown
	{
	public:
		virtual HRESULT CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData, ID3D11Buffer** buffer) = 0;

		/// Without a texture pointer it only checks the description and whether initial data is given,
		/// on any thread: S_FALSE when the texture would be made, else the error a creation gets.
		virtual HRESULT CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData, ID3D11Texture2D** texture) = 0;

		virtual HRESULT CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc, ID3D11ShaderResourceView** view) = 0;

		virtual HRESULT CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc, ID3D11RenderTargetView** view) = 0;

		virtual HRESULT CreateDepthStencilView(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc, ID3D11DepthStencilView** view) = 0;

		virtual HRESULT CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, UINT elementCount,
			const void* bytecode, size_t bytecodeLength, ID3D11InputLayout** layout) = 0;

		virtual HRESULT CreateVertexShader(const void* bytecode, size_t bytecodeLength, ID3D11ClassLinkage* linkage, ID3D11VertexShader** shader) = 0;

		virtual HRESULT CreatePixelShader(const void* bytecode, size_t bytecodeLength, ID3D11ClassLinkage* linkage, ID3D11PixelShader** shader) = 0;

		virtual HRESULT CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state) = 0;

		virtual HRESULT CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* desc, ID3D11DepthStencilState** state) = 0;

		virtual HRESULT CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** state) = 0;

		virtual HRESULT CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** state) = 0;

		virtual HRESULT CheckMultisampleQualityLevels(DXGI_FORMAT format, UINT sampleCount, UINT* qualityLevels) = 0;

		virtual HRESULT CheckFeatureSupport(D3D11_FEATURE feature, void* data, UINT dataSize) = 0;

		virtual D3D_FEATURE_LEVEL GetFeatureLevel() const = 0;

		virtual void GetImmediateContext(ID3D11DeviceContext** context) = 0;
	};

	// ---- DXGI ------------------------------------------------------------------------------------
	class IDXGIObject : public virtual IUnknown
	{
	};

	class IDXGIDevice2 : public IDXGIObject
	{
	public:
		virtual HRESULT SetMaximumFrameLatency(UINT maxLatency) = 0;
	};

	class IDXGIOutput : public IDXGIObject
	{
	public:
		virtual HRESULT GetDesc(DXGI_OUTPUT_DESC* desc) = 0;
	};

	class IDXGIAdapter : public IDXGIObject
	{
	public:
		virtual HRESULT GetDesc(DXGI_ADAPTER_DESC* desc) = 0;
	};

	class IDXGIAdapter2 : public IDXGIAdapter
	{
	public:
		virtual HRESULT GetDesc2(DXGI_ADAPTER_DESC2* desc) = 0;
	};

	class IDXGISwapChain1 : public IDXGIObject
	{
	public:
		virtual HRESULT Present(UINT syncInterval, UINT flags) = 0;

		virtual HRESULT GetDesc1(DXGI_SWAP_CHAIN_DESC1* desc) = 0;

		/// Buffer 0 as an ID3D11Texture2D.
		virtual HRESULT GetBuffer(UINT buffer, ID3D11Texture2D** texture) = 0;

		virtual HRESULT ResizeBuffers(UINT bufferCount, UINT width, UINT height, DXGI_FORMAT format, UINT flags) = 0;

		virtual HRESULT GetContainingOutput(IDXGIOutput** output) = 0;
	};

	class IDXGIFactory1 : public IDXGIObject
	{
	public:
		virtual HRESULT EnumAdapters(UINT index, IDXGIAdapter** adapter) = 0;
	};

	class IDXGIFactory2 : public IDXGIFactory1
	{
	public:
		virtual HRESULT CreateSwapChainForHwnd(IUnknown* device, HWND window, const DXGI_SWAP_CHAIN_DESC1* desc,
			const void* fullscreenDesc, IDXGIOutput* restrictToOutput, IDXGISwapChain1** swapChain) = 0;

		virtual HRESULT MakeWindowAssociation(HWND window, UINT flags) = 0;
	};

	class IDXGIFactory5 : public IDXGIFactory2
	{
	public:
		virtual HRESULT CheckFeatureSupport(DXGI_FEATURE feature, void* data, UINT dataSize) = 0;
	};

	// ---- Entry points ----------------------------------------------------------------------------
	/// "D3D11CreateDevice" of "d3d11.dll". With no adapter, the driver type chooses the device;
	/// with an adapter it must be D3D_DRIVER_TYPE_UNKNOWN. The device replays onto the OpenGL
	/// context current on the calling thread.
	using PFN_D3D11_CREATE_DEVICE = HRESULT (*)(IDXGIAdapter* adapter, D3D_DRIVER_TYPE driverType, void* software,
		UINT flags, const D3D_FEATURE_LEVEL* featureLevels, UINT featureLevelCount, UINT sdkVersion,
		ID3D11Device** device, D3D_FEATURE_LEVEL* featureLevel, ID3D11DeviceContext** context);

	/// "CreateDXGIFactory1" of "dxgi.dll"; ask the factory for IDXGIFactory2 or IDXGIFactory5.
	using PFN_CREATE_DXGI_FACTORY1 = HRESULT (*)(IDXGIFactory1** factory);

	/// The module of a library name: "d3d11.dll", "dxgi.dll" or "d3dcompiler_47.dll" (the last
	/// one absent while the compiler is switched off for testing). Null for any other name.
	[[nodiscard]] void* LoadSystemLibrary(const char* fileName) noexcept;

	/// A function of a module from LoadSystemLibrary, null when the module has no such function.
	[[nodiscard]] void* GetProcAddress(void* module, const char* name) noexcept;

	/// The OpenGL context current on the calling thread, which stops being current there (so that
	/// a device made on a start-up task can be used on another thread). Null when none is current.
	[[nodiscard]] void* DetachCurrentContext() noexcept;

	/// Makes a context from DetachCurrentContext current on the calling thread with the window
	/// (an SDL_Window*); true when it is current afterwards.
	bool AttachContext(HWND window, void* context) noexcept;

	/// The thread a device's GL context is current on, as its owner gives it to the layer. A device
	/// may be called from any thread, as Direct3D's may: a creation made on a thread without a
	/// current GL context is answered at once, its GL part made on the owner's thread later (see
	/// GetMadeResult); a query that needs the context is run on the owner's thread while the caller
	/// waits; and an object whose last reference goes there is deleted on the owner's thread later
	/// (the caller does not wait).
	class IOwnerThread
	{
	public:
		virtual ~IOwnerThread() = default;

		/// Runs the call on the owner's thread, with the context current, and returns once it has
		/// run (true) or was dropped without running (false); its exception is thrown here.
		virtual bool run(const std::function<void()>& call) = 0;

		/// Has the owner's thread run the call later; the caller goes on at once.
		virtual void post(std::function<void()> call) = 0;
	};

	/// The outcome of making an object of the device (its GL part) where a thread without the GL
	/// context created it: such a creation is answered at once, and the object is made on the
	/// context's thread before anything uses it (at the latest when the immediate context is next
	/// called). On the context's thread this makes it now when it still waits, and answers S_OK, or
	/// the failure that left it empty (a view answers for its resource as well); elsewhere S_FALSE
	/// while it waits. An object made at once, or one without a GL part, answers S_OK.
	[[nodiscard]] HRESULT GetMadeResult(ID3D11DeviceChild* object) noexcept;

	/// On the context's thread: makes every object of the device still waiting, in the order they
	/// were created (the frame's start; the immediate context does it too before it uses anything).
	void MakeWaitingObjects(ID3D11Device* device) noexcept;

	/// Installs the owner's thread. Without one, every call runs on the thread that makes it.
	void SetOwnerThread(IOwnerThread* owner) noexcept;

	/// Removes it, when it is the one installed.
	void RemoveOwnerThread(const IOwnerThread* owner) noexcept;
}
