// A positioned byte source; sizes, positions and counts are bytes, and a position lies in [0, size].
#pragma once

#include "base/Common.hpp"

namespace qrv
{
	/// A positioned byte source; sizes, positions and counts are bytes, and a position lies in [0, size].
	class IReader
	{
	public:
		/// Destroys the reader.
		virtual ~IReader() = default;

		/// Whether the lookahead operations work.
		[[nodiscard]] virtual bool supportsLookahead() const = 0;

		/// Whether there is a source to read.
		[[nodiscard]] virtual bool isOpen() const = 0;

		/// The total size of the source.
		[[nodiscard]] virtual int64 size() const = 0;

		/// The read position.
		[[nodiscard]] virtual int64 getPos() const = 0;

		/// Moves to pos; false (and no move) when pos lies outside [0, size].
		virtual bool setPos(int64 pos) = 0;

		/// Moves by offset, clamped to [0, size]; returns the new position.
		virtual int64 skip(int64 offset) = 0;

		/// Copies up to size bytes from pos and leaves the position after them; returns the count.
		virtual int64 read(void* dst, int64 pos, int64 size) = 0;

		/// Copies up to size bytes from the current position and advances; returns the count.
		virtual int64 read(void* dst, int64 size) = 0;

		/// Copies up to size bytes from pos without moving; returns the count.
		virtual int64 lookahead(void* dst, int64 pos, int64 size) const = 0;

		/// Copies up to size bytes from the current position without moving; returns the count.
		virtual int64 lookahead(void* dst, int64 size) const = 0;
	};
}
