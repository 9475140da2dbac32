#include <gtest/gtest.h>
#include "core/EngineComponents.hpp"
#include "core/EngineOption.hpp"
#include "core/network/CNetwork.hpp"
#include "core/window/CWindow.hpp"

using namespace qrv;

namespace
{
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
	detail::SetComponentLifecycleObserverForTesting(nullptr);

	EXPECT_FALSE(EngineInstance::IsActive());
	EXPECT_TRUE(g_windowSlotHeldDuringDestruction);
	EXPECT_TRUE(g_windowSlotEmptyAfterwards);
}
