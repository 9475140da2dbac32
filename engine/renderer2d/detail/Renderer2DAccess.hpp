// Where shape draw members find the 2D renderer.
//
// Drawing members take the 2D renderer component of the engine object at every call. The engine
// object installs its component here when it starts and removes it when it shuts down; tests install
// a recording renderer. While none is installed, drawing members do nothing and shapes that read the
// current scaling see 1.
#pragma once

namespace qrv
{
	class IMorvaneRenderer2D;

	namespace detail
	{
		// The installed 2D renderer, or nullptr.
		[[nodiscard]] IMorvaneRenderer2D* GetRenderer2D() noexcept;

		// Installs the 2D renderer that drawing members record into (nullptr removes it). Engine main
		// thread only.
		void SetRenderer2D(IMorvaneRenderer2D* renderer) noexcept;

		// The renderer's current maximum scaling, or 1 when no renderer is installed.
		[[nodiscard]] float GetRenderer2DMaxScaling() noexcept;
	}
}
