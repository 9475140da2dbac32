/*
 * Encodes text in memory and hands it to a BinaryWriter, one piece for a text write and one for a
 * line end. The public class forwards to a detail object that holds the file and its encoding, so
 * copies of a writer act on the same file. Opening settles the encoding and puts the mark into an
 * empty file; writes made while closed do nothing. The line-feed rule remembers only units of the
 * current call, so a carriage return ending one call and a line feed starting the next give CR CR
 * LF. The streaming buffer gathers a line and writes it from its destructor.
 */
#include "base/TextWriter.hpp"
#include <string>
#include "base/Unicode.hpp"

namespace qrv
{
	namespace
	{
		// The encoded text of one call, handed to the BinaryWriter in one piece.
		class EncodedText
		{
		public:
			explicit EncodedText(const TextEncoding encoding)
				: m_utf16{ (encoding == TextEncoding::UTF16LE) || (encoding == TextEncoding::UTF16BE) }
				, m_bigEndian{ encoding == TextEncoding::UTF16BE } {}

			bool isUTF16() const noexcept { return m_utf16; }

			void byte(const uint8 b) { m_bytes.push_back(static_cast<char>(b)); }

			void unit(const char16_t u)
			{
				// U+20AC goes out as 20 AC in big-endian order and as AC 20 in little-endian
				// order.
				if (m_bigEndian)
				{
					byte(static_cast<uint8>(u >> 8));
					byte(static_cast<uint8>(u & 0xFF));
				}
				else
				{
					byte(static_cast<uint8>(u & 0xFF));
					byte(static_cast<uint8>(u >> 8));
				}
			}

			void lineEnd()
			{
				if (m_utf16)
				{
					unit(u'\r');
					unit(u'\n');
				}
				else
				{
					byte('\r');
					byte('\n');
				}
			}

			// One unit (a byte of UTF-8 or a 16-bit unit) under the line-feed rule: a line feed
			// that does not follow a carriage return of the same call becomes a whole line end.
			void single(const char16_t u)
			{
				// "a\nb" becomes a, CR, LF, b, while "\r\n" passes unchanged because m_previous
				// holds the carriage return. "\n\n" gives two whole line ends.
				if ((u == u'\n') && (m_previous != u'\r'))
				{
					lineEnd();
				}
				else if (m_utf16)
				{
					unit(u);
				}
				else
				{
					byte(static_cast<uint8>(u));
				}
				m_previous = u;
			}

			// A multi-unit sequence, never part of a line end.
			void sequence(const char* bytes, const size_t count)
			{
				m_bytes.append(bytes, count);
				// Without this reset, a carriage return before the sequence would still count as
				// the previous unit, and a line feed after it would stay bare.
				m_previous = 0;
			}

			void pair(const char16_t high, const char16_t low)
			{
				unit(high);
				unit(low);
				m_previous = 0;
			}

			const std::string& bytes() const noexcept { return m_bytes; }

		private:
			std::string m_bytes;
			// The last unit given to single(), or 0 at the start and after a sequence or pair.
			char16_t m_previous = 0;
			bool m_utf16 = false;
			bool m_bigEndian = false;
		};

		void WriteMark(BinaryWriter& writer, const TextEncoding encoding)
		{
			static constexpr uint8 UTF8Mark[] = { 0xEF, 0xBB, 0xBF };
			static constexpr uint8 UTF16LEMark[] = { 0xFF, 0xFE };
			static constexpr uint8 UTF16BEMark[] = { 0xFE, 0xFF };
			switch (encoding)
			{
			case TextEncoding::UTF8_WITH_BOM:
				writer.write(UTF8Mark, sizeof(UTF8Mark));
				break;
			case TextEncoding::UTF16LE:
				writer.write(UTF16LEMark, sizeof(UTF16LEMark));
				break;
			case TextEncoding::UTF16BE:
				writer.write(UTF16BEMark, sizeof(UTF16BEMark));
				break;
			default:
				break;
			}
		}
	}

	class TextWriter::TextWriterDetail
	{
	public:
		bool open(const FilePathView path, const OpenMode openMode, const TextEncoding encoding)
		{
			// Closing first also resets the encoding, so a failed open leaves the writer closed
			// and reporting UTF8_NO_BOM.
			close();

			// Detection works from the path and runs before the writer opens the file.
			const TextEncoding chosen = ((openMode == OpenMode::Append) ? Unicode::GetTextEncoding(path) : encoding);
			if (!m_writer.open(path, openMode))
			{
				return false;
			}

			m_encoding = chosen;
			// Only an empty file gets a mark; appending to existing content must not put one in
			// the middle of the text.
			if (m_writer.size() < 1)
			{
				WriteMark(m_writer, m_encoding);
			}
			return true;
		}

		bool close()
		{
			m_encoding = TextEncoding::UTF8_NO_BOM;
			return m_writer.close();
		}

		// The writer empties what it writes (closing and opening again would first make the text
		// written so far the file's content).
		void clear()
		{
			if (!m_writer.isOpen())
			{
				return;
			}
			// The file must be emptied before the mark is written, since the mark has to be its
			// first bytes.
			m_writer.clear();
			WriteMark(m_writer, m_encoding);
		}

		bool isOpen() const noexcept { return m_writer.isOpen(); }

		TextEncoding encoding() const noexcept { return m_encoding; }

		const FilePath& path() const noexcept { return m_writer.path(); }

		void write(const StringView text)
		{
			if (!m_writer.isOpen())
			{
				return;
			}

			EncodedText out{ m_encoding };
			for (const char32 ch : text)
			{
				if (out.isUTF16())
				{
					char16_t units[2] = {};
					// A result of 1 covers code points below U+10000 and the U+FFFD that replaces
					// values above U+10FFFF; only a surrogate pair takes the other branch.
					if (Unicode::EncodeUTF16(ch, units) == 1)
					{
						out.single(units[0]);
					}
					else
					{
						out.pair(units[0], units[1]);
					}
				}
				else
				{
					char bytes[4] = {};
					const size_t n = Unicode::EncodeUTF8(ch, bytes);
					if (n == 1)
					{
						out.single(static_cast<uint8>(bytes[0]));
					}
					else
					{
						out.sequence(bytes, n);
					}
				}
			}
			put(out);
		}

		void write(const std::string_view utf8)
		{
			if (!m_writer.isOpen())
			{
				return;
			}

			EncodedText out{ m_encoding };
			if (out.isUTF16())
			{
				// Surrogate halves may pass through single() one by one, as neither can equal CR
				// or LF. Undecodable bytes arrive here as U+FFFD.
				for (const char16_t unit : Unicode::UTF8ToUTF16(utf8))
				{
					out.single(unit);
				}
			}
			else
			{
				// The bytes are copied without decoding. Those of a multi-byte sequence are 0x80
				// or above, so the line-feed rule cannot split one.
				for (const char byte : utf8)
				{
					out.single(static_cast<uint8>(byte));
				}
			}
			put(out);
		}

		void writeLineEnd()
		{
			if (!m_writer.isOpen())
			{
				return;
			}
			EncodedText out{ m_encoding };
			// The line end skips the line-feed rule: text ending in a carriage return still gets a
			// full CR LF after it.
			out.lineEnd();
			put(out);
		}

	private:
		BinaryWriter m_writer;
		TextEncoding m_encoding = TextEncoding::UTF8_NO_BOM;

		void put(const EncodedText& out)
		{
			m_writer.write(out.bytes().data(), static_cast<int64>(out.bytes().size()));
		}
	};

	// ---- TextWriter ----------------------------------------------------------------------------

	TextWriter::TextWriter()
		: pImpl{ std::make_shared<TextWriterDetail>() } {}

	TextWriter::TextWriter(const FilePathView path, const OpenMode openMode, const TextEncoding encoding)
		: TextWriter{}
	{
		// The result is dropped here, so callers of this constructor learn of a failure through
		// isOpen().
		open(path, openMode, encoding);
	}

	TextWriter::TextWriter(const FilePathView path, const TextEncoding encoding)
		: TextWriter{ path, OpenMode::Trunc, encoding } {}

	bool TextWriter::open(const FilePathView path, const OpenMode openMode, const TextEncoding encoding)
	{
		return pImpl->open(path, openMode, encoding);
	}

	bool TextWriter::open(const FilePathView path, const TextEncoding encoding)
	{
		return pImpl->open(path, OpenMode::Trunc, encoding);
	}

	bool TextWriter::close()
	{
		return pImpl->close();
	}

	void TextWriter::clear()
	{
		pImpl->clear();
	}

	bool TextWriter::isOpen() const noexcept
	{
		return pImpl->isOpen();
	}

	TextEncoding TextWriter::encoding() const noexcept
	{
		return pImpl->encoding();
	}

	const FilePath& TextWriter::path() const noexcept
	{
		return pImpl->path();
	}

	void TextWriter::write(const StringView text)
	{
		pImpl->write(text);
	}

	void TextWriter::write(const char32 ch)
	{
		// The view points at the parameter, which lives until the call returns.
		pImpl->write(StringView{ &ch, 1 });
	}

	void TextWriter::write(const std::string_view utf8)
	{
		pImpl->write(utf8);
	}

	void TextWriter::writeln()
	{
		pImpl->writeLineEnd();
	}

	void TextWriter::writeln(const StringView text)
	{
		pImpl->write(text);
		pImpl->writeLineEnd();
	}

	void TextWriter::writeln(const char32 ch)
	{
		write(ch);
		pImpl->writeLineEnd();
	}

	void TextWriter::writeln(const std::string_view utf8)
	{
		pImpl->write(utf8);
		pImpl->writeLineEnd();
	}

	// ---- TextWriterBuffer ----------------------------------------------------------------------

	TextWriterBuffer::TextWriterBuffer(TextWriter& writer)
		: m_formatData{ std::make_unique<FormatData>() }
		, m_writer{ writer }
	{
		m_formatData->decimalPlaces = 5;
	}

	// Both buffers share the writer's state, so clearing the flag in `other` is what keeps the
	// line from being written twice when operator<< returns its buffer by move.
	TextWriterBuffer::TextWriterBuffer(TextWriterBuffer&& other) noexcept
		: m_formatData{ std::move(other.m_formatData) }
		, m_writer{ other.m_writer }
		, m_isLast{ std::exchange(other.m_isLast, false) } {}

	// Writes the gathered text and one line end. The buffer's own TextWriter copy keeps the shared
	// state alive until then, and a writer closed in the meantime ignores the line.
	TextWriterBuffer::~TextWriterBuffer()
	{
		if (m_isLast && m_formatData)
		{
			try
			{
				m_writer.writeln(StringView{ m_formatData->string });
			}
			catch (...)
			{
				// A destructor must not throw; the line is lost only when memory has run out.
			}
		}
	}
}
