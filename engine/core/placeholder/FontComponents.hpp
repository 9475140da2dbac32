// The simple GUI's interface, reduced to what start-up calls. The GUI replaces it with its own
// (and deletes this file and its .cpp).
#pragma once
#include "core/EngineInstance.hpp"

namespace qrv
{
	/// The simple GUI (slot 7).
	class IMorvaneGUI : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneGUI> Create();

		virtual ~IMorvaneGUI() = default;

		virtual void init() = 0;
	};
}
