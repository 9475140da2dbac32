/*
 * Serves reads from a memory block by copying out of it, with the position kept in [0, m_size].
 * Requests past the end are cut short, and refused ones move nothing.
 */
#include "base/MemoryViewReader.hpp"
#include <algorithm>
#include <cstring>

namespace qrv
{
	// Non-null data with size 0 gives a reader that is open but empty.
	MemoryViewReader::MemoryViewReader(const void* data, const int64 size) noexcept
		: m_size{ (data && (size > 0)) ? size : 0 }
		, m_data{ static_cast<const uint8*>(data) } {}

	bool MemoryViewReader::setPos(const int64 pos)
	{
		if ((pos < 0) || (m_size < pos))
		{
			return false;
		}
		m_pos = pos;
		return true;
	}

	// With size 10 and position 4, offset -100 is cut to -10 and moves back 4, to 0; offset 100
	// moves 6, to 10.
	int64 MemoryViewReader::skip(const int64 offset)
	{
		// Clamped in two steps so that no sum can overflow.
		m_pos = ((offset < 0) ? (m_pos - std::min(m_pos, -std::max(offset, -m_size)))
							  : (m_pos + std::min(offset, m_size - m_pos)));
		return m_pos;
	}

	int64 MemoryViewReader::read(void* dst, const int64 pos, const int64 size)
	{
		if ((dst == nullptr) || (pos < 0) || (m_size < pos))
		{
			return 0;
		}
		const int64 n = copy(dst, pos, size);
		m_pos = (pos + n);
		return n;
	}

	int64 MemoryViewReader::read(void* dst, const int64 size)
	{
		if (dst == nullptr)
		{
			return 0;
		}
		const int64 n = copy(dst, m_pos, size);
		m_pos += n;
		return n;
	}

	int64 MemoryViewReader::lookahead(void* dst, const int64 pos, const int64 size) const
	{
		if ((dst == nullptr) || (pos < 0) || (m_size < pos))
		{
			return 0;
		}
		return copy(dst, pos, size);
	}

	int64 MemoryViewReader::lookahead(void* dst, const int64 size) const
	{
		if (dst == nullptr)
		{
			return 0;
		}
		return copy(dst, m_pos, size);
	}

	int64 MemoryViewReader::copy(void* dst, const int64 pos, const int64 size) const noexcept
	{
		// Needs pos in [0, m_size], as clamp is undefined when its upper bound lies below 0. When
		// n is 0, m_data may be null.
		const int64 n = std::clamp<int64>(size, 0, (m_size - pos));
		if (n > 0)
		{
			std::memcpy(dst, m_data + pos, static_cast<size_t>(n));
		}
		return n;
	}
}
