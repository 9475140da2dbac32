// The Direct3D 11 screen-capture reader: row 0 on top, alpha forced to 255, sizes followed.
#include "graphics/d3d11/D3D11ScreenCapture.hpp"
#include "platform/d3d11/D3D11Fixture.hpp"

namespace qrv::test
{
	using namespace d3d11;

	TEST_F(D3D11LayerTest, TheCaptureKeepsRowZeroOnTopWithOpaqueAlpha)
	{
		ComPtr<ID3D11Texture2D> scene;
		ComPtr<ID3D11RenderTargetView> view;
		makeTarget(3, 2, scene, view);
		// Half-transparent on purpose, as is the red below (alpha 0x80), so both rows show that
		// alpha is forced to 255.
		const float translucentBlue[4] = { 0.0f, 0.0f, 1.0f, 0.5f };
		context->ClearRenderTargetView(view.Get(), translucentBlue);
		const uint32 red[3] = { 0x800000FFu, 0x800000FFu, 0x800000FFu };
		// The right, bottom and back ends are exclusive, so this box covers row 0 alone. Its row
		// pitch below is 3 pixels of 4 bytes, 12.
		const D3D11_BOX topRow{ 0, 0, 0, 3, 1, 1 };
		context->UpdateSubresource(scene.Get(), 0, &topRow, red, 12, 0);

		D3D11ScreenCapture reader{ device.Get(), context.Get() };
		EXPECT_FALSE(reader.capture(nullptr, Point{ 3, 2 }));
		ASSERT_TRUE(reader.capture(scene.Get(), Point{ 3, 2 }));
		const Image& image = reader.getImage();
		ASSERT_EQ(image.size(), (Point{ 3, 2 }));
		EXPECT_EQ(image.data()[0], (Color{ 255, 0, 0, 255 }));
		// The image is 3 wide, so index 3 is the first pixel of row 1.
		EXPECT_EQ(image.data()[3], (Color{ 0, 0, 255, 255 }));

		ComPtr<ID3D11Texture2D> larger;
		makeTarget(5, 4, larger, view);
		// The same reader must follow the new size.
		ASSERT_TRUE(reader.capture(larger.Get(), Point{ 5, 4 }));
		EXPECT_EQ(reader.getImage().size(), (Point{ 5, 4 }));
	}
}
