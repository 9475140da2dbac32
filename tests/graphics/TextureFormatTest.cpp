// Texture formats, descriptions and the level rule, and the colour data of dynamic textures.
#include <gmock/gmock.h>
#include <cstring>
#include "graphics/detail/TextureColorData.hpp"
#include "graphics/TextureDesc.hpp"
#include "graphics/TextureFormat.hpp"
#include "support/LogCapture.hpp"

using namespace qrv;

// Checks the fixed tables and pure functions that describe textures: format properties, level
// counts, the format a description leads to, and the bytes that fill a texture with one colour. No
// engine or graphics device is started. The table test ties each format to its numeric value, the
// half-float test fixes the rounding, and the colour data tests then rely on both pixel size and
// half encoding for their expected bytes.
TEST(TextureFormat, PackedFormatsUploadWithTheirPackedTransferTypes)
{
	// GL_UNSIGNED_INT_2_10_10_10_REV and GL_UNSIGNED_INT_10F_11F_11F_REV read one 32-bit word a
	// pixel, as the CPU data of these formats holds.
	EXPECT_EQ(TextureFormat::R10G10B10A2_Unorm.GLType(), 0x8368);
	EXPECT_EQ(TextureFormat::R11G11B10_UFloat.GLType(), 0x8C3B);
	EXPECT_EQ(TextureFormat::R10G10B10A2_Unorm.GLInternalFormat(), 0x8059);
	EXPECT_EQ(TextureFormat::R11G11B10_UFloat.GLFormat(), 0x1907);
	EXPECT_EQ(TextureFormat::R11G11B10_UFloat.pixelSize(), 4u);
}

// Every row of the table by its value, every column; the packed rows' transfer types are the packed
// ones (above).
TEST(TextureFormat, TableRowsByValue)
{
	struct Row
	{
		TextureFormat format; const char32* name; int32 dxgi; int32 glInternal; int32 glFormat; int32 glType; int32 webGPU;
		uint32 pixelSize; uint32 channels;
	};
	// A row's position is the numeric value of its TexturePixelFormat, since the loop below casts
	// the index to that type. Rows must stay in that order, and a new format needs its row at its
	// own value.
	const Row rows[] =
	{
		{ TextureFormat::Unknown, U"Unknown", 0, 0, 0, 0, 0, 0, 0 },
		{ TextureFormat::R8G8B8A8_Unorm, U"R8G8B8A8_Unorm", 28, 0x8058, 0x1908, 0x1401, 18, 4, 4 },
		{ TextureFormat::R8G8B8A8_Unorm_SRGB, U"R8G8B8A8_Unorm_SRGB", 29, 0x8C43, 0x1908, 0x1401, 19, 4, 4 },
		{ TextureFormat::R16G16_Unorm, U"R16G16_Unorm", 35, 0x823A, 0x8227, 0x1403, 15, 4, 2 },
		{ TextureFormat::R16G16_Float, U"R16G16_Float", 34, 0x822F, 0x8227, 0x140B, 17, 4, 2 },
		{ TextureFormat::R32_Float, U"R32_Float", 41, 0x822E, 0x1903, 0x1406, 12, 4, 1 },
		{ TextureFormat::R10G10B10A2_Unorm, U"R10G10B10A2_Unorm", 24, 0x8059, 0x1908, 0x8368, 25, 4, 4 },
		{ TextureFormat::R11G11B10_UFloat, U"R11G11B10_UFloat", 26, 0x8C3A, 0x1907, 0x8C3B, 26, 4, 3 },
		{ TextureFormat::R16G16B16A16_Float, U"R16G16B16A16_Float", 10, 0x881A, 0x1908, 0x140B, 33, 8, 4 },
		{ TextureFormat::R32G32_Float, U"R32G32_Float", 16, 0x8230, 0x8227, 0x1406, 28, 8, 2 },
		{ TextureFormat::R32G32B32A32_Float, U"R32G32B32A32_Float", 2, 0x8814, 0x1908, 0x1406, 34, 16, 4 },
	};

	for (size_t value = 0; value < std::size(rows); ++value)
	{
		const Row& row = rows[value];
		SCOPED_TRACE(String{ row.name }.narrow());
		EXPECT_EQ(row.format, TextureFormat{ static_cast<TexturePixelFormat>(value) });
		EXPECT_EQ(row.format.name(), StringView{ row.name });
		EXPECT_EQ(row.format.DXGIFormat(), row.dxgi);
		EXPECT_EQ(row.format.GLInternalFormat(), row.glInternal);
		EXPECT_EQ(row.format.GLFormat(), row.glFormat);
		EXPECT_EQ(row.format.GLType(), row.glType);
		EXPECT_EQ(row.format.WGPUFormat(), row.webGPU);
		EXPECT_EQ(row.format.pixelSize(), row.pixelSize);
		EXPECT_EQ(row.format.num_channels(), row.channels);
		// The only row that may answer true is R8G8B8A8_Unorm_SRGB.
		EXPECT_EQ(row.format.isSRGB(), (row.format == TextureFormat::R8G8B8A8_Unorm_SRGB));
	}

	// A byte past the table reads as Unknown.
	EXPECT_EQ(TextureFormat{ static_cast<TexturePixelFormat>(200) }.pixelSize(), 0u);
}

TEST(TextureDesc, MipLevelCounts)
{
	struct Case { uint32 w, h, levels; };

	// The smaller side decides: 5x100 halves as 5, 2, 1 and has 3 levels, while 1x4096 has only 1
	// although its long side could be halved further. Odd sides round down, so 3x3 gives 2.
	for (const Case c : { Case{ 5, 100, 3 }, Case{ 2, 256, 2 }, Case{ 256, 256, 9 }, Case{ 1, 1, 1 },
		Case{ 3, 3, 2 }, Case{ 8, 2, 2 }, Case{ 1, 4096, 1 } })
	{
		EXPECT_EQ(detail::CalculateMipCount(c.w, c.h), c.levels) << c.w << "x" << c.h;
	}
}

TEST(TextureDesc, RulesEveryBackEndApplies)
{
	EXPECT_TRUE(detail::IsMipped(TextureDesc::Mipped));
	EXPECT_TRUE(detail::IsMipped(TextureDesc::MippedSRGB));
	EXPECT_FALSE(detail::IsMipped(TextureDesc::SDF));
	EXPECT_FALSE(detail::IsMipped(TextureDesc::Unmipped));

	EXPECT_EQ(detail::ImageTextureFormat(TextureDesc::MippedSRGB), TextureFormat::R8G8B8A8_Unorm_SRGB);
	// SDF data gets the plain format; of the two descriptions tried here only the SRGB one leads
	// to an sRGB format.
	EXPECT_EQ(detail::ImageTextureFormat(TextureDesc::SDF), TextureFormat::R8G8B8A8_Unorm);

	// Two inputs are merged into one description: the format supplies the sRGB part and the flag
	// the mipped part.
	EXPECT_EQ(detail::RenderTextureDesc(TextureFormat::R8G8B8A8_Unorm_SRGB, true), TextureDesc::MippedSRGB);
	EXPECT_EQ(detail::RenderTextureDesc(TextureFormat::R32_Float, false), TextureDesc::Unmipped);
	EXPECT_EQ(detail::RenderTextureContentDesc(true), TextureDesc::Mipped);
}

TEST(TextureColorData, HalfPrecisionRoundsToNearestEven)
{
	EXPECT_EQ(detail::ToHalf(1.0f), 0x3C00);
	EXPECT_EQ(detail::ToHalf(0.5f), 0x3800);
	EXPECT_EQ(detail::ToHalf(-2.0f), 0xC000);
	// 65504 is the largest finite half. The larger 70000 below becomes infinity, and -1e9 becomes
	// infinity with the sign bit set.
	EXPECT_EQ(detail::ToHalf(65504.0f), 0x7BFF);
	EXPECT_EQ(detail::ToHalf(70000.0f), 0x7C00);
	EXPECT_EQ(detail::ToHalf(-1e9f), 0xFC00);
	EXPECT_EQ(detail::ToHalf(std::numeric_limits<float>::quiet_NaN()), 0x7FFF);
	// This is 2^-24, the smallest half above zero. 1e-10 lies below half of that and rounds to
	// zero, while -0.0 keeps its sign bit.
	EXPECT_EQ(detail::ToHalf(5.9604645e-08f), 0x0001);
	EXPECT_EQ(detail::ToHalf(1e-10f), 0x0000);
	EXPECT_EQ(detail::ToHalf(-0.0f), 0x8000);
	// 1 + 2^-11 lies halfway between 1 and the next half; the even one (1) wins.
	EXPECT_EQ(detail::ToHalf(1.00048828125f), 0x3C00);
}

TEST(TextureColorData, OneColourInEveryFormat)
{
	// Only red and green are stored. 1.0 is 0x3C00 and 0.5 is 0x3800, low byte first, so a pixel
	// is 00 3C 00 38 and the two pixels take 8 bytes.
	const Array<uint8> rg16f = detail::MakeTextureColorData(Point{ 2, 1 }, ColorF{ 1.0, 0.5, 0.0, 1.0 }, TextureFormat::R16G16_Float);
	EXPECT_EQ(rg16f, (Array<uint8>{ 0x00, 0x3C, 0x00, 0x38, 0x00, 0x3C, 0x00, 0x38 }));

	const Array<uint8> rgba8 = detail::MakeTextureColorData(Point{ 1, 1 }, ColorF{ 1.0, 0.0, 0.0, 1.0 }, TextureFormat::R8G8B8A8_Unorm);
	EXPECT_EQ(rgba8, (Array<uint8>{ 255, 0, 0, 255 }));

	const Array<uint8> r32 = detail::MakeTextureColorData(Point{ 1, 1 }, ColorF{ 0.25, 0.0, 0.0, 1.0 }, TextureFormat::R32_Float);
	float value = 0;
	// Must stop the test on a wrong size, because the memcpy below reads four bytes from the
	// array.
	ASSERT_EQ(r32.size(), 4u);
	std::memcpy(&value, r32.data(), 4);
	EXPECT_EQ(value, 0.25f);

	// Both an unknown format, whose pixel size is 0, and a size with a zero side give an empty
	// array.
	EXPECT_TRUE(detail::MakeTextureColorData(Point{ 4, 4 }, ColorF{ 1.0 }, TextureFormat::Unknown).empty());
	EXPECT_TRUE(detail::MakeTextureColorData(Point{ 0, 4 }, ColorF{ 1.0 }, TextureFormat::R8G8B8A8_Unorm).empty());
}

TEST(TextureColorData, PackedFormatsStayZeroAndSaySo)
{
	// Has to exist before the call, as the message is logged while the data is made.
	test::LogCapture log;
	const Array<uint8> data = detail::MakeTextureColorData(Point{ 2, 2 }, ColorF{ 1.0 }, TextureFormat::R10G10B10A2_Unorm);
	// The array still has its full size, 2 x 2 pixels of 4 bytes, which makes 16 zeros; the caller
	// learns from the log alone that the colour was not applied.
	EXPECT_EQ(data, Array<uint8>(16, 0));
	EXPECT_TRUE(log.contains(LogLevel::Fail, U"DynamicTexture color fill with TextureFormat::R10G10B10A2_Unorm is not yet implemented"));
}
