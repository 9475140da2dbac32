// The layer over a context that GLX does not report: SDL's offscreen video driver (EGL), which SDL
// also falls back to by itself when the X server refuses the connection.
#include <cstdlib>
#include <string>
#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include "platform/d3d11/D3D11.hpp"
#include "platform/d3d11/D3D11Testing.hpp"
#include "support/SDLStart.hpp"

using namespace qrv;
using namespace qrv::d3d11;

// This stands outside the shared fixture because it has to start SDL's video under a driver of its
// own choice and make its own window and context.
TEST(D3D11OffscreenDriver, ADeviceIsMadeAndClearsOverAContextWithoutAGLXDisplay)
{
	const char* previous = std::getenv("SDL_VIDEODRIVER");
	// The value is copied because the pointer from getenv may no longer hold it once setenv has
	// run. Afterwards previous serves only to tell whether the variable was set at all.
	const std::string saved = (previous ? previous : "");
	::setenv("SDL_VIDEODRIVER", "offscreen", 1);

	ASSERT_EQ(qrv::test::StartSDL(SDL_INIT_VIDEO), 0) << SDL_GetError();

	if (std::string{ SDL_GetCurrentVideoDriver() } != "offscreen")
	{
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
		GTEST_SKIP() << "this SDL has no offscreen driver";
	}

	SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
	SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
	SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
	SDL_Window* window = SDL_CreateWindow("d3d11", 0, 0, 16, 16, (SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
	// A failed window leaves this null too, so the code below need only ask for the context.
	SDL_GLContext glContext = (window ? SDL_GL_CreateContext(window) : nullptr);

	D3D_FEATURE_LEVEL achieved{};
	// The results start out as failures and live outside the block, so that they can be checked
	// after the teardown, and a step that was never reached shows.
	HRESULT hr = E_FAIL;
	uint32 pixel = 0;

	if (glContext)
	{
		d3d11::testing::Reset();
		auto create = reinterpret_cast<PFN_D3D11_CREATE_DEVICE>(GetProcAddress(LoadSystemLibrary("d3d11.dll"), "D3D11CreateDevice"));
		const D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_0;
		ComPtr<ID3D11Device> device;
		ComPtr<ID3D11DeviceContext> context;
		hr = create(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, &level, 1, D3D11_SDK_VERSION,
			device.ReleaseAndGetAddressOf(), &achieved, context.ReleaseAndGetAddressOf());

		if (SUCCEEDED(hr))
		{
			D3D11_TEXTURE2D_DESC desc{};
			desc.Width = 4;
			desc.Height = 4;
			desc.MipLevels = 1;
			desc.ArraySize = 1;
			desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
			desc.SampleDesc.Count = 1;
			desc.Usage = D3D11_USAGE_DEFAULT;
			desc.BindFlags = D3D11_BIND_RENDER_TARGET;
			ComPtr<ID3D11Texture2D> target;
			ComPtr<ID3D11RenderTargetView> view;
			device->CreateTexture2D(&desc, nullptr, target.ReleaseAndGetAddressOf());
			device->CreateRenderTargetView(target.Get(), nullptr, view.ReleaseAndGetAddressOf());
			const float green[4] = { 0.0f, 1.0f, 0.0f, 1.0f };
			context->ClearRenderTargetView(view.Get(), green);

			// The same description serves for the staging copy: a render target cannot be mapped
			// for reading, and a staging texture may carry no bind flags.
			desc.Usage = D3D11_USAGE_STAGING;
			desc.BindFlags = 0;
			desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
			ComPtr<ID3D11Texture2D> staging;
			device->CreateTexture2D(&desc, nullptr, staging.ReleaseAndGetAddressOf());
			context->CopyResource(staging.Get(), target.Get());
			D3D11_MAPPED_SUBRESOURCE mapped{};

			if (SUCCEEDED(context->Map(staging.Get(), 0, D3D11_MAP_READ, 0, &mapped)))
			{
				// The bytes lie in memory as red, green, blue, alpha, so on a little-endian
				// machine opaque green reads as 0xFF00FF00.
				pixel = *static_cast<const uint32*>(mapped.pData);
				context->Unmap(staging.Get(), 0);
			}
		}

		d3d11::testing::Reset();
		SDL_GL_DeleteContext(glContext);
	}

	if (window)
	{
		SDL_DestroyWindow(window);
	}

	SDL_QuitSubSystem(SDL_INIT_VIDEO);

	if (previous)
	{
		::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
	}
	else
	{
		::unsetenv("SDL_VIDEODRIVER");
	}

	// The checks wait until here because a failed ASSERT returns from the test at once and would
	// leave the window, the context and the variable behind.
	ASSERT_NE(glContext, nullptr) << "no OpenGL 4.5 context from the offscreen driver";
	EXPECT_EQ(hr, S_OK);
	EXPECT_EQ(achieved, D3D_FEATURE_LEVEL_11_0);
	EXPECT_EQ(pixel, 0xFF00FF00u) << "green, read back through the layer";
}
