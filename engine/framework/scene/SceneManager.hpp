// SceneManager<State, Data>: runs one scene at a time, created on demand from a factory registered
// per State, and changes scenes with a fade-out followed by a fade-in, or with a cross-fade. Scenes
// derive from IScene<State, Data>; they reach their manager through a heap cell that the manager
// owns (never through the manager's own address), and share one `Data` object (none when `Data`
// is void).
//
// Engine main thread only. Scenes are created, updated, drawn and destroyed inside `update` and
// `changeScene`; the old scene of a fade is destroyed before its successor is created.
#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include "base/HashMap.hpp"
#include "base/Optional.hpp"
#include "base/Stopwatch.hpp"
#include "base/Uncopyable.hpp"
#include "core/scene/Scene.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/Mat3x2.hpp"
#include "geometry/Rect.hpp"
#include "renderer2d/ScopedState2D.hpp"

namespace qrv
{
	/// Where a SceneManager is in changing scenes.
	enum class TransitionState : int32
	{
		None, ///< No scene yet.

		FadeIn, ///< The scene is fading in.

		Active, ///< The scene is running.

		FadeOut, ///< The scene is fading out.

		CrossFade, ///< One scene is fading into the next.
	};

	template <class State, class Data = void>
	class SceneManager;

	/// What every scene's constructor receives.
	template <class State, class Data = void>
	struct SceneInitData
	{
		State state; ///< The state the scene is made for.

		std::shared_ptr<Data> data; ///< The data every scene shares.

		/// The manager's handle cell.
		SceneManager<State, Data>** self = nullptr;
	};

	/// The base of a SceneManager's scenes; a scene derives from it and overrides what it needs.
	template <class State, class Data = void>
	class IScene : Uncopyable
	{
	public:
		/// What the constructor receives.
		using InitData = SceneInitData<State, Data>;

		/// The manager type.
		using Manager = SceneManager<State, Data>;

		/// Takes the state, the shared data and the manager's handle from the init data.
		explicit IScene(const InitData& init)
			: m_state{ init.state }
			, m_data{ init.data }
			, m_self{ init.self } {}

		/// Destroys the scene.
		virtual ~IScene() = default;

		/// Each frame of a fade-in, t from 0 to 1.
		virtual void updateFadeIn(double) {}

		/// Each frame while the scene is active.
		virtual void update() {}

		/// Each frame of a fade-out, t from 0 to 1.
		virtual void updateFadeOut(double) {}

		/// Each frame, draws the scene.
		virtual void draw() const {}

		/// `draw`, then the fade colour over the whole scene with alpha 1 - t.
		virtual void drawFadeIn(double t) const
		{
			draw();
			drawFadeOverlay(1.0 - t);
		}

		/// `draw`, then the fade colour over the whole scene with alpha t.
		virtual void drawFadeOut(double t) const
		{
			draw();
			drawFadeOverlay(t);
		}

		/// The state this scene was registered under.
		[[nodiscard]]
		const State& getState() const noexcept { return m_state; }

		/// The data shared by every scene of the manager (null when `Data` is void).
		[[nodiscard]]
		const std::shared_ptr<Data>& getData() const noexcept { return m_data; }

		/// The manager running this scene.
		[[nodiscard]]
		Manager& getManager() const noexcept { return **m_self; }

	protected:
		/// Makes the manager's `update`, `init` and `changeScene` report failure from now on, so the
		/// program's frame loop ends.
		void notifyError() const noexcept { getManager().setError(); }

	private:
		State m_state;

		std::shared_ptr<Data> m_data;

		Manager** m_self;

		void drawFadeOverlay(const double alpha) const
		{
			const Transformer2D identity{ Mat3x2::Identity(), Transformer2D::Target::SetLocal };
			const ColorF& color = getManager().getFadeColor();
			Scene::Rect().draw(ColorF{ color.r, color.g, color.b, alpha });
		}
	};

	/// Runs one scene at a time, made on demand from a factory registered per state, and changes scenes with fades.
	template <class State, class Data>
	class SceneManager
	{
	public:
		/// The base class of the scenes.
		using SceneBase = IScene<State, Data>;

		/// What a scene's constructor receives.
		using InitData = SceneInitData<State, Data>;

		/// Makes a scene.
		using Factory = std::function<std::shared_ptr<SceneBase>()>;

		/// A manager with no scene (and a new Data, unless Data is void).
		SceneManager()
			: m_self{ std::make_unique<SceneManager*>(this) }
		{
			if constexpr (not std::is_void_v<Data>)
			{
				m_data = std::make_shared<Data>();
			}
		}

		/// Scenes keep the handle cell, which follows the manager.
		SceneManager(SceneManager&& other) noexcept
			: m_self{ std::move(other.m_self) }
			, m_factories{ std::move(other.m_factories) }
			, m_data{ std::move(other.m_data) }
			, m_current{ std::move(other.m_current) }
			, m_next{ std::move(other.m_next) }
			, m_state{ std::move(other.m_state) }
			, m_nextState{ std::move(other.m_nextState) }
			, m_firstState{ std::move(other.m_firstState) }
			, m_transitionState{ other.m_transitionState }
			, m_stopwatch{ other.m_stopwatch }
			, m_transitionTimeMillisec{ other.m_transitionTimeMillisec }
			, m_fadeColor{ other.m_fadeColor }
			, m_crossFade{ other.m_crossFade }
			, m_error{ other.m_error }
		{
			*m_self = this;
			other.m_self = std::make_unique<SceneManager*>(&other);
			other.m_firstState.reset();
			other.m_transitionState = TransitionState::None;
		}

		SceneManager& operator=(SceneManager&&) = delete;

		/// The scenes go first, the handle cell they point to last.
		~SceneManager()
		{
			m_firstState.reset();
			m_nextState = State{};
			m_state = State{};
			m_next.reset();
			m_current.reset();
			m_data.reset();
			m_factories.clear();
		}

		/// Registers scene class T under `state`, replacing an earlier factory of the state. The
		/// first state ever added is the one `update` starts.
		template <class T>
		SceneManager& add(const State& state)
		{
			static_assert(std::is_base_of_v<SceneBase, T>, "a scene derives from IScene<State, Data>");

			const InitData init{ state, m_data, m_self.get() };
			Factory factory = [init]() -> std::shared_ptr<SceneBase> { return std::make_shared<T>(init); };

			if (auto it = m_factories.find(state); it != m_factories.end())
			{
				it->second = std::move(factory);
			}
			else
			{
				m_factories.emplace(state, std::move(factory));

				if (not m_firstState)
				{
					m_firstState = state;
				}
			}

			return *this;
		}

		/// Starts the first scene with a fade-in; false when a scene runs already or the state has
		/// no factory.
		bool init(const State& state, const int32 transitionTimeMillisec)
		{
			if (m_current)
			{
				return false;
			}

			if (not m_factories.contains(state))
			{
				return false;
			}

			m_state = state;
			m_current = m_factories[m_state]();
			m_nextState = m_state;
			m_transitionTimeMillisec = transitionTimeMillisec;

			if (m_error)
			{
				return false;
			}

			m_transitionState = TransitionState::FadeIn;
			m_stopwatch.restart();
			return true;
		}

		/// One frame: the transition step, then the drawing. False once the program should end.
		bool update()
		{
			if (m_error)
			{
				return false;
			}

			if (not m_current)
			{
				if (m_firstState)
				{
					if (not init(*m_firstState, FirstFadeInMillisec))
					{
						return false;
					}
				}
				else
				{
					return true;
				}
			}

			if (not (m_crossFade ? updateCross() : updateSingle()))
			{
				return false;
			}

			if (not m_current)
			{
				return true;
			}

			if (m_transitionState == TransitionState::Active)
			{
				m_current->draw();
			}

			const double t = progress(elapsedMillisec());

			switch (m_transitionState)
			{
			case TransitionState::FadeIn:
				m_current->drawFadeIn(t);
				break;
			case TransitionState::FadeOut:
				m_current->drawFadeOut(t);
				break;
			case TransitionState::CrossFade:
				m_current->drawFadeOut(t);

				if (m_next)
				{
					m_next->drawFadeIn(t);
				}
				break;
			default:
				break;
			}

			return true;
		}

		/// Requests a change to `state`; the change happens during the following updates. A change
		/// to the running state never cross-fades: the scene is destroyed and made again.
		bool changeScene(const State& state, const int32 transitionTimeMillisec, bool crossFade)
		{
			if (state == m_state)
			{
				crossFade = false;
			}

			if (not m_factories.contains(state))
			{
				return false;
			}

			m_nextState = state;
			m_crossFade = crossFade;
			m_transitionTimeMillisec = transitionTimeMillisec;

			if (crossFade)
			{
				m_transitionState = TransitionState::CrossFade;
				m_next = m_factories[m_nextState]();

				if (m_error)
				{
					return false;
				}

				m_state = m_nextState;
			}
			else
			{
				m_transitionState = TransitionState::FadeOut;
			}

			m_stopwatch.restart();
			return true;
		}

		/// The colour scenes fade through.
		[[nodiscard]]
		const ColorF& getFadeColor() const noexcept { return m_fadeColor; }

		/// Sets the colour scenes fade through; returns *this.
		SceneManager& setFadeColor(const ColorF& color) noexcept
		{
			m_fadeColor = color;
			return *this;
		}

		/// The state of the running scene (during a cross-fade: of the incoming one).
		[[nodiscard]]
		const State& getState() const noexcept { return m_state; }

		/// Where the manager is in changing scenes.
		[[nodiscard]]
		TransitionState getTransitionState() const noexcept { return m_transitionState; }

		/// Length of the current fade in milliseconds.
		[[nodiscard]]
		int32 getTransitionTimeMillisec() const noexcept { return m_transitionTimeMillisec; }

		/// The data every scene shares (null when Data is void).
		[[nodiscard]]
		const std::shared_ptr<Data>& get() const noexcept { return m_data; }

		/// Makes update, init and changeScene report failure from now on.
		void setError() noexcept { m_error = true; }

		/// True once a scene has reported an error.
		[[nodiscard]]
		bool hasError() const noexcept { return m_error; }

		/// Transitions are timed on this clock instead of the process clock (not owned).
		void setClockForTesting(IClockSource& clock) { m_stopwatch = Stopwatch{ clock }; }

	private:
		static constexpr int32 FirstFadeInMillisec = 2000;

		std::unique_ptr<SceneManager*> m_self;

		HashMap<State, Factory> m_factories;

		std::shared_ptr<Data> m_data;

		std::shared_ptr<SceneBase> m_current;

		std::shared_ptr<SceneBase> m_next;

		State m_state{};

		State m_nextState{};

		Optional<State> m_firstState;

		TransitionState m_transitionState = TransitionState::None;

		Stopwatch m_stopwatch;

		int32 m_transitionTimeMillisec = 1000;

		ColorF m_fadeColor{ 0.0, 0.0, 0.0, 1.0 };

		bool m_crossFade = false;

		bool m_error = false;

		[[nodiscard]]
		double elapsedMillisec() const
		{
			return (static_cast<double>(m_stopwatch.us64()) / 1000.0);
		}

		[[nodiscard]]
		double progress(const double elapsedMs) const noexcept
		{
			return (m_transitionTimeMillisec == 0) ? 1.0 : (elapsedMs / m_transitionTimeMillisec);
		}

		bool updateSingle()
		{
			double elapsedMs = elapsedMillisec();

			if ((m_transitionState == TransitionState::FadeOut) && (elapsedMs >= m_transitionTimeMillisec))
			{
				m_current.reset();
				m_current = m_factories[m_nextState]();

				if (m_error)
				{
					return false;
				}

				m_state = m_nextState;
				m_transitionState = TransitionState::FadeIn;
				m_stopwatch.restart();
				elapsedMs = 0.0;
			}

			if ((m_transitionState == TransitionState::FadeIn) && (elapsedMs >= m_transitionTimeMillisec))
			{
				m_stopwatch.reset();
				m_transitionState = TransitionState::Active;
			}

			const double t = progress(elapsedMs);

			switch (m_transitionState)
			{
			case TransitionState::FadeIn:
				m_current->updateFadeIn(t);
				break;
			case TransitionState::Active:
				m_current->update();
				break;
			case TransitionState::FadeOut:
				m_current->updateFadeOut(t);
				break;
			default:
				return false;
			}

			return (not m_error);
		}

		bool updateCross()
		{
			const double elapsedMs = elapsedMillisec();

			if ((m_transitionState == TransitionState::CrossFade) && (elapsedMs >= m_transitionTimeMillisec))
			{
				if (m_next)
				{
					m_current = std::move(m_next);
				}

				m_next.reset();
				m_stopwatch.reset();
				m_transitionState = TransitionState::Active;
				m_current->update();
				return (not m_error);
			}

			if (m_transitionState == TransitionState::Active)
			{
				m_current->update();
				return (not m_error);
			}

			const double t = progress(elapsedMs);
			m_current->updateFadeOut(t);

			if (m_error)
			{
				return false;
			}

			if (m_next)
			{
				m_next->updateFadeIn(t);
			}

			return (not m_error);
		}
	};
}
