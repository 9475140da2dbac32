// The clipboard component (slot 27). A minimal interface: the operations start-up, the frame and
// the text box's paste call.
#pragma once
#include "base/String.hpp"
#include "core/EngineInstance.hpp"

namespace qrv
{
	/// The clipboard component (slot 27).
	class IMorvaneClipboard : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneClipboard> Create();

		virtual ~IMorvaneClipboard() = default;

		virtual void init() = 0;

		/// Empties `text`, then reads the clipboard's text with every CR removed (CR LF becomes
		/// LF); whether any text came.
		virtual bool getText(String& text) = 0;
	};
}
