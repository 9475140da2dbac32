// Optional<T>: a value or nothing.
#pragma once

#include <optional>

namespace qrv
{
	/// A value or nothing.
	template <class T>
	using Optional = std::optional<T>;

	/// The empty Optional.
	inline constexpr std::nullopt_t none = std::nullopt;
}
