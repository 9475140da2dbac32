/*
 * Chooses a graphics adapter and creates the Direct3D 11 device and its immediate context on it.
 * The constructor loads the system libraries and the DXGI factories; init then lists the adapters
 * and calls createDevice, which tries hardware, then WARP, then the reference driver. For the
 * Hardware selection a small cache file carries the last adapter and its feature levels to the
 * next start, which spares probing that adapter with a test device. A broken library or factory,
 * or the failure of the last driver tried, ends in an EngineError.
 */
#include "graphics/d3d11/D3D11Device.hpp"
#include <array>
#include <cstring>
#include <optional>
#include "base/AtomicFile.hpp"
#include "base/BinaryReader.hpp"
#include "base/BinaryWriter.hpp"
#include "base/CacheDirectory.hpp"
#include "base/Error.hpp"
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "base/Log.hpp"

namespace qrv
{
	using namespace d3d11;

	// The views point at string literals, so they stay valid for good. Values outside the list,
	// such as an odd number read from the cache file, give "Unknown".
	StringView ToString(const D3D_FEATURE_LEVEL level) noexcept
	{
		switch (level)
		{
		case D3D_FEATURE_LEVEL_9_1: return U"D3D_FEATURE_LEVEL_9_1";
		case D3D_FEATURE_LEVEL_9_2: return U"D3D_FEATURE_LEVEL_9_2";
		case D3D_FEATURE_LEVEL_9_3: return U"D3D_FEATURE_LEVEL_9_3";
		case D3D_FEATURE_LEVEL_10_0: return U"D3D_FEATURE_LEVEL_10_0";
		case D3D_FEATURE_LEVEL_10_1: return U"D3D_FEATURE_LEVEL_10_1";
		case D3D_FEATURE_LEVEL_11_0: return U"D3D_FEATURE_LEVEL_11_0";
		case D3D_FEATURE_LEVEL_11_1: return U"D3D_FEATURE_LEVEL_11_1";
		case D3D_FEATURE_LEVEL_12_0: return U"D3D_FEATURE_LEVEL_12_0";
		case D3D_FEATURE_LEVEL_12_1: return U"D3D_FEATURE_LEVEL_12_1";
		default: return U"Unknown";
		}
	}

	namespace
	{
		// Eight 32-bit values fill bytes 0 to 31 and two flags bytes 32 and 33; the last two bytes
		// are written as zero and not read. ReadAdapterCache and WriteAdapterCache must keep the
		// same offsets.
		constexpr int64 AdapterCacheSize = 36;

		FilePath AdapterCachePath()
		{
			return (GetEngineCacheDirectory() + U"gpu/adapter.cache");
		}

		struct AdapterCache
		{
			// Windows keeps a LUID unique only until the system restarts, so a record may stop
			// matching after a reboot; the adapter is then probed afresh.
			uint32 luidLow = 0;
			int32 luidHigh = 0;
			uint32 vendorId = 0;
			uint32 deviceId = 0;
			uint32 subSysId = 0;
			uint32 revision = 0;
			uint32 maxLevel = 0;
			uint32 selectedLevel = 0;
			bool supportsD3D11_1 = false;
			bool computeShadersOn10 = false;

			// All six values must agree. Two cards of the same model share the ids and are told
			// apart by the LUID alone.
			[[nodiscard]] bool matches(const DXGI_ADAPTER_DESC& desc) const noexcept
			{
				return ((desc.AdapterLuid.LowPart == luidLow) && (desc.AdapterLuid.HighPart == luidHigh)
					&& (desc.VendorId == vendorId) && (desc.DeviceId == deviceId) && (desc.SubSysId == subSysId)
					&& (desc.Revision == revision));
			}
		};

		// Bytes are stored lowest first: 78 56 34 12 gives 0x12345678. Each byte is widened before
		// its shift, as a plain uint8 would become a signed int and could overflow at << 24.
		uint32 GetU32(const uint8* bytes) noexcept
		{
			return (static_cast<uint32>(bytes[0]) | (static_cast<uint32>(bytes[1]) << 8)
				| (static_cast<uint32>(bytes[2]) << 16) | (static_cast<uint32>(bytes[3]) << 24));
		}

		void PutU32(uint8* bytes, const uint32 value) noexcept
		{
			for (int i = 0; i < 4; ++i)
			{
				bytes[i] = static_cast<uint8>(value >> (8 * i));
			}
		}

		// The fields are taken as they are: a record that matches no adapter only costs the full
		// enumeration, and a level the adapter cannot create falls through to the next attempt.
		std::optional<AdapterCache> ReadAdapterCache()
		{
			BinaryReader reader{ AdapterCachePath() };
			std::array<uint8, AdapterCacheSize> bytes{};
			// A missing, unreadable or short file counts as no record, and init then probes every
			// adapter it can.
			if (!reader.isOpen() || (reader.read(bytes.data(), AdapterCacheSize) != AdapterCacheSize))
			{
				return std::nullopt;
			}
			AdapterCache cache;
			cache.luidLow = GetU32(&bytes[0]);
			cache.luidHigh = static_cast<int32>(GetU32(&bytes[4]));
			cache.vendorId = GetU32(&bytes[8]);
			cache.deviceId = GetU32(&bytes[12]);
			cache.subSysId = GetU32(&bytes[16]);
			cache.revision = GetU32(&bytes[20]);
			cache.maxLevel = GetU32(&bytes[24]);
			cache.selectedLevel = GetU32(&bytes[28]);
			cache.supportsD3D11_1 = (bytes[32] != 0);
			cache.computeShadersOn10 = (bytes[33] != 0);
			return cache;
		}

		// The outcome is dropped on purpose: without the file the next start merely enumerates in
		// full.
		void WriteAdapterCache(const D3D11Adapter& adapter)
		{
			std::array<uint8, AdapterCacheSize> bytes{};
			PutU32(&bytes[0], adapter.desc.AdapterLuid.LowPart);
			PutU32(&bytes[4], static_cast<uint32>(adapter.desc.AdapterLuid.HighPart));
			PutU32(&bytes[8], adapter.desc.VendorId);
			PutU32(&bytes[12], adapter.desc.DeviceId);
			PutU32(&bytes[16], adapter.desc.SubSysId);
			PutU32(&bytes[20], adapter.desc.Revision);
			PutU32(&bytes[24], adapter.maxLevel);
			PutU32(&bytes[28], adapter.selectedLevel);
			bytes[32] = (adapter.supportsD3D11_1 ? 1 : 0);
			bytes[33] = (adapter.computeShadersOn10 ? 1 : 0);
			(void)WriteFileAtomically(AdapterCachePath(), [&bytes](IWriter& writer) {
				return (writer.write(bytes.data(), AdapterCacheSize) == AdapterCacheSize);
			});
		}

		// createDevice looks for kind 2 when the selection is none of Hardware, WARP and
		// Reference.
		int32 VendorKind(const uint32 vendorId) noexcept
		{
			switch (vendorId)
			{
			case 0x10DE: return 0;
			case 0x1002: return 1;
			case 0x8086: return 2;
			case 0x1414: return 3;
			default: return 4;
			}
		}

		String AdapterName(const DXGI_ADAPTER_DESC& desc)
		{
			size_t length = 0;
			// The description is a fixed array of 128 UTF-16 units. The bound is tested first, so
			// a name that fills it without a terminator is not read past its end.
			while ((length < 128) && (desc.Description[length] != u'\0'))
			{
				++length;
			}
			return Unicode::FromUTF16(std::u16string_view{ desc.Description, length });
		}

		void LogAdapter(const size_t index, const D3D11Adapter& adapter)
		{
			const String text = Fmt(U"{} (Dedicated GPU memory: {}, System: {}, Shared: {})", adapter.name,
				FormatDataSize(static_cast<int64>(adapter.desc.DedicatedVideoMemory)),
				FormatDataSize(static_cast<int64>(adapter.desc.DedicatedSystemMemory)),
				FormatDataSize(static_cast<int64>(adapter.desc.SharedSystemMemory)));
			LogToEngine(LogLevel::Info, Fmt(U"ℹ️ IDXGIAdapter [{}]: {} (supports Direct3D 11.{} runtime)",
				index, text, (adapter.supportsD3D11_1 ? 1 : 0)));
		}

		// Creates with the longest level list the runtime accepts: runtimes without Direct3D 11.1
		// reject lists that name 11_1 or 12_x with E_INVALIDARG.
		template <size_t N>
		HRESULT CreateWithLevelLists(PFN_D3D11_CREATE_DEVICE create, IDXGIAdapter* adapter, const D3D_DRIVER_TYPE driverType,
			const std::array<std::vector<D3D_FEATURE_LEVEL>, N>& lists, ID3D11Device** device, D3D_FEATURE_LEVEL* level,
			ID3D11DeviceContext** context)
		{
			// Any result but E_INVALIDARG ends the loop, success or not: a shorter list helps only
			// when the runtime did not know a level. The lists must therefore run from the most to
			// the fewest levels.
			HRESULT hr = E_INVALIDARG;
			for (const auto& list : lists)
			{
				hr = create(adapter, driverType, nullptr, 0, list.data(), static_cast<UINT>(list.size()), D3D11_SDK_VERSION,
					device, level, context);
				if (hr != E_INVALIDARG)
				{
					break;
				}
			}
			return hr;
		}

		// Finds the highest level by creating a device that is released on return. On false the
		// caller discards the record, so half-filled fields do no harm.
		bool ProbeAdapter(PFN_D3D11_CREATE_DEVICE create, D3D11Adapter& adapter, const D3D_FEATURE_LEVEL minimumLevel)
		{
			const std::array<std::vector<D3D_FEATURE_LEVEL>, 3> lists{ {
				{ D3D_FEATURE_LEVEL_12_1, D3D_FEATURE_LEVEL_12_0, D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1, D3D_FEATURE_LEVEL_10_0 },
				{ D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1, D3D_FEATURE_LEVEL_10_0 },
				{ D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1, D3D_FEATURE_LEVEL_10_0 } } };
			ComPtr<ID3D11Device> device;
			ComPtr<ID3D11DeviceContext> context;
			D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_9_1;
			// Direct3D demands the UNKNOWN driver type whenever an adapter is named; HARDWARE
			// together with an adapter is refused.
			const HRESULT hr = CreateWithLevelLists(create, adapter.adapter.Get(), D3D_DRIVER_TYPE_UNKNOWN, lists,
				device.ReleaseAndGetAddressOf(), &level, context.ReleaseAndGetAddressOf());
			if (FAILED(hr))
			{
				LogToEngine(LogLevel::Fail, U"❌ - D3D11CreateDevice() failed");
				return false;
			}
			adapter.maxLevel = level;
			// The level constants rise with the level, so a plain comparison ranks them.
			if (adapter.maxLevel < minimumLevel)
			{
				LogToEngine(LogLevel::Fail, Fmt(U"❌ - adapter.maxLevel ({}) does not meet minimumFeatureLevel requirments ({})",
					ToString(adapter.maxLevel), ToString(minimumLevel)));
				return false;
			}
			adapter.selectedLevel = adapter.maxLevel;
			D3D11_FEATURE_DATA_D3D10_X_HARDWARE_OPTIONS options{};
			// When the query fails the flag keeps its default.
			if (SUCCEEDED(device->CheckFeatureSupport(D3D11_FEATURE_D3D10_X_HARDWARE_OPTIONS, &options, sizeof(options))))
			{
				adapter.computeShadersOn10 = (options.ComputeShaders_Plus_RawAndStructuredBuffers_Via_Shader_4_x != 0);
			}
			LogToEngine(LogLevel::Info, Fmt(U"ℹ️ - [D3D_DRIVER_TYPE_HARDWARE] selected: {} (max: {})",
				ToString(adapter.selectedLevel), ToString(adapter.maxLevel)));
			return true;
		}

		// Returns the usable adapters in DXGI's order. Skipped ones leave no gap, so a position in
		// the result can be lower than the index DXGI and the log use.
		Array<D3D11Adapter> EnumerateAdapters(PFN_D3D11_CREATE_DEVICE create, IDXGIFactory2* factory, const std::optional<AdapterCache>& cache)
		{
			Array<D3D11Adapter> adapters;
			for (UINT index = 0;; ++index)
			{
				ComPtr<IDXGIAdapter> adapter;
				// EnumAdapters fails for the first index past the last adapter, which ends the
				// loop.
				if (FAILED(factory->EnumAdapters(index, adapter.ReleaseAndGetAddressOf())))
				{
					break;
				}
				D3D11Adapter record;
				record.adapter = adapter;
				if (FAILED(adapter->GetDesc(&record.desc)))
				{
					continue;
				}
				record.name = AdapterName(record.desc);
				record.vendorKind = VendorKind(record.desc.VendorId);

				// Tested before probing, since saving the test device is the point of the cache.
				if (cache && cache->matches(record.desc))
				{
					LogToEngine(LogLevel::Info, U"ℹ️ Cached adapter info found");
					record.maxLevel = static_cast<D3D_FEATURE_LEVEL>(cache->maxLevel);
					record.selectedLevel = static_cast<D3D_FEATURE_LEVEL>(cache->selectedLevel);
					record.supportsD3D11_1 = cache->supportsD3D11_1;
					record.computeShadersOn10 = cache->computeShadersOn10;
					LogAdapter(index, record);
					adapters.push_back(std::move(record));
					// Adapters after the match are not looked at. If the match is at index 0 the
					// list has one entry, which createDevice must pick; if it is at index 1,
					// adapter 0 has already been probed and the two are compared again.
					break;
				}

				ComPtr<IDXGIAdapter2> adapter2;
				// IDXGIAdapter2 arrived with DXGI 1.2, the companion of the Direct3D 11.1 runtime,
				// so its presence answers for that runtime.
				if (SUCCEEDED(adapter.As(adapter2)))
				{
					record.supportsD3D11_1 = true;
					DXGI_ADAPTER_DESC2 desc2;
					// Software adapters are left out so that they never compete with hardware;
					// with nothing else present the list stays empty and createDevice turns to
					// WARP.
					if (SUCCEEDED(adapter2->GetDesc2(&desc2)) && ((desc2.Flags & DXGI_ADAPTER_FLAG_SOFTWARE) != 0))
					{
						LogToEngine(LogLevel::Info, Fmt(U"ℹ️ IDXGIAdapter [{}] is Microsoft Basics Display Driver (skipped)", index));
						continue;
					}
				}
				LogAdapter(index, record);
				if (ProbeAdapter(create, record, D3D_FEATURE_LEVEL_10_0))
				{
					adapters.push_back(std::move(record));
				}
				else
				{
					LogToEngine(LogLevel::Fail, U"❌ - getHardwareDevice() failed");
				}
			}
			return adapters;
		}
	}

	D3D11Device::D3D11Device(const D3D11DeviceSelection selection)
		: m_selection{ detail::Normalized(selection) }
	{
		// The module handles are not freed: m_createDevice points into d3d11.dll and is called
		// later, from init.
		void* d3d11 = LoadSystemLibrary("d3d11.dll");
		void* dxgi = LoadSystemLibrary("dxgi.dll");
		if (d3d11 == nullptr)
		{
			throw EngineError{ U"Failed to load `d3d11.dll`" };
		}
		if (dxgi == nullptr)
		{
			throw EngineError{ U"Failed to load `dxgi.dll`" };
		}
		m_createDevice = reinterpret_cast<PFN_D3D11_CREATE_DEVICE>(GetProcAddress(d3d11, "D3D11CreateDevice"));
		auto createFactory = reinterpret_cast<PFN_CREATE_DXGI_FACTORY1>(GetProcAddress(dxgi, "CreateDXGIFactory1"));
		if (m_createDevice == nullptr)
		{
			throw EngineError{ U"Failed to get function: `D3D11CreateDevice`" };
		}
		if (createFactory == nullptr)
		{
			throw EngineError{ U"Failed to get function: `CreateDXGIFactory1`" };
		}
		ComPtr<IDXGIFactory1> factory;
		if (FAILED(createFactory(factory.ReleaseAndGetAddressOf())) || FAILED(factory.As(m_factory2)))
		{
			throw EngineError{ U"CreateDXGIFactory1() failed" };
		}
		// This interface is optional. m_factory5 stays empty on systems without it, and no error
		// is raised.
		ComPtr<IDXGIFactory1> factory5;
		if (SUCCEEDED(createFactory(factory5.ReleaseAndGetAddressOf())) && SUCCEEDED(factory5.As(m_factory5)))
		{
			LogToEngine(LogLevel::Info, U"ℹ️ DXGIFactory5 is available");
		}
	}

	D3D11Device::~D3D11Device() = default;

	void D3D11Device::init()
	{
		std::optional<AdapterCache> cache;
		// Other selections skip the cache because a match cuts the list short, while the search by
		// vendor kind needs all of it.
		if (m_selection == D3D11DeviceSelection::Hardware)
		{
			cache = ReadAdapterCache();
		}
		m_adapters = EnumerateAdapters(m_createDevice, m_factory2.Get(), cache);
		if (!cache)
		{
			LogToEngine(LogLevel::Info, Fmt(U"ℹ️ {} adapters available", m_adapters.size()));
		}
		if (!createDevice())
		{
			throw EngineError{ U"detail::CreateDevice() failed" };
		}
	}

	// Asks for exactly the level found by probing or in the cache, with no lower one to fall back
	// on.
	bool D3D11Device::createHardwareDevice(const D3D11Adapter& adapter)
	{
		const D3D_FEATURE_LEVEL level = adapter.selectedLevel;
		D3D_FEATURE_LEVEL achieved = level;
		HRESULT hr = m_createDevice(adapter.adapter.Get(), D3D_DRIVER_TYPE_UNKNOWN, nullptr, 0, &level, 1, D3D11_SDK_VERSION,
			m_device.ReleaseAndGetAddressOf(), &achieved, m_context.ReleaseAndGetAddressOf());
		if (FAILED(hr))
		{
			// Second attempt, without an adapter: the system's default one is used, and the driver
			// type must then be named as HARDWARE.
			hr = m_createDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, &level, 1, D3D11_SDK_VERSION,
				m_device.ReleaseAndGetAddressOf(), &achieved, m_context.ReleaseAndGetAddressOf());
		}
		if (FAILED(hr))
		{
			return false;
		}
		LogToEngine(LogLevel::Info, Fmt(U"✅ D3D11 device created. Driver type: Hardware ({0}) ({1})", adapter.name, ToString(achieved)));
		return true;
	}

	// Works in two steps: a throwaway device finds the highest level the driver offers, then the
	// real device is created at that level alone.
	bool D3D11Device::createSoftwareDevice(const D3D_DRIVER_TYPE driverType)
	{
		const bool warp = (driverType == D3D_DRIVER_TYPE_WARP);
		D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_10_1;
		{
			// The inner scope releases the query device before the real one is made.
			ComPtr<ID3D11Device> query;
			HRESULT hr;
			if (warp)
			{
				const std::array<std::vector<D3D_FEATURE_LEVEL>, 3> lists{ {
					{ D3D_FEATURE_LEVEL_12_1, D3D_FEATURE_LEVEL_12_0, D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1 },
					{ D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1 },
					{ D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1 } } };
				hr = CreateWithLevelLists(m_createDevice, nullptr, driverType, lists, query.ReleaseAndGetAddressOf(), &level, nullptr);
			}
			else
			{
				const std::array<std::vector<D3D_FEATURE_LEVEL>, 2> lists{ {
					{ D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1 },
					{ D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1 } } };
				hr = CreateWithLevelLists(m_createDevice, nullptr, driverType, lists, query.ReleaseAndGetAddressOf(), &level, nullptr);
			}
			if (FAILED(hr))
			{
				// A failed query is not final: the real creation below still tries 10_1, and its
				// result decides.
				level = D3D_FEATURE_LEVEL_10_1;
			}
		}
		LogToEngine(LogLevel::Info, Fmt(U"ℹ️ [{}] supports {}", (warp ? U"D3D_DRIVER_TYPE_WARP" : U"D3D_DRIVER_TYPE_REFERENCE"), ToString(level)));
		D3D_FEATURE_LEVEL achieved = level;
		if (FAILED(m_createDevice(nullptr, driverType, nullptr, 0, &level, 1, D3D11_SDK_VERSION,
			m_device.ReleaseAndGetAddressOf(), &achieved, m_context.ReleaseAndGetAddressOf())))
		{
			return false;
		}
		LogToEngine(LogLevel::Info, Fmt(U"✅ D3D11 device created. Driver type: {} ({})", (warp ? U"WARP" : U"Reference"), ToString(achieved)));
		return true;
	}

	// Sorts out the selection into one hardware attempt and up to two software ones. It returns
	// false only when the reference driver, the last resort, fails too.
	bool D3D11Device::createDevice()
	{
		bool warp = (m_selection == D3D11DeviceSelection::WARP);
		bool reference = (m_selection == D3D11DeviceSelection::Reference);
		if (m_adapters.isEmpty())
		{
			LogToEngine(LogLevel::Warning, U"ℹ️ Adapter not found. Fallback to WARP");
			// Holds even when the reference driver was asked for: without adapters WARP is tried
			// first.
			warp = true;
			reference = false;
		}
		else if (!warp && !reference)
		{
			size_t target = 0;
			if (m_selection == D3D11DeviceSelection::Hardware)
			{
				for (size_t i = 1; i < m_adapters.size(); ++i)
				{
					// The strict comparison keeps the earlier adapter on a tie: with 128 MB, 8 GB
					// and 8 GB the target is 1.
					if (m_adapters[i].desc.DedicatedVideoMemory > m_adapters[target].desc.DedicatedVideoMemory)
					{
						target = i;
					}
				}
			}
			else
			{
				// Takes the first adapter of kind 2, or the last in the list if there is none:
				// kinds 0, 2, 1 give 1, and kinds 0, 1, 4 give 2.
				target = (m_adapters.size() - 1);
				for (size_t i = 0; i < m_adapters.size(); ++i)
				{
					if (m_adapters[i].vendorKind == 2)
					{
						target = i;
						break;
					}
				}
			}
			LogToEngine(LogLevel::Info, Fmt(U"ℹ️ targetAdapterIndex: {} ({})", target, m_adapters[target].name));
			if (createHardwareDevice(m_adapters[target]))
			{
				// Written only after the device exists, so an adapter that failed is not
				// remembered; software devices are not recorded.
				if (m_selection == D3D11DeviceSelection::Hardware)
				{
					WriteAdapterCache(m_adapters[target]);
				}
				return true;
			}
			LogToEngine(LogLevel::Warning, U"ℹ️ Failed to create device from hardware. Fallback to WARP");
			warp = true;
		}
		if (warp)
		{
			if (createSoftwareDevice(D3D_DRIVER_TYPE_WARP))
			{
				return true;
			}
			LogToEngine(LogLevel::Warning, U"ℹ️ Failed to create WARP driver. Fallback to the reference driver");
		}
		// Reached when WARP failed or when the reference driver was selected, in which case WARP
		// is not tried.
		return createSoftwareDevice(D3D_DRIVER_TYPE_REFERENCE);
	}
}
