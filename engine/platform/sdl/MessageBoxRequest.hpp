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

		/// Kept above every window, a full-screen one included (the engine's own box).
		bool aboveAll = false;

		std::string title;

		std::string text;
	};

	/// The request as bytes: a header (style, buttons, owner, whether above all, the title's size
	/// in bytes), then the title and the text, UTF-8.
	[[nodiscard]]
	std::vector<std::uint8_t> WriteMessageBoxRequest(std::string_view title, std::string_view text, MessageBoxStyle style, int32 buttons,
		std::uint32_t owner, bool aboveAll);

	/// The request those bytes hold; none when they are too short for their header or for the
	/// title it announces. A style out of range is Default; flags it does not know are left aside.
	[[nodiscard]]
	std::optional<MessageBoxRequest> ReadMessageBoxRequest(std::span<const std::uint8_t> bytes);
}
