// The headless renderer keeps no scene buffer, so there Scene::Size() reads (0, 0) and every
// drawing that depends on the scene's size would differ from the game's. Through the linker's
// --wrap (TestSeams.cmake) the Scene size functions answer, on the headless renderer only, the size
// last given to Scene::Resize (800x600 before any), as the real renderers do.
#include <atomic>
#include "GameSeams.hpp"
#include "kernel/EngineOption.hpp"

using qrv::Point;
using qrv::Rect;
using qrv::Vec2;

extern "C"
{
	void __real__ZN3qrv5Scene6ResizeENS_5PointE(Point size);
	void __real__ZN3qrv5Scene6ResizeEii(qrv::int32 width, qrv::int32 height);
	Point __real__ZN3qrv5Scene4SizeEv();
	qrv::int32 __real__ZN3qrv5Scene5WidthEv();
	qrv::int32 __real__ZN3qrv5Scene6HeightEv();
	Point __real__ZN3qrv5Scene6CenterEv();
	Vec2 __real__ZN3qrv5Scene7CenterFEv();
	Rect __real__ZN3qrv5Scene4RectEv();
}

namespace taldrin::test::detail
{
	namespace
	{
		std::atomic<qrv::int32> g_width{ 800 };

		std::atomic<qrv::int32> g_height{ 600 };

		[[nodiscard]] bool Headless() noexcept
		{
			return (qrv::detail::GetRendererOption() == qrv::EngineOption::Renderer::Headless);
		}

		[[nodiscard]] Point Size() noexcept
		{
			return Point{ g_width.load(), g_height.load() };
		}
	}

	void ResetHeadlessSceneSize()
	{
		g_width = 800;
		g_height = 600;
	}
}

using taldrin::test::detail::Headless;

extern "C"
{
	void __wrap__ZN3qrv5Scene6ResizeENS_5PointE(const Point size)
	{
		taldrin::test::detail::g_width = size.x;
		taldrin::test::detail::g_height = size.y;
		__real__ZN3qrv5Scene6ResizeENS_5PointE(size);
	}

	void __wrap__ZN3qrv5Scene6ResizeEii(const qrv::int32 width, const qrv::int32 height)
	{
		taldrin::test::detail::g_width = width;
		taldrin::test::detail::g_height = height;
		__real__ZN3qrv5Scene6ResizeEii(width, height);
	}

	Point __wrap__ZN3qrv5Scene4SizeEv()
	{
		return Headless() ? taldrin::test::detail::Size() : __real__ZN3qrv5Scene4SizeEv();
	}

	qrv::int32 __wrap__ZN3qrv5Scene5WidthEv()
	{
		return Headless() ? taldrin::test::detail::Size().x : __real__ZN3qrv5Scene5WidthEv();
	}

	qrv::int32 __wrap__ZN3qrv5Scene6HeightEv()
	{
		return Headless() ? taldrin::test::detail::Size().y : __real__ZN3qrv5Scene6HeightEv();
	}

	Point __wrap__ZN3qrv5Scene6CenterEv()
	{
		return Headless() ? (taldrin::test::detail::Size() / 2) : __real__ZN3qrv5Scene6CenterEv();
	}

	Vec2 __wrap__ZN3qrv5Scene7CenterFEv()
	{
		const Point size = taldrin::test::detail::Size();
		return Headless() ? Vec2{ (size.x * 0.5), (size.y * 0.5) } : __real__ZN3qrv5Scene7CenterFEv();
	}

	Rect __wrap__ZN3qrv5Scene4RectEv()
	{
		const Point size = taldrin::test::detail::Size();
		return Headless() ? Rect{ 0, 0, size.x, size.y } : __real__ZN3qrv5Scene4RectEv();
	}
}
