// Writes text to a file in UTF-8 (with or without a byte-order mark) or UTF-16, through a
// BinaryWriter. A new or emptied file gets the encoding's mark; every line feed that does not follow
// a carriage return is written as CR LF.
#pragma once

#include <memory>
#include <string_view>
#include "base/BinaryWriter.hpp"
#include "base/FileSystem.hpp"
#include "base/Format.hpp"
#include "base/String.hpp"
#include "base/TextEncoding.hpp"

namespace qrv
{
	class TextWriterBuffer;

	/// Writes text to a file in UTF-8 (with or without a byte-order mark) or UTF-16, with CR LF line ends.
	class TextWriter
	{
	public:
		/// A closed writer.
		TextWriter();

		/// Opens the file at once (see open()).
		///@{
		explicit TextWriter(FilePathView path, OpenMode openMode = OpenMode::Trunc,
			TextEncoding encoding = TextEncoding::UTF8_WITH_BOM);

		TextWriter(FilePathView path, TextEncoding encoding);
		///@}

		/// Opens the file. With exactly OpenMode::Append the existing file's mark decides the
		/// encoding (a new file is UTF-8 without a mark) and the argument is not used.
		///@{
		bool open(FilePathView path, OpenMode openMode = OpenMode::Trunc,
			TextEncoding encoding = TextEncoding::UTF8_WITH_BOM);

		bool open(FilePathView path, TextEncoding encoding);
		///@}

		/// Closes the file; false when some of the text did not reach it.
		bool close();

		/// Empties the file, keeping it open with its encoding and writing the mark again.
		void clear();

		/// True while a file is open.
		[[nodiscard]] bool isOpen() const noexcept;

		/// True while a file is open.
		explicit operator bool() const noexcept { return isOpen(); }

		/// UTF8_NO_BOM while closed.
		[[nodiscard]] TextEncoding encoding() const noexcept;

		/// The open file's path.
		[[nodiscard]] const FilePath& path() const noexcept;

		/// Writes text or a character.
		///@{
		void write(StringView text);

		void write(char32 ch);
		///@}

		/// UTF-8 text given as bytes.
		void write(std::string_view utf8);

		/// The line end alone.
		void writeln();

		/// Writes text, a character or UTF-8 bytes, then the line end.
		///@{
		void writeln(StringView text);

		void writeln(char32 ch);

		void writeln(std::string_view utf8);
		///@}

		/// Starts a line of formatted values, written with one line end when the statement ends:
		/// writer << U"score: " << 42;
		template <class Type>
		TextWriterBuffer operator<<(const Type& value);

		/// The writer's state, shared by its copies.
		class TextWriterDetail;

	private:
		std::shared_ptr<TextWriterDetail> pImpl;
	};

	/// Collects formatted values for one line of a TextWriter.
	class TextWriterBuffer
	{
	public:
		/// Starts a line for `writer`.
		explicit TextWriterBuffer(TextWriter& writer);

		/// Takes over the line; `other` no longer writes it.
		TextWriterBuffer(TextWriterBuffer&& other) noexcept;

		/// A line is written once: buffers cannot be copied or assigned.
		///@{
		TextWriterBuffer(const TextWriterBuffer&) = delete;
		TextWriterBuffer& operator=(const TextWriterBuffer&) = delete;
		TextWriterBuffer& operator=(TextWriterBuffer&&) = delete;
		///@}

		/// Writes the line, when this buffer is the last of its chain.
		~TextWriterBuffer();

		/// Appends the value's text to the line.
		template <class Type>
		TextWriterBuffer& operator<<(const Type& value)
		{
			Formatter(*m_formatData, value);
			return *this;
		}

	private:
		std::unique_ptr<FormatData> m_formatData;
		TextWriter m_writer;
		bool m_isLast = true;
	};

	template <class Type>
	TextWriterBuffer TextWriter::operator<<(const Type& value)
	{
		TextWriterBuffer buffer{ *this };
		buffer << value;
		return buffer;
	}
}
