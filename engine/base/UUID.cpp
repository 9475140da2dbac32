/*
 * Makes random UUIDs from the system's random source and writes them as text. The wide and narrow
 * forms share one template, which fills a 36-character buffer supplied by the caller.
 */
#include "base/UUID.hpp"
#include <cerrno>
#include <system_error>
#include <sys/random.h>
#include "base/Format.hpp"

namespace qrv
{
	namespace
	{
		constexpr char HexDigits[] = "0123456789abcdef";

		template <class Char>
		void WriteText(const UUID& uuid, Char* out) noexcept
		{
			size_t pos = 0;
			for (const uint8 byte : uuid.bytes())
			{
				// The dashes fall after 4, 6, 8 and 10 bytes, and `pos` counts them as well: 8
				// digits put the first at 8, and 4 more digits put the next at 13.
				if ((pos == 8) || (pos == 13) || (pos == 18) || (pos == 23))
				{
					out[pos++] = Char('-');
				}
				out[pos++] = Char(HexDigits[byte >> 4]);
				out[pos++] = Char(HexDigits[byte & 0xF]);
			}
		}
	}

	UUID UUID::Generate()
	{
		value_type bytes{};
		size_t filled = 0;
		while (filled < bytes.size())
		{
			const ssize_t n = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
			if (n < 0)
			{
				// A signal interrupted the call before it delivered anything, so it is repeated.
				if (errno == EINTR)
				{
					continue;
				}
				throw std::system_error{ errno, std::system_category(), "CoCreateGuid failed" };
			}
			filled += static_cast<size_t>(n);
		}

		// A version 4 (random) UUID of the RFC 4122 variant, as the system GUID generators make.
		bytes[6] = static_cast<uint8>((bytes[6] & 0x0F) | 0x40);
		// The top two bits become 10: 0xFF turns into 0xBF, so this byte's first digit is 8, 9, a
		// or b.
		bytes[8] = static_cast<uint8>((bytes[8] & 0x3F) | 0x80);
		return UUID{ bytes };
	}

	String UUID::str() const
	{
		String text(36, U'-');
		WriteText(*this, text.data());
		return text;
	}

	std::string UUID::narrow() const
	{
		std::string text(36, '-');
		WriteText(*this, text.data());
		return text;
	}

	void Formatter(FormatData& formatData, const UUID& value)
	{
		formatData.string.append(value.str());
	}
}
