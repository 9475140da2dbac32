// The console component over the platform's terminal.
#pragma once
#include "core/window/detail/IMorvaneConsole.hpp"
#include "platform/console/Terminal.hpp"

namespace qrv
{
	class CConsole final : public IMorvaneConsole
	{
	public:
		/// Over the program's terminal.
		CConsole();

		explicit CConsole(std::unique_ptr<platform::console::ITerminal> terminal);

		~CConsole() override;

		void open() override;

		void close() override;

		void restoreOutputCodePage() override;

		void setUTF8OutputCodePage() override;

	private:
		// Must stay declared before m_defaultCodePage, whose initialiser reads from it; members
		// are initialised in declaration order.
		std::unique_ptr<platform::console::ITerminal> m_terminal;

		// The output code page at construction, put back by restoreOutputCodePage().
		uint32 m_defaultCodePage = 0;

		// True between attach and detach.
		bool m_open = false;
	};
}
