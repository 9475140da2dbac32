// Adapter selection, the adapter cache and the driver fallbacks of the Direct3D 11 device holder,
// on fake adapter lists of the Direct3D 11 layer.
#include <filesystem>
#include <fstream>
#include "base/CacheDirectory.hpp"
#include "base/Error.hpp"
#include "base/Unicode.hpp"
#include "graphics/d3d11/D3D11Device.hpp"
#include "platform/d3d11/D3D11Fixture.hpp"
#include "support/LogCapture.hpp"

namespace qrv::test
{
	using namespace d3d11;

	namespace
	{
		// The file in which the device holder remembers its adapter. The tests delete it, read it
		// and rewrite it to steer the next start.
		std::filesystem::path CachePath()
		{
			return Unicode::Narrow(GetEngineCacheDirectory() + U"gpu/adapter.cache");
		}

		// Makes a fake adapter whose device id follows from its LUID, so that adapters with
		// different LUIDs also differ there: LUID 7 gives device id 0x107.
		d3d11::testing::FakeAdapter Adapter(const char16_t* name, const size_t memory, const uint32 luid)
		{
			d3d11::testing::FakeAdapter adapter;
			adapter.description = name;
			adapter.dedicatedVideoMemory = memory;
			adapter.luid = { luid, 0 };
			adapter.deviceId = (0x100 + luid);
			return adapter;
		}

		// Fixture for starts on fake adapter lists. use() sets the list, start() runs one full
		// initialisation, and the tests then judge it by what it leaves behind: log lines, call
		// counts and the cache file.
		class D3D11DeviceTest : public D3D11LayerTest
		{
		protected:
			void SetUp() override
			{
				D3D11LayerTest::SetUp();
				// The cache is a real file that outlives a test, so an adapter remembered by an
				// earlier one could change the choice here. Removing a file that does not exist is
				// no error.
				std::filesystem::remove(CachePath());
			}

			// Installs a fresh configuration, so every other setting goes back to its default with
			// each call.
			void use(std::vector<d3d11::testing::FakeAdapter> adapters)
			{
				d3d11::testing::Configuration configuration;
				configuration.adapters = std::move(adapters);
				d3d11::testing::Configure(configuration);
			}

			// The holder is local and is gone when this returns, so a second call is a new start
			// that shares nothing with the first but the cache file.
			void start(const D3D11DeviceSelection selection = D3D11DeviceSelection::Hardware)
			{
				D3D11Device holder{ selection };
				holder.init();
				EXPECT_NE(holder.getDevice(), nullptr);
				EXPECT_NE(holder.getContext(), nullptr);
			}

			LogCapture log;
		};
	}

	TEST_F(D3D11DeviceTest, AdaptersOfEqualMemoryChooseTheLowerIndexAndTheMostMemoryWins)
	{
		// Equal memory, so the tie must go to index 0.
		use({ Adapter(u"First", 1024, 1), Adapter(u"Second", 1024, 2) });
		start();
		EXPECT_TRUE(log.contains(LogLevel::Info, U"ℹ️ 2 adapters available"));
		EXPECT_TRUE(log.contains(LogLevel::Info, U"ℹ️ targetAdapterIndex: 0 (First)"));
		EXPECT_TRUE(log.contains(LogLevel::Info, U"ℹ️ IDXGIAdapter [1]: Second (Dedicated GPU memory: 1KiB, System: 0B, Shared: 0B) (supports Direct3D 11.1 runtime)"));
		EXPECT_TRUE(log.contains(LogLevel::Info, U"✅ D3D11 device created. Driver type: Hardware (First) (D3D_FEATURE_LEVEL_11_0)"));

		// The first start remembered an adapter. Without the removal the second would follow the
		// cache instead of comparing memory afresh.
		std::filesystem::remove(CachePath());
		log.clear();
		use({ Adapter(u"First", 1024, 1), Adapter(u"Second", 4096, 2) });
		start();
		EXPECT_TRUE(log.contains(LogLevel::Info, U"ℹ️ targetAdapterIndex: 1 (Second)"));
	}

	TEST_F(D3D11DeviceTest, ASoftwareOnlyListFallsBackToWarpAndWritesNoCache)
	{
		// The list's single entry is a software adapter. It is skipped, which leaves no candidates
		// and sends the start to WARP.
		auto basic = Adapter(u"Microsoft Basic Render Driver", 0, 1);
		basic.flags = DXGI_ADAPTER_FLAG_SOFTWARE;
		use({ basic });
		start();
		EXPECT_TRUE(log.contains(LogLevel::Info, U"ℹ️ IDXGIAdapter [0] is Microsoft Basics Display Driver (skipped)"));
		EXPECT_TRUE(log.contains(LogLevel::Info, U"ℹ️ 0 adapters available"));
		EXPECT_TRUE(log.contains(LogLevel::Warning, U"ℹ️ Adapter not found. Fallback to WARP"));
		EXPECT_TRUE(log.contains(LogLevel::Info, U"ℹ️ [D3D_DRIVER_TYPE_WARP] supports D3D_FEATURE_LEVEL_11_0"));
		EXPECT_TRUE(log.contains(LogLevel::Info, U"✅ D3D11 device created. Driver type: WARP (D3D_FEATURE_LEVEL_11_0)"));
		// A start that ended on WARP leaves nothing behind, so the next one looks for hardware
		// again.
		EXPECT_FALSE(std::filesystem::exists(CachePath()));
	}

	TEST_F(D3D11DeviceTest, AHardwareStartWritesThe36ByteCacheThatTheNextStartUses)
	{
		use({ Adapter(u"Only", 2048, 7) });
		start();
		ASSERT_TRUE(std::filesystem::exists(CachePath()));
		EXPECT_EQ(std::filesystem::file_size(CachePath()), 36u);
		std::ifstream file{ CachePath(), std::ios::binary };
		std::vector<uint8> bytes(36);
		file.read(reinterpret_cast<char*>(bytes.data()), 36);
		// The lowest byte of the adapter's LUID, which is 7 here.
		EXPECT_EQ(bytes[0], 7);
		// Stored low byte first: 0xB000 is the value of D3D_FEATURE_LEVEL_11_0, so byte 24 is 0x00
		// and byte 25 is 0xB0.
		EXPECT_EQ((bytes[24] | (bytes[25] << 8)), 0xB000);
		EXPECT_EQ((bytes[28] | (bytes[29] << 8)), 0xB000);
		EXPECT_EQ(bytes[32], 1);
		EXPECT_EQ(bytes[34], 0);
		EXPECT_EQ(bytes[35], 0);

		log.clear();
		// Sets the counts back to zero so that the check below sees the second start alone.
		d3d11::testing::ResetCallCounts();
		start();
		EXPECT_TRUE(log.contains(LogLevel::Info, U"ℹ️ Cached adapter info found"));
		EXPECT_FALSE(log.contains(LogLevel::Info, U"ℹ️ 1 adapters available"));
		// No test device for the remembered adapter: one creation only.
		EXPECT_EQ(d3d11::testing::GetCallCounts().D3D11CreateDevice, 1u);
	}

	TEST_F(D3D11DeviceTest, ACacheIsReadByItsFirst36BytesAndAShorterOneIsIgnored)
	{
		use({ Adapter(u"Only", 2048, 7) });
		start();
		std::vector<char> bytes(36);
		std::ifstream{ CachePath(), std::ios::binary }.read(bytes.data(), 36);

		// 35 cuts off the last byte, so the file is too short and is ignored. 40 keeps all 36
		// bytes and adds four of filler, which are not looked at.
		for (const size_t size : { size_t{ 35 }, size_t{ 40 } })
		{
			std::vector<char> changed = bytes;
			changed.resize(size, 'x');
			// The temporary stream closes at the end of this statement, so the bytes are on file
			// before start() reads them. Each round writes from the saved copy, so whatever the
			// previous start wrote does not matter.
			std::ofstream{ CachePath(), std::ios::binary | std::ios::trunc }.write(changed.data(), static_cast<std::streamsize>(size));
			log.clear();
			start();
			EXPECT_EQ(log.contains(LogLevel::Info, U"ℹ️ Cached adapter info found"), (size == 40)) << size;
		}
	}

	TEST_F(D3D11DeviceTest, ACachedSecondAdapterStillMeetsTheFirstAndEndsTheEnumeration)
	{
		// C has the most memory and wins the first start, so the cache then describes C.
		use({ Adapter(u"A", 100, 1), Adapter(u"B", 50, 2), Adapter(u"C", 9999, 3) });
		start();
		EXPECT_TRUE(log.contains(LogLevel::Info, U"ℹ️ targetAdapterIndex: 2 (C)"));
		// Remember B instead, as if it had been the last adapter that worked.
		std::vector<char> bytes(36);
		std::ifstream{ CachePath(), std::ios::binary }.read(bytes.data(), 36);
		// C's LUID is 3 and B's is 2, so changing the low byte is enough.
		bytes[0] = 2;
		// The device id follows the LUID in Adapter(): 0x103 for C becomes 0x102 for B, again a
		// change in the low byte alone.
		bytes[12] = 0x02;
		std::ofstream{ CachePath(), std::ios::binary | std::ios::trunc }.write(bytes.data(), 36);

		log.clear();
		start();
		EXPECT_TRUE(log.contains(LogLevel::Info, U"ℹ️ Cached adapter info found"));
		// The enumeration passes A before it meets the remembered B and stops there. Among those
		// two A has more memory, 100 against 50, so A is chosen although B was cached.
		EXPECT_TRUE(log.contains(LogLevel::Info, U"ℹ️ targetAdapterIndex: 0 (A)"));
		// C would have won with 9999. That no line mentions index 2 shows that it was never
		// reached.
		for (const auto& text : log.texts())
		{
			EXPECT_EQ(text.find(U"IDXGIAdapter [2]"), String::npos) << text;
		}
	}

	TEST_F(D3D11DeviceTest, RuntimesWithoutDirect3D11_1StillGetLevel11_0)
	{
		auto old = Adapter(u"Old", 1, 1);
		// This adapter refuses a request that lists level 11_1, as a Direct3D 11.0 runtime does,
		// so the holder must still get to 11_0 without it.
		old.rejectsLevel11_1 = true;
		// Without this interface the log line reports the 11.0 runtime instead of 11.1.
		old.answersAdapter2 = false;
		use({ old });
		start();
		EXPECT_TRUE(log.contains(LogLevel::Info, U"ℹ️ - [D3D_DRIVER_TYPE_HARDWARE] selected: D3D_FEATURE_LEVEL_11_0 (max: D3D_FEATURE_LEVEL_11_0)"));
		EXPECT_TRUE(log.contains(LogLevel::Info, U"ℹ️ IDXGIAdapter [0]: Old (Dedicated GPU memory: 1B, System: 0B, Shared: 0B) (supports Direct3D 11.0 runtime)"));
	}

	TEST_F(D3D11DeviceTest, FailedDriversFallBackInOrderUntilNoneIsLeft)
	{
		auto weak = Adapter(u"Weak", 1, 1);
		weak.maxLevel = D3D_FEATURE_LEVEL_9_3;
		use({ weak });
		// start() still expects a device: the hardware attempt fails and WARP takes over.
		start();
		// No list of the probe goes below 10_0, so a 9_3 adapter fails the creation itself.
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"❌ - D3D11CreateDevice() failed"));
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"❌ - getHardwareDevice() failed"));
		EXPECT_TRUE(log.contains(LogLevel::Warning, U"ℹ️ Adapter not found. Fallback to WARP"));

		d3d11::testing::Configuration configuration;
		// No adapters and no WARP, so the reference driver is the one left.
		configuration.adapters = std::vector<d3d11::testing::FakeAdapter>{};
		configuration.warpAvailable = false;
		d3d11::testing::Configure(configuration);
		log.clear();
		start();
		EXPECT_TRUE(log.contains(LogLevel::Warning, U"ℹ️ Failed to create WARP driver. Fallback to the reference driver"));
		EXPECT_TRUE(log.contains(LogLevel::Info, U"✅ D3D11 device created. Driver type: Reference (D3D_FEATURE_LEVEL_11_0)"));

		// WARP is still switched off in this configuration, so now every driver fails and init()
		// must throw.
		configuration.referenceAvailable = false;
		d3d11::testing::Configure(configuration);
		D3D11Device holder;
		try
		{
			holder.init();
			FAIL() << "no driver is left";
		}
		catch (const EngineError& error)
		{
			EXPECT_EQ(error.what(), String{ U"detail::CreateDevice() failed" });
		}
	}

	TEST_F(D3D11DeviceTest, EachSelectionStartsAtItsOwnDriverAndValuesAboveThreeAreTheReference)
	{
		struct Case
		{
			// A plain byte, so the table can also hold values above the last named selection, such
			// as 4 and 255.
			uint8 selection;
			const char32_t* created;
			bool lookedForAnAdapter;
		};
		const Case cases[] = {
			{ 0, U"✅ D3D11 device created. Driver type: Hardware (First) (D3D_FEATURE_LEVEL_11_0)", true },
			{ 1, U"✅ D3D11 device created. Driver type: Hardware (Intel) (D3D_FEATURE_LEVEL_11_0)", true },
			{ 2, U"✅ D3D11 device created. Driver type: WARP (D3D_FEATURE_LEVEL_11_0)", false },
			{ 3, U"✅ D3D11 device created. Driver type: Reference (D3D_FEATURE_LEVEL_11_0)", false },
			{ 4, U"✅ D3D11 device created. Driver type: Reference (D3D_FEATURE_LEVEL_11_0)", false },
			{ 255, U"✅ D3D11 device created. Driver type: Reference (D3D_FEATURE_LEVEL_11_0)", false },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(int{ c.selection });
			// The row for selection 0 writes a cache, which would otherwise still exist when later
			// rows check for it.
			std::filesystem::remove(CachePath());
			// Far less memory than the first adapter, 16 against 4096, so when selection 1 ends up
			// here the vendor id must have decided and not the memory.
			auto intel = Adapter(u"Intel", 16, 2);
			intel.vendorId = 0x8086;
			use({ Adapter(u"First", 4096, 1), intel });
			log.clear();
			start(static_cast<D3D11DeviceSelection>(c.selection));
			EXPECT_TRUE(log.contains(LogLevel::Info, c.created));
			bool targeted = false;
			for (const String& text : log.texts())
			{
				// Matches the start of the line alone, because the index and name after it differ
				// from row to row.
				targeted = (targeted || text.starts_with(U"ℹ️ targetAdapterIndex"));
			}
			EXPECT_EQ(targeted, c.lookedForAnAdapter);
			// Selection 1 also creates a hardware device but leaves no cache; just the default
			// selection does.
			EXPECT_EQ(std::filesystem::exists(CachePath()), (c.selection == 0));
		}
	}
}
