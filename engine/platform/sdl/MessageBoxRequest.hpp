// What the program sends the helper that shows its message box: the box's style, buttons, owner
// window and texts, as bytes. The helper reads them as bytes another process wrote.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>
#include "base/MessageBoxStyle.hpp"

namespace qrv::platform::sdl
{
	struct MessageBoxRequest
	{
		MessageBoxStyle style = MessageBoxStyle::Default;

		int32 buttons = MessageBoxButtons::OK;

		/// The program's X window the box is for; 0 for none.
		std::uint32_t owner = 0;

		std::string title;

		std::string text;
	};

	/// The request as bytes: a header (style, buttons, owner, the title's size in bytes), then the
	/// title and the text, UTF-8.
	[[nodiscard]]
	std::vector<std::uint8_t> WriteMessageBoxRequest(std::string_view title, std::string_view text, MessageBoxStyle style, int32 buttons,
		std::uint32_t owner);

	/// The request those bytes hold; none when they are too short for their header or for the
	/// title it announces. A style out of range is Default.
	[[nodiscard]]
	std::optional<MessageBoxRequest> ReadMessageBoxRequest(std::span<const std::uint8_t> bytes);
}
