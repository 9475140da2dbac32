// The key state the UI thread publishes after each event pass, the stand-in for the keyboard
// state of the window's thread: 256 bytes by Windows virtual-key code, bit 7 set while held. The
// mouse buttons are in it too (codes 1, 2, 4, 5, 6), as Windows keeps them.
#pragma once
#include <array>
#include "base/Common.hpp"

namespace qrv::detail
{
	using KeyStateArray = std::array<uint8, 256>;

	/// Any thread (the UI thread, or a test standing in for it).
	void PublishKeyboardSnapshot(const KeyStateArray& keys) noexcept;

	/// The last published state (all released before the first).
	[[nodiscard]]
	KeyStateArray ReadKeyboardSnapshot() noexcept;
}
