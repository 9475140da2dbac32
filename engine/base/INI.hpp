// An INI document: named sections of key = value strings, read strictly from a text file and saved
// in a fixed layout (UTF-8 with a byte-order mark, CR LF line ends).
//
// A malformed or duplicated line rejects the whole file. Names are compared exactly (letter case
// matters). The section with the empty name holds the keys that stand before any section header.
#pragma once

#include "base/Array.hpp"
#include "base/FileSystem.hpp"
#include "base/HashMap.hpp"
#include "base/Optional.hpp"
#include "base/String.hpp"
#include "base/TextEncoding.hpp"

namespace qrv
{
	class TextReader;

	/// One key = value line of an INI document.
	struct INIKey
	{
		String key; ///< The key's name.
		String value; ///< The value.
	};

	/// One section of an INI document and its keys, in file order.
	struct INISection
	{
		String section; ///< The section's name (empty for the keys before any header).
		Array<INIKey> keys; ///< The section's keys.
	};

	/// An INI document: named sections of key = value strings.
	/// A malformed or duplicated line rejects the whole file; names are compared with letter case.
	class INI
	{
	public:
		/// An empty document.
		INI() = default;

		/// Loads at once; a failure leaves the document empty.
		explicit INI(FilePathView path, const Optional<TextEncoding>& encoding = none);

		/// Adds the file's sections and keys to the document; on any failure the document is cleared
		/// and the result is false.
		bool load(FilePathView path, const Optional<TextEncoding>& encoding = none);

		/// Replaces the file with the document, through a temporary file in the same folder, so an
		/// interrupted save leaves the old file whole: the keys of the section of empty name first
		/// (without a header), then each named section, every section followed by an empty line.
		/// Names and values are written as they are, so one holding a line break, say, does not
		/// read back as itself. False, with nothing written, when the file cannot be written.
		bool save(FilePathView path) const;

		/// Removes every section and key.
		void clear();

		/// True when the document has no section.
		[[nodiscard]] bool isEmpty() const noexcept { return m_sections.empty(); }

		/// True when the document has a section.
		explicit operator bool() const noexcept { return !isEmpty(); }

		/// The sections in file order.
		[[nodiscard]] const Array<INISection>& sections() const noexcept { return m_sections; }

		/// True when the section exists.
		[[nodiscard]] bool hasSection(StringView section) const;

		/// True when the key exists in the section.
		[[nodiscard]] bool hasValue(StringView section, StringView key) const;

		/// The value; the empty value when the section or the key is missing.
		[[nodiscard]] const String& getValue(StringView section, StringView key) const;

		/// True when the key exists before any section header.
		[[nodiscard]] bool hasGlobalValue(StringView key) const;

		/// The value of a key before any section header; the empty value when missing.
		[[nodiscard]] const String& getGlobalValue(StringView key) const;

		/// "Section.key", or a key of the global section when the name has no '.'.
		[[nodiscard]] const String& operator[](StringView dottedName) const;

		/// As above, creating the section and the key when missing.
		[[nodiscard]] String& operator[](StringView dottedName);

		/// Appends an empty section unless it exists.
		void addSection(StringView section);

		/// Removes the section and its keys.
		void removeSection(StringView section);

		/// Sets the key's value, appending the section and the key when missing.
		void write(StringView section, StringView key, StringView value);

		/// Sets the value of a key before any section header, appending it when missing.
		void writeGlobal(StringView key, StringView value);

		/// The value slot, appending the section and the key when missing.
		[[nodiscard]] String& getOrCreateValue(StringView section, StringView key);

	private:
		struct SectionIndex
		{
			size_t position = 0;
			HashMap<String, size_t> keys;
		};

		Array<INISection> m_sections;
		HashMap<String, SectionIndex> m_index;
		String m_emptyValue;

		bool loadFromTextReader(TextReader& reader);
	};
}
