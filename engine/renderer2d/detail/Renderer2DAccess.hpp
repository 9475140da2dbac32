// Where shape draw members find the 2D renderer.
//
// Drawing members take the 2D renderer component of the engine object at every call. The engine
// object installs its component here when it starts and removes it when it shuts down; tests install
// a recording renderer. While the engine object is being torn down none is installed: drawing
// members then do nothing and shapes that read the current scaling see 1. Without an engine at all
// (a call from a global's initialiser, or from a program with an `int main()` of its own), a call
// ends the process with the one line of the engine's running check.
#pragma once

namespace qrv
{
	class IMorvaneRenderer2D;

	namespace detail
	{
		// The installed 2D renderer; nullptr while the engine object is being torn down.
		[[nodiscard]] IMorvaneRenderer2D* GetRenderer2D() noexcept;

		// Installs the 2D renderer that drawing members record into (nullptr removes it) and returns
		// the one installed before, so a test's renderer can be put back. Engine main thread only.
		IMorvaneRenderer2D* SetRenderer2D(IMorvaneRenderer2D* renderer) noexcept;

		// The renderer's current maximum scaling, or 1 while the engine object is being torn down.
		[[nodiscard]] float GetRenderer2DMaxScaling() noexcept;
	}
}
