// Image: the size limit, the constructors, resizing, clipping, borders and the alpha constructors.
#include "image/ImageTestSupport.hpp"

namespace qrv::test
{
    namespace
    {
        // This is the value of fresh pixels and of areas that a clip takes from outside the
        // source.
        constexpr Color Clear{ 0, 0, 0, 0 };
        constexpr Color Red{ 255, 0, 0, 255 };
        constexpr Color Blue{ 0, 0, 255, 255 };

        // 2 x 2: A B / C D.
        const Color A{ 1, 2, 3, 4 }, B{ 5, 6, 7, 8 }, C{ 9, 10, 11, 12 }, D{ 13, 14, 15, 16 };

        // The sixteen channel bytes run from 1 to 16 in memory order, so a wrong pixel, channel or
        // offset gives a distinct value.
        [[nodiscard]] Image TwoByTwo()
        {
            Image image(2, 2);
            image(0, 0) = A;
            image(1, 0) = B;
            image(0, 1) = C;
            image(1, 1) = D;
            return image;
        }
    }

    // A side over 16384 or below zero resets both sides to 0, whereas a zero side makes the image
    // empty but keeps the other side, as in 0 x 5.
    TEST(Image, SizeRuleOfTheConstructors)
    {
        struct Case
        {
            // The sides are signed so that -1 can be listed; cast to size_t it becomes a huge
            // value, which the constructor has to refuse like any other oversize.
            int64 w, h;
            bool empty;
            int32 width, height;
        };

        const Case cases[] = {
            { 0, 0, true, 0, 0 },
            { 1, 1, false, 1, 1 },
            { 16384, 1, false, 16384, 1 },
            { 16385, 1, true, 0, 0 },
            { 1, 16385, true, 0, 0 },
            { -1, 4, true, 0, 0 },
            { 4, -1, true, 0, 0 },
            { 0, 5, true, 0, 5 },
            { 7, 0, true, 7, 0 },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);

            const Image image(static_cast<size_t>(c.w), static_cast<size_t>(c.h));
            EXPECT_EQ(image.isEmpty(), c.empty);
            EXPECT_EQ(static_cast<bool>(image), not c.empty);
            EXPECT_EQ(image.width(), c.width);
            EXPECT_EQ(image.height(), c.height);

            // The Point constructor receives the negative side as it is, without the wrap to a
            // huge value, and must reach the same outcome.
            const Image filled(Point{ static_cast<int32>(c.w), static_cast<int32>(c.h) }, Red);
            EXPECT_EQ(filled.isEmpty(), c.empty);
            // The extra parentheses are needed because the preprocessor would otherwise split the
            // macro argument at the comma inside the braces.
            EXPECT_EQ(filled.size(), (Point{ c.width, c.height }));
        }
    }

    TEST(Image, LargestSidesAreAllowed)
    {
        // 16384 x 16384 (268,435,456 pixels) is within the limit; a full gigabyte is not allocated here.
        EXPECT_TRUE(Image::IsValidSize(16384, 16384));
        EXPECT_FALSE(Image::IsValidSize(16385, 16384));
        EXPECT_FALSE(Image::IsValidSize(-1, 1));

        const Image wide(16384, 2);
        EXPECT_EQ(wide.num_pixels(), 32768u);
        // Sizes in bytes count four per pixel: 32768 pixels make 131072 bytes, and one row of
        // 16384 makes a stride of 65536.
        EXPECT_EQ(wide.size_bytes(), size_t{ 131072 });
        EXPECT_EQ(wide.stride(), 65536u);
    }

    TEST(Image, NewPixelsAreTransparentBlackOrTheColour)
    {
        const Image zero(3, 2);
        EXPECT_EQ(PixelsOf(zero), std::vector<Color>(6, Clear));

        // A single size gives both sides.
        const Image square(size_t{ 2 });
        EXPECT_EQ(square.size(), (Point{ 2, 2 }));

        const Image red(3, 1, Red);
        EXPECT_EQ(PixelsOf(red), std::vector<Color>(3, Red));
    }

    // Pixels lie row by row at index y * width + x, so (0, 1) in a width of 2 is element 2.
    TEST(Image, PixelAccessFollowsTheRowLayout)
    {
        Image image = TwoByTwo();
        EXPECT_EQ(image.data()[1], B);
        EXPECT_EQ(image.data()[2], C);
        EXPECT_EQ((image[Point{ 1, 1 }]), D);
        // Double brackets take the row first and then the column, the reverse of the (x, y) call
        // form.
        EXPECT_EQ(image[1][0], C);
        // Byte 4 is the red of the second pixel, since each pixel occupies four bytes.
        EXPECT_EQ(image.dataAsUint8()[4], 5);
    }

    // A moved-from image is required to be empty with size 0 x 0. The width and height must be
    // reset along with the pixel array, or the object would claim pixels it no longer holds.
    TEST(Image, CopyDuplicatesAndMoveEmptiesTheSource)
    {
        Image source = TwoByTwo();
        const Image copy = source;
        EXPECT_EQ(PixelsOf(copy), PixelsOf(source));

        Image moved = std::move(source);
        EXPECT_EQ(PixelsOf(moved), PixelsOf(copy));
        EXPECT_TRUE(source.isEmpty());
        EXPECT_EQ(source.size(), (Point{ 0, 0 }));

        // The target starts with a different size, so the assignment has to replace both its
        // pixels and its dimensions.
        Image target(5, 5);
        target = std::move(moved);
        EXPECT_EQ(target.size(), (Point{ 2, 2 }));
        EXPECT_TRUE(moved.isEmpty());
    }

    TEST(Image, FillClearReleaseAndSwap)
    {
        Image image = TwoByTwo();
        image.fill(Blue);
        EXPECT_EQ(PixelsOf(image), std::vector<Color>(4, Blue));

        Image other(1, 3, Red);
        image.swap(other);
        EXPECT_EQ(image.size(), (Point{ 1, 3 }));
        EXPECT_EQ(other.size(), (Point{ 2, 2 }));

        image.clear();
        EXPECT_TRUE(image.isEmpty());
        EXPECT_EQ(image.size(), (Point{ 0, 0 }));

        other.release();
        EXPECT_TRUE(other.isEmpty());
        // Besides emptying the image, release() must give the memory back, hence the check for
        // zero capacity.
        EXPECT_EQ(other.asArray().capacity(), 0u);
    }

    // This overload changes the dimensions and the array length without moving pixels to keep
    // their coordinates. Going from 2 x 2 to 3 x 2 puts C at (2, 0), where it was at (0, 1), and
    // appends transparent pixels.
    TEST(Image, RawResizeKeepsTheFlatArray)
    {
        Image image = TwoByTwo();
        image.resize(Point{ 4, 1 });
        EXPECT_EQ(PixelsOf(image), (std::vector<Color>{ A, B, C, D }));
        EXPECT_EQ(image.size(), (Point{ 4, 1 }));

        image = TwoByTwo();
        image.resize(Point{ 3, 2 });
        EXPECT_EQ(PixelsOf(image), (std::vector<Color>{ A, B, C, D, Clear, Clear }));

        image = TwoByTwo();
        image.resize(1, 1);
        EXPECT_EQ(PixelsOf(image), (std::vector<Color>{ A }));

        image = TwoByTwo();
        // A refused size does not leave the old picture in place; the image ends up empty.
        image.resize(Point{ 16385, 1 });
        EXPECT_TRUE(image.isEmpty());
        EXPECT_EQ(image.size(), (Point{ 0, 0 }));
    }

    // With a colour, an unchanged size is a no-op that does not even fill, and a changed size
    // discards the old pixels entirely.
    TEST(Image, ResizeWithColourRefillsOnlyWhenTheSizeChanges)
    {
        Image image = TwoByTwo();
        image.resize(Point{ 2, 2 }, Red);
        EXPECT_EQ(PixelsOf(image), PixelsOf(TwoByTwo()));

        image.resize(3, 1, Red);
        EXPECT_EQ(PixelsOf(image), std::vector<Color>(3, Red));

        image.resize(Point{ -1, 1 }, Red);
        EXPECT_TRUE(image.isEmpty());
    }

    // The width is fixed, so cutting or extending the end of the array leaves the remaining pixels
    // at their coordinates, unlike the raw resize.
    TEST(Image, ResizeRowsDropsOrAppendsAtTheBottom)
    {
        Image image = TwoByTwo();
        image.resizeRows(1, Red);
        EXPECT_EQ(PixelsOf(image), (std::vector<Color>{ A, B }));

        image = TwoByTwo();
        image.resizeRows(3, Red);
        EXPECT_EQ(PixelsOf(image), (std::vector<Color>{ A, B, C, D, Red, Red }));
        EXPECT_EQ(image.height(), 3);

        image = TwoByTwo();
        image.resizeRows(2, Red);
        EXPECT_EQ(PixelsOf(image), PixelsOf(TwoByTwo()));

        // Rows are subject to the same side limit, and exceeding it empties the image.
        image.resizeRows(16385, Red);
        EXPECT_TRUE(image.isEmpty());
        EXPECT_EQ(image.size(), (Point{ 0, 0 }));
    }

    // The result has the requested size even where the rectangle leaves the source; the uncovered
    // part is transparent. Starting at (-1, -1) with 3 x 3, A lands at (1, 1) and the first row
    // and column stay clear.
    TEST(Image, ClippedKeepsTheRectangleGeometry)
    {
        const Image source = TwoByTwo();

        struct Case
        {
            int32 x, y, w, h;
            // Expected pixels are listed row by row; an empty list means the requested size was
            // zero, negative or over the limit.
            std::vector<Color> pixels;
        };

        // The last entry starts at the largest int32, where x + w would overflow, so the overlap
        // has to be computed without that sum wrapping.
        const Case cases[] = {
            { -1, -1, 3, 3, { Clear, Clear, Clear, Clear, A, B, Clear, C, D } },
            { 1, 0, 2, 2, { B, Clear, D, Clear } },
            { 0, 1, 2, 1, { C, D } },
            { 5, 5, 2, 1, { Clear, Clear } },
            { -3, 0, 2, 2, { Clear, Clear, Clear, Clear } },
            { 0, 0, 0, 0, {} },
            { 0, 0, -1, 2, {} },
            { 0, 0, 16385, 1, {} },
            { 2147483647, 0, 2, 1, { Clear, Clear } },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.w << ", " << c.h);
            EXPECT_EQ(PixelsOf(source.clipped(c.x, c.y, c.w, c.h)), c.pixels);
        }

#ifdef MORVANE_IMAGE_HAS_RECT
        // The Rect overload repeats the first case of the table and also checks the dimensions.
        const Image clipped = source.clipped(Rect{ -1, -1, 3, 3 });
        ASSERT_EQ(clipped.size(), (Point{ 3, 3 }));
        EXPECT_EQ(PixelsOf(clipped), (std::vector<Color>{ Clear, Clear, Clear, Clear, A, B, Clear, C, D }));
#endif

        // The overloads taking Points must agree with the four-integer form.
        EXPECT_EQ(PixelsOf(source.clipped(Point{ 1, 1 }, 1, 1)), (std::vector<Color>{ D }));
        EXPECT_EQ(PixelsOf(source.clipped(0, 1, Point{ 1, 1 })), (std::vector<Color>{ C }));
        EXPECT_EQ(PixelsOf(source.clipped(Point{ 1, 0 }, Point{ 1, 1 })), (std::vector<Color>{ B }));
    }

    // The side is the shorter one and the offset is half the excess, rounded down: (5 - 2) / 2 =
    // 1, so columns 1 and 2 are kept, or rows 1 and 2 in the tall image.
    TEST(Image, SquareClippedTakesTheCentredSquare)
    {
        const Image wide = TestPattern(5, 2);
        const Image square = wide.squareClipped();
        ASSERT_EQ(square.size(), (Point{ 2, 2 }));
        EXPECT_EQ(square(0, 0), wide(1, 0));
        EXPECT_EQ(square(1, 1), wide(2, 1));

        const Image tall = TestPattern(2, 5);
        EXPECT_EQ(tall.squareClipped()(0, 0), tall(0, 1));
    }

    TEST(Image, BorderGrowsAroundTheSource)
    {
        const Image one(1, 1, Red);

        const Image framed = one.bordered(1, Palette::White);
        ASSERT_EQ(framed.size(), (Point{ 3, 3 }));
        EXPECT_EQ(framed(1, 1), Red);
        EXPECT_EQ(framed(0, 0), Palette::White);
        EXPECT_EQ(framed(2, 2), Palette::White);

        struct Case
        {
            // The order is clockwise from the top, as in CSS.
            int32 top, right, bottom, left;
            Point size;
            // This is where the single red source pixel is expected afterwards, namely at (left,
            // top).
            Point source;
        };

        // Negative widths count as 0. The third entry gives 3 + 1 + 0 = 4 columns and 2 + 1 + 1 =
        // 4 rows. The last would be 16385 wide, over the limit, and there the image stays
        // unchanged instead of becoming empty as after a refused resize.
        const Case cases[] = {
            { 0, -2, 0, 0, { 1, 1 }, { 0, 0 } },
            { 0, 1, 0, -3, { 2, 1 }, { 0, 0 } },
            { 2, 0, 1, 3, { 4, 4 }, { 3, 2 } },
            { 0, 0, 0, 0, { 1, 1 }, { 0, 0 } },
            { 0, 16384, 0, 0, { 1, 1 }, { 0, 0 } },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.top << " " << c.right << " " << c.bottom << " " << c.left);

            Image image = one;
            image.border(c.top, c.right, c.bottom, c.left, Blue);
            EXPECT_EQ(image.size(), c.size);
            EXPECT_EQ(image[c.source], Red);
            // The copying form must produce the same pixels as the in-place one.
            EXPECT_EQ(PixelsOf(one.bordered(c.top, c.right, c.bottom, c.left, Blue)), PixelsOf(image));
        }

        Image empty;
        // An empty image has nothing to frame, so a border does not turn it into a solid block.
        empty.border(3);
        EXPECT_TRUE(empty.isEmpty());
        EXPECT_TRUE(empty.bordered(2).isEmpty());
    }

    TEST(Image, RGBAtoBGRASwapsRedAndBlue)
    {
        Image image(1, 1, Color{ 1, 2, 3, 4 });
        image.RGBAtoBGRA();
        EXPECT_EQ(image(0, 0), (Color{ 3, 2, 1, 4 }));
    }

    // The red channel of the second file becomes the alpha of the first, only where the two
    // pictures overlap.
    TEST(Image, AlphaFromASecondFileChangesOnlyTheOverlap)
    {
        const ScratchFolder folder;

        const Image rgb(3, 2, Color{ 10, 20, 30, 255 });
        // At 2 x 1 against 3 x 2, the alpha picture leaves a column and a row uncovered, and those
        // pixels must keep their alpha of 255.
        Image alpha(2, 1);
        alpha(0, 0) = Color{ 100, 0, 0, 255 };
        alpha(1, 0) = Color{ 50, 0, 0, 255 };
        // PNG is lossless, so exact values can be compared after loading; a failed save stops the
        // test here, before the results could mislead.
        ASSERT_TRUE(rgb.save(folder.path("rgb.png")));
        ASSERT_TRUE(alpha.save(folder.path("alpha.png")));

        const Image combined(folder.path("rgb.png"), folder.path("alpha.png"));
        ASSERT_EQ(combined.size(), (Point{ 3, 2 }));
        EXPECT_EQ(combined(0, 0), (Color{ 10, 20, 30, 100 }));
        EXPECT_EQ(combined(1, 0), (Color{ 10, 20, 30, 50 }));
        EXPECT_EQ(combined(2, 0), (Color{ 10, 20, 30, 255 }));
        EXPECT_EQ(combined(0, 1), (Color{ 10, 20, 30, 255 }));

        // The two files are not equal in weight: without the alpha file the colours load
        // unchanged, but without the colour file the result is empty.
        const Image unchanged(folder.path("rgb.png"), folder.path("missing.png"));
        EXPECT_EQ(PixelsOf(unchanged), PixelsOf(rgb));

        EXPECT_TRUE(Image(folder.path("missing.png"), folder.path("alpha.png")).isEmpty());
    }

    TEST(Image, ColourWithAlphaFromAFile)
    {
        const ScratchFolder folder;

        Image alpha(2, 1);
        // Red differs from the other channels, so reading alpha from any of them would be noticed.
        alpha(0, 0) = Color{ 200, 1, 2, 3 };
        alpha(1, 0) = Color{ 0, 9, 9, 9 };
        ASSERT_TRUE(alpha.save(folder.path("alpha.png")));

        // The size comes from the file and the colour from the argument, whose own alpha of 10 is
        // replaced by 200 and 0.
        const Image tinted(Color{ 7, 8, 9, 10 }, folder.path("alpha.png"));
        EXPECT_EQ(PixelsOf(tinted), (std::vector<Color>{ { 7, 8, 9, 200 }, { 7, 8, 9, 0 } }));

        EXPECT_TRUE(Image(Red, folder.path("missing.png")).isEmpty());
    }

    TEST(Image, FileConstructorAndSave)
    {
        const ScratchFolder folder;
        const Image pattern = TestPattern(4, 3, true);

        ASSERT_TRUE(pattern.save(folder.path("p.png")));
        EXPECT_EQ(PixelsOf(Image(folder.path("p.png"))), PixelsOf(pattern));

        // The explicit format decides the encoding whatever the extension says. Loading it back
        // needs the format too, since neither this extension nor the content identifies it as TGA.
        ASSERT_TRUE(pattern.save(folder.path("p.data"), ImageFormat::TGA));
        EXPECT_TRUE(Image(folder.path("p.data")).isEmpty());
        EXPECT_EQ(PixelsOf(Image(folder.path("p.data"), ImageFormat::TGA)), PixelsOf(pattern));

        EXPECT_TRUE(Image(folder.path("nothing.png")).isEmpty());
        // Saving an empty image must fail without creating a file.
        EXPECT_FALSE(Image{}.save(folder.path("empty.png")));
        EXPECT_FALSE(folder.exists("empty.png"));
    }
}
