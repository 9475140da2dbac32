// Optional<T>: a value or nothing.
#pragma once

#include <optional>

namespace qrv
{
	template <class T>
	using Optional = std::optional<T>;

	inline constexpr std::nullopt_t none = std::nullopt;
}
