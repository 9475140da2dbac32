// The console component: the standard streams on the program's terminal on demand, and
// the console's output code page.
#pragma once
#include "kernel/EngineInstance.hpp"

namespace qrv
{
	class IMorvaneConsole : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneConsole> Create();

		/// Closes the console if it is open.
		virtual ~IMorvaneConsole() = default;

		/// Points the standard streams at the console; nothing when it is open already.
		virtual void open() = 0;

		/// Gives the standard streams back; nothing when it is not open.
		virtual void close() = 0;

		/// The output code page the console had when the engine started.
		virtual void restoreOutputCodePage() = 0;

		virtual void setUTF8OutputCodePage() = 0;
	};
}
