#include "base/MemoryWriter.hpp"
#include <algorithm>
#include <cstring>

namespace qrv
{
	bool MemoryWriter::setPos(const int64 pos)
	{
		m_pos = pos;
		return true;
	}

	int64 MemoryWriter::write(const void* src, const int64 size)
	{
		if ((src == nullptr) || (m_pos < 0) || (size <= 0))
		{
			return 0;
		}

		const int64 length = static_cast<int64>(m_data.size());
		if (m_pos == length)
		{
			const uint8* bytes = static_cast<const uint8*>(src);
			m_data.insert(m_data.end(), bytes, bytes + size);
		}
		else
		{
			// Inside the data the bytes are overwritten in place and what follows them stays, as in
			// a file: encoders that patch a header after writing the body rely on it.
			m_data.resize(static_cast<size_t>(std::max(length, m_pos + size)));
			std::memcpy(m_data.data() + m_pos, src, static_cast<size_t>(size));
		}

		m_pos += size;
		return size;
	}

	ByteArray MemoryWriter::releaseBlob()
	{
		ByteArray data = std::move(m_data);
		m_data.clear();
		return data;
	}
}
