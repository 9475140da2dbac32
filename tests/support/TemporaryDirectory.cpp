/*
 * Makes a uniquely named folder under $TMPDIR or /tmp, builds paths inside it and removes the tree
 * at the end, beside helpers that read and write whole files. Paths are held as the engine's
 * strings and become UTF-8 where the system needs them.
 */
#include "support/TemporaryDirectory.hpp"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include "base/Unicode.hpp"

namespace qrv::test
{
	TemporaryDirectory::TemporaryDirectory()
	{
		const char* base = std::getenv("TMPDIR");
		// An empty TMPDIR counts as unset; otherwise the folder would land in the root. mkdtemp
		// writes over the six X's in place, so the string must be writable.
		std::string pattern = std::string{ (base && *base) ? base : "/tmp" } + "/dir-XXXXXX";
		if (::mkdtemp(pattern.data()) == nullptr)
		{
			throw std::runtime_error{ "mkdtemp failed" };
		}
		m_path = Unicode::FromUTF8(pattern + "/");
	}

	TemporaryDirectory::~TemporaryDirectory()
	{
		std::error_code ec;
		// With an error_code, a failed removal does not throw out of the destructor.
		std::filesystem::remove_all(Unicode::ToUTF8(m_path), ec);
	}

	FilePath TemporaryDirectory::operator/(const StringView name) const
	{
		FilePath path = m_path;
		path.append(name);
		return path;
	}

	std::string TemporaryDirectory::native(const StringView name) const
	{
		return Unicode::ToUTF8(*this / name);
	}

	std::string ReadBytes(const std::string& nativePath)
	{
		std::ifstream in{ nativePath, std::ios::binary };
		return std::string{ std::istreambuf_iterator<char>{ in }, std::istreambuf_iterator<char>{} };
	}

	std::string ReadBytes(const StringView path)
	{
		return ReadBytes(Unicode::ToUTF8(path));
	}

	void WriteBytes(const StringView path, const std::string_view bytes)
	{
		const std::filesystem::path native{ Unicode::ToUTF8(path) };
		std::error_code ec;
		// A failure here is not checked, because the file then cannot be written and the flush
		// below reports it.
		std::filesystem::create_directories(native.parent_path(), ec);
		std::ofstream out{ native, std::ios::binary | std::ios::trunc };
		out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
		// Flushing now brings out a late write error, such as a full disk, which the stream's
		// destructor would swallow.
		if (!out.flush())
		{
			throw std::runtime_error{ "cannot write " + native.string() };
		}
	}
}
