// The render-state caches and the swap chain's present results, counted on the Direct3D 11 layer.
#include <chrono>
#include "graphics/d3d11/D3D11Device.hpp"
#include "graphics/d3d11/D3D11RenderStates.hpp"
#include "graphics/d3d11/D3D11SwapChain.hpp"
#include "platform/d3d11/D3D11Fixture.hpp"
#include "support/LogCapture.hpp"

namespace qrv::test
{
	using namespace d3d11;

	namespace
	{
		// Fixture with a device that is already initialised, for tests that count the calls made
		// on the Direct3D layer.
		class D3D11HolderTest : public D3D11LayerTest
		{
		protected:
			void SetUp() override
			{
				D3D11LayerTest::SetUp();
				holder = std::make_unique<D3D11Device>();
				holder->init();
				// Creating the device makes calls of its own; resetting afterwards leaves the
				// counts to the test.
				d3d11::testing::ResetCallCounts();
			}

			void TearDown() override
			{
				// The device goes before the base fixture cleans up the layer it was made on.
				holder.reset();
				D3D11LayerTest::TearDown();
			}

			std::unique_ptr<D3D11Device> holder;
			LogCapture log;
		};

		SamplerState Linear(const uint8 anisotropy)
		{
			SamplerState state{ SamplerState::ClampLinear };
			state.maxAnisotropy = anisotropy;
			return state;
		}
	}

	TEST_F(D3D11HolderTest, AStateSetTwiceIsAppliedOnceAndMadeOnce)
	{
		D3D11BlendState blend{ *holder };
		blend.set(BlendState{});
		blend.set(BlendState{});
		EXPECT_EQ(d3d11::testing::GetCallCounts().OMSetBlendState, 1u);
		// Two equal sets gave one call. Switching to the disabled state and back adds two, which
		// makes 3, while the return finds the default state in the cache, so just 2 were created.
		blend.set(BlendState{ BlendState{}.withEnable(false) });
		blend.set(BlendState{});
		EXPECT_EQ(d3d11::testing::GetCallCounts().OMSetBlendState, 3u);
		EXPECT_EQ(d3d11::testing::GetCallCounts().CreateBlendState, 2u);
		EXPECT_EQ(blend.cachedCount(), 2u);

		// A rejected description changes nothing and is tried again next time.
		blend.set(BlendState{ 0x220E2606u | (1u << 3) | 0x1Fu << 24 });
		EXPECT_EQ(d3d11::testing::GetCallCounts().OMSetBlendState, 3u);

		D3D11DepthStencilState depth{ *holder };
		depth.set(DepthStencilState{});
		depth.set(DepthStencilState{});
		EXPECT_EQ(d3d11::testing::GetCallCounts().OMSetDepthStencilState, 1u);
	}

	TEST_F(D3D11HolderTest, TheRasterizerMapHoldsAtMost1024States)
	{
		D3D11RasterizerState rasterizer{ *holder };
		for (uint64 bias = 0; bias < 1024; ++bias)
		{
			// The loop value sits in the upper 32 bits, so every round is a different key and the
			// map fills to exactly 1024.
			rasterizer.set(RasterizerState{ 7u | (bias << 32) });
		}
		EXPECT_EQ(rasterizer.cachedCount(), 1024u);
		// 5000 is outside the loop's 0 to 1023, so this is a new state on a full map. The map is
		// emptied first and then holds this one alone, yet the state is still bound: 1024 + 1
		// calls.
		rasterizer.set(RasterizerState{ 7u | (uint64{ 5000 } << 32) });
		EXPECT_EQ(rasterizer.cachedCount(), 1u);
		EXPECT_EQ(d3d11::testing::GetCallCounts().RSSetState, 1025u);
	}

	TEST_F(D3D11HolderTest, SamplersChooseTheirFilterAndDifferByEveryByte)
	{
		// The same linear state gives two filters: an anisotropy of 16 selects the anisotropic
		// one, 1 the plain linear one.
		EXPECT_EQ(D3D11SamplerState::ToDesc(Linear(16)).Filter, D3D11_FILTER_ANISOTROPIC);
		EXPECT_EQ(D3D11SamplerState::ToDesc(Linear(1)).Filter, D3D11_FILTER_MIN_MAG_MIP_LINEAR);
		EXPECT_EQ(D3D11SamplerState::ToDesc(SamplerState{ SamplerState::ClampNearest }).Filter, D3D11_FILTER_MIN_MAG_MIP_POINT);
		EXPECT_EQ(D3D11SamplerState::ToDesc(SamplerState{ SamplerState::RepeatLinear }).AddressU, D3D11_TEXTURE_ADDRESS_WRAP);
		EXPECT_EQ(D3D11SamplerState::ToDesc(SamplerState{ SamplerState::BorderLinear }).AddressV, D3D11_TEXTURE_ADDRESS_BORDER);

		D3D11SamplerState samplers{ *holder };
		samplers.setPS(0, Linear(16));
		samplers.setPS(0, Linear(16));
		// Bindings are remembered per shader stage, so the vertex stage needs its own call, but
		// both stages share the one sampler object.
		samplers.setVS(0, Linear(16));
		EXPECT_EQ(d3d11::testing::GetCallCounts().PSSetSamplers, 1u);
		EXPECT_EQ(d3d11::testing::GetCallCounts().VSSetSamplers, 1u);
		EXPECT_EQ(d3d11::testing::GetCallCounts().CreateSamplerState, 1u);
		SamplerState bordered = Linear(16);
		// Clamping never reads the border colour, yet the state counts as different and gets a
		// sampler of its own.
		bordered.borderColor = Float4{ 1.0f, 0.0f, 0.0f, 1.0f };
		samplers.setPS(1, bordered);
		EXPECT_EQ(samplers.cachedCount(), 2u);
		EXPECT_EQ(d3d11::testing::GetCallCounts().CreateSamplerState, 2u);
	}

	TEST_F(D3D11HolderTest, PresentResultsSleepOrReportALostDevice)
	{
		// The sleep stays just under one frame: 1000 / 60 is about 16.7 ms and gives 15, 1000 /
		// 144 is about 6.9 ms and gives 6.
		EXPECT_EQ(D3D11SwapChain::OcclusionSleepMilliseconds(60.0), 15);
		EXPECT_EQ(D3D11SwapChain::OcclusionSleepMilliseconds(144.0), 6);
		EXPECT_EQ(D3D11SwapChain::OcclusionSleepMilliseconds(59.94), 15);

		d3d11::testing::Configuration configuration;
		configuration.refreshRate = 60;
		HRESULT result = DXGI_STATUS_OCCLUDED;
		// Captured by reference, so assigning to the variable changes what the next present
		// returns without configuring again.
		configuration.presentResult = [&result](UINT, UINT) { return result; };
		d3d11::testing::Configure(configuration);
		D3D11SwapChain swapChain{ *holder, Window(), Point{ 64, 48 } };
		EXPECT_EQ(swapChain.getRefreshRate(), 60.0);
		EXPECT_FALSE(swapChain.allowsTearing());

		const auto begin = std::chrono::steady_clock::now();
		// An occluded window is no failure: present() sleeps for the time checked above and
		// returns true.
		EXPECT_TRUE(swapChain.present(true));
		EXPECT_GE((std::chrono::steady_clock::now() - begin), std::chrono::milliseconds(15));
		EXPECT_EQ(d3d11::testing::GetCallCounts().LastSyncInterval, 1u);

		// From here false means that the device is lost. The two present paths log different
		// interface names, so the text also tells which one ran.
		result = DXGI_ERROR_DEVICE_REMOVED;
		EXPECT_FALSE(swapChain.present(true));
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"❌ IDXGISwapChain1::Present() failed (DXGI_ERROR_DEVICE_REMOVED)"));
		EXPECT_FALSE(swapChain.present(false));
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"❌ IDXGISwapChain::Present() failed (DXGI_ERROR_DEVICE_REMOVED)"));
		// Without tearing support a present without vsync passes no flag.
		EXPECT_EQ(d3d11::testing::GetCallCounts().LastSyncInterval, 0u);
		EXPECT_EQ(d3d11::testing::GetCallCounts().LastPresentFlags, 0u);

		result = DXGI_ERROR_DEVICE_RESET;
		EXPECT_FALSE(swapChain.present(true));
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"❌ IDXGISwapChain1::Present() failed (DXGI_ERROR_DEVICE_RESET)"));
		// An error other than removed or reset does not count as a lost device, so the result
		// stays true.
		result = E_FAIL;
		EXPECT_TRUE(swapChain.present(true));
	}

	TEST_F(D3D11HolderTest, TearingIsUsedWhereTheDisplayPathAllowsIt)
	{
		d3d11::testing::Configuration configuration;
		configuration.tearingSupported = true;
		configuration.presentResult = [](UINT, UINT) { return S_OK; };
		d3d11::testing::Configure(configuration);
		// Made after the configuration, because the fixture's own holder was initialised before
		// tearing was switched on.
		D3D11Device tearingHolder;
		tearingHolder.init();
		D3D11SwapChain swapChain{ tearingHolder, Window(), Point{ 64, 48 } };
		EXPECT_TRUE(swapChain.allowsTearing());
		DXGI_SWAP_CHAIN_DESC1 desc;
		ASSERT_EQ(swapChain.getSwapChain()->GetDesc1(&desc), S_OK);
		// DXGI accepts the tearing flag at present time only on a swap chain created with this
		// one.
		EXPECT_EQ(desc.Flags, DXGI_SWAP_CHAIN_FLAG_ALLOW_TEARING);
		EXPECT_EQ(desc.SwapEffect, DXGI_SWAP_EFFECT_FLIP_DISCARD);
		EXPECT_EQ(desc.BufferCount, 3u);
		EXPECT_TRUE(swapChain.present(false));
		// The flag goes with a sync interval of 0, which is why the present above asks for no
		// vsync.
		EXPECT_EQ(d3d11::testing::GetCallCounts().LastPresentFlags, DXGI_PRESENT_ALLOW_TEARING);
	}
}
