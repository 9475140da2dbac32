// A table of strings read from a text file of separated values: one row per line, one field per
// separated value. Quotes switch quoting on and off and are not kept; an escape character keeps the
// escape, quote or separator character after it, and turns 'n' into a line feed.
#pragma once

#include "base/Array.hpp"
#include "base/FileSystem.hpp"
#include "base/String.hpp"

namespace qrv
{
	class TextReader;

	/// A table of strings read from a text file of separated values: one row per line, one field per value.
	class CSV
	{
	public:
		/// An empty table.
		CSV() = default;

		/// Reads the whole file at once; every character of separator, quote and escape is one
		/// member of its set. A file that cannot be opened gives an empty document. A line that the
		/// tokenizer rejects (a stray escape) is split again with its backslashes doubled, so that
		/// they stand for themselves; when that fails too, boost::escaped_list_error is thrown.
		explicit CSV(FilePathView path, StringView separator = U",", StringView quote = U"\"",
			StringView escape = U"\\");

		/// The number of rows.
		[[nodiscard]] size_t rows() const noexcept { return m_rows.size(); }

		/// The number of fields of the row; 0 when there is no such row.
		[[nodiscard]] size_t columns(size_t row) const noexcept;

		/// True when the table has no row.
		[[nodiscard]] bool isEmpty() const noexcept { return m_rows.empty(); }

		/// The row's fields; row must be below rows().
		[[nodiscard]] const Array<String>& operator[](size_t row) const { return m_rows[row]; }

		/// The row's fields, to change; row must be below rows().
		[[nodiscard]] Array<String>& operator[](size_t row) { return m_rows[row]; }

	private:
		Array<Array<String>> m_rows;

		void loadFromTextReader(TextReader& reader, StringView separator, StringView quote, StringView escape);
	};
}
