// Fixed-width integer names and small helpers shared by every engine header.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qrv
{
	using int8 = std::int8_t; ///< Signed 8-bit integer.
	using int16 = std::int16_t; ///< Signed 16-bit integer.
	using int32 = std::int32_t; ///< Signed 32-bit integer.
	using int64 = std::int64_t; ///< Signed 64-bit integer.
	using uint8 = std::uint8_t; ///< Unsigned 8-bit integer.
	using uint16 = std::uint16_t; ///< Unsigned 16-bit integer.
	using uint32 = std::uint32_t; ///< Unsigned 32-bit integer.
	using uint64 = std::uint64_t; ///< Unsigned 64-bit integer.
	using char32 = char32_t; ///< One UTF-32 code unit.
	using std::size_t;

	/// A two-state flag with a distinct type per use, so that `Antialiased::Yes` cannot be passed
	/// where a `CloseRing` is expected. Declare one with
	///   using Antialiased = YesNo<struct Antialiased_tag>;
	template <class Tag>
	class YesNo
	{
	public:
		/// The type of Yes and No, which convert to any YesNo type.
		struct Helper
		{
			bool yesNo; ///< The flag's value.
		};

		/// Makes a flag that is No.
		YesNo() = default;

		/// Makes a flag from a bool.
		explicit constexpr YesNo(bool yesNo) noexcept : m_yesNo{ yesNo } {}

		/// Makes a flag from Yes or No.
		constexpr YesNo(Helper helper) noexcept : m_yesNo{ helper.yesNo } {}

		/// True when the flag is Yes.
		[[nodiscard]] constexpr explicit operator bool() const noexcept { return m_yesNo; }

		/// True when the flag is Yes.
		[[nodiscard]] constexpr bool getBool() const noexcept { return m_yesNo; }

		/// True when both flags have the same value.
		[[nodiscard]] friend constexpr bool operator==(YesNo, YesNo) noexcept = default;

		static constexpr Helper Yes{ true }; ///< The flag set.
		static constexpr Helper No{ false }; ///< The flag cleared.

	private:
		bool m_yesNo = false;
	};
}
