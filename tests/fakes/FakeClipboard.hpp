// A clipboard for the clipboard component's tests: one text, which "another program" may change.
#pragma once
#include "platform/sdl/SDLClipboard.hpp"

namespace qrv::fakes
{
	struct ClipboardContent
	{
		std::string text;

		int writes = 0;
	};

	class FakeClipboard final : public platform::sdl::IClipboardBackend
	{
	public:
		explicit FakeClipboard(ClipboardContent& content) : m_content{ content } {}

		bool getText(std::string& utf8) override
		{
			utf8 = m_content.text;
			return (not utf8.empty());
		}

		void setText(const std::string& utf8) override
		{
			m_content.text = utf8;
			++m_content.writes;
		}

		void clear() override { setText({}); }

	private:
		ClipboardContent& m_content;
	};
}
