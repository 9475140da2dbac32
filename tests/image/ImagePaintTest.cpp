// Drawing one image into another: placement and clipping, the three paint kernels, stamp.
#include <gtest/gtest.h>
#include "image/Image.hpp"
#include "image/detail/PaintKernel.hpp"

using namespace qrv;
using detail::PaintKernel;

namespace
{
	// Forces a kernel for the scope; skips when the processor lacks it.
	class ForcedKernel
	{
	public:
		// The forced kernel is state shared by all paint calls, not something held in this object.
		// The tests look at Available() before forcing a vector kernel.
		explicit ForcedKernel(const PaintKernel kernel) { detail::ForcePaintKernel(kernel); }

		// A copy would clear the forced kernel when it is destroyed, while the first object is
		// still in scope.
		ForcedKernel(const ForcedKernel&) = delete;

		// Clears the setting and does not bring back an earlier one, so these scopes must follow
		// each other and not nest.
		~ForcedKernel() { detail::ClearForcedPaintKernel(); }
	};

	constexpr PaintKernel Kernels[] = { PaintKernel::Scalar, PaintKernel::SSSE3, PaintKernel::SSE41 };

	[[nodiscard]] const char* NameOf(const PaintKernel kernel)
	{
		return ((kernel == PaintKernel::Scalar) ? "scalar" : ((kernel == PaintKernel::SSSE3) ? "SSSE3" : "SSE4.1"));
	}

	[[nodiscard]] bool Available(const PaintKernel kernel)
	{
		// Relies on the enumerators being ordered from the plainest kernel to the most demanding:
		// a processor is taken to support everything up to the detected one.
		return (static_cast<int32>(kernel) <= static_cast<int32>(detail::DetectedPaintKernel()));
	}

	// Blends a single pixel through the public paint call, so the result comes from whichever
	// kernel is active at that moment.
	[[nodiscard]] Color Painted(const Color& source, const Color& destination, const Color& tint = Palette::White)
	{
		Image dst{ 1, 1, destination };
		Image{ 1, 1, source }.paint(dst, 0, 0, tint);
		return dst(0, 0);
	}

	[[nodiscard]] Color Stamped(const Color& source, const Color& destination, const Color& tint = Palette::White)
	{
		Image dst{ 1, 1, destination };
		Image{ 1, 1, source }.stamp(dst, 0, 0, tint);
		return dst(0, 0);
	}

	[[nodiscard]] Image Numbered(const int32 w, const int32 h)
	{
		Image image(static_cast<size_t>(w), static_cast<size_t>(h));
		for (int32 y = 0; y < h; ++y)
		{
			for (int32 x = 0; x < w; ++x)
			{
				// Each pixel carries its own position, counted from 1 so that none matches a black
				// background. Full alpha makes overwrite, paint and stamp give the same colours.
				image(x, y) = Color{ static_cast<uint8>(x + 1), static_cast<uint8>(y + 1), 7, 255 };
			}
		}
		return image;
	}
}

TEST(ImagePlacement, ClippingAndCentringForEveryOperation)
{
	const Image source = Numbered(4, 4);
	using Operation = void (*)(const Image&, Image&, int32, int32);
	// Lambdas without captures convert to plain function pointers, which lets one loop run the
	// same checks on all three operations.
	const Operation operations[] = {
		[](const Image& s, Image& d, int32 x, int32 y) { s.overwrite(d, x, y); },
		[](const Image& s, Image& d, int32 x, int32 y) { s.paint(d, x, y); },
		[](const Image& s, Image& d, int32 x, int32 y) { s.stamp(d, x, y); },
	};

	for (const Operation operation : operations)
	{
		Image dst{ 4, 4, Color{ 0, 0, 0, 255 } };
		// Only the lower right 2 x 2 of the source lands inside, so (0, 0) receives source(2, 2)
		// and column 2 and row 2 stay black.
		operation(source, dst, -2, -2);
		EXPECT_EQ(dst(0, 0), source(2, 2));
		EXPECT_EQ(dst(1, 1), source(3, 3));
		EXPECT_EQ(dst(2, 0), (Color{ 0, 0, 0, 255 }));
		EXPECT_EQ(dst(0, 2), (Color{ 0, 0, 0, 255 }));

		// Far outside, at extreme positions: nothing changes and nothing is touched.
		for (const auto& [x, y] : { std::pair{ INT32_MIN, 0 }, std::pair{ INT32_MAX, 0 }, std::pair{ 0, INT32_MIN }, std::pair{ 4, 0 }, std::pair{ -4, -4 } })
		{
			Image untouched{ 4, 4, Color{ 9, 9, 9, 9 } };
			operation(source, untouched, x, y);
			EXPECT_EQ(untouched.asArray(), Image(4, 4, Color{ 9, 9, 9, 9 }).asArray());
		}

		// Into itself: nothing.
		Image self = Numbered(3, 3);
		operation(self, self, 1, 1);
		EXPECT_EQ(self.asArray(), Numbered(3, 3).asArray());
	}

	// The At forms put the centre (W / 2, H / 2) at the position.
	Image dst{ 8, 8, Color{ 0, 0 } };
	const Image wide = Numbered(5, 3);
	// The centre of 5 x 3 is (2, 1), so the top left corner goes to (-2, -1) and wide(2, 1) falls
	// on the origin.
	wide.overwriteAt(dst, 0, 0);
	EXPECT_EQ(dst(0, 0), wide(2, 1));
	Image painted{ 8, 8, Color{ 0, 0, 0, 255 } };
	// (4, 4) minus (2, 1) puts the first source pixel at (2, 3).
	wide.paintAt(painted, Point{ 4, 4 });
	EXPECT_EQ(painted(2, 3).r, wide(0, 0).r);
	Image stamped{ 8, 8, Color{ 0, 0 } };
	wide.stampAt(stamped, 4, 4);
	EXPECT_EQ(stamped(2, 3), wide(0, 0));
}

TEST(ImagePaintKernels, AgreeOnExactCasesAndKeepDestinationAlpha)
{
	for (const PaintKernel kernel : Kernels)
	{
		if (!Available(kernel))
		{
			continue;
		}
		const ForcedKernel forced{ kernel };
		SCOPED_TRACE(NameOf(kernel));
		// Confirms that the forcing took effect; otherwise the loop could test the same kernel
		// three times.
		EXPECT_EQ(detail::ActivePaintKernel(), kernel);

		EXPECT_EQ(Painted({ 10, 20, 30, 0 }, { 1, 2, 3, 200 }), (Color{ 1, 2, 3, 200 }));
		// An opaque source replaces the colour, yet the destination keeps its own alpha of 200.
		EXPECT_EQ(Painted({ 10, 20, 30, 255 }, { 1, 2, 3, 200 }), (Color{ 10, 20, 30, 200 }));
		EXPECT_EQ(Painted({ 255, 255, 255, 255 }, { 1, 2, 3, 0 }, { 255, 0, 0, 255 }), (Color{ 255, 0, 0, 0 }));
		// The tint's alpha multiplies the source's, so zero makes even an opaque source invisible.
		EXPECT_EQ(Painted({ 200, 100, 50, 255 }, { 1, 2, 3, 90 }, { 255, 255, 255, 0 }), (Color{ 1, 2, 3, 90 }));
		EXPECT_EQ(Painted({ 255, 255, 255, 128 }, { 0, 0, 0, 255 }), (Color{ 128, 128, 128, 255 }));
		// t x S x C exceeds 32 bits here.
		EXPECT_EQ(Painted({ 255, 255, 255, 255 }, { 255, 255, 255, 255 }, { 128, 128, 128, 128 }), (Color{ 191, 191, 191, 255 }));

		// A row longer than one vector step, clipped at both ends.
		Image dst{ 9, 2, Color{ 0, 0, 0, 17 } };
		// Placed at -1, the 11 pixels cover x from -1 to 9, losing one at each end of the 9-pixel
		// row. Row 0 must stay untouched.
		Image{ 11, 1, Color{ 255, 255, 255, 255 } }.paint(dst, -1, 1, Color{ 0, 255, 0, 255 });
		for (int32 x = 0; x < 9; ++x)
		{
			EXPECT_EQ(dst(x, 1), (Color{ 0, 255, 0, 17 }));
			EXPECT_EQ(dst(x, 0), (Color{ 0, 0, 0, 17 }));
		}
	}
}

TEST(ImagePaintKernels, DifferOnlyByRoundingWhereTheyMay)
{
	const Color dark{ 0, 0, 0, 255 };
	const Color faint{ 1, 1, 1, 128 };
	// The forcing lasts until the lambda returns, so the pixel is painted before it is cleared.
	const auto with = [&](const PaintKernel kernel) { const ForcedKernel forced{ kernel }; return Painted(faint, dark); };

	// The exact value is 1 * 128 / 255, about 0.502. The scalar and SSSE3 kernels drop the
	// fraction and give 0, while SSE4.1 rounds to 1.
	EXPECT_EQ(with(PaintKernel::Scalar), (Color{ 0, 0, 0, 255 }));
	if (Available(PaintKernel::SSSE3))
	{
		EXPECT_EQ(with(PaintKernel::SSSE3), (Color{ 0, 0, 0, 255 }));
	}
	if (Available(PaintKernel::SSE41))
	{
		EXPECT_EQ(with(PaintKernel::SSE41), (Color{ 1, 1, 1, 255 }));
	}

	// Over a sweep of sources, destinations and tints, no kernel is more than one off the scalar one.
	const Color tints[] = { Palette::White, { 255, 255, 255, 100 }, { 30, 200, 90, 100 }, { 30, 200, 90, 255 } };
	for (const Color& tint : tints)
	{
		for (int32 sa = 0; sa < 256; sa += 17)
		{
			for (int32 v = 0; v < 256; v += 51)
			{
				const Color s{ static_cast<uint8>(v), static_cast<uint8>(255 - v), 99, static_cast<uint8>(sa) };
				const Color d{ static_cast<uint8>(255 - v), 13, static_cast<uint8>(v), 201 };
				// Declared outside the inner block so that the value outlives the scalar forcing,
				// which must end before a vector kernel is forced.
				Color scalar;
				{
					const ForcedKernel forced{ PaintKernel::Scalar };
					scalar = Painted(s, d, tint);
				}
				for (const PaintKernel kernel : { PaintKernel::SSSE3, PaintKernel::SSE41 })
				{
					if (!Available(kernel))
					{
						continue;
					}
					const ForcedKernel forced{ kernel };
					const Color vector = Painted(s, d, tint);
					// The uint8 channels are promoted to int, so the difference can be negative
					// and std::abs sees the true distance.
					EXPECT_LE(std::abs(vector.r - scalar.r), 1);
					EXPECT_LE(std::abs(vector.g - scalar.g), 1);
					EXPECT_LE(std::abs(vector.b - scalar.b), 1);
					EXPECT_EQ(vector.a, 201);
				}
			}
		}
	}
}

TEST(ImageStamp, RaisesButNeverLowersTheDestinationAlpha)
{
	// On a fully transparent destination the source colour arrives undimmed, along with its alpha
	// of 40.
	EXPECT_EQ(Stamped({ 10, 20, 30, 40 }, { 0, 0, 0, 0 }), (Color{ 10, 20, 30, 40 }));
	EXPECT_EQ(Stamped({ 255, 255, 255, 128 }, { 0, 0, 0, 255 }), (Color{ 128, 128, 128, 255 }));
	// The resulting alpha is the larger of the two, here 128 over 100; it is not accumulated.
	EXPECT_EQ(Stamped({ 255, 255, 255, 128 }, { 0, 0, 0, 100 }).a, 128);
	EXPECT_EQ(Stamped({ 200, 100, 0, 255 }, { 0, 0, 0, 0 }, { 255, 255, 255, 128 }), (Color{ 200, 100, 0, 128 }));
	// The tint brings the source alpha down to 128, which is below 250, so the destination's value
	// stands.
	EXPECT_EQ(Stamped({ 200, 100, 0, 255 }, { 0, 0, 0, 250 }, { 255, 255, 255, 128 }).a, 250);
	EXPECT_EQ(Stamped({ 255, 255, 255, 255 }, { 0, 0, 0, 10 }, { 255, 0, 0, 255 }), (Color{ 255, 0, 0, 255 }));
	EXPECT_EQ(Stamped({ 255, 255, 255, 255 }, { 0, 0, 0, 10 }, { 255, 0, 0, 100 }).a, 100);
}
