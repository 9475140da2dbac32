// What the vector families share: the integer division check and the NaN constants that the angle
// members return. Every member of these families is a free function (often a lambda) typed with
// the script declaration's own types, since the script engine passes small vectors by value in
// integer or SSE registers by their field types, while the engine members take them by reference.
#pragma once
#include <bit>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <limits>
#include "base/Common.hpp"

namespace qrv::detail
{
	inline constexpr double ScriptNaN = std::bit_cast<double>(0x7FF0000000000001ull);

	inline constexpr float ScriptNaNF = std::bit_cast<float>(0x7FC00001u);

	/// The declaration of a float twin made from its double form: every occurrence of each "from"
	/// replaced by its "to", in the order given.
	[[nodiscard]]
	inline std::string TranslatedDeclaration(const char* declaration, const std::initializer_list<std::pair<std::string_view, std::string_view>> replacements)
	{
		std::string text{ declaration };

		for (const auto& [from, to] : replacements)
		{
			for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, (at + to.size())))
			{
				text.replace(at, from.size(), to);
			}
		}

		return text;
	}

	/// Sets the script exception on the running context.
	void SetScriptException(const char* message) noexcept;

	/// False, after raising "Divide by zero" or "Overflow in integer division" (the script engine's
	/// own texts), when dividend / divisor is not defined.
	[[nodiscard]]
	inline bool CanDivide(const int32 dividend, const int32 divisor) noexcept
	{
		if (divisor == 0)
		{
			SetScriptException("Divide by zero");
			return false;
		}

		if ((divisor == -1) && (dividend == std::numeric_limits<int32>::min()))
		{
			SetScriptException("Overflow in integer division");
			return false;
		}

		return true;
	}
}
