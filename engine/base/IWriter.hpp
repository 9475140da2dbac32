// A positioned byte sink.
#pragma once

#include "base/Common.hpp"

namespace qrv
{
	/// A positioned byte sink; sizes, positions and counts are bytes.
	class IWriter
	{
	public:
		/// Destroys the writer.
		virtual ~IWriter() = default;

		/// True when there is a sink to write to.
		[[nodiscard]] virtual bool isOpen() const = 0;

		/// The size of the data written so far.
		[[nodiscard]] virtual int64 size() const = 0;

		/// The write position.
		[[nodiscard]] virtual int64 getPos() const = 0;

		/// Moves the write position; false when `pos` cannot be reached.
		virtual bool setPos(int64 pos) = 0;

		/// Writes at the position and advances; returns the count of bytes taken.
		virtual int64 write(const void* src, int64 size) = 0;
	};
}
