/*
 * Flattens a message box's settings and texts into one block of bytes and parses such a block
 * back, copying the header as it lies in memory, so writer and reader must agree on its layout and
 * byte order.
 */
#include "platform/sdl/MessageBoxRequest.hpp"
#include <cstring>

namespace qrv::platform::sdl
{
	namespace
	{
		constexpr std::uint32_t AboveAllFlag = 1;

		struct RequestHeader
		{
			std::uint32_t style;
			std::int32_t buttons;
			std::uint32_t owner;
			std::uint32_t flags;
			std::uint32_t titleSize;
		};
	}

	std::vector<std::uint8_t> WriteMessageBoxRequest(const std::string_view title, const std::string_view text, const MessageBoxStyle style,
		const int32 buttons, const std::uint32_t owner, const bool aboveAll)
	{
		const RequestHeader header{ static_cast<std::uint32_t>(style), buttons, owner, (aboveAll ? AboveAllFlag : 0),
			static_cast<std::uint32_t>(title.size()) };
		std::vector<std::uint8_t> bytes(sizeof(header));
		std::memcpy(bytes.data(), &header, sizeof(header));
		bytes.insert(bytes.end(), title.begin(), title.end());
		// The text's size is not stored: the reader takes whatever follows the title, so the text
		// must stay last.
		bytes.insert(bytes.end(), text.begin(), text.end());
		return bytes;
	}

	std::optional<MessageBoxRequest> ReadMessageBoxRequest(const std::span<const std::uint8_t> bytes)
	{
		RequestHeader header{};

		if (bytes.size() < sizeof(header))
		{
			return std::nullopt;
		}

		std::memcpy(&header, bytes.data(), sizeof(header));
		const std::span<const std::uint8_t> strings = bytes.subspan(sizeof(header));

		// Keeps the text's size below from wrapping around: of 30 bytes, 20 are header and 10
		// remain, so a titleSize of 12 is refused, while 10 gives an empty text.
		if (strings.size() < header.titleSize)
		{
			return std::nullopt;
		}

		MessageBoxRequest request;
		request.style = ((header.style <= static_cast<std::uint32_t>(MessageBoxStyle::Question))
			? static_cast<MessageBoxStyle>(header.style) : MessageBoxStyle::Default);
		request.buttons = header.buttons;
		request.owner = header.owner;
		request.aboveAll = ((header.flags & AboveAllFlag) != 0);
		request.title.assign(reinterpret_cast<const char*>(strings.data()), header.titleSize);
		request.text.assign(reinterpret_cast<const char*>(strings.data() + header.titleSize), (strings.size() - header.titleSize));
		return request;
	}
}
