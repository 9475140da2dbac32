// The seams the game's tests drive Taldrin through: a virtual clock, a seeded random engine,
// scripted keys by Windows virtual-key code, a draw log, an audio spy and the message-box log, plus
// helpers to reset the game's globals and to run frames, alone or inside the game's own Main().
//
// Typical use (headless engine, every seam on, a fresh game state):
//
//     RunWithSeams([](Seams& s)
//     {
//         Player* p = NewObject<Player>();
//         addObject(p);
//         p->setPos({ 100, 100 });
//         s.keys.hold(Key::Right);
//         for (int i = 0; i < 10; ++i) { ASSERT_TRUE(StepFrame()); }
//         EXPECT_EQ(s.draws.sprites().back().cell, 1);
//         EXPECT_EQ(s.audio.count(AudioCall::Op::PlayOneShot, U"gun"), 0u);
//     });
//
// Or the real game loop in a working folder of its own, observed at every phase of every frame:
//
//     const GameFolder folder;   // config.ini: a 432x240 window
//     RunGameWithSeams([](Seams& s, GameHooks::FramePhase phase) { ... System::Exit(); });
//
// RunWithSeams sizes the scene 432x240 as the game does. On the headless renderer, Scene::Size,
// Width, Height, Center, CenterF and Rect answer the size last given to Scene::Resize (the real
// renderers keep it; the headless one does not).
//
// How they reach the engine: the virtual clock is the process clock's installed source
// (qrv::detail::SetProcessClockSource), the audio spy the Audio handle's observer
// (qrv::detail::SetAudioHandleObserver), the draw log the game's sprite observer
// (GameHooks::SetSpriteObserver) and a recording 2D renderer put in the engine's place, the
// scripted keys the keyboard snapshot the UI thread would publish, the frame advance and the end of
// key taps an engine add-on (SeamAddon.hpp), the message-box log the box's sink for tests. Only the
// scene size functions are wrapped at link time (TestSeams.cmake).
//
// Everything but MessageBoxLog, ReportedBoxes and GameFolder needs the engine thread (inside
// RunWithSeams' body, or qrv::test::RunEngineWith). One object of each class at a time.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <Morvane.hpp>
#include "kernel/EngineOption.hpp"
#include "core/GameHooks.hpp"
#include "core/MessageBox.hpp"

namespace taldrin::test
{
	// ---- Keys: the game's controls as Windows virtual-key codes ----------------------------------

	namespace Key
	{
		inline constexpr qrv::uint8 Shift = 0x10;
		inline constexpr qrv::uint8 Escape = 0x1B;
		inline constexpr qrv::uint8 Space = 0x20;
		inline constexpr qrv::uint8 Left = 0x25;
		inline constexpr qrv::uint8 Up = 0x26;
		inline constexpr qrv::uint8 Right = 0x27;
		inline constexpr qrv::uint8 Down = 0x28;
		inline constexpr qrv::uint8 X = 0x58;
		inline constexpr qrv::uint8 Z = 0x5A;
	}

	// ---- Virtual clock ----------------------------------------------------------------------------

	// While it exists, Time::GetSec/GetMillisec/GetMicrosec/GetNanosec (so every Stopwatch,
	// InputState duration, Scene::DeltaTime and Scene::Time) read a virtual clock. It starts at the
	// real clock's reading; every System::Update moves it to the next frame time (previous frame
	// start + frameMicrosec, and never backwards), so Scene::DeltaTime reads exactly
	// frameMicrosec; every read from the thread that made the clock moves it 1 us, so busy-waits end;
	// reads from other threads do not move it.
	class VirtualClock
	{
	public:

		static constexpr qrv::uint64 DefaultFrameMicrosec = 17000;

		explicit VirtualClock(qrv::uint64 frameMicrosec = DefaultFrameMicrosec);

		~VirtualClock();

		VirtualClock(const VirtualClock&) = delete;

		VirtualClock& operator=(const VirtualClock&) = delete;

		// Simulated work: moves the clock forward now.
		void advance(qrv::uint64 microsec);

		// What System::Update does: the start of the next frame.
		void advanceFrame();

		// The current reading, without moving the clock.
		[[nodiscard]] qrv::uint64 now() const;

		void setFrameMicrosec(qrv::uint64 frameMicrosec);

		[[nodiscard]] qrv::uint64 frameMicrosec() const;

		// The number of System::Update calls since the clock was made.
		[[nodiscard]] qrv::uint64 frames() const;
	};

	// ---- Random -----------------------------------------------------------------------------------

	// Seeds the calling thread's random engine (the engine thread's, where the game draws).
	void SeedRandom(qrv::uint64 seed);

	// ---- Scripted keys ----------------------------------------------------------------------------

	// Feeds the keyboard component by virtual-key code. A change takes effect at the next
	// System::Update: a key held from there reads `down` in that frame and `pressed` while held.
	// Headless engine only (a real window publishes its own key state). Everything is released
	// when it goes.
	class ScriptedKeys
	{
	public:

		ScriptedKeys();

		~ScriptedKeys();

		ScriptedKeys(const ScriptedKeys&) = delete;

		ScriptedKeys& operator=(const ScriptedKeys&) = delete;

		void hold(qrv::uint8 code);

		void release(qrv::uint8 code);

		// Held for exactly the next System::Update (down in that frame), released at the one after
		// (up in that frame).
		void tap(qrv::uint8 code);

		void releaseAll();

		[[nodiscard]] bool isHeld(qrv::uint8 code) const;

		// On a real window: from now on every event pass of the UI thread publishes the scripted
		// keys instead of the window's, so scripts drive the OpenGL renderer too (the X server's
		// keys are ignored until the engine stops). Engine thread.
		void takeOverWindow();
	};

	// ---- Draw log ---------------------------------------------------------------------------------

	struct DrawEntry
	{
		enum class Kind : qrv::uint8
		{
			// drawSprite: `pos` is the top-left corner.
			Sprite,

			// drawSpriteAt: `pos` is the centre.
			SpriteAt,

			// Rect::draw (and every other filled rectangle): `rect` and `color`.
			Rect,
		};

		Kind kind = Kind::Sprite;

		qrv::int32 cell = 0;

		qrv::Vec2 pos{ 0, 0 };

		bool mirrored = false;

		// The sheet loaded when the sprite was drawn (loadSpriteSheet's path).
		qrv::String sheet;

		qrv::RectF rect{ 0, 0, 0, 0 };

		qrv::ColorF color{ 0, 0, 0, 0 };

		[[nodiscard]] bool isSprite() const noexcept { return (kind != Kind::Rect); }
	};

	// Records every drawSprite/drawSpriteAt call (even one whose cell draws nothing) and every
	// filled rectangle, in drawing order. It puts a recording 2D renderer in place of the engine's
	// for its lifetime: meant for the headless engine, where nothing is shown anyway. Long runs
	// (thousands of frames) should clear() what they have checked, or stop recording.
	class DrawLog
	{
	public:

		DrawLog();

		~DrawLog();

		DrawLog(const DrawLog&) = delete;

		DrawLog& operator=(const DrawLog&) = delete;

		// Everything so far, in drawing order.
		[[nodiscard]] std::vector<DrawEntry> entries() const;

		// Only the sprite draws.
		[[nodiscard]] std::vector<DrawEntry> sprites() const;

		// Only the rectangles.
		[[nodiscard]] std::vector<DrawEntry> rects() const;

		// How many sprite draws show this cell.
		[[nodiscard]] size_t countCell(qrv::int32 cell) const;

		void clear();

		// Off: nothing is recorded until it is turned on again (the renderer stays replaced).
		void setRecording(bool recording);

	private:

		struct Impl;

		std::unique_ptr<Impl> m_impl;
	};

	// ---- Audio spy --------------------------------------------------------------------------------

	struct AudioCall
	{
		enum class Op : qrv::uint8
		{
			Play,
			Stop,
			PlayOneShot,
		};

		Op op = Op::Play;

		// The name of the audio asset the sound belongs to ("" when it is not an asset).
		qrv::String name;

		qrv::uint64 id = 0;

		friend bool operator==(const AudioCall&, const AudioCall&) = default;
	};

	// Records every Audio::play, stop and playOneShot (all overloads) made anywhere in the process;
	// the calls still reach the audio component.
	class AudioSpy
	{
	public:

		AudioSpy();

		~AudioSpy();

		AudioSpy(const AudioSpy&) = delete;

		AudioSpy& operator=(const AudioSpy&) = delete;

		[[nodiscard]] std::vector<AudioCall> calls() const;

		[[nodiscard]] size_t count(AudioCall::Op op, qrv::StringView name) const;

		void clear();
	};

	// ---- Message boxes ----------------------------------------------------------------------------

	struct MessageBoxRecord
	{
		qrv::String title;

		qrv::String text;

		qrv::MessageBoxStyle style = qrv::MessageBoxStyle::Default;

		friend bool operator==(const MessageBoxRecord&, const MessageBoxRecord&) = default;
	};

	// Every box shown in this process while it exists, answered with its default button instead of
	// waiting for a click. (A child process logs its boxes to the file MORVANE_MESSAGEBOX_LOG names;
	// tests/support/ProgramRun.hpp reads it.)
	class MessageBoxLog
	{
	public:

		MessageBoxLog();

		~MessageBoxLog();

		MessageBoxLog(const MessageBoxLog&) = delete;

		MessageBoxLog& operator=(const MessageBoxLog&) = delete;

		[[nodiscard]] std::vector<MessageBoxRecord> boxes() const;

		void clear();
	};

	// While it exists, every box shown without a MessageBoxLog (the engine's report of an exception
	// that leaves Main(), shown after the seams are gone) is appended to a file of its own
	// (MORVANE_MESSAGEBOX_LOG) instead of waiting for a click.
	class ReportedBoxes
	{
	public:

		ReportedBoxes();

		~ReportedBoxes();

		ReportedBoxes(const ReportedBoxes&) = delete;

		ReportedBoxes& operator=(const ReportedBoxes&) = delete;

		// The file's text: one "[MessageBox]" block (title, style, buttons, text) per box.
		[[nodiscard]] std::string text() const;

	private:

		std::string m_path;

		std::string m_previous;

		bool m_hadPrevious = false;
	};

	// ---- Game state and frames --------------------------------------------------------------------

	// The globals as before Main(): an empty object list (its objects freed), a new world with
	// gravity 980, empty global tables, no sprite cells, no pending scene change.
	void ResetGameState();

	// One frame of play without a scene manager, the way a stage scene runs its objects:
	// System::Update, the physics step (0.016 s, 6 and 2 iterations), updateObjects, drawObjects.
	// False when System::Update returned false (nothing else runs then).
	bool StepFrame();

	// A working folder for RunGame (config.ini and Data.ini live there); the current directory
	// while it exists.
	class GameFolder
	{
	public:

		// With `config` written as config.ini, unless `withConfig` is false.
		explicit GameFolder(const std::string& config = "[Sys]\r\nWindowSize = false\r\nFullScreen = false\r\n", bool withConfig = true);

		~GameFolder();

		GameFolder(const GameFolder&) = delete;

		GameFolder& operator=(const GameFolder&) = delete;

		// The folder, with a trailing '/'.
		[[nodiscard]] const qrv::String& path() const noexcept { return m_path; }

		// The native path of a file in it.
		[[nodiscard]] std::string file(const std::string& name) const;

	private:

		qrv::String m_path;

		std::string m_previous;
	};

	struct Seams
	{
		VirtualClock clock;

		ScriptedKeys keys;

		DrawLog draws;

		AudioSpy audio;

		MessageBoxLog boxes;
	};

	struct SeamOptions
	{
		qrv::uint64 frameMicrosec = VirtualClock::DefaultFrameMicrosec;

		qrv::uint64 seed = 20240601;

		// OpenGL for tests of the real window (display label). Scripted keys then do not work
		// (the window's own key state replaces theirs) unless they take the window over.
		qrv::EngineOption::Renderer renderer = qrv::EngineOption::Renderer::Headless;
	};

	// Runs `body` as Main() of an engine (headless unless asked) with every seam on, the random
	// engine seeded, the scene sized 432x240 and a fresh game state (ResetGameState before and
	// after). Returns the engine's exit code.
	int RunWithSeams(const std::function<void(Seams&)>& body, const SeamOptions& options = {});

	// Runs the game's own Main() (RunGame) the same way, in the current directory (see GameFolder),
	// calling `observer` at every phase of every frame (GameHooks::FramePhase). End the run with
	// System::Exit() from the observer. `afterRun` sees the seams once RunGame has returned or is
	// leaving by an exception (which the engine then reports). Returns the engine's exit code.
	int RunGameWithSeams(const std::function<void(Seams&, GameHooks::FramePhase)>& observer, const SeamOptions& options = {},
		const std::function<void(Seams&)>& afterRun = {});

	// RunGame with only the clock, the seeded random engine and the scripted keys, so that a real
	// renderer (option 2) draws what the game draws; on a real window the scripted keys take it
	// over. For measurements and replays of the whole game.
	int RunGameWithClockAndKeys(const std::function<void(ScriptedKeys&, GameHooks::FramePhase)>& observer, const SeamOptions& options = {});
}
