// A whole file mapped for reading, for the readers that look at libraries and the loader's cache
// without loading them.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <sys/stat.h>

namespace qrv::platform::delayload
{
	class MappedFile
	{
	public:
		/// Empty when the file cannot be opened or mapped, or is no regular file; `error` then
		/// holds the errno of the open (0 when it opened).
		explicit MappedFile(const std::string& path);

		~MappedFile();

		MappedFile(const MappedFile&) = delete;

		MappedFile& operator=(const MappedFile&) = delete;

		[[nodiscard]] std::span<const std::uint8_t> bytes() const noexcept { return{ m_data, m_size }; }

		/// The errno of a failed open; 0 when the file opened.
		[[nodiscard]] int error() const noexcept { return m_error; }

		/// The file's device and inode, as the loader tells two names of one file apart.
		[[nodiscard]] dev_t device() const noexcept { return m_device; }

		[[nodiscard]] ino_t inode() const noexcept { return m_inode; }

	private:
		const std::uint8_t* m_data = nullptr;

		size_t m_size = 0;

		int m_error = 0;

		dev_t m_device = 0;

		ino_t m_inode = 0;
	};
}
