// Reads UTF-8 (with or without a byte-order mark) or UTF-16 text from a file, an embedded
// resource or any IReader, by character, by line or all at once. Carriage returns are dropped.
#pragma once

#include <concepts>
#include <memory>
#include "base/FileSystem.hpp"
#include "base/IReader.hpp"
#include "base/Optional.hpp"
#include "base/String.hpp"
#include "base/TextEncoding.hpp"

namespace qrv
{
	/// Reads UTF-8 or UTF-16 text from a file or any IReader by character, by line or all at once.
	/// Carriage returns are dropped.
	class TextReader
	{
	public:
		/// A closed reader.
		TextReader();

		/// Opens at once; the encoding is detected from the byte-order mark when none is given.
		explicit TextReader(FilePathView path, const Optional<TextEncoding>& encoding = none);

		/// Reads from a reader it takes over (see open()).
		///@{
		explicit TextReader(std::unique_ptr<IReader>&& reader, const Optional<TextEncoding>& encoding = none);

		template <class Reader>
			requires std::derived_from<Reader, IReader>
		explicit TextReader(std::unique_ptr<Reader>&& reader, const Optional<TextEncoding>& encoding = none)
			: TextReader{}
		{
			open(std::move(reader), encoding);
		}
		///@}

		/// Opens a file; the encoding is detected from the byte-order mark when none is given.
		bool open(FilePathView path, const Optional<TextEncoding>& encoding = none);

		/// Takes the reader over when it is open; otherwise returns false and leaves it with the caller.
		bool open(std::unique_ptr<IReader>&& reader, const Optional<TextEncoding>& encoding = none);

		/// Takes the reader over when it is open; otherwise returns false and leaves it with the caller.
		template <class Reader>
			requires std::derived_from<Reader, IReader>
		bool open(std::unique_ptr<Reader>&& reader, const Optional<TextEncoding>& encoding = none)
		{
			if (!reader || !reader->isOpen())
			{
				close();
				return false; // the reader stays with the caller
			}
			return open(std::unique_ptr<IReader>{ std::move(reader) }, encoding);
		}

		/// Closes the source.
		void close();

		/// True while a source is open.
		[[nodiscard]] bool isOpen() const noexcept;

		/// True while a source is open.
		explicit operator bool() const noexcept { return isOpen(); }

		/// UTF8_NO_BOM while closed.
		[[nodiscard]] TextEncoding encoding() const noexcept;

		/// The full path of the open file; empty when reading from a handed-over reader.
		[[nodiscard]] const FilePath& path() const noexcept;

		/// The next character other than a carriage return; none at the end or at a NUL character.
		[[nodiscard]] Optional<char32> readChar();

		/// Reads the next character into `ch`; false at the end.
		bool readChar(char32& ch);

		/// The next line without its line feed; none at the end of the text.
		[[nodiscard]] Optional<String> readLine();

		/// Reads the next line into `line`; false at the end.
		bool readLine(String& line);

		/// Everything that is left, up to a NUL character.
		[[nodiscard]] String readAll();

		/// Reads everything that is left into `text`; false when the reader is closed.
		bool readAll(String& text);

		/// The reader's state, shared by its copies.
		class TextReaderDetail;

	private:
		std::shared_ptr<TextReaderDetail> pImpl;
	};
}
