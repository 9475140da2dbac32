/*
 * Keeps an INI document as an ordered array of sections and keys, with a hash index beside it that
 * maps names to their places in the arrays. Whatever adds or removes an entry must change both
 * together, since lookups take a position from the index and read the array there without a check.
 * Loading parses line by line and gives up at the first bad line; saving builds the whole text in
 * memory before it opens the file. Writes and the non-const operator[] share getOrCreateValue,
 * which appends what is missing.
 */
#include "base/INI.hpp"
#include <utility>
#include "base/TextReader.hpp"
#include "base/TextWriter.hpp"

namespace qrv
{
	namespace
	{
		// Section and key as the dotted name "section.key" gives them.
		std::pair<StringView, StringView> SplitDottedName(const StringView dottedName) noexcept
		{
			// Only the first dot splits: a.b.c is key b.c in section a. The returned views point
			// into dottedName.
			const size_t dot = dottedName.find(U'.');
			if (dot == StringView::npos)
			{
				return { StringView{}, dottedName };
			}
			return { dottedName.substr(0, dot), dottedName.substr(dot + 1) };
		}
	}

	INI::INI(const FilePathView path, const Optional<TextEncoding>& encoding)
	{
		load(path, encoding);
	}

	bool INI::load(const FilePathView path, const Optional<TextEncoding>& encoding)
	{
		TextReader reader{ path, encoding };
		if (!loadFromTextReader(reader))
		{
			// Lines before the bad one are already in the document, so it is emptied rather than
			// left half filled.
			clear();
			return false;
		}
		return true;
	}

	bool INI::loadFromTextReader(TextReader& reader)
	{
		if (!reader.isOpen())
		{
			return false;
		}

		String current;
		String line;
		while (reader.readLine(line))
		{
			line.trim();
			// The marks count only at the start of the trimmed line: in k = v ; note the value is
			// v ; note. Skipped lines are not stored, so a later save drops them.
			if (line.empty() || (line[0] == U';') || (line[0] == U'#'))
			{
				continue;
			}

			if (line[0] == U'[')
			{
				const size_t close = line.indexOf(U']');
				if (close == String::npos)
				{
					return false;
				}
				// For [ab] close is 3, so two characters are taken. Text after the bracket is
				// ignored.
				String name = line.substr(1, (close - 1));
				name.trim();
				// Sections from earlier loads count as well, so loading a file with a named
				// section twice into one document fails.
				if (hasSection(name))
				{
					return false;
				}
				addSection(name);
				current = std::move(name);
				continue;
			}

			// The first equals sign splits, so a = b = c has the value b = c. As the line is
			// trimmed, position 0 means that the key name is missing.
			const size_t equals = line.indexOf(U'=');
			if ((equals == String::npos) || (equals == 0))
			{
				return false;
			}

			// Global keys go to the section of empty name, which is made when it is missing (also in
			// a document that already holds other sections).
			if (current.empty() && !hasSection(current))
			{
				addSection(current);
			}

			String key = line.substr(0, equals);
			key.trim();
			String value = line.substr(equals + 1);
			value.trim();

			// The header branch or the block above has put current into the index, so find cannot
			// miss.
			SectionIndex& index = m_index.find(current)->second;
			if (index.keys.contains(key))
			{
				return false;
			}
			Array<INIKey>& keys = m_sections[index.position].keys;
			// The size before the push is the new key's position. The index copies key here,
			// before the next line moves it away.
			index.keys.emplace(key, keys.size());
			keys.push_back(INIKey{ std::move(key), std::move(value) });
		}
		return true;
	}

	bool INI::save(const FilePathView path) const
	{
		String text;
		const auto appendKeys = [&text](const INISection& section) {
			for (const INIKey& entry : section.keys)
			{
				text.append(entry.key);
				text.append(U" = ");
				text.append(entry.value);
				text.push_back(U'\n');
			}
			text.push_back(U'\n');
		};

		// The section of empty name comes first, wherever it stands, and has no header: its keys
		// and an empty line (a section without keys is then the empty line alone).
		for (const INISection& section : m_sections)
		{
			if (section.section.empty())
			{
				appendKeys(section);
			}
		}
		for (const INISection& section : m_sections)
		{
			if (!section.section.empty())
			{
				text.push_back(U'[');
				text.append(section.section);
				text.append(U"]\n");
				appendKeys(section);
			}
		}

		// A Trunc writer replaces the file whole when it closes (a link is followed, so the file it
		// points to is the one replaced).
		TextWriter writer{ path, OpenMode::Trunc, TextEncoding::UTF8_WITH_BOM };
		if (!writer.isOpen())
		{
			return false;
		}
		writer.write(text);
		return writer.close();
	}

	void INI::clear()
	{
		m_sections.clear();
		m_index.clear();
	}

	bool INI::hasSection(const StringView section) const
	{
		return m_index.contains(String{ section });
	}

	bool INI::hasValue(const StringView section, const StringView key) const
	{
		const auto it = m_index.find(String{ section });
		return ((it != m_index.end()) && it->second.keys.contains(String{ key }));
	}

	// A missing entry and an empty value look alike here; hasValue tells them apart. The reference
	// points into the document, so a later change may invalidate it.
	const String& INI::getValue(const StringView section, const StringView key) const
	{
		const auto it = m_index.find(String{ section });
		if (it == m_index.end())
		{
			return m_emptyValue;
		}
		const auto keyIt = it->second.keys.find(String{ key });
		if (keyIt == it->second.keys.end())
		{
			return m_emptyValue;
		}
		return m_sections[it->second.position].keys[keyIt->second].value;
	}

	bool INI::hasGlobalValue(const StringView key) const
	{
		return hasValue(StringView{}, key);
	}

	const String& INI::getGlobalValue(const StringView key) const
	{
		return getValue(StringView{}, key);
	}

	const String& INI::operator[](const StringView dottedName) const
	{
		const auto [section, key] = SplitDottedName(dottedName);
		return getValue(section, key);
	}

	// Reading through a non-const document lands here too, so a mere look at a missing name adds
	// it.
	String& INI::operator[](const StringView dottedName)
	{
		const auto [section, key] = SplitDottedName(dottedName);
		return getOrCreateValue(section, key);
	}

	void INI::addSection(const StringView section)
	{
		String name{ section };
		if (m_index.contains(name))
		{
			return;
		}
		// The position has to be taken before the push below, and name is copied because that push
		// moves it.
		m_index.emplace(name, SectionIndex{ m_sections.size(), {} });
		m_sections.push_back(INISection{ std::move(name), {} });
	}

	void INI::removeSection(const StringView section)
	{
		const auto it = m_index.find(String{ section });
		if (it == m_index.end())
		{
			return;
		}

		// Saved first, since erase invalidates the iterator. Sections behind the gap move up by
		// one and their positions must follow: of 0, 1 and 2 with 1 removed, 2 becomes 1.
		const size_t position = it->second.position;
		m_index.erase(it);
		m_sections.erase(m_sections.begin() + static_cast<std::ptrdiff_t>(position));
		for (auto& entry : m_index)
		{
			if (entry.second.position > position)
			{
				--entry.second.position;
			}
		}
	}

	void INI::write(const StringView section, const StringView key, const StringView value)
	{
		// The right side of an assignment is evaluated first, so value may view text of this very
		// document even when the call on the left makes the arrays grow.
		getOrCreateValue(section, key) = String{ value };
	}

	void INI::writeGlobal(const StringView key, const StringView value)
	{
		write(StringView{}, key, value);
	}

	// The returned reference holds only until the arrays change: one more key in the same section
	// may move it.
	String& INI::getOrCreateValue(const StringView section, const StringView key)
	{
		String sectionName{ section };
		auto it = m_index.find(sectionName);
		if (it == m_index.end())
		{
			// A new section is built with its first key already in it, hence key position 0.
			SectionIndex index{ m_sections.size(), {} };
			index.keys.emplace(String{ key }, 0);
			m_sections.push_back(INISection{ sectionName, { INIKey{ String{ key }, String{} } } });
			m_index.emplace(std::move(sectionName), std::move(index));
			return m_sections.back().keys.back().value;
		}

		Array<INIKey>& keys = m_sections[it->second.position].keys;
		const String keyName{ key };
		if (const auto keyIt = it->second.keys.find(keyName); keyIt != it->second.keys.end())
		{
			return keys[keyIt->second].value;
		}

		it->second.keys.emplace(keyName, keys.size());
		keys.push_back(INIKey{ keyName, String{} });
		return keys.back().value;
	}
}
