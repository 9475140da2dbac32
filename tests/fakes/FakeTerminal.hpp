// A terminal for the console component's tests: counts attaches and detaches, keeps the code page.
#pragma once
#include "platform/console/Terminal.hpp"

namespace qrv::fakes
{
	struct TerminalLog
	{
		int attaches = 0;

		int detaches = 0;

		uint32 codePage = 932;
	};

	class FakeTerminal final : public platform::console::ITerminal
	{
	public:
		explicit FakeTerminal(TerminalLog& log) : m_log{ log } {}

		void attach() override { ++m_log.attaches; }

		void detach() override { ++m_log.detaches; }

		uint32 outputCodePage() const override { return m_log.codePage; }

		void setOutputCodePage(const uint32 codePage) override { m_log.codePage = codePage; }

	private:
		TerminalLog& m_log;
	};
}
