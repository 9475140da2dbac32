// The engine object's construction and destruction: the one place that creates every component,
// so it includes every interface; what the components themselves rely on is in the kernel.
#include "kernel/EngineInstance.hpp"
#include <type_traits>
#include "base/Log.hpp"
#include "composition/detail/EngineComponents.hpp"
#include "core/input/detail/IEditingTextDisplay.hpp"
#include "core/scene/detail/ISceneRenderer.hpp"
#include "graphics/detail/DeviceMeshes.hpp"
#include "graphics/detail/IMorvaneRenderer.hpp"
#include "graphics/detail/OwnerThreadQueue.hpp"
#include "graphics/detail/SceneRecorder3D.hpp"
#include "renderer2d/detail/Renderer2DAccess.hpp"
#include "image/codec/ImageFile.hpp"

namespace qrv
{
	namespace
	{
		template <class Interface>
		void CreateSlot(std::unique_ptr<Interface>& slot, const ComponentSlot index)
		{
			slot.reset();
			detail::SetLifecycleSlot(index);
			slot = Interface::Create();
		}

		// A component that serves a lower layer through one of its interfaces leaves it once the
		// component is gone, just as its slot empties.
		template <class Interface>
		void LeaveLowerLayers() noexcept
		{
			if constexpr (std::is_base_of_v<ISceneRenderer, Interface>)
			{
				detail::SetSceneRenderer(nullptr);
			}

			if constexpr (std::is_base_of_v<IEditingTextDisplay, Interface>)
			{
				detail::SetEditingTextDisplay(nullptr);
			}

			if constexpr (std::is_base_of_v<ISceneRecorder3D, Interface>)
			{
				detail::SetSceneRecorder3D(nullptr);
			}

			if constexpr (std::is_base_of_v<IDeviceMeshes, Interface>)
			{
				detail::SetDeviceMeshes(nullptr);
			}
		}

		// The slot keeps pointing at the component while its destructor runs (the UI thread still
		// reaches the window through it to destroy the native window) and is emptied afterwards.
		template <class Interface>
		void DestroySlot(std::unique_ptr<Interface>& slot, const ComponentSlot index)
		{
			detail::SetLifecycleSlot(index);
			delete slot.get();
			[[maybe_unused]] Interface* const destroyed = slot.release();
			LeaveLowerLayers<Interface>();
		}

		// What the profiler samples after each present.
		ProfilerStat SampleProfilerStat()
		{
			const Renderer2DStat renderer2DStat = MORVANE_ENGINE(Renderer2D)->getStat();
			ProfilerStat stat;
			stat.drawCalls = renderer2DStat.drawCalls;
			stat.triangleCount = renderer2DStat.triangleCount;
			stat.textureCount = static_cast<uint32>(MORVANE_ENGINE(Texture)->getTextureCount());
			stat.fontCount = static_cast<uint32>(MORVANE_ENGINE(Font)->getFontCount());
			stat.audioCount = static_cast<uint32>(MORVANE_ENGINE(Audio)->getAudioCount());
			stat.activeVoiceCount = static_cast<uint32>(MORVANE_ENGINE(Audio)->getActiveVoiceCount());
			return stat;
		}

		// Every LogToEngine line while the engine object exists.
		bool WriteToLogger(const LogLevel level, const StringView text)
		{
			if (not EngineInstance::IsActive())
			{
				return false;
			}

			// The logger slot empties before the last two slots are destroyed, while the engine
			// pointer is still set: a destructor that logs then must find nothing to write to.
			IMorvaneLogger* const logger = MORVANE_ENGINE(Logger);

			if (not logger)
			{
				return false;
			}

			logger->write(level, text);
			return true;
		}
	}

	// Construction has no failure path: an exception from a component's constructor ends the
	// process (the constructor is noexcept for that reason).
	EngineInstance::EngineInstance() noexcept
	{
		detail::SetEngineThread(true);

#define MORVANE_CREATE_SLOT(name) CreateSlot(m_##name, ComponentSlot::name);
		MORVANE_COMPONENT_LIST(MORVANE_CREATE_SLOT)
#undef MORVANE_CREATE_SLOT

		// Only now: no constructor could reach another component or log.
		detail::g_engine.store(this, std::memory_order_release);
		detail::SetEngineLogSink(&WriteToLogger);

		// Shapes draw through the engine's 2D renderer from now on, and the graphics device flushes it.
		detail::SetRenderer2D(m_Renderer2D.get());
		detail::SetSceneRecorder2D(m_Renderer2D.get());

		// The lower layers reach the components above them through these; each leaves its hook
		// when it is destroyed (LeaveLowerLayers).
		detail::SetSceneRenderer(m_Renderer.get());
		detail::SetEditingTextDisplay(m_Print.get());
		detail::SetSceneRecorder3D(m_Renderer3D.get());
		detail::SetDeviceMeshes(m_Mesh.get());
		detail::SetProfilerStatSource(&SampleProfilerStat);
	}

	// Same order as construction, so a component's destructor may still use every component of a
	// higher slot (System, Logger and LicenseManager go last).
	EngineInstance::~EngineInstance()
	{
		// Other threads leave first, while every component is still there: the device queue
		// answers whoever waits in it (and refuses every later hand-over), so that no call of
		// another thread waits for this one; then their later calls are refused and those under
		// way are waited for; what they posted last (releases) runs now.
		detail::OwnerThreadQueue* const deviceCalls = (m_Renderer ? m_Renderer->getOwnerThreadQueue() : nullptr);

		if (deviceCalls)
		{
			deviceCalls->close();
		}

		detail::RefuseOtherThreadsCalls();

		if (deviceCalls)
		{
			deviceCalls->runCalls();
		}

		// The free functions that reach these components fall back to their own stand-ins.
		detail::SetRenderer2D(nullptr);
		detail::SetSceneRecorder2D(nullptr);
		detail::SetImageCodecComponents(nullptr, nullptr);

#define MORVANE_DESTROY_SLOT(name) DestroySlot(m_##name, ComponentSlot::name);
		MORVANE_COMPONENT_LIST(MORVANE_DESTROY_SLOT)
#undef MORVANE_DESTROY_SLOT

		detail::g_engine.store(nullptr, std::memory_order_release);
		detail::SetEngineLogSink(nullptr);
		detail::SetProfilerStatSource(nullptr);
		detail::StopRefusingOtherThreadsCalls();
		detail::SetEngineThread(false);
	}
}
