// Regions and textured shapes, drawn into a recording 2D renderer (no texture component: the
// regions below carry their own sizes and coordinates).
#include <gmock/gmock.h>
#include "fakes/RecordingRenderer2D.hpp"
#include "graphics/TextureRegion.hpp"
#include "graphics/TexturedQuad.hpp"

using namespace qrv;

namespace
{
	// Built during static initialisation, before an engine can have started, so it needs the
	// unchecked tag: a plain Texture() here would report E200 and end the test program.
	const Texture NullTexture{ detail::UncheckedNullTexture{} };
}

TEST(TextureRegion, DrawCoversItsRectangleWithItsCoordinates)
{
	fakes::ScopedRenderer2D scope;
	// The coordinates are left, top, right and bottom, followed by the size in pixels. The size is
	// given separately and is not worked out from the texture, which is null here.
	const TextureRegion region{ NullTexture, 0.0625f, 0.125f, 0.125f, 0.1875f, 16, 16 };

	EXPECT_EQ(region.draw(100, 50), (RectF{ 100, 50, 16, 16 }));
	// drawAt takes the centre, so half the size is taken off: 100 - 8 = 92 and 50 - 8 = 42.
	EXPECT_EQ(region.drawAt(100, 50), (RectF{ 92, 42, 16, 16 }));

	ASSERT_EQ(scope.renderer.calls.size(), 2u);
	EXPECT_EQ(scope.renderer.calls[0].op, "addTexturedRect");
	// The renderer receives corners and not a size: 100 + 16 = 116 and 50 + 16 = 66, followed by
	// the unchanged coordinates.
	EXPECT_THAT(scope.renderer.calls[0].args, testing::ElementsAre(100, 50, 116, 66, 0.0625f, 0.125f, 0.125f, 0.1875f));
	EXPECT_THAT(scope.renderer.calls[1].args, testing::ElementsAre(92, 42, 108, 58, 0.0625f, 0.125f, 0.125f, 0.1875f));
}

TEST(TextureRegion, FourColoursGoToTheCorners)
{
	fakes::ScopedRenderer2D scope;
	const TextureRegion region{ NullTexture, 0, 0, 1, 1, 10, 10 };
	region.draw(0, 0, Palette::Red, Palette::Green, Palette::Blue, Palette::White);
	ASSERT_EQ(scope.renderer.calls.size(), 1u);
	EXPECT_EQ(scope.renderer.calls[0].op, "addTexturedRectColors");
	// Index 2 is the third colour passed, so the colours must arrive in the order of the
	// arguments.
	EXPECT_EQ(scope.renderer.calls[0].colors[2], ColorF{ Palette::Blue }.toFloat4());
}

TEST(TextureRegion, MirroredAndFlipped)
{
	const TextureRegion region{ NullTexture, 0.1f, 0.2f, 0.3f, 0.4f, 16, 16 };
	// Mirroring swaps left and right and flipping swaps top and bottom, so a rectangle whose left
	// is greater than its right is valid and must not be normalised.
	EXPECT_EQ(region.mirrored().uvRect, (FloatRect{ 0.3f, 0.2f, 0.1f, 0.4f }));
	EXPECT_EQ(region.mirrored().mirrored().uvRect, region.uvRect);
	EXPECT_EQ(region.mirrored(false).uvRect, region.uvRect);
	EXPECT_EQ(region.flipped().uvRect, (FloatRect{ 0.1f, 0.4f, 0.3f, 0.2f }));
}

TEST(TextureRegion, ClippingKeepsTheTexelsOfTheVisiblePart)
{
	fakes::ScopedRenderer2D scope;

	// A mirrored region clipped on its left side keeps the texels of its right side.
	const TextureRegion mirrored{ NullTexture, 0.5f, 0.0f, 0.0f, 1.0f, 100, 100 };
	// The region covers x 0 to 100 and the clip 50 to 150, so 50 to 100 stays. Half of the width
	// is cut on the left, and u there is 0.5 + (0 - 0.5) * 0.5 = 0.25, while the right edge keeps
	// 0.
	EXPECT_EQ(mirrored.drawClipped(0, 0, RectF{ 50, 0, 100, 100 }), (RectF{ 50, 0, 50, 100 }));
	ASSERT_EQ(scope.renderer.calls.size(), 1u);
	EXPECT_THAT(scope.renderer.calls[0].args, testing::ElementsAre(50, 0, 100, 100, 0.25f, 0.0f, 0.0f, 1.0f));

	// A clip rectangle wholly to the right draws nothing and gives a zero-sized rectangle.
	const TextureRegion region{ NullTexture, 0, 0, 1, 1, 16, 16 };
	// The position is clamped to the clip's left edge, 100, while y stays 5. The call count below
	// is still the 1 of the first draw.
	EXPECT_EQ(region.drawClipped(0, 5, RectF{ 100, 0, 10, 10 }), (RectF{ 100, 5, 0, 0 }));
	EXPECT_EQ(scope.renderer.calls.size(), 1u);
}

TEST(TextureRegion, SizesOfScaledResizedAndFitted)
{
	const TextureRegion region{ NullTexture, 0, 0, 1, 1, 200, 50 };
	EXPECT_EQ(region.scaled(0.5).size, (Float2{ 100, 25 }));
	EXPECT_EQ(region.resized(30).size, (Float2{ 30, 30 }));
	// The smaller of 100 / 200 and 100 / 50 is the scale, 0.5, which gives 100 x 25. In the next
	// line the scale would be 2, but false forbids enlarging, so the size stays.
	EXPECT_EQ(region.fitted(100, 100).size, (Float2{ 100, 25 }));
	EXPECT_EQ(region.fitted(400, 400, false).size, (Float2{ 200, 50 }));
	EXPECT_EQ(region.regionAt(0, 0), (RectF{ -100, -25, 200, 50 }));
}

TEST(TexturedQuad, DrawAtPlacesTheCentre)
{
	fakes::ScopedRenderer2D scope;
	// The last argument is the quad's centre. drawAt moves it to the given point, so p0 goes from
	// 0 to 0 - 5 + 100 = 95 on both axes.
	const TexturedQuad quad{ NullTexture, 0, 0, 1, 1, Quad{ Vec2{ 0, 0 }, Vec2{ 10, 0 }, Vec2{ 10, 10 }, Vec2{ 0, 10 } }, Float2{ 5, 5 } };
	const Quad drawn = quad.drawAt(100, 100);
	EXPECT_EQ(drawn.p0, (Vec2{ 95, 95 }));
	ASSERT_EQ(scope.renderer.calls.size(), 1u);
	EXPECT_EQ(scope.renderer.calls[0].op, "addTexturedQuad");
}
