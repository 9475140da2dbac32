// The engine object: one instance of each of the 48 components, created in slot order when the
// engine thread starts and destroyed in the same order (not in reverse) when it ends.
#pragma once
#include <atomic>
#include <memory>
#include "base/Common.hpp"

// The 48 slots, in construction (and destruction) order. Every list over the components is made
// from this one, so the order exists in exactly one place.
#define MORVANE_COMPONENT_LIST(X) \
	X(Addon) X(Script) X(TrailRenderer) X(Effect) X(Asset) X(PrimitiveMesh) X(Print) X(GUI) \
	X(Font) X(Model) X(ScreenCapture) X(Renderer3D) X(Renderer2D) X(Mesh) X(Shader) X(Texture) \
	X(Renderer) X(TextToSpeech) X(Audio) X(FFT) X(AudioEncoder) X(AudioDecoder) X(AudioCodec) \
	X(SoundFont) X(Network) X(ToastNotification) X(DragDrop) X(Clipboard) X(TextInput) \
	X(Pentablet) X(Gamepad) X(XInput) X(Mouse) X(Keyboard) X(Cursor) X(Console) X(Scene) \
	X(ImageEncoder) X(ImageDecoder) X(Window) X(UserAction) X(AssetMonitor) X(Profiler) \
	X(Resource) X(System) X(Logger) X(LicenseManager) X(Empty)

namespace qrv
{
#define MORVANE_DECLARE_COMPONENT_INTERFACE(name) class IMorvane##name;
	MORVANE_COMPONENT_LIST(MORVANE_DECLARE_COMPONENT_INTERFACE)
#undef MORVANE_DECLARE_COMPONENT_INTERFACE

	/// Slot numbers of the engine object.
	enum class ComponentSlot : uint8
	{
#define MORVANE_COMPONENT_SLOT(name) name,
		/// The slot of each component, named after it, in construction order.
		///@{
		MORVANE_COMPONENT_LIST(MORVANE_COMPONENT_SLOT)
		///@}
#undef MORVANE_COMPONENT_SLOT
	};

	inline constexpr size_t ComponentCount = 48; ///< Number of component slots.

	/// The base of every component interface: only a virtual destructor, so the engine object can
	/// own and destroy every slot the same way.
	class IMorvaneComponent
	{
	public:
		IMorvaneComponent() noexcept;

		IMorvaneComponent(const IMorvaneComponent&) = delete;

		IMorvaneComponent& operator=(const IMorvaneComponent&) = delete;

		virtual ~IMorvaneComponent();
	};

	/// The engine object: one instance of each component, made when the engine starts.
	class EngineInstance
	{
	public:
		/// Creates the 48 components in slot order; the engine pointer is set after the last one.
		EngineInstance() noexcept;

		/// Destroys them in the same order; the engine pointer is cleared after the last one.
		~EngineInstance();

		EngineInstance(const EngineInstance&) = delete;

		EngineInstance& operator=(const EngineInstance&) = delete;

		/// True while the process-wide engine pointer is set.
		[[nodiscard]]
		static bool IsActive() noexcept;

#define MORVANE_COMPONENT_GETTER(name) \
		[[nodiscard]] IMorvane##name* get##name() const noexcept { return m_##name.get(); }
		/// The component in each slot, as a pointer to its interface (null once destroyed).
		///@{
		MORVANE_COMPONENT_LIST(MORVANE_COMPONENT_GETTER)
		///@}
#undef MORVANE_COMPONENT_GETTER

	private:
#define MORVANE_COMPONENT_MEMBER(name) std::unique_ptr<IMorvane##name> m_##name;
		MORVANE_COMPONENT_LIST(MORVANE_COMPONENT_MEMBER)
#undef MORVANE_COMPONENT_MEMBER
	};

	namespace detail
	{
		/// The process-wide engine pointer; read without a lock from any thread.
		inline std::atomic<EngineInstance*> g_engine{ nullptr };

		/// Called from inside every component's constructor and destructor with the slot being
		/// built or destroyed, so tests can prove the order and what a component may rely on.
		using ComponentLifecycleObserver = void (*)(ComponentSlot slot, bool constructing);

		void SetComponentLifecycleObserverForTesting(ComponentLifecycleObserver observer);

		/// The slot the engine object is about to build or destroy, which the observer is told.
		void SetLifecycleSlot(ComponentSlot slot) noexcept;

		/// The name of a slot as used in messages ("Renderer", "AssetMonitor", ...).
		[[nodiscard]]
		const char32* ComponentName(ComponentSlot slot) noexcept;

		/// Ends the process with exit code 1 and one line on standard error that says the engine
		/// is not running and that a program's code belongs in `void Main()`.
		[[noreturn]]
		void ReportEngineNotRunning() noexcept;

		/// The engine object. Without one (a program with an `int main()` of its own, which never
		/// starts the engine, or a call before start-up or after shut-down) it ends the process
		/// with ReportEngineNotRunning, not with a fault.
		[[nodiscard]]
		inline EngineInstance* RunningEngine() noexcept
		{
			EngineInstance* const engine = g_engine.load(std::memory_order_acquire);

			if (engine == nullptr) [[unlikely]]
			{
				ReportEngineNotRunning();
			}

			return engine;
		}

		/// Whether the engine object's teardown has begun and other threads' calls are refused
		/// (EngineCall); set and cleared by the engine thread only.
		inline std::atomic<bool> g_refusingOtherThreads{ false };

		/// The calls of other threads that hold an EngineCall now.
		inline std::atomic<size_t> g_otherThreadsCalls{ 0 };

		/// Whether this is the engine thread: the one that builds and tears down the engine object.
		inline thread_local bool t_engineThread = false;

		/// A call into the engine object's components that may come from any thread, held for as
		/// long as the call touches them. On the engine thread it always holds, at the cost of one
		/// thread-local read. On another thread it holds unless the engine object's teardown has
		/// begun; the teardown refuses new calls and waits for those that hold before its first
		/// component goes, so a call that holds finds every component in place. A refused call must
		/// touch no component: it answers as refused (empty, 0, false), or does nothing.
		///
		/// The teardown answers the device queue's hand-overs before it waits, so a call may wait in
		/// one while it holds; it must never hold one across any other wait for the engine thread.
		/// Without an engine object at all it holds: the caller finds none and reports it, as every
		/// call made before start-up or after shut-down does.
		class EngineCall
		{
		public:
			EngineCall() noexcept
			{
				if (t_engineThread)
				{
					m_held = true;
					return;
				}

				// Counted before the flag is read: the teardown sets the flag before it reads the count,
				// so either it waits for this call or this call sees the flag.
				g_otherThreadsCalls.fetch_add(1, std::memory_order_seq_cst);

				if (g_refusingOtherThreads.load(std::memory_order_seq_cst))
				{
					Leave();
					return;
				}

				m_held = true;
				m_counted = true;
			}

			~EngineCall()
			{
				if (m_counted)
				{
					Leave();
				}
			}

			EngineCall(const EngineCall&) = delete;

			EngineCall& operator=(const EngineCall&) = delete;

			/// False when the call is refused.
			[[nodiscard]]
			explicit operator bool() const noexcept { return m_held; }

		private:
			bool m_held = false;

			bool m_counted = false;

			static void Leave() noexcept;
		};

		/// The calling thread builds the engine object (true, before its first component) or has
		/// torn it down (false, after its last one).
		void SetEngineThread(bool engineThread) noexcept;

		/// The start of the engine object's teardown, on the engine thread: every later call of
		/// another thread is refused, and this returns once the calls that hold have ended.
		void RefuseOtherThreadsCalls() noexcept;

		/// The end of the teardown, once the engine pointer is cleared: other threads' calls find
		/// no engine from now on, as before start-up.
		void StopRefusingOtherThreadsCalls() noexcept;

		/// What `ask` returns of the engine object's component that `get` gives, for a public call
		/// that may come from any thread: `refused` when the call is refused (EngineCall) or the
		/// component has gone; without an engine object, ReportEngineNotRunning.
		template <class Component, class Result, class Ask>
		[[nodiscard]]
		Result AskEngine(Component* (EngineInstance::*get)() const noexcept, Result refused, Ask&& ask)
		{
			const EngineCall call;

			if (not call)
			{
				return refused;
			}

			Component* const component = (RunningEngine()->*get)();
			return (component ? ask(*component) : refused);
		}

		/// The same for a call that answers nothing: it does nothing when refused.
		template <class Component, class Ask>
		void TellEngine(Component* (EngineInstance::*get)() const noexcept, Ask&& ask)
		{
			const EngineCall call;

			if (not call)
			{
				return;
			}

			if (Component* const component = (RunningEngine()->*get)())
			{
				ask(*component);
			}
		}

		/// What a public call reaches through a lower layer's hook into a component above it (the
		/// scene's renderer, the 2D renderer): the hook while it is installed; while the engine
		/// object is being torn down, the empty hook, which the call falls back from; and without
		/// an engine at all, ReportEngineNotRunning, as for every other call into the engine.
		template <class Hook>
		[[nodiscard]]
		inline Hook* RunningHook(Hook* const hook) noexcept
		{
			if (hook == nullptr) [[unlikely]]
			{
				(void)RunningEngine();
			}

			return hook;
		}
	}
}

/// The engine object's component `name`, as a pointer to its interface (null once destroyed).
#define MORVANE_ENGINE(name) (::qrv::detail::RunningEngine()->get##name())
