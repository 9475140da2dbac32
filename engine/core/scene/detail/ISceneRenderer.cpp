/*
 * Publishes one renderer pointer to the whole program through an atomic, without owning the object
 * behind it.
 */
#include "core/scene/detail/ISceneRenderer.hpp"
#include <atomic>

namespace qrv::detail
{
	namespace
	{
		std::atomic<ISceneRenderer*> g_sceneRenderer{ nullptr };
	}

	ISceneRenderer* GetSceneRenderer() noexcept
	{
		return g_sceneRenderer.load(std::memory_order_acquire);
	}

	void SetSceneRenderer(ISceneRenderer* const renderer) noexcept
	{
		// Release pairs with the acquire in the getter, so a thread that sees the pointer also
		// sees the renderer's earlier set-up. Whoever installs it must remove it before destroying
		// the renderer.
		g_sceneRenderer.store(renderer, std::memory_order_release);
	}
}
