// The values of a message box: its style, its button sets and the answer. Shared by the engine's
// boxes (core/MessageBox.hpp) and the platform layer that shows them.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	/// The look of a message box: its icon.
	enum class MessageBoxStyle : uint8
	{
		Default, ///< No icon.
		Info, ///< An information icon.
		Warning, ///< A warning icon.
		Error, ///< An error icon.
		Question, ///< A question icon (the information icon where the system has none).
	};

	/// The button the user chose.
	enum class MessageBoxResult : uint8
	{
		OK, ///< OK.
		Cancel, ///< Cancel.
		Yes, ///< Yes.
		No, ///< No.
	};

	/// Button sets, with the values of the native API.
	namespace MessageBoxButtons
	{
		inline constexpr int32 OK = 0; ///< One OK button.

		inline constexpr int32 OKCancel = 1; ///< OK and Cancel.

		inline constexpr int32 YesNoCancel = 3; ///< Yes, No and Cancel.

		inline constexpr int32 YesNo = 4; ///< Yes and No.
	}
}
