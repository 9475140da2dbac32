// Drawing through the layer: Direct3D's orientation, winding, depth, viewport and scissor rules,
// textures, buffers, multisampling and copies, read back through staging textures.
#include <array>
#include "D3D11Fixture.hpp"
#include "base/ByteArray.hpp"
#include "platform/d3d11/GLObjects.hpp"

namespace qrv::test
{
	using namespace d3d11;

	namespace
	{
		// Positions pass through with w = 1, so the vertices the tests write are clip-space
		// coordinates already and no constant buffer is needed.
		const std::string ColorShader = R"(
struct VSInput { float3 position : POSITION; float4 color : COLOR0; };
struct VSOutput { float4 position : SV_POSITION; float4 color : COLOR0; };
VSOutput VS(VSInput input)
{
	VSOutput output;
	output.position = float4(input.position, 1.0);
	output.color = input.color;
	return output;
}
float4 PS(VSOutput input) : SV_TARGET { return input.color; }
)";

		// The fields must keep the order and packing that the input layout in SetUp describes:
		// position in bytes 0 to 11, colour in bytes 12 to 27, 28 bytes for a vertex.
		struct ColorVertex
		{
			float x, y, z;
			float r, g, b, a;
		};

		// Each test starts with the colour shaders, the vertex buffer and a cleared 4 by 4 target
		// already bound, and then changes only the state it is about. The target is small enough
		// for a test to name the expected colour of each pixel.
		class Drawing : public D3D11LayerTest
		{
		protected:
			void SetUp() override
			{
				D3D11LayerTest::SetUp();
				vs = Compile(ColorShader, "VS", "vs_4_0");
				ps = Compile(ColorShader, "PS", "ps_4_0");
				ASSERT_EQ(device->CreateVertexShader(vs.data(), vs.size(), nullptr, vertexShader.ReleaseAndGetAddressOf()), S_OK);
				ASSERT_EQ(device->CreatePixelShader(ps.data(), ps.size(), nullptr, pixelShader.ReleaseAndGetAddressOf()), S_OK);
				// The semantic's name and index are given apart: COLOR with index 0 is the
				// shader's COLOR0. Offset 12 steps over the three floats of the position.
				const D3D11_INPUT_ELEMENT_DESC elements[] = {
					{ "POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0 },
					{ "COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0 },
				};
				// The layout is matched against the input signature inside the vertex shader's
				// bytecode, which is why that bytecode is passed again here.
				ASSERT_EQ(device->CreateInputLayout(elements, 2, vs.data(), vs.size(), layout.ReleaseAndGetAddressOf()), S_OK);
				D3D11_BUFFER_DESC desc;
				// There is room for 64 vertices, 1792 bytes. write does not check this, so its
				// first vertex plus its count must stay within 64.
				desc.ByteWidth = (sizeof(ColorVertex) * 64);
				// Dynamic usage with CPU write access is what permits the discarding and
				// non-overwriting maps in write.
				desc.Usage = D3D11_USAGE_DYNAMIC;
				desc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
				desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
				ASSERT_EQ(device->CreateBuffer(&desc, nullptr, vertices.ReleaseAndGetAddressOf()), S_OK);
				makeTarget(4, 4, target, view);
				const float black[4] = { 0.0f, 0.0f, 0.0f, 1.0f };
				context->ClearRenderTargetView(view.Get(), black);
				context->OMSetRenderTargets(1, view.GetAddressOf(), nullptr);
				const D3D11_VIEWPORT viewport{ 0.0f, 0.0f, 4.0f, 4.0f, 0.0f, 1.0f };
				context->RSSetViewports(1, &viewport);
				context->VSSetShader(vertexShader.Get(), nullptr, 0);
				context->PSSetShader(pixelShader.Get(), nullptr, 0);
				context->IASetInputLayout(layout.Get());
				const UINT stride = sizeof(ColorVertex), offset = 0;
				context->IASetVertexBuffers(0, 1, vertices.GetAddressOf(), &stride, &offset);
			}

			// Writes the vertices at the given first vertex (no overwrite) or from 0 (discard).
			void write(const std::vector<ColorVertex>& data, const UINT first = 0)
			{
				D3D11_MAPPED_SUBRESOURCE mapped;
				// A discard gives up the whole old content, so the write at 0 has to come first
				// and later ones must pass a first vertex above 0. Those use no-overwrite, which
				// keeps the earlier vertices and promises not to touch any that a draw may still
				// be reading.
				ASSERT_EQ(context->Map(vertices.Get(), 0, ((first == 0) ? D3D11_MAP_WRITE_DISCARD : D3D11_MAP_WRITE_NO_OVERWRITE), 0, &mapped), S_OK);
				// The offset counts vertices and not bytes: a first vertex of 6 lands at byte 168.
				std::memcpy(static_cast<ColorVertex*>(mapped.pData) + first, data.data(), (data.size() * sizeof(ColorVertex)));
				context->Unmap(vertices.Get(), 0);
			}

			void setRasterizer(const D3D11_CULL_MODE cull, const bool scissor = false)
			{
				D3D11_RASTERIZER_DESC desc;
				desc.CullMode = cull;
				desc.ScissorEnable = scissor;
				ComPtr<ID3D11RasterizerState> state;
				ASSERT_EQ(device->CreateRasterizerState(&desc, state.ReleaseAndGetAddressOf()), S_OK);
				// The local pointer lets go at the end of this method; the state lives on because
				// the context holds a reference to what is bound.
				context->RSSetState(state.Get());
			}

			// The coordinates are clip space with y upwards, so top must be greater than bottom
			// for the winding to hold. Quad(-1, 1, 1, -1, ...) fills the whole viewport.
			static std::vector<ColorVertex> Quad(float left, float top, float right, float bottom, float z, std::array<float, 4> c)
			{
				// Clockwise on screen: top-left, top-right, bottom-right; top-left, bottom-right, bottom-left.
				return { { left, top, z, c[0], c[1], c[2], c[3] }, { right, top, z, c[0], c[1], c[2], c[3] }, { right, bottom, z, c[0], c[1], c[2], c[3] },
					{ left, top, z, c[0], c[1], c[2], c[3] }, { right, bottom, z, c[0], c[1], c[2], c[3] }, { left, bottom, z, c[0], c[1], c[2], c[3] } };
			}

			// The bytecode outlives SetUp because the test of shared programs makes further
			// shaders from the same bytes.
			std::vector<uint8> vs, ps;
			ComPtr<ID3D11VertexShader> vertexShader;
			ComPtr<ID3D11PixelShader> pixelShader;
			ComPtr<ID3D11InputLayout> layout;
			ComPtr<ID3D11Buffer> vertices;
			ComPtr<ID3D11Texture2D> target;
			ComPtr<ID3D11RenderTargetView> view;
		};
	}

	TEST_F(Drawing, ClipSpaceTopIsRowZeroAndClockwiseFacesAreFront)
	{
		setRasterizer(D3D11_CULL_BACK);
		// The upper half clockwise (drawn), the lower half counterclockwise (culled as a back face).
		auto upper = Quad(-1.0f, 1.0f, 1.0f, 0.0f, 0.5f, { 0.0f, 1.0f, 0.0f, 1.0f });
		auto lower = Quad(-1.0f, 0.0f, 1.0f, -1.0f, 0.5f, { 1.0f, 0.0f, 0.0f, 1.0f });
		// Exchanging the last two corners of a triangle reverses its winding without moving it:
		// top-left, top-right, bottom-right becomes top-left, bottom-right, top-right. The second
		// triangle needs the same.
		std::swap(lower[1], lower[2]);
		std::swap(lower[4], lower[5]);
		write(upper);
		// The upper quad holds vertices 0 to 5, so this one starts at 6 and a single draw of 12
		// covers both.
		write(lower, 6);
		context->Draw(12, 0);
		const auto pixels = readBack(target.Get());
		for (int y = 0; y < 4; ++y)
		{
			for (int x = 0; x < 4; ++x)
			{
				// Clip-space y from 1 down to 0 fills rows 0 and 1. If counterclockwise faces
				// counted as front, the lower quad would show red in rows 2 and 3 instead.
				EXPECT_EQ(pixels[y * 4 + x], ((y < 2) ? Green : Black)) << x << ", " << y;
			}
		}
	}

	// Shaders of the same bytecode share one program (the driver keeps a compiled copy of each):
	// it lives while any of them does, and a shader of other bytecode, or of the other stage, has
	// its own.
	TEST_F(Drawing, ShadersOfTheSameBytecodeShareOneProgramThatLivesWithTheLastOfThem)
	{
		// The program's GL name is no part of Direct3D's interface, so the lambda casts down to
		// the layer's own shader class to read it.
		const auto programOf = [](ID3D11PixelShader* shader) { return static_cast<detail::GLPixelShader*>(shader)->program(); };
		ComPtr<ID3D11PixelShader> again;
		ASSERT_EQ(device->CreatePixelShader(ps.data(), ps.size(), nullptr, again.ReleaseAndGetAddressOf()), S_OK);
		const GLuint shared = programOf(pixelShader.Get());
		EXPECT_EQ(programOf(again.Get()), shared);
		EXPECT_NE(static_cast<detail::GLVertexShader*>(vertexShader.Get())->program(), shared);

		// This source takes no input and returns a constant, so its bytecode differs from ps and
		// may not find the shared program.
		const auto white = Compile("float4 PS() : SV_TARGET { return float4(1, 1, 1, 1); }", "PS", "ps_4_0");
		ComPtr<ID3D11PixelShader> other;
		ASSERT_EQ(device->CreatePixelShader(white.data(), white.size(), nullptr, other.ReleaseAndGetAddressOf()), S_OK);
		EXPECT_NE(programOf(other.Get()), shared);

		// The first shader goes; the program draws on through the second.
		context->PSSetShader(nullptr, nullptr, 0);
		// The binding holds a reference as well, so the shader had to be unbound above before this
		// Reset could drop the last one. From here the program is held through the second shader
		// alone.
		pixelShader.Reset();
		EXPECT_TRUE(glIsProgram(shared));
		context->PSSetShader(again.Get(), nullptr, 0);
		write(Quad(-1.0f, 1.0f, 1.0f, -1.0f, 0.5f, { 0.0f, 1.0f, 0.0f, 1.0f }));
		context->Draw(6, 0);
		EXPECT_EQ(readBack(target.Get()), std::vector<uint32>(16, Green));

		context->PSSetShader(nullptr, nullptr, 0);
		// Again unbound first, then released: now no shader of this bytecode is left, and the
		// program has to go at once.
		again.Reset();
		EXPECT_FALSE(glIsProgram(shared));

		// Made anew once none is left.
		ComPtr<ID3D11PixelShader> anew;
		ASSERT_EQ(device->CreatePixelShader(ps.data(), ps.size(), nullptr, anew.ReleaseAndGetAddressOf()), S_OK);
		// GL may hand out a freed name again, so the new name is not compared with the old one;
		// only its being a live program counts.
		EXPECT_TRUE(glIsProgram(programOf(anew.Get())));
	}

	TEST_F(Drawing, ViewportsAndScissorRectanglesCountFromTheTopLeftCorner)
	{
		setRasterizer(D3D11_CULL_NONE, true);
		// Left 1, top 0, width 3 and height 2 cover columns 1 to 3 of rows 0 and 1.
		const D3D11_VIEWPORT viewport{ 1.0f, 0.0f, 3.0f, 2.0f, 0.0f, 1.0f };
		context->RSSetViewports(1, &viewport);
		// Right and bottom are exclusive, so this allows columns 0 to 2 in every row. Together
		// with the viewport, columns 1 and 2 of rows 0 and 1 remain.
		const D3D11_RECT scissor{ 0, 0, 3, 4 };
		context->RSSetScissorRects(1, &scissor);
		write(Quad(-1.0f, 1.0f, 1.0f, -1.0f, 0.5f, { 1.0f, 1.0f, 1.0f, 1.0f }));
		context->Draw(6, 0);
		const auto pixels = readBack(target.Get());
		for (int y = 0; y < 4; ++y)
		{
			for (int x = 0; x < 4; ++x)
			{
				// Four pixels are white. Had the viewport been counted from the bottom, as OpenGL
				// does it, they would lie in rows 2 and 3.
				EXPECT_EQ(pixels[y * 4 + x], (((y < 2) && (x >= 1) && (x < 3)) ? White : Black)) << x << ", " << y;
			}
		}
	}

	TEST_F(Drawing, DepthRunsFromZeroToOneWithDirect3DComparisons)
	{
		setRasterizer(D3D11_CULL_NONE);
		D3D11_TEXTURE2D_DESC desc;
		desc.Width = 4;
		desc.Height = 4;
		desc.Format = DXGI_FORMAT_D32_FLOAT;
		desc.BindFlags = D3D11_BIND_DEPTH_STENCIL;
		ComPtr<ID3D11Texture2D> depth;
		ComPtr<ID3D11DepthStencilView> depthView;
		ASSERT_EQ(device->CreateTexture2D(&desc, nullptr, depth.ReleaseAndGetAddressOf()), S_OK);
		ASSERT_EQ(device->CreateDepthStencilView(depth.Get(), nullptr, depthView.ReleaseAndGetAddressOf()), S_OK);
		// The clear is to 0 and not to the usual 1 because the comparison below is
		// greater-or-equal: the larger depth wins, and against 1 the quad at 0.9 would fail.
		context->ClearDepthStencilView(depthView.Get(), D3D11_CLEAR_DEPTH, 0.0f, 0);
		// This call replaces the whole set of targets, so the colour view bound in SetUp has to be
		// passed again beside the depth view.
		context->OMSetRenderTargets(1, view.GetAddressOf(), depthView.Get());
		D3D11_DEPTH_STENCIL_DESC depthDesc;
		depthDesc.DepthFunc = D3D11_COMPARISON_GREATER_EQUAL;
		ComPtr<ID3D11DepthStencilState> state;
		ASSERT_EQ(device->CreateDepthStencilState(&depthDesc, state.ReleaseAndGetAddressOf()), S_OK);
		context->OMSetDepthStencilState(state.Get(), 0);
		// Depth 0.9 passes against the cleared 0; then 0.25 fails against 0.9 on the left half only
		// where it overlaps, and 1.0 passes on the right.
		auto near = Quad(-1.0f, 1.0f, 1.0f, -1.0f, 0.9f, { 0.0f, 1.0f, 0.0f, 1.0f });
		auto left = Quad(-1.0f, 1.0f, 0.0f, -1.0f, 0.25f, { 1.0f, 0.0f, 0.0f, 1.0f });
		auto right = Quad(0.0f, 1.0f, 1.0f, -1.0f, 1.0f, { 0.0f, 0.0f, 1.0f, 1.0f });
		// All three quads go into one draw of 18 vertices. Triangles take effect in the order they
		// are submitted, so the later quads are tested against the 0.9 that the first one wrote.
		near.insert(near.end(), left.begin(), left.end());
		near.insert(near.end(), right.begin(), right.end());
		write(near);
		context->Draw(18, 0);
		const auto pixels = readBack(target.Get());
		// Both of these pixels lie in the left half, where 0.25 is not at least 0.9 and the red
		// quad is rejected.
		EXPECT_EQ(pixels[0], Green);
		EXPECT_EQ(pixels[1 * 4 + 1], Green);
		// Index 11 is row 2, column 3, in the right half. Depth 1.0 is the far limit itself; it
		// must not be clipped and it beats 0.9.
		EXPECT_EQ(pixels[2 * 4 + 3], Blue);
	}

	TEST_F(Drawing, IndexedDrawsUseTheirBaseVertex)
	{
		setRasterizer(D3D11_CULL_BACK);
		write(Quad(-1.0f, 1.0f, 1.0f, -1.0f, 0.5f, { 1.0f, 0.0f, 0.0f, 1.0f }), 0);
		// Blue takes vertices 6 to 11 behind the red quad, in the same place on screen, so the
		// colour alone tells which vertices were drawn.
		write(Quad(-1.0f, 1.0f, 1.0f, -1.0f, 0.5f, { 0.0f, 0.0f, 1.0f, 1.0f }), 6);
		const uint16 indices[] = { 0, 1, 2, 3, 4, 5 };
		D3D11_BUFFER_DESC desc;
		desc.ByteWidth = sizeof(indices);
		// An immutable buffer can never be written later, so its data must come with the creation.
		// The two pitches in data have no meaning for a buffer and are 0.
		desc.Usage = D3D11_USAGE_IMMUTABLE;
		desc.BindFlags = D3D11_BIND_INDEX_BUFFER;
		const D3D11_SUBRESOURCE_DATA data{ indices, 0, 0 };
		ComPtr<ID3D11Buffer> indexBuffer;
		ASSERT_EQ(device->CreateBuffer(&desc, &data, indexBuffer.ReleaseAndGetAddressOf()), S_OK);
		context->IASetIndexBuffer(indexBuffer.Get(), DXGI_FORMAT_R16_UINT, 0);
		// The last argument is added to every index, so 0 to 5 fetch vertices 6 to 11. Without it
		// the quad would be red.
		context->DrawIndexed(6, 0, 6);
		EXPECT_EQ(readBack(target.Get())[5], Blue);
	}

	TEST_F(D3D11LayerTest, EngineFullScreenShadersCopyATextureWithRowZeroOnTop)
	{
		const ByteArray vs = ReadBlob(U"/engine/shader/d3d11/fullscreen_triangle.vs");
		const ByteArray ps = ReadBlob(U"/engine/shader/d3d11/fullscreen_triangle.ps");
		// This has to be an ASSERT: the next check reads four bytes from the blob and must not run
		// on a shorter one.
		ASSERT_GE(vs.size(), 4u);
		EXPECT_EQ(std::string(reinterpret_cast<const char*>(vs.data()), 4), "DXBC");
		ComPtr<ID3D11VertexShader> vertexShader;
		ComPtr<ID3D11PixelShader> pixelShader;
		ASSERT_EQ(device->CreateVertexShader(vs.data(), vs.size(), nullptr, vertexShader.ReleaseAndGetAddressOf()), S_OK);
		ASSERT_EQ(device->CreatePixelShader(ps.data(), ps.size(), nullptr, pixelShader.ReleaseAndGetAddressOf()), S_OK);

		const uint32 texels[4] = { Red, Green, Blue, White };
		D3D11_TEXTURE2D_DESC desc;
		desc.Width = 2;
		desc.Height = 2;
		desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		desc.Usage = D3D11_USAGE_IMMUTABLE;
		desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
		// The row pitch is 8 bytes, two texels of four bytes each, so red and green form row 0 and
		// blue and white row 1.
		const D3D11_SUBRESOURCE_DATA data{ texels, 8, 0 };
		ComPtr<ID3D11Texture2D> texture;
		ComPtr<ID3D11ShaderResourceView> srv;
		ASSERT_EQ(device->CreateTexture2D(&desc, &data, texture.ReleaseAndGetAddressOf()), S_OK);
		ASSERT_EQ(device->CreateShaderResourceView(texture.Get(), nullptr, srv.ReleaseAndGetAddressOf()), S_OK);
		D3D11_SAMPLER_DESC samplerDesc;
		// Point sampling makes each pixel one exact texel; filtering could blend neighbours and
		// the comparison by whole words would fail.
		samplerDesc.Filter = D3D11_FILTER_MIN_MAG_MIP_POINT;
		ComPtr<ID3D11SamplerState> sampler;
		ASSERT_EQ(device->CreateSamplerState(&samplerDesc, sampler.ReleaseAndGetAddressOf()), S_OK);

		ComPtr<ID3D11Texture2D> target;
		ComPtr<ID3D11RenderTargetView> view;
		makeTarget(2, 2, target, view);
		context->OMSetRenderTargets(1, view.GetAddressOf(), nullptr);
		const D3D11_VIEWPORT viewport{ 0.0f, 0.0f, 2.0f, 2.0f, 0.0f, 1.0f };
		context->RSSetViewports(1, &viewport);
		D3D11_RASTERIZER_DESC rasterizer;
		rasterizer.CullMode = D3D11_CULL_NONE;
		ComPtr<ID3D11RasterizerState> state;
		ASSERT_EQ(device->CreateRasterizerState(&rasterizer, state.ReleaseAndGetAddressOf()), S_OK);
		context->RSSetState(state.Get());
		context->VSSetShader(vertexShader.Get(), nullptr, 0);
		context->PSSetShader(pixelShader.Get(), nullptr, 0);
		context->PSSetShaderResources(0, 1, srv.GetAddressOf());
		context->PSSetSamplers(0, 1, sampler.GetAddressOf());
		// With no layout and no vertex buffer bound, the three corners have to come from the
		// vertex shader itself.
		context->IASetInputLayout(nullptr);
		context->Draw(3, 0);
		// Four different colours show up any flip: upside down, this would read blue, white, red,
		// green.
		EXPECT_EQ(readBack(target.Get()), (std::vector<uint32>{ Red, Green, Blue, White }));
	}

	TEST_F(D3D11LayerTest, MultisampledTargetsResolveAndCopiesKeepTheirBoxes)
	{
		UINT quality = 0;
		ASSERT_EQ(device->CheckMultisampleQualityLevels(DXGI_FORMAT_R8G8B8A8_UNORM, 4, &quality), S_OK);
		// A quality count of 0 would mean that the format has no 4-sample targets, which the rest
		// of the test needs.
		EXPECT_GT(quality, 0u);
		ComPtr<ID3D11Texture2D> multisampled, resolved;
		ComPtr<ID3D11RenderTargetView> msView, resolvedView;
		makeTarget(4, 2, multisampled, msView, 4);
		makeTarget(4, 2, resolved, resolvedView);
		const float blue[4] = { 0.0f, 0.0f, 1.0f, 1.0f };
		context->ClearRenderTargetView(msView.Get(), blue);
		context->ResolveSubresource(resolved.Get(), 0, multisampled.Get(), 0, DXGI_FORMAT_R8G8B8A8_UNORM);
		EXPECT_EQ(readBack(resolved.Get()), std::vector<uint32>(8, Blue));

		// A staging texture's box lands at the same place of the target; nothing else changes.
		D3D11_TEXTURE2D_DESC desc;
		desc.Width = 4;
		desc.Height = 2;
		desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
		desc.Usage = D3D11_USAGE_STAGING;
		desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
		ComPtr<ID3D11Texture2D> staging;
		ASSERT_EQ(device->CreateTexture2D(&desc, nullptr, staging.ReleaseAndGetAddressOf()), S_OK);
		D3D11_MAPPED_SUBRESOURCE mapped;
		ASSERT_EQ(context->Map(staging.Get(), 0, D3D11_MAP_WRITE, 0, &mapped), S_OK);
		// Four pixels of four bytes with no padding make 16. The loop below relies on it when it
		// writes all 8 pixels as one run.
		EXPECT_EQ(mapped.RowPitch, 16u);
		uint32* pixels = static_cast<uint32*>(mapped.pData);
		for (int i = 0; i < 8; ++i)
		{
			pixels[i] = Red;
		}
		context->Unmap(staging.Get(), 0);
		// The box runs from left 1, top 1, front 0 to right 3, bottom 2, back 1, with the far
		// sides exclusive: two pixels, columns 1 and 2 of row 1.
		const D3D11_BOX box{ 1, 1, 0, 3, 2, 1 };
		context->CopySubresourceRegion(resolved.Get(), 0, 1, 1, 0, staging.Get(), 0, &box);
		// In a row of four, columns 1 and 2 of row 1 are indices 5 and 6; the six other pixels
		// keep the resolved blue.
		EXPECT_EQ(readBack(resolved.Get()), (std::vector<uint32>{ Blue, Blue, Blue, Blue, Blue, Red, Red, Blue }));
	}

	TEST_F(D3D11LayerTest, StateObjectsKeepTheirDescriptions)
	{
		D3D11_SAMPLER_DESC desc;
		desc.Filter = D3D11_FILTER_ANISOTROPIC;
		desc.MaxAnisotropy = 16;
		ComPtr<ID3D11SamplerState> sampler;
		ASSERT_EQ(device->CreateSamplerState(&desc, sampler.ReleaseAndGetAddressOf()), S_OK);
		D3D11_SAMPLER_DESC back;
		sampler->GetDesc(&back);
		EXPECT_EQ(back.Filter, D3D11_FILTER_ANISOTROPIC);
		// 16 is the most that Direct3D allows, so 17 is the smallest value that must be refused.
		desc.MaxAnisotropy = 17;
		EXPECT_EQ(device->CreateSamplerState(&desc, sampler.ReleaseAndGetAddressOf()), E_INVALIDARG);

		D3D11_BLEND_DESC blend;
		// The blend factors of Direct3D start at 1, so 0 names none of them.
		blend.RenderTarget[0].SrcBlend = static_cast<D3D11_BLEND>(0);
		ComPtr<ID3D11BlendState> blendState;
		EXPECT_EQ(device->CreateBlendState(&blend, blendState.ReleaseAndGetAddressOf()), E_INVALIDARG);
		// The refused call counts as well.
		EXPECT_EQ(d3d11::testing::GetCallCounts().CreateBlendState, 1u);
	}
}
