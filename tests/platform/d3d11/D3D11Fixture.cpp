/*
 * Gives the D3D11 layer's tests a hidden window with an OpenGL 4.5 core context, shared by the
 * suite, and a new device and context for each test. The window and GL context live in file-level
 * variables from suite setup to suite teardown, and the devices are created and released between
 * those two. The helpers compile HLSL, make render targets and copy a mip level back to the CPU
 * for comparison.
 */
#include "D3D11Fixture.hpp"
#include <SDL2/SDL.h>
#include <algorithm>
#include <cstring>
#include "support/SDLStart.hpp"

namespace qrv::test
{
	using namespace d3d11;

	namespace
	{
		SDL_Window* g_window = nullptr;
		SDL_GLContext g_context = nullptr;
	}

	void D3D11LayerTest::SetUpTestSuite()
	{
		ASSERT_EQ(StartSDL(SDL_INIT_VIDEO), 0) << SDL_GetError();
		// SDL reads these attributes when it creates the window and context, so they must be set
		// first.
		SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
		SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
		SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
		SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
		SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
		g_window = SDL_CreateWindow("d3d11", 0, 0, 64, 48, (SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
		ASSERT_NE(g_window, nullptr) << SDL_GetError();
		// Creating the context also makes it current on this thread.
		g_context = SDL_GL_CreateContext(g_window);
		ASSERT_NE(g_context, nullptr) << SDL_GetError();
	}

	void D3D11LayerTest::TearDownTestSuite()
	{
		SDL_GL_DeleteContext(g_context);
		SDL_DestroyWindow(g_window);
		g_context = nullptr;
		g_window = nullptr;
		// Only what the suite started: an engine run before it may still be closing its sound
		// device on a thread of its own, and SDL_Quit would close that device a second time, at once.
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
	}

	void* D3D11LayerTest::Window()
	{
		return g_window;
	}

	void D3D11LayerTest::SetUp()
	{
		// Drops any configuration an earlier test left behind before the library is looked up,
		// since a configuration can make LoadSystemLibrary return null.
		d3d11::testing::Reset();
		auto create = reinterpret_cast<PFN_D3D11_CREATE_DEVICE>(GetProcAddress(LoadSystemLibrary("d3d11.dll"), "D3D11CreateDevice"));
		ASSERT_NE(create, nullptr);
		const D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_0;
		D3D_FEATURE_LEVEL achieved{};
		ASSERT_EQ(create(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, &level, 1, D3D11_SDK_VERSION,
			device.ReleaseAndGetAddressOf(), &achieved, context.ReleaseAndGetAddressOf()), S_OK);
		// A new context has no topology set; this lets tests draw triangle lists without choosing
		// one.
		context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
	}

	void D3D11LayerTest::TearDown()
	{
		// The fixture lets go of its context and device before the layer's test state is reset.
		context.Reset();
		device.Reset();
		d3d11::testing::Reset();
	}

	std::vector<uint8> D3D11LayerTest::Compile(const std::string& source, const char* entryPoint, const char* target)
	{
		ComPtr<ID3DBlob> code, errors;
		const HRESULT hr = D3DCompile2(source.data(), source.size(), "test.hlsl", nullptr, nullptr, entryPoint, target,
			0x48800, 0, 0, nullptr, 0, code.ReleaseAndGetAddressOf(), errors.ReleaseAndGetAddressOf());
		EXPECT_EQ(hr, S_OK) << (errors ? std::string(static_cast<const char*>(errors->GetBufferPointer()), errors->GetBufferSize()) : "");
		// The failure is already recorded above without ending the test, so the caller gets an
		// empty vector.
		if (!code)
		{
			return {};
		}
		const auto* bytes = static_cast<const uint8*>(code->GetBufferPointer());
		return { bytes, (bytes + code->GetBufferSize()) };
	}

	void D3D11LayerTest::makeTarget(const UINT width, const UINT height, ComPtr<ID3D11Texture2D>& texture,
		ComPtr<ID3D11RenderTargetView>& view, const UINT samples, const DXGI_FORMAT format)
	{
		D3D11_TEXTURE2D_DESC desc;
		desc.Width = width;
		desc.Height = height;
		desc.Format = format;
		desc.SampleDesc.Count = samples;
		// The shader resource flag lets a test sample the texture after drawing into it.
		desc.BindFlags = (D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE);
		ASSERT_EQ(device->CreateTexture2D(&desc, nullptr, texture.ReleaseAndGetAddressOf()), S_OK);
		ASSERT_EQ(device->CreateRenderTargetView(texture.Get(), nullptr, view.ReleaseAndGetAddressOf()), S_OK);
	}

	std::vector<uint32> D3D11LayerTest::readBack(ID3D11Texture2D* texture, const UINT level)
	{
		D3D11_TEXTURE2D_DESC desc;
		texture->GetDesc(&desc);
		// Each level halves the size, but never below 1: 64x48 at level 6 gives 1x1, as 48 >> 6 is
		// 0.
		desc.Width = std::max(1u, (desc.Width >> level));
		desc.Height = std::max(1u, (desc.Height >> level));
		desc.Usage = D3D11_USAGE_STAGING;
		// A staging texture may not carry bind flags, so those copied from the source are cleared.
		desc.BindFlags = 0;
		desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
		desc.MiscFlags = 0;
		desc.MipLevels = 1;
		ComPtr<ID3D11Texture2D> staging;
		EXPECT_EQ(device->CreateTexture2D(&desc, nullptr, staging.ReleaseAndGetAddressOf()), S_OK);
		if (!staging)
		{
			return {};
		}
		// In the first array slice the subresource index equals the mip level; the copy lands in
		// the staging texture's only level.
		context->CopySubresourceRegion(staging.Get(), 0, 0, 0, 0, texture, level, nullptr);
		D3D11_MAPPED_SUBRESOURCE mapped;
		EXPECT_EQ(context->Map(staging.Get(), 0, D3D11_MAP_READ, 0, &mapped), S_OK);
		std::vector<uint32> pixels(static_cast<size_t>(desc.Width) * desc.Height);
		for (UINT y = 0; y < desc.Height; ++y)
		{
			// Rows are copied one by one because RowPitch may exceed the width times 4. Each pixel
			// is taken as four bytes, so the format must be that size.
			std::memcpy(pixels.data() + static_cast<size_t>(y) * desc.Width,
				static_cast<const uint8*>(mapped.pData) + static_cast<size_t>(y) * mapped.RowPitch, desc.Width * 4);
		}
		context->Unmap(staging.Get(), 0);
		return pixels;
	}
}
