/*
 * Runs the engine's parts inside the test process and checks which back end and window class a
 * renderer option yields, how component slots are numbered, and what the slots and lower-layer
 * hooks hold during shutdown. The shutdown tests share one shape: register a free function as
 * lifecycle observer, let an EngineInstance live and end in an inner block, unregister the
 * function, then assert. The observer hears of one slot at a time and leaves its findings in
 * globals. Components go in slot order, so the state just after one is gone is sampled when the
 * next slot is reported.
 */
#include <gtest/gtest.h>
#include <optional>
#include "composition/detail/EngineComponents.hpp"
#include "kernel/EngineOption.hpp"
#include "core/input/detail/IEditingTextDisplay.hpp"
#include "core/network/detail/CNetwork.hpp"
#include "core/scene/Scene.hpp"
#include "core/scene/detail/ISceneRenderer.hpp"
#include "core/window/detail/CWindow.hpp"
#include "graphics/detail/DeviceMeshes.hpp"
#include "graphics/detail/SceneRecorder3D.hpp"

using namespace qrv;

namespace
{
	// Holds a renderer option for one scope and puts the earlier one back at its end, so a failed
	// check or an early return cannot leak a back end into later tests of the same process.
	class ScopedRendererOption
	{
	public:
		explicit ScopedRendererOption(const EngineOption::Renderer option)
			: m_previous{ detail::GetRendererOption() }
		{
			detail::SetEngineOption(option);
		}

		~ScopedRendererOption()
		{
			detail::SetEngineOption(m_previous);
		}

	private:
		EngineOption::Renderer m_previous;
	};
}

TEST(EngineInstance, TheRendererOptionChoosesTheBackEndFamilyAndTheWindowClass)
{
	struct Case
	{
		uint8 option;

		EngineOption::Renderer rendererType;

		const char32* rendererName;

		bool headlessWindow;
	};

	// Among these rows only 1 gives the null window. 0 and 3 share Direct3D11, while 2, 4, 6 and
	// 200 all end at OpenGL, so even a large number still yields a renderer.
	const Case cases[] = {
		{ 0, EngineOption::Renderer::Direct3D11, U"D3D11", false },
		{ 1, EngineOption::Renderer::Headless, U"Null", true },
		{ 2, EngineOption::Renderer::OpenGL, U"OpenGL", false },
		{ 3, EngineOption::Renderer::Direct3D11, U"D3D11", false },
		{ 4, EngineOption::Renderer::OpenGL, U"OpenGL", false },
		{ 6, EngineOption::Renderer::OpenGL, U"OpenGL", false },
		{ 200, EngineOption::Renderer::OpenGL, U"OpenGL", false },
	};

	for (const auto& c : cases)
	{
		SCOPED_TRACE(static_cast<int>(c.option));
		ScopedRendererOption option{ static_cast<EngineOption::Renderer>(c.option) };

		const auto renderer = IMorvaneRenderer::Create();
		EXPECT_EQ(renderer->getRendererType(), c.rendererType);
		EXPECT_EQ(renderer->getName(), c.rendererName);

		const auto window = IMorvaneWindow::Create();
		// The two checks together demand that exactly one cast succeeds, so a window that is
		// neither class, or both, fails.
		EXPECT_EQ((dynamic_cast<CWindow_Null*>(window.get()) != nullptr), c.headlessWindow);
		EXPECT_EQ((dynamic_cast<CWindow*>(window.get()) != nullptr), not c.headlessWindow);
	}
}

TEST(EngineInstance, SlotsAreNumberedAndNamedInConstructionOrder)
{
	struct Case
	{
		ComponentSlot slot;

		int index;

		const char32* name;
	};

	// The numbers are the order of construction: Renderer at 16 exists before Network at 24. Empty
	// at 47 closes the 48 slots that the process tests loop over.
	const Case cases[] = {
		{ ComponentSlot::Addon, 0, U"Addon" },
		{ ComponentSlot::Network, 24, U"Network" },
		{ ComponentSlot::Renderer, 16, U"Renderer" },
		{ ComponentSlot::Window, 39, U"Window" },
		{ ComponentSlot::System, 44, U"System" },
		{ ComponentSlot::Logger, 45, U"Logger" },
		{ ComponentSlot::Empty, 47, U"Empty" },
	};

	for (const auto& c : cases)
	{
		EXPECT_EQ(static_cast<int>(c.slot), c.index);
		EXPECT_EQ(StringView{ detail::ComponentName(c.slot) }, c.name);
	}
}

TEST(EngineInstance, TheNetworkLibraryIsInitialisedOnlyOnRequestAndOnce)
{
	CNetwork network;
	EXPECT_FALSE(network.isInitialized());
	network.init();
	network.init();
	EXPECT_TRUE(network.isInitialized());
}

namespace
{
	// Whether MORVANE_ENGINE(Window) still designated the window while it was being destroyed,
	// and whether the slot was empty once the next slot went.
	bool g_windowSlotHeldDuringDestruction = false;
	bool g_windowSlotEmptyAfterwards = false;

	// Looks only at destruction. Window's own report comes while its slot should still be filled;
	// UserAction's is the moment after Window has gone at which the slot should be seen empty.
	void WatchWindowSlot(const ComponentSlot slot, const bool constructing)
	{
		if (constructing)
		{
			return;
		}

		if (slot == ComponentSlot::Window)
		{
			g_windowSlotHeldDuringDestruction = (MORVANE_ENGINE(Window) != nullptr);
		}
		else if (slot == ComponentSlot::UserAction)
		{
			g_windowSlotEmptyAfterwards = (MORVANE_ENGINE(Window) == nullptr);
		}
	}
}

TEST(EngineInstance, ASlotDesignatesItsComponentUntilItsDestructorHasRun)
{
	detail::SetComponentLifecycleObserverForTesting(WatchWindowSlot);
	{
		EngineInstance engine;
		EXPECT_TRUE(EngineInstance::IsActive());
		EXPECT_NE(MORVANE_ENGINE(Window), nullptr);
	}
	// Unregistered before the checks, or the engines of later tests would go on calling it.
	detail::SetComponentLifecycleObserverForTesting(nullptr);

	EXPECT_FALSE(EngineInstance::IsActive());
	EXPECT_TRUE(g_windowSlotHeldDuringDestruction);
	EXPECT_TRUE(g_windowSlotEmptyAfterwards);
}

namespace
{
	// The interfaces through which a lower layer reaches a component above it: what each hook
	// holds, the same component through its slot, and the slot destroyed next.
	struct LowerLayerHook
	{
		ComponentSlot slot;

		ComponentSlot nextSlot;

		// A function and not a stored pointer, because the table is built with no engine alive and
		// the answer changes during the run.
		const void* (*installed)();

		// The component is cast to the interface before it becomes a void pointer: with several
		// bases the addresses can differ, and the comparison with the hook would then fail for the
		// same object.
		const void* (*served)();
	};

	const LowerLayerHook g_hooks[] = {
		{ ComponentSlot::Print, ComponentSlot::GUI,
			[]() -> const void* { return detail::GetEditingTextDisplay(); },
			[]() -> const void* { return static_cast<IEditingTextDisplay*>(MORVANE_ENGINE(Print)); } },
		{ ComponentSlot::Renderer3D, ComponentSlot::Renderer2D,
			[]() -> const void* { return detail::GetSceneRecorder3D(); },
			[]() -> const void* { return static_cast<ISceneRecorder3D*>(MORVANE_ENGINE(Renderer3D)); } },
		{ ComponentSlot::Mesh, ComponentSlot::Shader,
			[]() -> const void* { return detail::GetDeviceMeshes(); },
			[]() -> const void* { return static_cast<IDeviceMeshes*>(MORVANE_ENGINE(Mesh)); } },
		{ ComponentSlot::Renderer, ComponentSlot::TextToSpeech,
			[]() -> const void* { return detail::GetSceneRenderer(); },
			[]() -> const void* { return static_cast<ISceneRenderer*>(MORVANE_ENGINE(Renderer)); } },
	};

	constexpr size_t HookCount = std::size(g_hooks);

	// Per hook: what it held while the engine object was whole, whether it still held that while
	// its component was destroyed, and whether it was removed once the component was gone.
	const void* g_hookWhileRunning[HookCount] = {};
	bool g_hookHeldDuringDestruction[HookCount] = {};
	bool g_hookRemovedAfterwards[HookCount] = {};

	// The report for a hook's slot tells whether it still holds the pointer recorded in
	// g_hookWhileRunning; the one for its nextSlot tells whether it was cleared. For Print, the
	// second sample is taken when GUI is reported.
	void WatchLowerLayerHooks(const ComponentSlot slot, const bool constructing)
	{
		if (constructing)
		{
			return;
		}

		for (size_t i = 0; i < HookCount; ++i)
		{
			if (slot == g_hooks[i].slot)
			{
				g_hookHeldDuringDestruction[i] = (g_hooks[i].installed() == g_hookWhileRunning[i]);
			}
			else if (slot == g_hooks[i].nextSlot)
			{
				g_hookRemovedAfterwards[i] = (g_hooks[i].installed() == nullptr);
			}
		}
	}

	[[nodiscard]]
	String SlotName(const ComponentSlot slot)
	{
		return String{ detail::ComponentName(slot) };
	}
}

TEST(EngineInstance, TheLowerLayersReachAComponentAboveThemExactlyWhileItExists)
{
	for (const auto& hook : g_hooks)
	{
		EXPECT_EQ(hook.installed(), nullptr) << SlotName(hook.slot);
	}

	detail::SetComponentLifecycleObserverForTesting(WatchLowerLayerHooks);
	{
		EngineInstance engine;

		for (size_t i = 0; i < HookCount; ++i)
		{
			g_hookWhileRunning[i] = g_hooks[i].installed();
			EXPECT_NE(g_hookWhileRunning[i], nullptr) << SlotName(g_hooks[i].slot);
			EXPECT_EQ(g_hookWhileRunning[i], g_hooks[i].served()) << SlotName(g_hooks[i].slot);
		}
	}
	detail::SetComponentLifecycleObserverForTesting(nullptr);

	for (size_t i = 0; i < HookCount; ++i)
	{
		EXPECT_TRUE(g_hookHeldDuringDestruction[i]) << SlotName(g_hooks[i].slot);
		EXPECT_TRUE(g_hookRemovedAfterwards[i]) << SlotName(g_hooks[i].slot);
		EXPECT_EQ(g_hooks[i].installed(), nullptr) << SlotName(g_hooks[i].slot);
	}
}

namespace
{
	// What the Scene functions give a component destroyed after the renderer, which asks them.
	std::optional<Point> g_sceneSizeAfterTheRenderer;
	std::optional<qrv::Rect> g_sceneRectAfterTheRenderer;

	void AskTheSceneAfterTheRenderer(const ComponentSlot slot, const bool constructing)
	{
		if ((not constructing) && (slot == ComponentSlot::TextToSpeech))
		{
			// A real size is requested first, so the zero size expected later shows that the
			// request had no effect without a renderer.
			Scene::Resize(640, 480);
			g_sceneSizeAfterTheRenderer = Scene::Size();
			g_sceneRectAfterTheRenderer = Scene::Rect();
		}
	}
}

TEST(EngineInstance, TheSceneHasNoSizeOnceTheRendererIsGone)
{
	detail::SetComponentLifecycleObserverForTesting(AskTheSceneAfterTheRenderer);
	{
		EngineInstance engine;
	}
	detail::SetComponentLifecycleObserverForTesting(nullptr);

	// Stops here if the observer never stored an answer, as reading an empty optional is
	// undefined.
	ASSERT_TRUE(g_sceneSizeAfterTheRenderer);
	EXPECT_EQ(*g_sceneSizeAfterTheRenderer, Point(0, 0));
	EXPECT_EQ(*g_sceneRectAfterTheRenderer, qrv::Rect(0, 0, 0, 0));
}
