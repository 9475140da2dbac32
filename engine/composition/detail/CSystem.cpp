#include "composition/detail/CSystem.hpp"
#include <future>
#include <malloc.h>
#include <oniguruma.h>
#include "base/Error.hpp"
#include "base/Format.hpp"
#include "base/DateTime.hpp"
#include "base/SystemInfo.hpp"
#include "composition/detail/EngineComponents.hpp"
#include "kernel/EngineOption.hpp"
#include "image/codec/ImageFile.hpp"
#include "composition/detail/EngineMain.hpp"
#include "graphics/detail/OwnerThreadQueue.hpp"
#include "platform/sdl/SDLUIThread.hpp"

namespace qrv
{
	namespace
	{
#ifdef NDEBUG
		constexpr const char32* BuildName = U"Release";
#else
		constexpr const char32* BuildName = U"Debug";
#endif

		void LogDateTime()
		{
			LogToEngine(LogLevel::Info, Fmt(U"ℹ️ {}", DateTime::Now().format(U"yyyy-MM-dd HH:mm:ss")));
		}

		void LogEngineInfo()
		{
			LogDateTime();
			LogToEngine(LogLevel::Info, Fmt(U"ℹ️ Morvane Engine (0.6.15) Linux Desktop [{} build]", BuildName));

			const OSVersionInfo os = GetOSVersionInfo();
			LogToEngine(LogLevel::Info, Fmt(U"ℹ️ Linux version: {}.{}.{}.{}", os.major, os.minor, os.build, os.revision));

			const CPUInfo cpu = GetCPUInfo();
			const CPUCoreCounts cores = GetCPUCoreCounts();
			LogToEngine(LogLevel::Info, Fmt(U"ℹ️ CPU: {} {} {}.{}.{} (CPU packages: {}, Physical CPUs: {}, Logical CPUs: {})",
				cpu.vendor, cpu.name, cpu.family, cpu.model, cpu.stepping, cores.packages, cores.physical, cores.logical));

			const MemoryInfo memory = GetMemoryInfo();
			LogToEngine(LogLevel::Info, Fmt(U"ℹ️ Memory: [Physical Available: {} Total: {}] [Virtual: Available: {} Total: {}]",
				FormatDataSize(static_cast<int64>(memory.availablePhysical)), FormatDataSize(static_cast<int64>(memory.totalPhysical)),
				FormatDataSize(static_cast<int64>(memory.availableVirtual)), FormatDataSize(static_cast<int64>(memory.totalVirtual))));

			LogToEngine(LogLevel::Info, Fmt(U"ℹ️ Connected displays: {}", CollectMonitorInfo().size()));
			LogToEngine(LogLevel::Info, U"⌛ Preparing for setup...");
		}

		[[nodiscard]]
		bool UsesD3D11() noexcept
		{
			const auto option = detail::GetRendererOption();
			return ((option == EngineOption::Renderer::Default) || (option == EngineOption::Renderer::Direct3D11));
		}
	}

	std::unique_ptr<IMorvaneSystem> IMorvaneSystem::Create()
	{
		return std::make_unique<CSystem>();
	}

	CSystem::~CSystem()
	{
		if (m_regexInitialized)
		{
			::onig_end();
		}

		LogToEngine(LogLevel::Info, U"✅ Morvane engine has terminated");
		LogDateTime();
	}

	void CSystem::init()
	{
		LogEngineInfo();

		OnigEncoding encodings[] = { ONIG_ENCODING_UTF32_LE };
		m_regexInitialized = (::onig_initialize(encodings, 1) == ONIG_NORMAL);

		MORVANE_ENGINE(Resource)->init();
		MORVANE_ENGINE(Profiler)->init();
	}

	void CSystem::init2()
	{
		detail::RunStartupHook(detail::StartupHook::BeforeSystemInit2);

		// Under Direct3D 11 the device, swap chain and engine shaders are made on a task while the
		// other components start here; that task touches only the renderer family.
		std::future<bool> deviceTask;

		if (UsesD3D11())
		{
			MORVANE_ENGINE(Renderer)->init();
			deviceTask = std::async(std::launch::async, []
				{
					platform::sdl::ReleaseSDLWhenThreadEnds();

					try
					{
						return detail::InitRendererDevice();
					}
					catch (const EngineError&)
					{
						return false;
					}
				});
		}

		MORVANE_ENGINE(ImageDecoder)->init();
		MORVANE_ENGINE(ImageEncoder)->init();
		detail::SetImageCodecComponents(MORVANE_ENGINE(ImageDecoder), MORVANE_ENGINE(ImageEncoder));
		MORVANE_ENGINE(Cursor)->init();
		MORVANE_ENGINE(Keyboard)->init();
		MORVANE_ENGINE(Mouse)->init();
		MORVANE_ENGINE(XInput)->init();
		MORVANE_ENGINE(Gamepad)->init();
		MORVANE_ENGINE(Pentablet)->init();
		MORVANE_ENGINE(Clipboard)->init();
		MORVANE_ENGINE(DragDrop)->init();
		MORVANE_ENGINE(ToastNotification)->init();
		MORVANE_ENGINE(SoundFont)->init();
		MORVANE_ENGINE(AudioCodec)->init();
		MORVANE_ENGINE(AudioDecoder)->init();
		MORVANE_ENGINE(AudioEncoder)->init();
		MORVANE_ENGINE(FFT)->init();
		MORVANE_ENGINE(Audio)->init();
		MORVANE_ENGINE(TextToSpeech)->init();

		if (deviceTask.valid())
		{
			if (not deviceTask.get())
			{
				throw EngineError{ U"MORVANE_ENGINE(Renderer)->init2(): failed" };
			}
		}
		else
		{
			MORVANE_ENGINE(Renderer)->init();
		}

		MORVANE_ENGINE(Renderer2D)->init();
		MORVANE_ENGINE(Renderer3D)->init();
		MORVANE_ENGINE(ScreenCapture)->init();
		MORVANE_ENGINE(Model)->init();
		MORVANE_ENGINE(Font)->init();
		MORVANE_ENGINE(GUI)->init();
		MORVANE_ENGINE(Print)->init();
		MORVANE_ENGINE(PrimitiveMesh)->init();
		MORVANE_ENGINE(Effect)->init();

		// Start-up leaves its temporaries (file and image buffers, the driver's shader compiles, the
		// device task's heap) as free memory in the threads' heaps, which malloc keeps; it goes back
		// to the system before Main(), instead of staying resident under what the program allocates.
		::malloc_trim(0);

		m_phase = 1;
		LogToEngine(LogLevel::Info, U"✅ Morvane engine has initialized");
	}

	bool CSystem::terminate() noexcept
	{
		m_terminated = true;

		// No frame will run another thread's device call again: whoever waits for one is answered
		// now, and a later one at once, so that the program's tasks end (posted releases still run,
		// at the engine's end). A posted call's failure no update will throw is logged.
		if (detail::OwnerThreadQueue* const deviceCalls = MORVANE_ENGINE(Renderer)->getOwnerThreadQueue())
		{
			deviceCalls->close();
		}

		return false;
	}

	bool CSystem::update()
	{
		if (m_terminated)
		{
			return false;
		}

		if (m_phase == 1)
		{
			MORVANE_ENGINE(Window)->show();
			m_phase = 2;
		}

		// A fired trigger stops the frame before anything is drawn or presented.
		if (MORVANE_ENGINE(UserAction)->terminationTriggered())
		{
			return terminate();
		}

		MORVANE_ENGINE(Addon)->draw();
		MORVANE_ENGINE(Print)->draw();
		MORVANE_ENGINE(Renderer)->flush();
		MORVANE_ENGINE(Profiler)->update();
		[[maybe_unused]] const bool presented = MORVANE_ENGINE(Renderer)->present();
		MORVANE_ENGINE(ScreenCapture)->update();
		MORVANE_ENGINE(Addon)->postPresent();
		MORVANE_ENGINE(Profiler)->endFrame();

		const bool deviceChanged = m_deviceChanged.exchange(false, std::memory_order_acq_rel);

		if (not MORVANE_ENGINE(AssetMonitor)->update())
		{
			return terminate();
		}

		// Input, cursor and scene time are sampled after the present and before the program
		// draws the next frame, so everything it reads until the next update is one frame's.
		MORVANE_ENGINE(Scene)->update();
		MORVANE_ENGINE(Window)->update();
		MORVANE_ENGINE(Renderer)->beginFrame();
		MORVANE_ENGINE(Asset)->update();
		MORVANE_ENGINE(Cursor)->update();
		MORVANE_ENGINE(Keyboard)->update();
		MORVANE_ENGINE(Mouse)->update();
		MORVANE_ENGINE(XInput)->update(deviceChanged);
		MORVANE_ENGINE(Gamepad)->update();
		MORVANE_ENGINE(Pentablet)->update();
		MORVANE_ENGINE(TextInput)->update();
		MORVANE_ENGINE(DragDrop)->update();
		MORVANE_ENGINE(Effect)->update();

		if (not MORVANE_ENGINE(Addon)->update())
		{
			return terminate();
		}

		MORVANE_ENGINE(LicenseManager)->update();

		// A device call another thread posted that failed when the engine thread ran it (in this
		// frame or earlier) reaches the program now that the frame is over, one an update.
		if (detail::OwnerThreadQueue* const deviceCalls = MORVANE_ENGINE(Renderer)->getOwnerThreadQueue())
		{
			deviceCalls->throwPostedError();
		}

		return true;
	}

	void CSystem::onDeviceChange() noexcept
	{
		m_deviceChanged.store(true, std::memory_order_release);
	}

	void CSystem::setExitCode(const int32 exitCode) noexcept
	{
		m_exitCode = exitCode;
	}

	int32 CSystem::getExitCode() const noexcept
	{
		return m_exitCode;
	}
}
