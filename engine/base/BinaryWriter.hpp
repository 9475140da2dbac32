// Writes a file as bytes through an 8 KiB buffer.
//
// Copies share one file. Opening and closing are logged at level Info, failures at level Fail. No
// other BinaryWriter can open a file while one holds it. A write or flush that the system refuses
// is logged once and reported by close().
//
// With Trunc, the file is replaced whole when the writer closes: until then the bytes go to its
// temporary file beside it (".<name>.writing", locked until it has been renamed over the file), and
// the old file stays as it was (also when the process is killed, or a write fails). Two kinds of
// file are written into instead, so that they keep what a replacement would lose: one with other
// names (hard links), which all show the new content, and one whose folder does not let its user
// make the temporary (the file's own rights decide). Their bytes wait in memory, under the file's
// lock, and are copied into the file at close(): a failed write still leaves the file as it was,
// but a kill or a crash during the copy leaves it part new; such a file not made yet is written
// without a name in its folder and named when whole. A read-only or full file system fails
// the open or the close and leaves the file. Links are followed, also to a file not made yet,
// which the writer makes. Append writes into the file itself.
#pragma once

#include <memory>
#include "base/FileSystem.hpp"
#include "base/IWriter.hpp"

namespace qrv
{
	namespace detail
	{
		class WholeFileSave;
	}

	/// How a writer opens its file.
	enum class OpenMode : uint8
	{
		Trunc = 2,  ///< create the file, or empty it when it exists
		Append = 4, ///< open the file, or create it, and write at its end
	};

	/// Both modes (Append wins when a writer gets both).
	[[nodiscard]] constexpr OpenMode operator|(const OpenMode a, const OpenMode b) noexcept
	{
		return static_cast<OpenMode>(static_cast<uint8>(a) | static_cast<uint8>(b));
	}

	/// Writes a file as bytes through a buffer; with Trunc the file is replaced whole when the writer closes.
	class BinaryWriter : public IWriter
	{
	public:
		/// A closed writer.
		BinaryWriter();

		/// Opens at once (see open()).
		explicit BinaryWriter(FilePathView path, OpenMode openMode = OpenMode::Trunc);

		/// Closes what is open, then opens the file, creating missing parent folders. Append wins
		/// when both modes are given; a mode with neither fails.
		bool open(FilePathView path, OpenMode openMode = OpenMode::Trunc);

		/// Flushes and closes; with Trunc, the written bytes then replace the file. False when some
		/// write since the open (or the last clear()) did not reach the file, or the replacement
		/// failed (the old file then stays); true when everything did, or when nothing was open.
		bool close();

		/// Drops the buffered bytes and empties the file.
		void clear();

		[[nodiscard]] bool isOpen() const override;

		/// Flushes, then the file's size.
		[[nodiscard]] int64 size() const override;

		/// Flushes, then the system's file position.
		[[nodiscard]] int64 getPos() const override;

		bool setPos(int64 pos) override;

		int64 write(const void* src, int64 size) override;

		/// Whether some write since the open (or the last clear()) did not reach the file.
		[[nodiscard]] bool hasFailed() const;

		/// The full path of the open file; empty when closed.
		[[nodiscard]] const FilePath& path() const;

		/// True while a file is open.
		explicit operator bool() const { return isOpen(); }

		/// The writer's state, shared by its copies.
		class BinaryWriterDetail;

	private:
		std::shared_ptr<BinaryWriterDetail> pImpl;

		// WriteFileAtomically (AtomicFile.hpp): waits for another saver, drops a failed save.
		friend class detail::WholeFileSave;
	};
}
