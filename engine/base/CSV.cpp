#include "base/CSV.hpp"
#include <string>
#include <boost/tokenizer.hpp>
#include "base/TextReader.hpp"

namespace qrv
{
	namespace
	{
		using Separator = boost::escaped_list_separator<char32_t>;
		using Tokenizer = boost::tokenizer<Separator, std::u32string::const_iterator, std::u32string>;

		Array<String> Split(const std::u32string& line, const Separator& separator)
		{
			Array<String> fields;
			const Tokenizer tokens{ line, separator };
			for (const std::u32string& token : tokens)
			{
				fields.emplace_back(token);
			}
			return fields;
		}

		// The line with every backslash written twice.
		std::u32string DoubledBackslashes(const std::u32string& line)
		{
			std::u32string doubled;
			doubled.reserve(line.size() + 8);
			for (const char32_t ch : line)
			{
				doubled.push_back(ch);
				if (ch == U'\\')
				{
					doubled.push_back(ch);
				}
			}
			return doubled;
		}
	}

	CSV::CSV(const FilePathView path, const StringView separator, const StringView quote, const StringView escape)
	{
		TextReader reader{ path };
		if (reader.isOpen())
		{
			loadFromTextReader(reader, separator, quote, escape);
		}
	}

	size_t CSV::columns(const size_t row) const noexcept
	{
		return ((row < m_rows.size()) ? m_rows[row].size() : 0);
	}

	void CSV::loadFromTextReader(TextReader& reader, const StringView separator, const StringView quote, const StringView escape)
	{
		const Separator tokenSeparator{ std::u32string{ std::u32string_view{ escape } },
			std::u32string{ std::u32string_view{ separator } }, std::u32string{ std::u32string_view{ quote } } };
		m_rows.clear();

		String line;
		while (reader.readLine(line))
		{
			const std::u32string text{ std::u32string_view{ line } };
			try
			{
				m_rows.push_back(Split(text, tokenSeparator));
			}
			catch (const boost::escaped_list_error&)
			{
				// A stray backslash (of a Windows path, a line ending in one) is taken literally:
				// doubled, it stands for itself. Only the backslash, whatever the escape set is; a
				// line that still fails (a stray escape of a custom set) leaves the constructor
				// with the tokenizer's error.
				m_rows.push_back(Split(DoubledBackslashes(text), tokenSeparator));
			}
		}
	}
}
