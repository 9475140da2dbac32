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

	/// A universally unique identifier: 16 bytes, written as 36 lower-case hexadecimal characters with dashes.
	class UUID
	{
	public:
		using value_type = std::array<uint8, 16>; ///< The 16 bytes in RFC 4122 order.

		/// The nil UUID (all bytes zero).
		constexpr UUID() noexcept = default;

		/// A UUID of the given bytes.
		constexpr explicit UUID(const value_type& bytes) noexcept
			: m_bytes{ bytes } {}

		/// A new random (version 4) UUID from the system's random source. Throws std::system_error
		/// when the system cannot supply random bytes.
		[[nodiscard]] static UUID Generate();

		/// The 16 bytes.
		[[nodiscard]] constexpr const value_type& bytes() const noexcept { return m_bytes; }

		/// The 36-character text, such as "123e4567-e89b-42d3-a456-426614174000".
		[[nodiscard]] String str() const;

		/// The same text as str(), in UTF-8.
		[[nodiscard]] std::string narrow() const;

		/// Compares the bytes in order.
		///@{
		friend constexpr bool operator==(const UUID&, const UUID&) noexcept = default;
		friend constexpr auto operator<=>(const UUID&, const UUID&) noexcept = default;
		///@}

	private:
		value_type m_bytes{};
	};

	/// Appends the 36-character text.
	void Formatter(FormatData& formatData, const UUID& value);
}
