// DXGI over SDL2 and the GL context: the factory, the adapter list (the GL renderer, or the
// adapters a test configured), device creation by adapter or driver type, the swap chain.
#include <SDL2/SDL.h>
#include <algorithm>
#include <cstring>
#include <string>
#include "platform/d3d11/D3DCompiler.hpp"
#include "platform/d3d11/GLObjects.hpp"

namespace qrv::d3d11::detail
{
	// Present calls this after it has changed GL state directly, so that the device context does
	// not go on relying on what it last set.
	void InvalidateContextState(ID3D11DeviceContext* context);

	// A non-null result is the texture Present blits straight to the window. Null means that it
	// must call SettleDeferredResolve and blit the swap chain's own buffer.
	ComPtr<GLTexture2D> TakeDeferredResolve(ID3D11DeviceContext* context, const GLTexture2D* buffer);

	void SettleDeferredResolve(ID3D11DeviceContext* context);

	namespace
	{
		// Base shared by both adapter classes next to their DXGI interface. D3D11CreateDevice
		// casts an IDXGIAdapter across to it to get at the capabilities the interface does not
		// expose.
		class AdapterRecord
		{
		public:
			explicit AdapterRecord(testing::FakeAdapter info) : m_info{ std::move(info) } {}

			virtual ~AdapterRecord() = default;

			testing::FakeAdapter m_info;

		protected:
			void fill(DXGI_ADAPTER_DESC* desc) const
			{
				*desc = {};
				// Description holds 128 characters, so copying stops at 127 and the last one stays
				// zero from the clearing above. A 200-character name is cut to 127 and is still
				// terminated.
				const size_t length = std::min<size_t>(m_info.description.size(), 127);
				std::copy_n(m_info.description.data(), length, desc->Description);
				desc->VendorId = m_info.vendorId;
				desc->DeviceId = m_info.deviceId;
				desc->SubSysId = m_info.subSysId;
				desc->Revision = m_info.revision;
				desc->DedicatedVideoMemory = m_info.dedicatedVideoMemory;
				desc->DedicatedSystemMemory = m_info.dedicatedSystemMemory;
				desc->SharedSystemMemory = m_info.sharedSystemMemory;
				desc->AdapterLuid = m_info.luid;
			}
		};

		class Adapter final : public IDXGIAdapter, public AdapterRecord
		{
		public:
			using AdapterRecord::AdapterRecord;

			HRESULT GetDesc(DXGI_ADAPTER_DESC* desc) override
			{
				if (desc == nullptr) { return E_INVALIDARG; }
				fill(desc);
				return S_OK;
			}
		};

		class Adapter2 final : public IDXGIAdapter2, public AdapterRecord
		{
		public:
			using AdapterRecord::AdapterRecord;

			HRESULT GetDesc(DXGI_ADAPTER_DESC* desc) override
			{
				if (desc == nullptr) { return E_INVALIDARG; }
				fill(desc);
				return S_OK;
			}

			HRESULT GetDesc2(DXGI_ADAPTER_DESC2* desc) override
			{
				if (desc == nullptr) { return E_INVALIDARG; }
				// Desc is the DXGI_ADAPTER_DESC part of the larger structure, so both queries
				// report the same values.
				fill(&desc->Desc);
				desc->Flags = m_info.flags;
				return S_OK;
			}
		};

		std::u16string Widen(const char* text)
		{
			std::u16string result;
			for (const char* p = text; p && *p; ++p)
			{
				// Each byte becomes one UTF-16 unit; nothing is decoded as UTF-8. Going through
				// unsigned char keeps the value positive: byte 0xE9 becomes 0x00E9 and not 0xFFE9
				// where char is signed.
				result.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
			}
			return result;
		}

		// The one real adapter: the renderer of the GL context.
		testing::FakeAdapter SystemAdapter()
		{
			testing::FakeAdapter adapter;
			// These values remain when no GL context can be had, so enumeration still yields one
			// adapter.
			adapter.description = u"OpenGL";
			adapter.vendorId = 0x10005;
			adapter.deviceId = 0;
			adapter.luid = { 1, 0 };
			if (EnsureGL())
			{
				const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
				const std::string vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
				adapter.description = Widen(renderer);
				if (vendor.find("NVIDIA") != std::string::npos) { adapter.vendorId = 0x10DE; }
				else if ((vendor.find("AMD") != std::string::npos) || (vendor.find("ATI") != std::string::npos)) { adapter.vendorId = 0x1002; }
				else if (vendor.find("Intel") != std::string::npos) { adapter.vendorId = 0x8086; }
				if (GLEW_NVX_gpu_memory_info)
				{
					GLint kilobytes = 0;
					glGetIntegerv(0x9047, &kilobytes);
					// Widening before the multiplication matters: 8388608 kilobytes times 1024 is
					// 8589934592, which a 32-bit int cannot hold.
					adapter.dedicatedVideoMemory = (static_cast<size_t>(kilobytes) * 1024);
				}
			}
			adapter.maxLevel = D3D_FEATURE_LEVEL_11_0;
			return adapter;
		}

		// The list is built anew on each call and returned by value. A configured list replaces
		// the system adapter entirely and may be empty, which callers have to handle.
		std::vector<testing::FakeAdapter> AdapterList()
		{
			if (Config().adapters)
			{
				return *Config().adapters;
			}
			return { SystemAdapter() };
		}

		// ---- Swap chain ------------------------------------------------------------------------
		class Output final : public IDXGIOutput
		{
		public:
			explicit Output(int display) : m_display{ display } {}

			HRESULT GetDesc(DXGI_OUTPUT_DESC* desc) override
			{
				if (desc == nullptr) { return E_INVALIDARG; }
				*desc = {};
				// SDL counts displays from 0 and the device names count from 1, so display 0 is
				// reported as \\.\DISPLAY1.
				const std::u16string name = (u"\\\\.\\DISPLAY" + Widen(std::to_string(m_display + 1).c_str()));
				std::copy_n(name.data(), std::min<size_t>(name.size(), 31), desc->DeviceName);
				SDL_Rect bounds{};
				if (SDL_GetDisplayBounds(m_display, &bounds) == 0)
				{
					// The rectangle stores edges, not a size: a 2560x1440 display placed at (1920,
					// 0) gives (1920, 0, 4480, 1440).
					desc->DesktopCoordinates = { bounds.x, bounds.y, (bounds.x + bounds.w), (bounds.y + bounds.h) };
				}
				SDL_DisplayMode mode{};
				// A configured rate takes precedence over SDL's. If neither source supplies one,
				// the field keeps the zero set above.
				if (Config().refreshRate != 0)
				{
					desc->RefreshRate = Config().refreshRate;
				}
				else if (SDL_GetCurrentDisplayMode(m_display, &mode) == 0)
				{
					desc->RefreshRate = static_cast<UINT>(std::max(0, mode.refresh_rate));
				}
				return S_OK;
			}

		private:
			int m_display;
		};

		class SwapChain final : public IDXGISwapChain1
		{
		public:
			SwapChain(GLDevice* device, SDL_Window* window, const DXGI_SWAP_CHAIN_DESC1& desc)
				: m_window{ window }, m_desc{ desc }
			{
				// The raw pointer is stored in m_device without a reference being added, so the
				// one the ComPtr will later release is taken here.
				device->AddRef();
				*m_device.ReleaseAndGetAddressOf() = device;
			}

			// Makes the back buffer from m_desc, both at creation and on each resize. The old
			// buffer is let go only once its replacement exists, so a failed texture creation
			// leaves m_buffer as it was.
			HRESULT createBuffer()
			{
				if ((m_desc.Width == 0) || (m_desc.Height == 0))
				{
					int w = 0, h = 0;
					SDL_GL_GetDrawableSize(m_window, &w, &h);
					// Each zero dimension is filled in separately and written back, so GetDesc1
					// and Present see the real size. Width 0 and height 720 with a 1280x800
					// drawable give 1280x720. The lower bound of 1 avoids asking for an empty
					// texture.
					m_desc.Width = ((m_desc.Width == 0) ? static_cast<UINT>(std::max(w, 1)) : m_desc.Width);
					m_desc.Height = ((m_desc.Height == 0) ? static_cast<UINT>(std::max(h, 1)) : m_desc.Height);
				}
				D3D11_TEXTURE2D_DESC desc;
				desc.Width = m_desc.Width;
				desc.Height = m_desc.Height;
				desc.Format = m_desc.Format;
				desc.BindFlags = (D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE);
				ComPtr<ID3D11Texture2D> texture;
				const HRESULT hr = m_device->CreateTexture2D(&desc, nullptr, texture.ReleaseAndGetAddressOf());
				if (FAILED(hr))
				{
					return hr;
				}
				m_buffer.Reset();
				*m_buffer.ReleaseAndGetAddressOf() = static_cast<GLTexture2D*>(texture.Get());
				// The local ComPtr drops its reference on return, so m_buffer needs one of its
				// own.
				m_buffer->AddRef();
				m_buffer->m_swapChainBuffer = true;
				return S_OK;
			}

			// Checks run from cheapest to most demanding: a configured result, then window
			// visibility, then the GL context. Only when all of them let the call through is the
			// buffer copied to the window and swapped.
			HRESULT Present(const UINT syncInterval, const UINT flags) override
			{
				{
					// The inner block ends the life of this object before the configured callback
					// or any GL work runs.
					const auto counts = Counts();
					++counts->Present;
					counts->LastSyncInterval = syncInterval;
					counts->LastPresentFlags = flags;
				}
				if (Config().presentResult)
				{
					return Config().presentResult(syncInterval, flags);
				}
				if ((SDL_GetWindowFlags(m_window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0)
				{
					// This is a success code in DXGI, so FAILED does not catch it; a caller has to
					// compare for it. Nothing is drawn or swapped.
					return DXGI_STATUS_OCCLUDED;
				}
				SDL_GLContext context = SDL_GL_GetCurrentContext();
				if ((context == nullptr) || !m_buffer)
				{
					return DXGI_ERROR_DEVICE_REMOVED;
				}
				// Framebuffer 0 belongs to the window the context is current on, so the context
				// must be on this one before the blit.
				if (SDL_GL_GetCurrentWindow() != m_window)
				{
					SDL_GL_MakeCurrent(m_window, context);
				}
				// Every interval above 0 becomes 1, so 4 waits like 1. The last value is
				// remembered to spare a call to SDL on each frame.
				const int interval = ((syncInterval > 0) ? 1 : 0);
				if (interval != m_interval)
				{
					SDL_GL_SetSwapInterval(interval);
					m_interval = interval;
				}
				int w = 0, h = 0;
				SDL_GL_GetDrawableSize(m_window, &w, &h);
				const auto bw = static_cast<GLint>(m_desc.Width);
				const auto bh = static_cast<GLint>(m_desc.Height);
				ComPtr<ID3D11DeviceContext> immediate;
				m_device->GetImmediateContext(immediate.ReleaseAndGetAddressOf());
				// A multisampled texture resolved into the buffer as the frame's last step goes into a
				// window of the buffer's size by one blit that resolves and turns it over; any other
				// content is in the buffer itself.
				const ComPtr<GLTexture2D> resolved = (((bw == w) && (bh == h)) ? TakeDeferredResolve(immediate.Get(), m_buffer.Get()) : nullptr);
				if (!resolved)
				{
					// Any resolve still pending has to reach m_buffer before the blit below reads
					// it.
					SettleDeferredResolve(immediate.Get());
				}
				// The back buffer keeps row 0 at the top; the window's framebuffer wants it at the bottom.
				glDisable(GL_SCISSOR_TEST);
				// Scissor and colour mask apply to blits as well, so values left by the last draw
				// could clip the frame or drop channels. With sRGB conversion off, the blit does
				// not encode the colours on their way to the window.
				glDisable(GL_FRAMEBUFFER_SRGB);
				glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
				// The destination's vertical edges are swapped, h to 0, which turns the image
				// over: source row 0 lands in window row h - 1. Equal sizes copy pixel for pixel;
				// otherwise the image is stretched with filtering.
				glBlitNamedFramebuffer((resolved ? resolved->framebuffer() : m_buffer->framebuffer()), 0, 0, 0, bw, bh, 0, h, w, 0, GL_COLOR_BUFFER_BIT,
					(((bw == w) && (bh == h)) ? GL_NEAREST : GL_LINEAR));
				glEnable(GL_FRAMEBUFFER_SRGB);
				// Scissor and colour mask were not put back, so the context has to be told before
				// its next draw.
				InvalidateContextState(immediate.Get());
				SDL_GL_SwapWindow(m_window);
				return S_OK;
			}

			HRESULT GetDesc1(DXGI_SWAP_CHAIN_DESC1* desc) override
			{
				if (desc == nullptr) { return E_INVALIDARG; }
				*desc = m_desc;
				return S_OK;
			}

			HRESULT GetBuffer(const UINT buffer, ID3D11Texture2D** texture) override
			{
				// Index 0 is the only one accepted, whatever BufferCount says, since a single
				// texture backs the chain. The caller receives its own reference.
				if ((buffer != 0) || (texture == nullptr) || !m_buffer)
				{
					return E_INVALIDARG;
				}
				*texture = m_buffer.Get();
				(*texture)->AddRef();
				return S_OK;
			}

			// A buffer count of 0 and an unknown format keep the current values, while a zero
			// width or height is taken from the window by createBuffer. The buffer is a new
			// texture afterwards, so callers must fetch it again with GetBuffer.
			HRESULT ResizeBuffers(const UINT bufferCount, const UINT width, const UINT height, const DXGI_FORMAT format, const UINT flags) override
			{
				if (bufferCount != 0) { m_desc.BufferCount = bufferCount; }
				if (format != DXGI_FORMAT_UNKNOWN) { m_desc.Format = format; }
				m_desc.Width = width;
				m_desc.Height = height;
				m_desc.Flags = flags;
				return createBuffer();
			}

			HRESULT GetContainingOutput(IDXGIOutput** output) override
			{
				if (output == nullptr) { return E_INVALIDARG; }
				const int display = SDL_GetWindowDisplayIndex(m_window);
				if (display < 0)
				{
					*output = nullptr;
					return DXGI_ERROR_NOT_FOUND;
				}
				*output = new Output{ display };
				return S_OK;
			}

		private:
			// Borrowed, not owned: the window has to outlive the swap chain.
			SDL_Window* m_window;
			DXGI_SWAP_CHAIN_DESC1 m_desc;
			ComPtr<GLDevice> m_device;
			ComPtr<GLTexture2D> m_buffer;
			// Neither 0 nor 1, so the first Present always sets the interval.
			int m_interval = -1;
		};

		// ---- Factory ---------------------------------------------------------------------------
		template <class Base>
		class FactoryCommon : public Base
		{
		public:
			HRESULT EnumAdapters(const UINT index, IDXGIAdapter** adapter) override
			{
				if (adapter == nullptr) { return E_INVALIDARG; }
				*adapter = nullptr;
				const auto adapters = AdapterList();
				// Callers can count up until this result ends their loop. With only the system
				// adapter, index 0 succeeds and index 1 ends it.
				if (index >= adapters.size())
				{
					return DXGI_ERROR_NOT_FOUND;
				}
				const auto& info = adapters[index];
				if (info.answersAdapter2)
				{
					*adapter = new Adapter2{ info };
				}
				else
				{
					*adapter = new Adapter{ info };
				}
				return S_OK;
			}

			HRESULT CreateSwapChainForHwnd(IUnknown* device, HWND window, const DXGI_SWAP_CHAIN_DESC1* desc,
				const void*, IDXGIOutput*, IDXGISwapChain1** swapChain) override
			{
				// The cast yields null for a null pointer and for a device of another
				// implementation, and both are refused below. So is a sample count other than 1:
				// multisampled rendering needs a texture of its own, resolved into the buffer.
				auto* gl = dynamic_cast<GLDevice*>(device);
				if ((gl == nullptr) || (window == nullptr) || (desc == nullptr) || (swapChain == nullptr) || (desc->SampleDesc.Count != 1))
				{
					return E_INVALIDARG;
				}
				auto* chain = new SwapChain{ gl, static_cast<SDL_Window*>(window), *desc };
				const HRESULT hr = chain->createBuffer();
				if (FAILED(hr))
				{
					// Releases the reference from creation; the caller's pointer is left
					// unwritten.
					chain->Release();
					return hr;
				}
				*swapChain = chain;
				return S_OK;
			}

			HRESULT MakeWindowAssociation(HWND, UINT) override
			{
				return S_OK;
			}
		};

		class Factory2 final : public FactoryCommon<IDXGIFactory2>
		{
		};

		class Factory5 final : public FactoryCommon<IDXGIFactory5>
		{
		public:
			HRESULT CheckFeatureSupport(const DXGI_FEATURE feature, void* data, const UINT dataSize) override
			{
				// The size must match exactly, because a whole BOOL is written through the untyped
				// pointer.
				if ((feature != DXGI_FEATURE_PRESENT_ALLOW_TEARING) || (data == nullptr) || (dataSize != sizeof(BOOL)))
				{
					return E_INVALIDARG;
				}
				*static_cast<BOOL*>(data) = (Config().tearingSupported ? 1 : 0);
				return S_OK;
			}
		};

		HRESULT CreateDXGIFactory1(IDXGIFactory1** factory)
		{
			if (factory == nullptr)
			{
				return E_INVALIDARG;
			}
			// Both kinds are handed out as IDXGIFactory1, so a caller learns which one it has by
			// asking for the newer interface.
			if (Config().factory5Available)
			{
				*factory = new Factory5;
			}
			else
			{
				*factory = new Factory2;
			}
			return S_OK;
		}

		// ---- Devices ---------------------------------------------------------------------------
		bool NamesNewLevels(const D3D_FEATURE_LEVEL* levels, const UINT count)
		{
			for (UINT i = 0; i < count; ++i)
			{
				if (levels[i] >= D3D_FEATURE_LEVEL_11_1)
				{
					return true;
				}
			}
			return false;
		}

		// Works in stages: settle which adapter's capabilities apply, pick a feature level against
		// them, and only then create a GL-backed device. Arguments and levels are therefore judged
		// without a GLDevice being made.
		HRESULT D3D11CreateDevice(IDXGIAdapter* adapter, const D3D_DRIVER_TYPE driverType, void* software, UINT,
			const D3D_FEATURE_LEVEL* featureLevels, UINT featureLevelCount, const UINT sdkVersion,
			ID3D11Device** device, D3D_FEATURE_LEVEL* featureLevel, ID3D11DeviceContext** context)
		{
			// Counted before any check, so refused calls count too.
			++Counts()->D3D11CreateDevice;
			// Cleared first, so that every failure below leaves null in the outputs.
			if (device) { *device = nullptr; }
			if (context) { *context = nullptr; }
			if ((sdkVersion != D3D11_SDK_VERSION) || software)
			{
				return E_INVALIDARG;
			}
			static constexpr D3D_FEATURE_LEVEL DefaultLevels[] = { D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1, D3D_FEATURE_LEVEL_10_0,
				D3D_FEATURE_LEVEL_9_3, D3D_FEATURE_LEVEL_9_2, D3D_FEATURE_LEVEL_9_1 };
			if ((featureLevels == nullptr) || (featureLevelCount == 0))
			{
				// The default list leaves out 11_1, so an adapter that rejects that level still
				// accepts a call without a list.
				featureLevels = DefaultLevels;
				featureLevelCount = 6;
			}

			testing::FakeAdapter target;
			if (adapter)
			{
				auto* record = dynamic_cast<AdapterRecord*>(adapter);
				// An explicit adapter goes only with the unknown driver type; naming hardware or
				// WARP as well is an error, as in Direct3D 11.
				if ((record == nullptr) || (driverType != D3D_DRIVER_TYPE_UNKNOWN))
				{
					return E_INVALIDARG;
				}
				target = record->m_info;
			}
			else if (driverType == D3D_DRIVER_TYPE_HARDWARE)
			{
				const auto adapters = AdapterList();
				if (adapters.empty())
				{
					return DXGI_ERROR_UNSUPPORTED;
				}
				target = adapters.front();
			}
			else if ((driverType == D3D_DRIVER_TYPE_WARP) || (driverType == D3D_DRIVER_TYPE_REFERENCE))
			{
				if (!((driverType == D3D_DRIVER_TYPE_WARP) ? Config().warpAvailable : Config().referenceAvailable))
				{
					return DXGI_ERROR_UNSUPPORTED;
				}
				// These driver types have no entry in the adapter list, so apart from the level
				// the target keeps its default values.
				target.maxLevel = D3D_FEATURE_LEVEL_11_0;
			}
			else
			{
				return E_INVALIDARG;
			}

			if (target.failsDeviceCreation)
			{
				return DXGI_ERROR_UNSUPPORTED;
			}
			// One mention of 11_1 or higher fails the whole call, even if the list also holds
			// levels the adapter supports. A caller then has to retry with a shorter list.
			if (target.rejectsLevel11_1 && NamesNewLevels(featureLevels, featureLevelCount))
			{
				return E_INVALIDARG;
			}
			// The caller's order decides, not the highest level. With a maximum of 11_0, the list
			// 11_1, 11_0, 10_1 gives 11_0, but 10_0, 11_0 gives 10_0.
			const D3D_FEATURE_LEVEL* chosen = std::find_if(featureLevels, (featureLevels + featureLevelCount),
				[&](const D3D_FEATURE_LEVEL level) { return (level <= target.maxLevel); });
			if (chosen == (featureLevels + featureLevelCount))
			{
				return DXGI_ERROR_UNSUPPORTED;
			}
			if (featureLevel)
			{
				*featureLevel = *chosen;
			}
			// With neither output wanted the call is a query: the level has been written by now,
			// and S_FALSE says that it would do without creating anything.
			if ((device == nullptr) && (context == nullptr))
			{
				return S_FALSE;
			}
			if (!EnsureGL())
			{
				return E_FAIL;
			}
			auto* created = new GLDevice{ *chosen };
			created->m_computeShadersOn10 = target.computeShadersOn10;
			if (context)
			{
				created->GetImmediateContext(context);
			}
			if (device)
			{
				*device = created;
			}
			else
			{
				// The creation reference passes to the caller when a device was asked for;
				// otherwise it is dropped here, after the context has been fetched.
				created->Release();
			}
			return S_OK;
		}

		// ---- Modules ---------------------------------------------------------------------------
		struct Module
		{
			const char* name;
			const char* function;
			// Carries no type, so a caller must cast it back to the function's exact signature.
			void* address;
		};

		Module g_d3d11{ "d3d11.dll", "D3D11CreateDevice", reinterpret_cast<void*>(&D3D11CreateDevice) };
		Module g_dxgi{ "dxgi.dll", "CreateDXGIFactory1", reinterpret_cast<void*>(&CreateDXGIFactory1) };
		Module g_compiler{ "d3dcompiler_47.dll", "D3DCompile2", reinterpret_cast<void*>(&d3d11::D3DCompile2) };

		bool SameName(const char* a, const char* b)
		{
			for (; *a && *b; ++a, ++b)
			{
				// tolower is undefined for negative values other than EOF, hence the casts to
				// unsigned char.
				if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
				{
					return false;
				}
			}
			// The loop ends when either string does, so equality here means both ended together:
			// "dxgi" against "dxgi.dll" compares the terminator with '.' and fails.
			return (*a == *b);
		}
	}
}

namespace qrv::d3d11
{
	void* LoadSystemLibrary(const char* fileName) noexcept
	{
		using namespace detail;
		if (fileName == nullptr)
		{
			return nullptr;
		}
		if (SameName(fileName, g_d3d11.name)) { return &g_d3d11; }
		if (SameName(fileName, g_dxgi.name)) { return &g_dxgi; }
		if (SameName(fileName, g_compiler.name))
		{
			// Counted even when the configuration then reports the compiler as absent.
			++Counts()->LoadCompiler;
			return (Config().compilerAvailable ? &g_compiler : nullptr);
		}
		return nullptr;
	}

	// Together with AttachContext this moves a GL context between threads, since it can be current
	// on only one at a time. The caller keeps the returned pointer, null if none was current, and
	// passes it on.
	void* DetachCurrentContext() noexcept
	{
		SDL_GLContext context = SDL_GL_GetCurrentContext();
		if (context)
		{
			// Waits until the commands issued so far are complete before the context is given up.
			glFinish();
			SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
		}
		return context;
	}

	bool AttachContext(const HWND window, void* context) noexcept
	{
		// Null counts as success, so the result of a detach that found no context can be passed
		// straight back. If the context is already current here, the window is not looked at.
		if ((context == nullptr) || (SDL_GL_GetCurrentContext() == context))
		{
			return true;
		}
		return (SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window), static_cast<SDL_GLContext>(context)) == 0);
	}

	void* GetProcAddress(void* module, const char* name) noexcept
	{
		// The cast is unchecked, so module must be null or a handle from LoadSystemLibrary. Each
		// handle answers to its one function name, compared without regard to case.
		const auto* m = static_cast<const detail::Module*>(module);
		if ((m == nullptr) || (name == nullptr) || !detail::SameName(name, m->function))
		{
			return nullptr;
		}
		return m->address;
	}
}
