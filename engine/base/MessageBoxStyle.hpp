// The values of a message box: its style, its button sets and the answer. Shared by the engine's
// boxes (core/MessageBox.hpp) and the platform layer that shows them.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	enum class MessageBoxStyle : uint8
	{
		Default,
		Info,
		Warning,
		Error,
		Question,
	};

	enum class MessageBoxResult : uint8
	{
		OK,
		Cancel,
		Yes,
		No,
	};

	/// Button sets, with the values of the native API.
	namespace MessageBoxButtons
	{
		inline constexpr int32 OK = 0;

		inline constexpr int32 OKCancel = 1;

		inline constexpr int32 YesNoCancel = 3;

		inline constexpr int32 YesNo = 4;
	}
}
