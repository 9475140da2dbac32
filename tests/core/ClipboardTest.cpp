// The clipboard component over a fake clipboard, and the bitmaps of the system's clipboard.
#include <gmock/gmock.h>
#include <Morvane.hpp>
#include "fakes/FakeClipboard.hpp"
#include "support/FuzzRepro.hpp"
#include "core/window/detail/CClipboard.hpp"

using namespace qrv;

TEST(Clipboard, TextLineEndsAndChanges)
{
	// The fake works on this object, so assigning to its text plays another program writing to the
	// clipboard.
	fakes::ClipboardContent content{ "from before" };
	CClipboard clipboard{ std::make_unique<fakes::FakeClipboard>(content) };
	clipboard.init();
	EXPECT_FALSE(clipboard.hasChanged()) << "what was there at start counts as seen";

	clipboard.setText(U"a\r\nb\r\n");
	EXPECT_EQ(content.text, "a\r\nb\r\n");
	EXPECT_FALSE(clipboard.hasChanged()) << "the component's own write is no change";

	String text = U"stale";
	EXPECT_TRUE(clipboard.getText(text));
	// Writing keeps the line ends as given, while reading drops the carriage returns.
	EXPECT_EQ(text, U"a\nb\n");

	// Another program writes: a change, reported once.
	content.text = "other";
	EXPECT_TRUE(clipboard.hasChanged());
	EXPECT_FALSE(clipboard.hasChanged());

	clipboard.clear();
	EXPECT_FALSE(clipboard.hasChanged());
	EXPECT_FALSE(clipboard.getText(text));
	EXPECT_TRUE(text.empty()) << "a read empties its output first";

	// A text of carriage returns alone reads as no text.
	content.text = "\r\r";
	EXPECT_FALSE(clipboard.getText(text));

	// The outputs below start with contents, so the checks also show that a failed read empties
	// them.
	Image image{ 2, 2 };
	EXPECT_FALSE(clipboard.getImage(image));
	EXPECT_TRUE(image.isEmpty());
	Array<FilePath> paths{ U"x" };
	EXPECT_FALSE(clipboard.getFilePaths(paths));
	EXPECT_TRUE(paths.empty());
}

namespace
{
	// The header fields that the tests vary; the order matters, as the rows fill them by position.
	struct DIBHeader
	{
		int32 width = 0;
		// Negative for rows stored from the top down, positive for rows from the bottom up.
		int32 height = 0;
		uint16 bits = 24;
		uint32 compression = 0;
		// With 0 an 8-bit bitmap has a full table of 256 entries.
		uint32 colorsUsed = 0;
	};

	void Put32(std::vector<uint8>& bytes, const uint32 value)
	{
		// Lowest byte first, as the format wants it: 40 becomes 0x28, 0, 0, 0.
		for (int i = 0; i < 4; ++i)
		{
			bytes.push_back(static_cast<uint8>(value >> (8 * i)));
		}
	}

	// The header, then the given colour table and row bytes as they are.
	[[nodiscard]]
	std::vector<uint8> MakeDIB(const DIBHeader& h, const std::vector<uint8>& tableAndRows)
	{
		std::vector<uint8> bytes;
		// The header's own size; the fields written below add up to these 40 bytes.
		Put32(bytes, 40);
		Put32(bytes, static_cast<uint32>(h.width));
		Put32(bytes, static_cast<uint32>(h.height));
		// The plane count, a 16-bit 1.
		bytes.push_back(1);
		bytes.push_back(0);
		bytes.push_back(static_cast<uint8>(h.bits));
		bytes.push_back(static_cast<uint8>(h.bits >> 8));
		Put32(bytes, h.compression);
		// Image size and the two resolutions, left at zero; the number of colours used has to
		// follow as the ninth field.
		Put32(bytes, 0);
		Put32(bytes, 0);
		Put32(bytes, 0);
		Put32(bytes, h.colorsUsed);
		Put32(bytes, 0);
		bytes.insert(bytes.end(), tableAndRows.begin(), tableAndRows.end());
		return bytes;
	}

	[[nodiscard]]
	std::vector<Color> Pixels(const Image& image)
	{
		return std::vector<Color>(image.begin(), image.end());
	}
}

TEST(Clipboard, BitmapsOfEachDepth)
{
	struct Row
	{
		const char* what;
		std::vector<uint8> dib;
		Point size;
		std::vector<Color> pixels;
	};

	const Color black{ 0, 0, 0, 255 };

	// Pixels are stored as blue, green, red, so the bytes 10, 11, 12 become { 12, 11, 10 }. At 32
	// bits the whole image decides about alpha: one non-zero fourth byte keeps all of them as
	// stored, while colours with only zero fourth bytes turn opaque. The bit-field row has 12
	// bytes of masks before its pixel. In the row cut short the stride is 8, and the two bytes
	// left for the upper row do not make a pixel.
	const Row rows[] = {
		// Stride 12 (9 pixel bytes and 3 of padding), the last row only its 9; bottom-up.
		{ "24-bit, width 3", MakeDIB({ 3, 2, 24 }, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xEE, 0xEE, 0xEE, 10, 11, 12, 13, 14, 15, 16, 17, 18 }),
			{ 3, 2 }, { { 12, 11, 10, 255 }, { 15, 14, 13, 255 }, { 18, 17, 16, 255 }, { 3, 2, 1, 255 }, { 6, 5, 4, 255 }, { 9, 8, 7, 255 } } },
		{ "24-bit, top-down", MakeDIB({ 1, -2, 24 }, { 1, 2, 3, 0, 4, 5, 6 }),
			{ 1, 2 }, { { 3, 2, 1, 255 }, { 6, 5, 4, 255 } } },
		{ "32-bit with no alpha in its fourth bytes is opaque", MakeDIB({ 2, 1, 32 }, { 10, 20, 30, 0, 0, 0, 0, 0 }),
			{ 2, 1 }, { { 30, 20, 10, 255 }, { 0, 0, 0, 255 } } },
		{ "32-bit all zero is transparent black", MakeDIB({ 2, 1, 32 }, { 0, 0, 0, 0, 0, 0, 0, 0 }),
			{ 2, 1 }, { { 0, 0, 0, 0 }, { 0, 0, 0, 0 } } },
		{ "32-bit premultiplied keeps its alpha", MakeDIB({ 2, 1, 32 }, { 64, 0, 128, 128, 0, 0, 0, 0 }),
			{ 2, 1 }, { { 128, 0, 64, 128 }, { 0, 0, 0, 0 } } },
		{ "32-bit bit fields are read blue, green, red whatever the masks", MakeDIB({ 1, 1, 32, 3 }, { 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0, 1, 2, 3, 0 }),
			{ 1, 1 }, { { 3, 2, 1, 255 } } },
		{ "8-bit through its table; an index past it is black", MakeDIB({ 3, 1, 8, 0, 2 }, { 10, 20, 30, 0, 40, 50, 60, 0, 1, 0, 9, 0xEE }),
			{ 3, 1 }, { { 60, 50, 40, 255 }, { 30, 20, 10, 255 }, black } },
		{ "16-bit is not read: the size, every pixel zero", MakeDIB({ 2, 1, 16 }, { 0xFF, 0xFF, 0xFF, 0xFF }),
			{ 2, 1 }, { { 0, 0, 0, 0 }, { 0, 0, 0, 0 } } },
		{ "rows cut short keep the missing pixels zero", MakeDIB({ 2, 2, 24 }, { 1, 2, 3, 4, 5, 6, 0, 0, 7, 8 }),
			{ 2, 2 }, { { 0, 0, 0, 0 }, { 0, 0, 0, 0 }, { 3, 2, 1, 255 }, { 6, 5, 4, 255 } } },
	};

	for (const Row& row : rows)
	{
		SCOPED_TRACE(row.what);
		Image image;
		EXPECT_TRUE(detail::DecodeDIB(row.dib, image));
		EXPECT_EQ(image.size(), row.size);
		EXPECT_EQ(Pixels(image), row.pixels);
	}
}

TEST(Clipboard, BitmapsWhoseHeaderCannotBeTrustedAreRefused)
{
	std::vector<uint8> table(256 * 4, 0);

	// The first two fail on their side length alone: 20000 x 1 brings its full 60000 bytes, and 1
	// x 16385 lacks only 65540 bytes of rows, fewer than may be missing. INT32_MIN has no positive
	// counterpart in 32 bits, so it cannot simply be negated. A count of 0xFFFF'FFFF colours times
	// 4 would wrap in 32 bits. The block of 39 bytes is one short of a header.
	const std::vector<uint8> refused[] = {
		MakeDIB({ 20000, 1, 24 }, std::vector<uint8>(60000, 1)),
		MakeDIB({ 1, 16385, 24 }, {}),
		MakeDIB({ -4, 1, 24 }, std::vector<uint8>(16, 1)),
		MakeDIB({ 1, 0, 24 }, {}),
		MakeDIB({ 1, INT32_MIN, 24 }, {}),
		// The colour table does not fit the block.
		MakeDIB({ 1, 1, 8 }, std::vector<uint8>(255 * 4, 0)),
		MakeDIB({ 1, 1, 8, 0, 0xFFFF'FFFF }, table),
		std::vector<uint8>(39, 40),
		// Headers of big images over a block without their rows: nothing to fill them with.
		MakeDIB({ 14592, 10494, 32 }, std::vector<uint8>(3, 0)),
		MakeDIB({ 16384, 16384, 24 }, std::vector<uint8>(4096, 7)),
		MakeDIB({ 16384, 16384, 8 }, table),
		MakeDIB({ 16384, 16384, 16 }, {}),
		MakeDIB({ 16384, 16384, 0 }, {}),
	};

	for (size_t i = 0; i < std::size(refused); ++i)
	{
		SCOPED_TRACE(i);
		// Starts with pixels, so the check shows that a refusal also empties the image.
		Image image{ 2, 2 };
		EXPECT_FALSE(detail::DecodeDIB(refused[i], image));
		EXPECT_TRUE(image.isEmpty());
	}

	// What fuzzing found: a 51-byte block that claimed 14592 x 10494 pixels of no known depth.
	for (const auto& path : qrv::test::FuzzReproFiles("core", "dib"))
	{
		SCOPED_TRACE(path.filename().string());
		const std::vector<uint8> block = qrv::test::ReadFuzzRepro(path);
		Image image{ 2, 2 };
		EXPECT_FALSE(detail::DecodeDIB(block, image));
		EXPECT_TRUE(image.isEmpty());
	}

	// Up to a mebibyte of rows may be missing: the rest of the image stays zero.
	Image image;
	// The rows need 1000 * 1000 * 4 = 4,000,000 bytes; 1,000,000 are missing, just under the
	// 1,048,576 of a mebibyte.
	EXPECT_TRUE(detail::DecodeDIB(MakeDIB({ 1000, -1000, 32 }, std::vector<uint8>(3'000'000, 200)), image));
	EXPECT_EQ(image.size(), (Point{ 1000, 1000 }));
	// The 3,000,000 bytes fill 750 rows of 4000, so row 749 is the last with data and row 750 the
	// first without.
	EXPECT_EQ(image(999, 749), (Color{ 200, 200, 200, 200 }));
	EXPECT_EQ(image(0, 750), (Color{ 0, 0, 0, 0 }));
	// Now 1,100,000 bytes are missing, which is over the limit.
	EXPECT_FALSE(detail::DecodeDIB(MakeDIB({ 1000, -1000, 32 }, std::vector<uint8>(2'900'000, 200)), image));
}
