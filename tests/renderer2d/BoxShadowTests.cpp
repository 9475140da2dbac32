/*
 * Checks the alpha of the box-shadow textures stored as embedded resources: opaque at the centre,
 * fading to 0 at the edge, with white colour channels wherever the helper samples.
 */
#include <gtest/gtest.h>
#include "base/EmbeddedResource.hpp"
#include "image/Image.hpp"

using namespace qrv;

namespace
{
	void ExpectMiddleRow(const int32 size, const std::vector<int32>& expected, const int32 step)
	{
		const Image image{ Resource(U"engine/texture/box-shadow/" + Format(size) + U".png") };
		ASSERT_EQ(image.width(), size);
		ASSERT_EQ(image.height(), size);
		const int32 centre = (size / 2);

		for (size_t k = 0; k < expected.size(); ++k)
		{
			// The last step can land one past the row, so it is held to the final texel: for size
			// 256, 128 + 16 * 8 = 256 becomes 255.
			const int32 x = std::min((centre + static_cast<int32>(k) * step), (size - 1));
			const Color c = image(x, centre);
			EXPECT_NEAR(c.a, expected[k], 1) << size << " texel " << x;
			EXPECT_EQ(c.r, 255);
			EXPECT_EQ(c.g, 255);
			EXPECT_EQ(c.b, 255);
		}
	}
}

TEST(BoxShadowImages, AlphaFallsOffAlongTheMiddleRow)
{
	ExpectMiddleRow(256, { 255, 228, 202, 176, 152, 129, 108, 89, 72, 56, 43, 32, 23, 15, 9, 4, 0 }, 8);
	ExpectMiddleRow(16, { 255, 195, 140, 92, 55, 29, 11, 0 }, 1);

	for (const int32 size : { 128, 64, 32, 8 })
	{
		const Image image{ Resource(U"engine/texture/box-shadow/" + Format(size) + U".png") };
		EXPECT_EQ(image.width(), size);
		EXPECT_EQ(image(size / 2, size / 2).a, 255);
		EXPECT_EQ(image(0, 0).a, 0);
	}
}
