#include "base/TextReader.hpp"
#include <cstring>
#include "base/BinaryReader.hpp"
#include "base/Unicode.hpp"

namespace qrv
{
	class TextReader::TextReaderDetail
	{
	public:
		bool open(const FilePathView path, const Optional<TextEncoding>& encoding)
		{
			close();

			auto reader = std::make_unique<BinaryReader>(path);
			if (!reader->isOpen())
			{
				return false;
			}

			m_fullPath = FileSystem::FullPath(path);
			start(std::move(reader), encoding);
			return true;
		}

		bool open(std::unique_ptr<IReader>&& reader, const Optional<TextEncoding>& encoding)
		{
			close();

			if (!reader || !reader->isOpen())
			{
				return false;
			}

			m_fullPath.clear();
			start(std::move(reader), encoding);
			return true;
		}

		void close()
		{
			if (!m_isOpen)
			{
				return;
			}
			m_reader.reset();
			m_fullPath.clear();
			m_encoding = TextEncoding::UTF8_NO_BOM;
			m_isOpen = false;
			m_bufferPos = m_bufferLength = 0;
			m_pendingUnit.reset();
		}

		bool isOpen() const noexcept { return m_isOpen; }

		TextEncoding encoding() const noexcept { return m_encoding; }

		const FilePath& fullPath() const noexcept { return m_fullPath; }

		// The next code point; false at the end of the data.
		bool readCodePoint(char32& codePoint)
		{
			if (!m_isOpen)
			{
				return false;
			}

			if ((m_encoding == TextEncoding::UTF16LE) || (m_encoding == TextEncoding::UTF16BE))
			{
				return readUTF16(codePoint);
			}

			UTF8Decoder decoder;
			for (int32 i = 0; i < 4; ++i)
			{
				uint8 byte = 0;
				if (!readByte(byte))
				{
					return false; // a sequence cut off by the end is dropped
				}
				if (decoder.put(byte))
				{
					codePoint = decoder.codePoint;
					return true;
				}
			}
			return false;
		}

	private:
		std::unique_ptr<IReader> m_reader;
		FilePath m_fullPath;
		TextEncoding m_encoding = TextEncoding::UTF8_NO_BOM;
		bool m_isOpen = false;

		// The text is taken from the reader in blocks; reading it byte by byte through the
		// interface would cost a virtual call (and for a file possibly a system call) per byte.
		static constexpr int64 BufferSize = 4096;
		uint8 m_buffer[BufferSize] = {};
		int64 m_bufferPos = 0;
		int64 m_bufferLength = 0;

		// A UTF-16 unit read after a lone high surrogate, kept for the next code point.
		Optional<char16_t> m_pendingUnit;

		void start(std::unique_ptr<IReader>&& reader, const Optional<TextEncoding>& encoding)
		{
			m_reader = std::move(reader);
			m_encoding = (encoding ? *encoding : Unicode::GetTextEncoding(*m_reader));
			m_isOpen = true;
			m_bufferPos = m_bufferLength = 0;
			m_pendingUnit.reset();

			// The mark is skipped only when the data starts with it: a file without one, opened
			// with a named encoding, keeps its first characters.
			if (startsWithMark())
			{
				m_reader->skip(Unicode::GetBOMSize(m_encoding));
			}
		}

		[[nodiscard]]
		bool startsWithMark() const
		{
			static constexpr uint8 UTF8Mark[] = { 0xEF, 0xBB, 0xBF };
			static constexpr uint8 UTF16LEMark[] = { 0xFF, 0xFE };
			static constexpr uint8 UTF16BEMark[] = { 0xFE, 0xFF };
			const uint8* mark = nullptr;

			switch (m_encoding)
			{
			case TextEncoding::UTF8_WITH_BOM: mark = UTF8Mark; break;
			case TextEncoding::UTF16LE: mark = UTF16LEMark; break;
			case TextEncoding::UTF16BE: mark = UTF16BEMark; break;
			default: return false;
			}

			const int64 length = Unicode::GetBOMSize(m_encoding);
			uint8 head[3] = {};

			if (m_reader->supportsLookahead())
			{
				return ((m_reader->lookahead(head, length) == length) && (std::memcmp(head, mark, static_cast<size_t>(length)) == 0));
			}

			// Without lookahead: read the head and step back over it.
			const int64 read = m_reader->read(head, length);
			m_reader->skip(-read);
			return ((read == length) && (std::memcmp(head, mark, static_cast<size_t>(length)) == 0));
		}

		bool readByte(uint8& byte)
		{
			if (m_bufferPos == m_bufferLength)
			{
				m_bufferPos = 0;
				m_bufferLength = m_reader->read(m_buffer, BufferSize);
				if (m_bufferLength <= 0)
				{
					m_bufferLength = 0;
					return false;
				}
			}
			byte = m_buffer[m_bufferPos++];
			return true;
		}

		bool readUnit(char16_t& unit)
		{
			if (m_pendingUnit)
			{
				unit = *m_pendingUnit;
				m_pendingUnit.reset();
				return true;
			}

			uint8 a = 0, b = 0;
			if (!readByte(a) || !readByte(b))
			{
				return false;
			}
			unit = ((m_encoding == TextEncoding::UTF16LE) ? static_cast<char16_t>(a | (b << 8))
														  : static_cast<char16_t>((a << 8) | b));
			return true;
		}

		bool readUTF16(char32& codePoint)
		{
			char16_t high = 0;
			if (!readUnit(high))
			{
				return false;
			}

			if ((high < 0xD800) || (0xDBFF < high))
			{
				codePoint = high; // a lone low surrogate comes through as its own value
				return true;
			}

			char16_t low = 0;
			if (!readUnit(low))
			{
				codePoint = 0xFFFD; // a high surrogate at the end
				return true;
			}
			if ((low < 0xDC00) || (0xDFFF < low))
			{
				// Not a pair: the high surrogate stands alone, and the unit after it (a line feed,
				// for example) is still read as itself.
				m_pendingUnit = low;
				codePoint = 0xFFFD;
				return true;
			}

			codePoint = ((((char32{ high } - 0xD800) << 10) | (char32{ low } - 0xDC00)) + 0x10000);
			return true;
		}
	};

	TextReader::TextReader()
		: pImpl{ std::make_shared<TextReaderDetail>() } {}

	TextReader::TextReader(const FilePathView path, const Optional<TextEncoding>& encoding)
		: TextReader{}
	{
		open(path, encoding);
	}

	TextReader::TextReader(std::unique_ptr<IReader>&& reader, const Optional<TextEncoding>& encoding)
		: TextReader{}
	{
		open(std::move(reader), encoding);
	}

	bool TextReader::open(const FilePathView path, const Optional<TextEncoding>& encoding)
	{
		return pImpl->open(path, encoding);
	}

	bool TextReader::open(std::unique_ptr<IReader>&& reader, const Optional<TextEncoding>& encoding)
	{
		return pImpl->open(std::move(reader), encoding);
	}

	void TextReader::close()
	{
		pImpl->close();
	}

	bool TextReader::isOpen() const noexcept
	{
		return pImpl->isOpen();
	}

	TextEncoding TextReader::encoding() const noexcept
	{
		return pImpl->encoding();
	}

	const FilePath& TextReader::path() const noexcept
	{
		return pImpl->fullPath();
	}

	Optional<char32> TextReader::readChar()
	{
		char32 ch = 0;
		if (readChar(ch))
		{
			return ch;
		}
		return none;
	}

	bool TextReader::readChar(char32& ch)
	{
		ch = 0;
		char32 codePoint = 0;
		while (pImpl->readCodePoint(codePoint))
		{
			if (codePoint == U'\r')
			{
				continue;
			}
			if (codePoint == 0)
			{
				return false;
			}
			ch = codePoint;
			return true;
		}
		return false;
	}

	Optional<String> TextReader::readLine()
	{
		String line;
		if (readLine(line))
		{
			return line;
		}
		return none;
	}

	bool TextReader::readLine(String& line)
	{
		line.clear();
		if (!pImpl->isOpen())
		{
			return false;
		}

		char32 codePoint = 0;
		while (pImpl->readCodePoint(codePoint))
		{
			if ((codePoint == U'\n') || (codePoint == 0))
			{
				return true;
			}
			if (codePoint != U'\r')
			{
				line.push_back(codePoint);
			}
		}
		return !line.empty();
	}

	String TextReader::readAll()
	{
		String text;
		readAll(text);
		return text;
	}

	bool TextReader::readAll(String& text)
	{
		text.clear();
		if (!pImpl->isOpen())
		{
			return false;
		}

		char32 codePoint = 0;
		while (pImpl->readCodePoint(codePoint))
		{
			if (codePoint == 0)
			{
				return true;
			}
			if (codePoint != U'\r')
			{
				text.push_back(codePoint);
			}
		}
		return !text.empty();
	}
}
