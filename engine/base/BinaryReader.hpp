// Reads a file, or an embedded resource ("/Folder/..."), as bytes.
//
// Copies share one source and one position. Opening and closing are logged at level Info, failures
// at level Fail. A resource is read in place from the executable's image.
#pragma once

#include <memory>
#include "base/FileSystem.hpp"
#include "base/IReader.hpp"

namespace qrv
{
	/// Reads a file, or an embedded resource ("/Folder/..."), as bytes; copies share one source and one position.
	class BinaryReader : public IReader
	{
	public:
		/// A closed reader.
		BinaryReader();

		/// Opens the file or resource at once; on failure the reader is closed, its size is 0 and
		/// every read returns 0.
		explicit BinaryReader(FilePathView path);

		[[nodiscard]] bool supportsLookahead() const override { return true; }

		[[nodiscard]] bool isOpen() const override;

		[[nodiscard]] int64 size() const override;

		[[nodiscard]] int64 getPos() const override;

		bool setPos(int64 pos) override;

		int64 skip(int64 offset) override;

		/// Reads at pos and leaves the position after the bytes read. Fewer bytes than asked come
		/// back when the source ends first (a file that shrank included), with the position after
		/// what was really read.
		int64 read(void* dst, int64 pos, int64 size) override;

		int64 read(void* dst, int64 size) override;

		int64 lookahead(void* dst, int64 pos, int64 size) const override;

		int64 lookahead(void* dst, int64 size) const override;

		/// The full path of the file, or the resource path, that is open.
		[[nodiscard]] const FilePath& path() const;

		/// True while a source is open.
		explicit operator bool() const { return isOpen(); }

		/// The reader's state, shared by its copies.
		class BinaryReaderDetail;

	private:
		std::shared_ptr<BinaryReaderDetail> pImpl;
	};
}
