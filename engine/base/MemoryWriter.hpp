// An IWriter into a growing ByteArray.
#pragma once

#include "base/ByteArray.hpp"
#include "base/IWriter.hpp"

namespace qrv
{
	/// An IWriter into a growing ByteArray.
	class MemoryWriter final : public IWriter
	{
	public:
		[[nodiscard]] bool isOpen() const override { return true; }

		[[nodiscard]] int64 size() const override { return static_cast<int64>(m_data.size()); }

		[[nodiscard]] int64 getPos() const override { return m_pos; }

		/// Accepts any position; a write past the end fills the gap with zeros.
		bool setPos(int64 pos) override;

		/// Writes at the position, overwriting bytes that are already there and growing the data
		/// as needed; returns size, or 0 when the position is negative.
		int64 write(const void* src, int64 size) override;

		/// The data written so far.
		[[nodiscard]] const ByteArray& getBlob() const noexcept { return m_data; }

		/// Moves the data out; the writer's data is left empty, its position unchanged.
		[[nodiscard]] ByteArray releaseBlob();

	private:
		ByteArray m_data;
		int64 m_pos = 0;
	};
}
