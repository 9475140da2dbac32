/*
 * Implements the clipboard component over a backend chosen at construction, converting between the
 * engine's strings and images and the backend's UTF-8 text and format-tagged bytes. Change
 * detection compares the clipboard with a remembered mark: the backend's change count where it has
 * one, otherwise the text itself. Every write made here ends in see(), which moves the mark
 * forward so that the program's own copies are not reported as changes. Images are offered as PNG
 * and as a 24-bit BMP built by hand, and read back from either. The free functions at the end
 * forward to the engine's component.
 */
#include "core/window/detail/CClipboard.hpp"
#include <algorithm>
#include "base/MemoryViewReader.hpp"
#include "base/Unicode.hpp"
#include "image/Image.hpp"
#include "image/codec/PNGDecoder.hpp"
#include "image/codec/PNGEncoder.hpp"
#include "platform/x11/UriList.hpp"
#include "platform/x11/X11Clipboard.hpp"

namespace qrv
{
	namespace
	{
		constexpr std::string_view PNGFormat = "image/png";

		constexpr std::string_view BMPFormat = "image/bmp";

		// Appends the low 16 bits, low byte first, whatever the machine's own byte order: 0x1234
		// is written as 34 12.
		void Put16(std::string& bytes, const uint32 value)
		{
			bytes.push_back(static_cast<char>(value & 0xFF));
			bytes.push_back(static_cast<char>((value >> 8) & 0xFF));
		}

		// The low half goes first, which keeps the whole value little-endian as BMP headers
		// require.
		void Put32(std::string& bytes, const uint32 value)
		{
			Put16(bytes, (value & 0xFFFF));
			Put16(bytes, (value >> 16));
		}

		[[nodiscard]]
		std::unique_ptr<platform::sdl::IClipboardBackend> OpenSystemClipboard()
		{
			if (auto x11 = platform::x11::OpenClipboard())
			{
				return x11;
			}

			return platform::sdl::OpenClipboard();
		}
	}

	std::unique_ptr<IMorvaneClipboard> IMorvaneClipboard::Create()
	{
		return std::make_unique<CClipboard>();
	}

	CClipboard::CClipboard()
		: CClipboard{ OpenSystemClipboard() } {}

	CClipboard::CClipboard(std::unique_ptr<platform::sdl::IClipboardBackend> backend)
		: m_backend{ std::move(backend) } {}

	// What is on the clipboard at start counts as seen, so the first hasChanged() does not report
	// it.
	void CClipboard::init()
	{
		see();
	}

	// A failed read is not told apart from an empty clipboard, since the result of getText is
	// dropped.
	std::string CClipboard::current()
	{
		std::string text;
		(void)m_backend->getText(text);
		return text;
	}

	void CClipboard::see()
	{
		if (const auto count = m_backend->changeCount())
		{
			m_seenCount = count;
		}
		else
		{
			m_seen = current();
		}
	}

	// Asking consumes the change: the mark moves on with each call, so one copy yields true once
	// and then false until the next. Two callers polling this would take changes from each other.
	bool CClipboard::hasChanged()
	{
		if (const auto count = m_backend->changeCount())
		{
			const bool changed = (count != m_seenCount);
			m_seenCount = count;
			return changed;
		}

		std::string now = current();
		const bool changed = (now != m_seen);
		m_seen = std::move(now);
		return changed;
	}

	// The output is emptied before the read, so a failure never leaves old text in it. Carriage
	// returns are removed, turning "a\r\nb" into "a\nb", and text that is empty after that counts
	// as no text.
	bool CClipboard::getText(String& text)
	{
		text.clear();
		std::string utf8;

		if (not m_backend->getText(utf8))
		{
			return false;
		}

		text = Unicode::FromUTF8(utf8);
		text.erase(std::remove(text.begin(), text.end(), U'\r'), text.end());
		return (not text.empty());
	}

	bool CClipboard::getImage(Image& image)
	{
		image = Image{};
		// PNG first: it carries alpha as it is, where a bitmap's fourth bytes are only a guess.
		const std::string_view formats[] = { PNGFormat, BMPFormat };
		std::string format, bytes;

		if (not m_backend->getData(formats, format, bytes))
		{
			return false;
		}

		// The backend reports which of the offered formats it delivered; anything but PNG is
		// decoded as a bitmap.
		if (format == PNGFormat)
		{
			MemoryViewReader reader{ bytes.data(), static_cast<int64>(bytes.size()) };
			image = PNGDecoder{}.decode(reader);
		}
		else
		{
			(void)detail::DecodeClipboardBMP({ reinterpret_cast<const uint8*>(bytes.data()), bytes.size() }, image);
		}

		// A decoding failure shows up as an empty image, so this one test covers both branches.
		return (not image.isEmpty());
	}

	// Paths come from a URI list and are made absolute. A list that yields no path returns false,
	// like a missing one.
	bool CClipboard::getFilePaths(Array<FilePath>& paths)
	{
		paths.clear();
		const std::string_view formats[] = { "text/uri-list" };
		std::string format, list;

		if (not m_backend->getData(formats, format, list))
		{
			return false;
		}

		for (const auto& path : platform::x11::ParseUriList(list))
		{
			paths.push_back(FileSystem::FullPath(Unicode::FromUTF8(path)));
		}

		return (not paths.empty());
	}

	void CClipboard::setText(const String& text)
	{
		const std::string utf8 = Unicode::ToUTF8(text);
		m_backend->setText(utf8);
		see();
	}

	void CClipboard::setImage(const Image& image)
	{
		// An empty image leaves the present clipboard contents alone instead of clearing them.
		if (image.isEmpty())
		{
			return;
		}

		const ByteArray png = PNGEncoder{}.encode(image);
		std::vector<platform::sdl::ClipboardFormat> formats;

		// If PNG encoding yields nothing the bitmap is still offered, without alpha.
		if (not png.empty())
		{
			formats.emplace_back(std::string{ PNGFormat }, std::string{ png.begin(), png.end() });
		}

		formats.emplace_back(std::string{ BMPFormat }, detail::EncodeClipboardBMP(image));
		m_backend->setData(std::move(formats));
		see();
	}

	void CClipboard::clear()
	{
		m_backend->clear();
		see();
	}

	namespace detail
	{
		std::string EncodeClipboardBMP(const Image& image)
		{
			const uint32 width = static_cast<uint32>(image.width());
			const uint32 height = static_cast<uint32>(image.height());
			// BMP rows are padded to a multiple of 4 bytes: a width of 5 gives 15 colour bytes,
			// (15 + 3) / 4 * 4 = 16, so one padding byte.
			const uint32 stride = ((width * 3 + 3) / 4 * 4);
			const uint32 pixelBytes = (stride * height);
			std::string bytes;
			bytes.reserve(54 + pixelBytes);
			bytes += "BM";
			// File size, then 54 as the offset of the pixels: a 14-byte file header plus the
			// 40-byte info header that follows.
			Put32(bytes, 54 + pixelBytes);
			Put32(bytes, 0);
			Put32(bytes, 54);
			Put32(bytes, 40);
			Put32(bytes, width);
			Put32(bytes, height);
			Put16(bytes, 1);
			Put16(bytes, 24);
			Put32(bytes, 0);
			Put32(bytes, pixelBytes);
			Put32(bytes, 2835);
			Put32(bytes, 2835);
			Put32(bytes, 0);
			Put32(bytes, 0);

			// Bottom row first, as a positive height demands. The test runs before the decrement,
			// so a height of 3 visits 2, 1, 0 and the unsigned counter never indexes with a
			// wrapped value.
			for (uint32 y = height; y-- > 0;)
			{
				const Color* row = image[y];

				for (uint32 x = 0; x < width; ++x)
				{
					const Color c = row[x];
					const float alpha = (c.a / 255.0f);
					// Opaque pixels skip the float product and stay exact. Otherwise the result is
					// truncated: 200 at alpha 128 is 100.39, stored as 100.
					const auto premultiply = [&](const uint8 value)
						{ return ((c.a == 255) ? value : static_cast<uint8>(value * alpha)); };
					bytes.push_back(static_cast<char>(premultiply(c.b)));
					bytes.push_back(static_cast<char>(premultiply(c.g)));
					bytes.push_back(static_cast<char>(premultiply(c.r)));
				}

				bytes.append((stride - width * 3), '\0');
			}

			return bytes;
		}

		// Accepts both forms by dropping the file header when the "BM" mark is present, because
		// DecodeDIB expects to start at the info header.
		bool DecodeClipboardBMP(std::span<const uint8> bytes, Image& image)
		{
			// The file header (14 bytes) is all a BMP file has in front of the clipboard's block.
			if ((bytes.size() >= 14) && (bytes[0] == 'B') && (bytes[1] == 'M'))
			{
				bytes = bytes.subspan(14);
			}

			return DecodeDIB(bytes, image);
		}
	}

	namespace Clipboard
	{
		bool GetText(String& text)
		{
			return MORVANE_ENGINE(Clipboard)->getText(text);
		}

		void SetText(const String& text)
		{
			MORVANE_ENGINE(Clipboard)->setText(text);
		}

		bool GetImage(Image& image)
		{
			return MORVANE_ENGINE(Clipboard)->getImage(image);
		}

		void SetImage(const Image& image)
		{
			MORVANE_ENGINE(Clipboard)->setImage(image);
		}

		bool GetFilePaths(Array<FilePath>& paths)
		{
			return MORVANE_ENGINE(Clipboard)->getFilePaths(paths);
		}

		bool HasChanged()
		{
			return MORVANE_ENGINE(Clipboard)->hasChanged();
		}

		void Clear()
		{
			MORVANE_ENGINE(Clipboard)->clear();
		}
	}
}
