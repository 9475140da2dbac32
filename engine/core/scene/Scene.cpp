/*
 * Gives programs plain functions over two sources: the scene component for time and frame counts,
 * and the installed scene renderer for the buffer size. The size helpers all go through Size(), so
 * they share its behaviour when no renderer is available. Timing calls have no such fallback and
 * need the scene component to exist.
 */
#include "core/scene/Scene.hpp"
#include <algorithm>
#include "kernel/EngineInstance.hpp"
#include "core/scene/detail/IMorvaneScene.hpp"
#include "core/scene/detail/ISceneRenderer.hpp"

namespace qrv::Scene
{
	namespace
	{
		// Null while the engine object is torn down and the renderer is already gone (a component
		// destroyed after it may still ask): there is no scene buffer then.
		[[nodiscard]]
		ISceneRenderer* Renderer() noexcept
		{
			return detail::RunningHook(detail::GetSceneRenderer());
		}
	}

	double Time() noexcept
	{
		return MORVANE_ENGINE(Scene)->getTime().time;
	}

	double DeltaTime() noexcept
	{
		return MORVANE_ENGINE(Scene)->getTime().deltaTime;
	}

	double GetMaxDeltaTime() noexcept
	{
		return MORVANE_ENGINE(Scene)->getTime().maxDeltaTime;
	}

	void SetMaxDeltaTime(const double timeSec)
	{
		// The next scene update clamps its delta to this value. With -1 the stored limit is 0, so
		// each delta becomes 0 and the scene time stands still.
		MORVANE_ENGINE(Scene)->getTime().maxDeltaTime = std::max(timeSec, 0.0);
	}

	int32 FrameCount() noexcept
	{
		return MORVANE_ENGINE(Scene)->getFrameCounter().userFrameCount;
	}

	void Resize(const int32 width, const int32 height)
	{
		Resize(Point{ width, height });
	}

	void Resize(const Point size)
	{
		// Without a renderer the request is dropped, not remembered for later.
		if (ISceneRenderer* const renderer = Renderer())
		{
			renderer->setSceneBufferSize(size);
		}
	}

	Point Size()
	{
		const ISceneRenderer* const renderer = Renderer();
		// Zero size stands for "no scene buffer", so callers that divide by a side must check for
		// it.
		return (renderer ? renderer->getSceneBufferSize() : Point{ 0, 0 });
	}

	int32 Width()
	{
		return Size().x;
	}

	int32 Height()
	{
		return Size().y;
	}

	Point Center()
	{
		const Point size = Size();
		// Odd sides round down: 801 x 601 gives (400, 300), where CenterF() gives (400.5, 300.5).
		return { (size.x / 2), (size.y / 2) };
	}

	Vec2 CenterF()
	{
		const Point size = Size();
		return { (size.x * 0.5), (size.y * 0.5) };
	}

	// The type is qualified because this function's own name hides it inside the namespace.
	qrv::Rect Rect()
	{
		const Point size = Size();
		return qrv::Rect{ 0, 0, size.x, size.y };
	}
}
