// A hidden SDL window with an OpenGL 4.5 core context for the tests of the Direct3D 11 layer, and a
// device on it; helpers that compile, draw and read back through the layer alone.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/d3d11/D3D11.hpp"
#include "platform/d3d11/D3D11Testing.hpp"
#include "platform/d3d11/D3DCompiler.hpp"

namespace qrv::test
{
	class D3D11LayerTest : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite();

		static void TearDownTestSuite();

		void SetUp() override;

		void TearDown() override;

		static void* Window();

		[[nodiscard]] static std::vector<uint8> Compile(const std::string& source, const char* entryPoint, const char* target);

		/// A render target (and its view) of the size, format and sample count.
		void makeTarget(d3d11::UINT width, d3d11::UINT height, d3d11::ComPtr<d3d11::ID3D11Texture2D>& texture,
			d3d11::ComPtr<d3d11::ID3D11RenderTargetView>& view, d3d11::UINT samples = 1,
			d3d11::DXGI_FORMAT format = d3d11::DXGI_FORMAT_R8G8B8A8_UNORM);

		/// The pixels of a level of a single-sample RGBA8 texture as 0xAABBGGRR words, row 0 first.
		[[nodiscard]] std::vector<uint32> readBack(d3d11::ID3D11Texture2D* texture, d3d11::UINT level = 0);

		d3d11::ComPtr<d3d11::ID3D11Device> device;
		d3d11::ComPtr<d3d11::ID3D11DeviceContext> context;
	};

	inline constexpr uint32 Red = 0xFF0000FFu;
	inline constexpr uint32 Green = 0xFF00FF00u;
	inline constexpr uint32 Blue = 0xFFFF0000u;
	inline constexpr uint32 White = 0xFFFFFFFFu;
	inline constexpr uint32 Black = 0xFF000000u;
}
