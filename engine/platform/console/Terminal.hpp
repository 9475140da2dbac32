// The program's terminal, the stand-in for the system console: the standard streams pointed at
// the terminal the program was started from, and the console's output code page.
#pragma once
#include <memory>
#include "base/Common.hpp"

namespace qrv::platform::console
{
	/// The console code page of UTF-8.
	inline constexpr uint32 UTF8CodePage = 65001;

	class ITerminal
	{
	public:
		virtual ~ITerminal() = default;

		/// Points standard input, output and error at the terminal (the process's controlling
		/// terminal); a stream already on it stays, and without a terminal nothing changes.
		virtual void attach() = 0;

		/// Gives the standard streams back what they were before attach.
		virtual void detach() = 0;

		[[nodiscard]]
		virtual uint32 outputCodePage() const = 0;

		virtual void setOutputCodePage(uint32 codePage) = 0;
	};

	/// The process's controlling terminal. Terminals here show UTF-8 whatever the code page is
	/// set to: the code page is kept and reported, and changes nothing.
	[[nodiscard]]
	std::unique_ptr<ITerminal> OpenTerminal();
}
