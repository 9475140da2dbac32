// A positioned byte sink.
#pragma once

#include "base/Common.hpp"

namespace qrv
{
	class IWriter
	{
	public:
		virtual ~IWriter() = default;

		[[nodiscard]] virtual bool isOpen() const = 0;

		/// The size of the data written so far.
		[[nodiscard]] virtual int64 size() const = 0;

		[[nodiscard]] virtual int64 getPos() const = 0;

		virtual bool setPos(int64 pos) = 0;

		/// Writes at the position and advances; returns the count of bytes taken.
		virtual int64 write(const void* src, int64 size) = 0;
	};
}
