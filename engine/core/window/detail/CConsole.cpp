/*
 * Guards the terminal with an open flag, so that repeated open() or close() calls attach or detach
 * it once, and remembers the code page found at construction for restoring later.
 */
#include "core/window/detail/CConsole.hpp"

namespace qrv
{
	std::unique_ptr<IMorvaneConsole> IMorvaneConsole::Create()
	{
		return std::make_unique<CConsole>();
	}

	CConsole::CConsole()
		: CConsole{ platform::console::OpenTerminal() } {}

	// The terminal must not be null, because its code page is read right here.
	CConsole::CConsole(std::unique_ptr<platform::console::ITerminal> terminal)
		: m_terminal{ std::move(terminal) }
		, m_defaultCodePage{ m_terminal->outputCodePage() } {}

	// Detaches a terminal that was left open.
	CConsole::~CConsole()
	{
		close();
	}

	void CConsole::open()
	{
		if (m_open)
		{
			return;
		}

		m_terminal->attach();
		m_open = true;
	}

	void CConsole::close()
	{
		if (not m_open)
		{
			return;
		}

		m_terminal->detach();
		m_open = false;
	}

	void CConsole::restoreOutputCodePage()
	{
		m_terminal->setOutputCodePage(m_defaultCodePage);
	}

	void CConsole::setUTF8OutputCodePage()
	{
		m_terminal->setOutputCodePage(platform::console::UTF8CodePage);
	}
}
