// The clipboard component over the X server's CLIPBOARD selection, with a plain Xlib program (the
// peer) as the other side: what one copies the other reads, as text, images and file lists,
// large answers in INCR pieces both ways, and every owner change seen as a change.
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include <random>
#include "core/window/detail/CClipboard.hpp"
#include "platform/x11/UriList.hpp"
#include "platform/x11/X11Clipboard.hpp"
#include "platform/x11/PeerProcess.hpp"
#include "support/ProcessRunner.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace qrv;

namespace
{
	// The peer owning the selection with the given targets, until it goes (or another program
	// takes the selection).
	class PeerOwner
	{
	public:
		// m_peer is declared before m_ready, so the process is started before its first line is
		// read. Waiting for that line keeps a test from looking at the selection before the peer
		// says it is ready.
		explicit PeerOwner(const std::vector<std::pair<std::string, std::string>>& targetFiles)
			: m_peer{ Arguments(targetFiles) }
			, m_ready{ m_peer.readLine() == "ready" } {}

		[[nodiscard]] bool ready() const { return m_ready; }

	private:
		test::PeerProcess m_peer;

		bool m_ready = false;

		// Static because it runs in the initializer list, before any member exists. Each pair
		// becomes one argument of the form target=file, such as "image/png=" followed by the
		// file's path.
		[[nodiscard]]
		static std::vector<std::string> Arguments(const std::vector<std::pair<std::string, std::string>>& targetFiles)
		{
			std::vector<std::string> arguments{ "own" };

			for (const auto& [target, file] : targetFiles)
			{
				arguments.push_back(target + "=" + file);
			}

			return arguments;
		}
	};

	// What one read by the peer gave: its exit code, and the type and bytes, which stay empty
	// unless that code is 0.
	struct PeerRead
	{
		int status = -1;

		std::string type;

		std::string bytes;
	};

	// The bytes come back through a file and the type on the peer's first line of output. Each
	// call uses the same file name, so the file is read only after exit code 0; otherwise the
	// bytes of an earlier read could pass for this one's.
	[[nodiscard]]
	PeerRead PeerGet(const std::string& target, const test::TemporaryDirectory& folder)
	{
		const std::string file = folder.native(U"peer-read.bin");
		const auto result = test::RunProcess(MORVANE_X11_PEER, { "get", target, file });
		PeerRead read{ result.exitCode, {}, {} };

		if (result.exitCode == 0)
		{
			read.type = test::SplitLines(result.standardOutput).at(0);
			read.bytes = test::ReadBytes(file);
		}

		return read;
	}

	// One target a line. The exit code is not looked at: a failed run shows up as targets missing
	// from the list.
	[[nodiscard]]
	std::vector<std::string> PeerTargets()
	{
		return test::SplitLines(test::RunProcess(MORVANE_X11_PEER, { "targets" }).standardOutput);
	}

	// Returns the native path, the form in which the peer takes it as an argument.
	[[nodiscard]]
	std::string WriteFile(const test::TemporaryDirectory& folder, StringView name, std::string_view bytes)
	{
		test::WriteBytes(folder / name, bytes);
		return folder.native(name);
	}

	// Noise does not compress: its PNG is well over one piece of a property.
	[[nodiscard]]
	Image NoiseImage(const int32 width, const int32 height)
	{
		Image image{ static_cast<size_t>(width), static_cast<size_t>(height) };
		// The fixed seed gives the same pixels on every run.
		std::mt19937 random{ 7 };

		for (int32 y = 0; y < height; ++y)
		{
			for (int32 x = 0; x < width; ++x)
			{
				// Braces evaluate their elements from left to right, so the four draws go to the
				// channels in the same order with any compiler.
				image[y][x] = Color{ static_cast<uint8>(random()), static_cast<uint8>(random()), static_cast<uint8>(random()),
					static_cast<uint8>(random()) };
			}
		}

		return image;
	}

	// The sizes are compared first: std::equal takes its length from the first image alone and
	// would otherwise run past the end of a smaller second one.
	[[nodiscard]]
	bool SamePixels(const Image& a, const Image& b)
	{
		return ((a.width() == b.width()) && (a.height() == b.height())
			&& std::equal(a.dataAsUint8(), a.dataAsUint8() + a.size_bytes(), b.dataAsUint8()));
	}

	// Null when no backend could be opened, which each test asserts on before it uses the
	// clipboard.
	[[nodiscard]]
	std::unique_ptr<CClipboard> OpenX11Clipboard()
	{
		auto backend = platform::x11::OpenClipboard();
		return (backend ? std::make_unique<CClipboard>(std::move(backend)) : nullptr);
	}
}

TEST(X11Clipboard, TextGoesBothWaysAndEveryCopyIsAChange)
{
	const test::TemporaryDirectory folder;
	auto clipboard = OpenX11Clipboard();
	ASSERT_TRUE(clipboard) << "no X server with XFixes";
	clipboard->init();
	EXPECT_FALSE(clipboard->hasChanged());

	const std::string file = WriteFile(folder, U"text.txt", "line 1\r\nline 2 \xE2\x9C\x93");
	String text;
	{
		// The peer lives only as long as this block, so the next block starts a new owner rather
		// than asking the same one again.
		PeerOwner peer{ { { "UTF8_STRING", file } } };
		ASSERT_TRUE(peer.ready());
		EXPECT_TRUE(clipboard->hasChanged()) << "another program copied";
		EXPECT_FALSE(clipboard->hasChanged()) << "a change is told once";
		EXPECT_TRUE(clipboard->getText(text));
		// The peer's CR LF arrives as a single LF, and the bytes E2 9C 93 as one character.
		EXPECT_EQ(text, U"line 1\nline 2 ✓");
	}
	{
		// The same text copied again is a copy all the same.
		PeerOwner peer{ { { "UTF8_STRING", file } } };
		ASSERT_TRUE(peer.ready());
		EXPECT_TRUE(clipboard->hasChanged());
	}

	clipboard->setText(U"日本語\nok");
	EXPECT_FALSE(clipboard->hasChanged()) << "the component's own copy";
	const PeerRead read = PeerGet("UTF8_STRING", folder);
	EXPECT_EQ(read.status, 0);
	EXPECT_EQ(read.type, "UTF8_STRING") << "a small answer goes whole";
	EXPECT_EQ(read.bytes, "日本語\nok");
	EXPECT_TRUE(clipboard->getText(text));
	EXPECT_EQ(text, U"日本語\nok");

	// Cleared, nobody owns the selection: a read is refused.
	clipboard->clear();
	EXPECT_FALSE(clipboard->hasChanged());
	EXPECT_FALSE(clipboard->getText(text));
	EXPECT_TRUE(text.empty());
	// Exit code 1 is how the peer reports the refusal.
	EXPECT_EQ(PeerGet("UTF8_STRING", folder).status, 1);
}

TEST(X11Clipboard, AnImageCopiedInTheEngineReadsBackAsPNGAndAsABitmap)
{
	const test::TemporaryDirectory folder;
	auto clipboard = OpenX11Clipboard();
	ASSERT_TRUE(clipboard);
	clipboard->init();

	// Large enough that the PNG goes in pieces; the first pixel half-transparent red.
	Image image = NoiseImage(300, 200);
	image[0][0] = Color{ 255, 0, 0, 128 };
	image[0][1] = Color{ 10, 20, 30, 255 };
	clipboard->setImage(image);
	EXPECT_FALSE(clipboard->hasChanged()) << "the component's own copy";

	const auto targets = PeerTargets();
	for (const char* target : { "TARGETS", "image/png", "image/bmp" })
	{
		EXPECT_NE(std::find(targets.begin(), targets.end(), target), targets.end()) << target;
	}

	const PeerRead png = PeerGet("image/png", folder);
	ASSERT_EQ(png.status, 0);
	EXPECT_EQ(png.type, "image/png incr") << "a large answer goes in pieces";
	MemoryViewReader reader{ png.bytes.data(), static_cast<int64>(png.bytes.size()) };
	EXPECT_TRUE(SamePixels(PNGDecoder{}.decode(reader), image)) << "PNG carries every pixel and its alpha";

	// The bitmap: 24 bits, bottom-up, colours premultiplied by alpha.
	const PeerRead bmp = PeerGet("image/bmp", folder);
	ASSERT_EQ(bmp.status, 0);
	// 14 bytes of file header and 40 of bitmap header make 54. A row is 300 x 3 = 900 bytes,
	// already a multiple of 4, so it needs no padding.
	ASSERT_EQ(bmp.bytes.size(), 54u + 200u * 900u);
	EXPECT_EQ(bmp.bytes.substr(0, 2), "BM");
	// The bit count lies 14 bytes into the bitmap header, which itself starts at 14.
	EXPECT_EQ(static_cast<uint8>(bmp.bytes[28]), 24);
	// Rows are stored bottom-up, so the image's row 0 is the last of the 200: 54 + 199 x 900 =
	// 179154.
	const size_t topRow = (54 + 199 * 900);
	EXPECT_EQ(static_cast<uint8>(bmp.bytes[topRow + 0]), 0);
	EXPECT_EQ(static_cast<uint8>(bmp.bytes[topRow + 1]), 0);
	EXPECT_EQ(static_cast<uint8>(bmp.bytes[topRow + 2]), 128) << "255 x 128 / 255";
	// Each pixel is stored blue, green, red. The second one is opaque, so premultiplying leaves
	// its 10, 20, 30 as they were.
	EXPECT_EQ(static_cast<uint8>(bmp.bytes[topRow + 3]), 30);
	EXPECT_EQ(static_cast<uint8>(bmp.bytes[topRow + 4]), 20);
	EXPECT_EQ(static_cast<uint8>(bmp.bytes[topRow + 5]), 10);

	// A reader whose window is gone before the answer (an error of the X server) changes nothing.
	for (const char* target : { "image/png", "UTF8_STRING" })
	{
		EXPECT_EQ(test::RunProcess(MORVANE_X11_PEER, { "ask-and-go", target }).exitCode, 0);
	}
	// The same bytes as before show that the component still owns the selection and still answers
	// after the two lost readers.
	EXPECT_EQ(PeerGet("image/png", folder).bytes, png.bytes);

	// Read by the component itself, the PNG is preferred.
	Image back;
	EXPECT_TRUE(clipboard->getImage(back));
	EXPECT_TRUE(SamePixels(back, image));
}

TEST(X11Clipboard, AnImageCopiedByAnotherProgramIsReadAsPNGOrAsABitmap)
{
	const test::TemporaryDirectory folder;
	auto clipboard = OpenX11Clipboard();
	ASSERT_TRUE(clipboard);
	clipboard->init();

	const Image image = NoiseImage(256, 256);
	const ByteArray png = PNGEncoder{}.encode(image);
	ASSERT_GT(png.size(), 16u * 1024) << "the peer sends it in pieces";
	Image read{ 3, 3 };
	{
		PeerOwner peer{ { { "image/png", WriteFile(folder, U"a.png", { reinterpret_cast<const char*>(png.data()), png.size() }) } } };
		ASSERT_TRUE(peer.ready());
		EXPECT_TRUE(clipboard->hasChanged()) << "an image copied is a change";
		EXPECT_TRUE(clipboard->getImage(read));
		EXPECT_TRUE(SamePixels(read, image));
	}

	// A 32-bit bitmap whose fourth bytes are all zero while its colours are not reads opaque; a
	// width of 3 and rows bottom-up.
	std::string bmp = "BM";
	// The rest of the file header stays zero, its pixel offset included, so the pixels have to be
	// found from the bitmap header.
	bmp.append(12, '\0');
	// Width 3, height 2, one plane, 32 bits; the elements not listed are zero. The positive height
	// is what makes the rows bottom-up.
	const uint8 header[40] = { 40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 32, 0 };
	bmp.append(reinterpret_cast<const char*>(header), 40);
	// 2 rows x 3 pixels x 4 bytes = 24.
	const uint8 rows[24] = { 1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, /* top row: */ 10, 11, 12, 0, 13, 14, 15, 0, 16, 17, 18, 0 };
	bmp.append(reinterpret_cast<const char*>(rows), 24);
	{
		PeerOwner peer{ { { "image/bmp", WriteFile(folder, U"b.bmp", bmp) } } };
		ASSERT_TRUE(peer.ready());
		EXPECT_TRUE(clipboard->getImage(read));
		ASSERT_EQ(read.width(), 3);
		ASSERT_EQ(read.height(), 2);
		// The top row is stored second and starts with 10, 11, 12 in blue, green, red order, so
		// the colour reads 12, 11, 10. The last pixel of the row stored first, 7, 8, 9, is the
		// image's [1][2].
		EXPECT_EQ(read[0][0], (Color{ 12, 11, 10, 255 }));
		EXPECT_EQ(read[1][2], (Color{ 9, 8, 7, 255 }));
	}

	// Neither format offered: no image, and the output emptied.
	{
		PeerOwner peer{ { { "UTF8_STRING", WriteFile(folder, U"t.txt", "text") } } };
		ASSERT_TRUE(peer.ready());
		// The output still holds the 3 x 2 bitmap here, so an empty image afterwards shows that
		// the failed read cleared it.
		EXPECT_FALSE(clipboard->getImage(read));
		EXPECT_TRUE(read.isEmpty());
	}
}

TEST(X11Clipboard, FilesCopiedByAnotherProgramArriveAsFullPaths)
{
	const test::TemporaryDirectory folder;
	auto clipboard = OpenX11Clipboard();
	ASSERT_TRUE(clipboard);
	clipboard->init();

	test::WriteBytes(folder / U"a b.txt", "1");
	test::WriteBytes(folder / U"ü.png", "2");
	// This file is there to make "sub" a folder on disk; the list names the folder, not the file.
	test::WriteBytes(folder / U"sub/c.txt", "3");
	// A path longer than a Windows buffer is kept whole.
	const String longName = (String(300, U'x') + U".txt");
	const std::vector<std::string> paths{ folder.native(U"a b.txt"), folder.native(U"ü.png"), folder.native(U"sub") };
	// Six lines of which four give paths: the comment and the http address are skipped. The long
	// name, 304 characters, was never created, so a path need not exist to be handed on.
	const std::string list = ("# copied\r\n" + platform::x11::MakeUriList(paths) + "http://example.com/x\r\n"
		+ "file://" + folder.native(longName) + "\r\n");
	PeerOwner peer{ { { "text/uri-list", WriteFile(folder, U"list", list) } } };
	ASSERT_TRUE(peer.ready());

	// The old entry shows that the list is replaced and not added to: 4 paths are expected, not 5.
	Array<FilePath> read{ U"stale" };
	ASSERT_TRUE(clipboard->getFilePaths(read));
	ASSERT_EQ(read.size(), 4u);
	EXPECT_EQ(read[0], (folder.path() + U"a b.txt"));
	EXPECT_EQ(read[1], (folder.path() + U"ü.png"));
	EXPECT_EQ(read[2], (folder.path() + U"sub/")) << "a folder ends with a slash";
	EXPECT_EQ(read[3], (folder.path() + longName));

	String text;
	EXPECT_FALSE(clipboard->getText(text)) << "a file list is no text";
}

// Works on strings alone and needs neither an X server nor a peer.
TEST(UriList, LinesOfFileURIsGivePathsAndEverythingElseIsSkipped)
{
	using platform::x11::ParseUriList;
	// The host may be missing or localhost in any case; another host drops the line. Escapes are
	// decoded bytewise, so %C3%BC%2F gives "ü/", while a cut-off %2 or a %zz stays as written. A
	// %00 drops its whole line, since a path cannot hold a zero byte.
	const struct
	{
		std::string_view list;

		std::vector<std::string> paths;
	} cases[] = {
		{ "file:///a/b\r\nfile:///c\r\n", { "/a/b", "/c" } },
		{ "file:///a/b\nfile:///c", { "/a/b", "/c" } },
		{ "# comment\r\n\r\n  file:///x  \r\n", { "/x" } },
		{ "file://localhost/x\r\nFILE://LOCALHOST/y\r\nfile:/z\r\n", { "/x", "/y", "/z" } },
		{ "file://otherhost/x\r\nhttp://h/x\r\nfile:relative\r\nfile://\r\n", {} },
		{ "file:///a%20b/%C3%BC%2F\r\n", { "/a b/ü/" } },
		{ "file:///bad%2\r\nfile:///bad%zz\r\n", { "/bad%2", "/bad%zz" } },
		{ "file:///nul%00here\r\n", {} },
		{ "", {} },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(ParseUriList(c.list), c.paths) << c.list;
	}

	// Space, #, % and ? are escaped, and ü as its two UTF-8 bytes; slashes and - _ . ~ stay as
	// they are. Escaping the % itself is what lets the list parse back to the same paths.
	const std::vector<std::string> paths{ "/tmp/a b", "/t/ü#%?.txt", "/plain-_.~/" };
	EXPECT_EQ(platform::x11::MakeUriList(paths), "file:///tmp/a%20b\r\nfile:///t/%C3%BC%23%25%3F.txt\r\nfile:///plain-_.~/\r\n");
	EXPECT_EQ(ParseUriList(platform::x11::MakeUriList(paths)), paths);
}
