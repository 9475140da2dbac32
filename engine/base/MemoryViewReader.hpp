// An IReader over memory that the reader neither owns nor frees.
#pragma once

#include "base/IReader.hpp"

namespace qrv
{
	/// An IReader over memory that the reader neither owns nor frees.
	class MemoryViewReader final : public IReader
	{
	public:
		/// A closed reader.
		MemoryViewReader() = default;

		/// Reads `size` bytes at `data`, which must stay valid while the reader is used.
		MemoryViewReader(const void* data, int64 size) noexcept;

		[[nodiscard]] bool supportsLookahead() const override { return true; }

		[[nodiscard]] bool isOpen() const override { return (m_data != nullptr); }

		[[nodiscard]] int64 size() const override { return m_size; }

		[[nodiscard]] int64 getPos() const override { return m_pos; }

		bool setPos(int64 pos) override;

		int64 skip(int64 offset) override;

		int64 read(void* dst, int64 pos, int64 size) override;

		int64 read(void* dst, int64 size) override;

		int64 lookahead(void* dst, int64 pos, int64 size) const override;

		int64 lookahead(void* dst, int64 size) const override;

	private:
		int64 m_size = 0;
		int64 m_pos = 0;
		const uint8* m_data = nullptr;

		int64 copy(void* dst, int64 pos, int64 size) const noexcept;
	};
}
