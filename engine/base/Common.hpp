// Fixed-width integer names and small helpers shared by every engine header.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qrv
{
	using int8 = std::int8_t;
	using int16 = std::int16_t;
	using int32 = std::int32_t;
	using int64 = std::int64_t;
	using uint8 = std::uint8_t;
	using uint16 = std::uint16_t;
	using uint32 = std::uint32_t;
	using uint64 = std::uint64_t;
	using char32 = char32_t;
	using std::size_t;

	// A two-state flag with a distinct type per use, so that `Antialiased::Yes` cannot be passed
	// where a `CloseRing` is expected. Declare one with
	//   using Antialiased = YesNo<struct Antialiased_tag>;
	template <class Tag>
	class YesNo
	{
	public:
		struct Helper
		{
			bool yesNo;
		};

		YesNo() = default;

		explicit constexpr YesNo(bool yesNo) noexcept : m_yesNo{ yesNo } {}

		constexpr YesNo(Helper helper) noexcept : m_yesNo{ helper.yesNo } {}

		[[nodiscard]] constexpr explicit operator bool() const noexcept { return m_yesNo; }

		[[nodiscard]] constexpr bool getBool() const noexcept { return m_yesNo; }

		[[nodiscard]] friend constexpr bool operator==(YesNo, YesNo) noexcept = default;

		static constexpr Helper Yes{ true };
		static constexpr Helper No{ false };

	private:
		bool m_yesNo = false;
	};
}
