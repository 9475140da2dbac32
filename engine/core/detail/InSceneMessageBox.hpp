// The box ShowMessageBoxOK draws inside the scene while the window is in full screen. It needs the
// 2D renderer and the GUI font, which sit above the window and input: the GUI component offers
// it here when it starts and withdraws it when it goes.
#pragma once
#include "base/StringView.hpp"
#include "core/MessageBox.hpp"

namespace qrv::detail
{
	/// Shows the text with one OK button over the scene, running whole frames until it is answered.
	using InSceneMessageBox = MessageBoxResult (*)(StringView text);

	/// nullptr withdraws it; full screen then falls back to the system box over the window.
	void SetInSceneMessageBox(InSceneMessageBox show) noexcept;
}
