// DXGI of the layer: adapters (the GL renderer, or fakes), driver types and level lists, swap chains.
#include "D3D11Fixture.hpp"

namespace qrv::test
{
	using namespace d3d11;

	namespace
	{
		// The entry point is looked up by library and export name, as a Direct3D application does
		// it at run time, so each test that calls this runs the layer's lookup too. GetProcAddress
		// does not return the function's own type, hence the cast.
		PFN_D3D11_CREATE_DEVICE CreateDevice()
		{
			return reinterpret_cast<PFN_D3D11_CREATE_DEVICE>(GetProcAddress(LoadSystemLibrary("d3d11.dll"), "D3D11CreateDevice"));
		}

		// The result is checked with EXPECT because ASSERT returns void and cannot stand in a
		// function that returns a value. A failure is recorded and the caller goes on with
		// whatever pointer the call left.
		ComPtr<IDXGIFactory1> Factory()
		{
			auto create = reinterpret_cast<PFN_CREATE_DXGI_FACTORY1>(GetProcAddress(LoadSystemLibrary("DXGI.dll"), "CreateDXGIFactory1"));
			ComPtr<IDXGIFactory1> factory;
			EXPECT_EQ(create(factory.ReleaseAndGetAddressOf()), S_OK);
			return factory;
		}
	}

	// Adapters are counted as callers of DXGI count them: ask for index 0, then 1, and so on until
	// the answer is DXGI_ERROR_NOT_FOUND. Here index 0 answers and index 1 already ends the list.
	TEST_F(D3D11LayerTest, TheSystemHasOneAdapterNamedAfterTheGLRenderer)
	{
		auto factory = Factory();
		ComPtr<IDXGIAdapter> adapter;
		ASSERT_EQ(factory->EnumAdapters(0, adapter.ReleaseAndGetAddressOf()), S_OK);
		DXGI_ADAPTER_DESC desc;
		ASSERT_EQ(adapter->GetDesc(&desc), S_OK);
		// The name depends on the machine's renderer, so only its first UTF-16 unit is looked at;
		// a zero there would mean an empty name.
		EXPECT_NE(desc.Description[0], u'\0');
		ComPtr<IDXGIAdapter2> adapter2;
		ASSERT_EQ(adapter.As(adapter2), S_OK);
		DXGI_ADAPTER_DESC2 desc2;
		ASSERT_EQ(adapter2->GetDesc2(&desc2), S_OK);
		EXPECT_EQ(desc2.Flags & DXGI_ADAPTER_FLAG_SOFTWARE, 0u);
		EXPECT_EQ(factory->EnumAdapters(1, adapter.ReleaseAndGetAddressOf()), DXGI_ERROR_NOT_FOUND);
		ComPtr<IDXGIFactory5> factory5;
		EXPECT_EQ(factory.As(factory5), S_OK);
		// An unknown library and an unknown export both answer null, so a caller can test for them
		// before it calls anything.
		EXPECT_EQ(LoadSystemLibrary("user32.dll"), nullptr);
		EXPECT_EQ(GetProcAddress(LoadSystemLibrary("d3d11.dll"), "D3D11CreateDeviceAndSwapChain"), nullptr);
	}

	TEST_F(D3D11LayerTest, FakeAdaptersDecideLevelsAndFailures)
	{
		d3d11::testing::Configuration configuration;
		d3d11::testing::FakeAdapter old;
		old.answersAdapter2 = false;
		old.rejectsLevel11_1 = true;
		d3d11::testing::FakeAdapter broken;
		broken.failsDeviceCreation = true;
		// The position in this vector is the index that EnumAdapters takes: 0 is the old adapter,
		// 1 the one that fails to make a device.
		configuration.adapters = std::vector{ old, broken };
		configuration.factory5Available = false;
		configuration.warpAvailable = false;
		// The configuration goes in before the factory is made, so that the factory and the
		// adapters asked of it below follow the fakes.
		d3d11::testing::Configure(configuration);

		auto factory = Factory();
		ComPtr<IDXGIFactory5> factory5;
		EXPECT_EQ(factory.As(factory5), E_NOINTERFACE);
		ComPtr<IDXGIAdapter> adapter;
		ASSERT_EQ(factory->EnumAdapters(0, adapter.ReleaseAndGetAddressOf()), S_OK);
		ComPtr<IDXGIAdapter2> adapter2;
		EXPECT_EQ(adapter.As(adapter2), E_NOINTERFACE);

		// The two lists differ in the levels above 11_0. An adapter that rejects 11_1 refuses the
		// whole first list, although 11_0 stands in it, so a caller has to try again with a list
		// like the second.
		const D3D_FEATURE_LEVEL withNew[] = { D3D_FEATURE_LEVEL_12_1, D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0 };
		const D3D_FEATURE_LEVEL older[] = { D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1 };
		ComPtr<ID3D11Device> created;
		ComPtr<ID3D11DeviceContext> immediate;
		D3D_FEATURE_LEVEL level{};
		auto create = CreateDevice();
		EXPECT_EQ(create(adapter.Get(), D3D_DRIVER_TYPE_UNKNOWN, nullptr, 0, withNew, 3, D3D11_SDK_VERSION,
			created.ReleaseAndGetAddressOf(), &level, immediate.ReleaseAndGetAddressOf()), E_INVALIDARG);
		// The second try leaves out the new levels. The achieved level is the first entry the
		// adapter can give, so 11_0 is chosen and 10_1 is not reached.
		EXPECT_EQ(create(adapter.Get(), D3D_DRIVER_TYPE_UNKNOWN, nullptr, 0, older, 2, D3D11_SDK_VERSION,
			created.ReleaseAndGetAddressOf(), &level, immediate.ReleaseAndGetAddressOf()), S_OK);
		EXPECT_EQ(level, D3D_FEATURE_LEVEL_11_0);
		EXPECT_EQ(created->GetFeatureLevel(), D3D_FEATURE_LEVEL_11_0);
		// An explicit adapter must come with D3D_DRIVER_TYPE_UNKNOWN. The same adapter and list
		// have just succeeded, so the driver type alone causes this refusal.
		EXPECT_EQ(create(adapter.Get(), D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, older, 2, D3D11_SDK_VERSION,
			created.ReleaseAndGetAddressOf(), &level, immediate.ReleaseAndGetAddressOf()), E_INVALIDARG);

		ASSERT_EQ(factory->EnumAdapters(1, adapter.ReleaseAndGetAddressOf()), S_OK);
		// Which error a broken adapter gives is left open; the check is only that the call fails.
		EXPECT_TRUE(FAILED(create(adapter.Get(), D3D_DRIVER_TYPE_UNKNOWN, nullptr, 0, older, 2, D3D11_SDK_VERSION,
			created.ReleaseAndGetAddressOf(), &level, immediate.ReleaseAndGetAddressOf())));
		// WARP and the reference driver are asked for without an adapter, so the broken fake plays
		// no part. WARP is refused because the configuration turned it off, while the reference
		// driver still gives a device.
		EXPECT_TRUE(FAILED(create(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, older, 2, D3D11_SDK_VERSION,
			created.ReleaseAndGetAddressOf(), &level, immediate.ReleaseAndGetAddressOf())));
		EXPECT_EQ(create(nullptr, D3D_DRIVER_TYPE_REFERENCE, nullptr, 0, older, 2, D3D11_SDK_VERSION,
			created.ReleaseAndGetAddressOf(), &level, immediate.ReleaseAndGetAddressOf()), S_OK);
	}

	TEST_F(D3D11LayerTest, SwapChainBufferResizesAndPresentReportsOcclusion)
	{
		auto factory = Factory();
		ComPtr<IDXGIFactory2> factory2;
		ASSERT_EQ(factory.As(factory2), S_OK);
		DXGI_SWAP_CHAIN_DESC1 desc;
		desc.Width = 64;
		desc.Height = 48;
		desc.BufferCount = 3;
		ComPtr<IDXGISwapChain1> swapChain;
		ASSERT_EQ(factory2->CreateSwapChainForHwnd(device.Get(), Window(), &desc, nullptr, nullptr, swapChain.ReleaseAndGetAddressOf()), S_OK);
		ASSERT_EQ(factory2->MakeWindowAssociation(Window(), (DXGI_MWA_NO_WINDOW_CHANGES | DXGI_MWA_NO_ALT_ENTER)), S_OK);
		ComPtr<ID3D11Texture2D> buffer;
		ASSERT_EQ(swapChain->GetBuffer(0, buffer.ReleaseAndGetAddressOf()), S_OK);
		ComPtr<ID3D11RenderTargetView> view;
		ASSERT_EQ(device->CreateRenderTargetView(buffer.Get(), nullptr, view.ReleaseAndGetAddressOf()), S_OK);
		const float green[4] = { 0.0f, 1.0f, 0.0f, 1.0f };
		context->ClearRenderTargetView(view.Get(), green);
		EXPECT_EQ(readBack(buffer.Get())[0], Green);

		// The window is hidden: nothing is shown and nothing waits.
		EXPECT_EQ(swapChain->Present(1, 0), DXGI_STATUS_OCCLUDED);

		// Direct3D asks that nothing hold a back buffer when the chain is resized, and a view
		// holds its texture, so both go first.
		view.Reset();
		buffer.Reset();
		ASSERT_EQ(swapChain->ResizeBuffers(3, 32, 16, DXGI_FORMAT_R8G8B8A8_UNORM, 0), S_OK);
		DXGI_SWAP_CHAIN_DESC1 resized;
		ASSERT_EQ(swapChain->GetDesc1(&resized), S_OK);
		EXPECT_EQ(resized.Width, 32u);
		EXPECT_EQ(resized.Height, 16u);
		// The new size is checked in the chain's description and again in a freshly fetched
		// buffer, since the old texture pointer is gone and the two could disagree.
		ASSERT_EQ(swapChain->GetBuffer(0, buffer.ReleaseAndGetAddressOf()), S_OK);
		D3D11_TEXTURE2D_DESC bufferDesc;
		buffer->GetDesc(&bufferDesc);
		EXPECT_EQ(bufferDesc.Width, 32u);

		d3d11::testing::Configuration configuration;
		// The hook ignores the interval and the flags and answers each present with a lost device.
		// It is installed after the chain was made, so it has to reach existing chains as well.
		configuration.presentResult = [](UINT, UINT) { return DXGI_ERROR_DEVICE_REMOVED; };
		configuration.refreshRate = 144;
		d3d11::testing::Configure(configuration);
		// Tearing is allowed only with a sync interval of 0. The forced result takes the place of
		// the occluded status that the same hidden window gave before.
		EXPECT_EQ(swapChain->Present(0, DXGI_PRESENT_ALLOW_TEARING), DXGI_ERROR_DEVICE_REMOVED);
		// The flags are recorded even though the present reports a failure.
		EXPECT_EQ(d3d11::testing::GetCallCounts().LastPresentFlags, DXGI_PRESENT_ALLOW_TEARING);
		ComPtr<IDXGIOutput> output;
		ASSERT_EQ(swapChain->GetContainingOutput(output.ReleaseAndGetAddressOf()), S_OK);
		DXGI_OUTPUT_DESC outputDesc;
		ASSERT_EQ(output->GetDesc(&outputDesc), S_OK);
		EXPECT_EQ(outputDesc.RefreshRate, 144u);
	}

	// A multisampled scene resolved into the swap chain's buffer may reach the window only at the
	// present, but whatever reads the buffer or changes the scene before that sees the resolve as
	// made at its call.
	TEST_F(D3D11LayerTest, AResolveIntoTheSwapChainBufferHoldsForReadsAndLaterDraws)
	{
		auto factory = Factory();
		ComPtr<IDXGIFactory2> factory2;
		ASSERT_EQ(factory.As(factory2), S_OK);
		DXGI_SWAP_CHAIN_DESC1 desc;
		// 8 by 4 makes 32 pixels, the length of every expected vector below. The scene has the
		// same size and format, as a resolve takes a whole subresource.
		desc.Width = 8;
		desc.Height = 4;
		desc.BufferCount = 3;
		ComPtr<IDXGISwapChain1> swapChain;
		ASSERT_EQ(factory2->CreateSwapChainForHwnd(device.Get(), Window(), &desc, nullptr, nullptr, swapChain.ReleaseAndGetAddressOf()), S_OK);
		ComPtr<ID3D11Texture2D> buffer;
		ASSERT_EQ(swapChain->GetBuffer(0, buffer.ReleaseAndGetAddressOf()), S_OK);

		ComPtr<ID3D11Texture2D> scene;
		ComPtr<ID3D11RenderTargetView> sceneView;
		makeTarget(8, 4, scene, sceneView, 4);
		const float blue[4] = { 0.0f, 0.0f, 1.0f, 1.0f };
		const float red[4] = { 1.0f, 0.0f, 0.0f, 1.0f };

		// Read straight after the resolve.
		context->ClearRenderTargetView(sceneView.Get(), blue);
		context->ResolveSubresource(buffer.Get(), 0, scene.Get(), 0, DXGI_FORMAT_R8G8B8A8_UNORM);
		// No present has happened yet, so a resolve that was put off has to be carried out before
		// this read, or the buffer would not be blue.
		EXPECT_EQ(readBack(buffer.Get()), std::vector<uint32>(32, Blue));

		// The scene is cleared again after a resolve: the buffer keeps what was resolved.
		context->ClearRenderTargetView(sceneView.Get(), red);
		context->ResolveSubresource(buffer.Get(), 0, scene.Get(), 0, DXGI_FORMAT_R8G8B8A8_UNORM);
		// This clear overwrites the source of the resolve just made. If that resolve were still
		// waiting and ran afterwards, the buffer would read blue instead of red.
		context->ClearRenderTargetView(sceneView.Get(), blue);
		EXPECT_EQ(readBack(buffer.Get()), std::vector<uint32>(32, Red));

		// A present of the hidden window shows nothing and loses nothing.
		context->ClearRenderTargetView(sceneView.Get(), red);
		context->ResolveSubresource(buffer.Get(), 0, scene.Get(), 0, DXGI_FORMAT_R8G8B8A8_UNORM);
		EXPECT_EQ(swapChain->Present(0, 0), DXGI_STATUS_OCCLUDED);
		// The buffer held red before this resolve too, so the check is that neither the resolve
		// nor the occluded present disturbs its contents.
		EXPECT_EQ(readBack(buffer.Get()), std::vector<uint32>(32, Red));
	}
}

