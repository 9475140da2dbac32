// A fresh folder for one test, removed with everything in it when the object goes.
#pragma once

#include <string>
#include "base/FileSystem.hpp"

namespace qrv::test
{
	class TemporaryDirectory
	{
	public:
		TemporaryDirectory();

		TemporaryDirectory(const TemporaryDirectory&) = delete;
		TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

		~TemporaryDirectory();

		/// The folder, with a trailing '/'.
		[[nodiscard]] const FilePath& path() const noexcept { return m_path; }

		/// The folder followed by name.
		[[nodiscard]] FilePath operator/(StringView name) const;

		/// The native (UTF-8) form of path() / name.
		[[nodiscard]] std::string native(StringView name = U"") const;

	private:
		FilePath m_path;
	};

	/// The bytes of a file (empty when it cannot be read).
	[[nodiscard]] std::string ReadBytes(const std::string& nativePath);

	[[nodiscard]] std::string ReadBytes(StringView path);

	/// Replaces a file with the bytes, creating missing folders.
	void WriteBytes(StringView path, std::string_view bytes);
}
