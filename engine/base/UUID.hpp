// Universally unique identifiers: 16 bytes in RFC 4122 byte order, written as 36 characters of
// lower-case hexadecimal digits with '-' at positions 8, 13, 18 and 23.
#pragma once

#include <array>
#include <compare>
#include <string>
#include "base/Common.hpp"
#include "base/String.hpp"

namespace qrv
{
	struct FormatData;

	class UUID
	{
	public:
		using value_type = std::array<uint8, 16>;

		/// The nil UUID (all bytes zero).
		constexpr UUID() noexcept = default;

		constexpr explicit UUID(const value_type& bytes) noexcept
			: m_bytes{ bytes } {}

		/// A new random (version 4) UUID from the system's random source. Throws std::system_error
		/// when the system cannot supply random bytes.
		[[nodiscard]] static UUID Generate();

		[[nodiscard]] constexpr const value_type& bytes() const noexcept { return m_bytes; }

		[[nodiscard]] String str() const;

		[[nodiscard]] std::string narrow() const;

		friend constexpr bool operator==(const UUID&, const UUID&) noexcept = default;
		friend constexpr auto operator<=>(const UUID&, const UUID&) noexcept = default;

	private:
		value_type m_bytes{};
	};

	void Formatter(FormatData& formatData, const UUID& value);
}
