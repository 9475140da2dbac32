// The whole game driven from an input script on the virtual clock: the game's own Main() runs
// headless with the seams, keys reach it through the keyboard component, and a run ends with the
// scenes it went through, the score and the bytes of Data.ini.
//
// A script is text, one step a line, `#` starting a comment:
//
//     seed 20240601          the random seed (before the first step)
//     frame-us 17000         the virtual frame length
//     120 hold Z             from frame 120 on, Z is held (frames count passes of the frame loop,
//     121 release Z          the first is 1; a key change made for frame k is seen in frame k)
//     36000 end              the run ends after frame 36000
//
// A Driver says, at the end of every frame, what the next frame's keys are; the script player and
// the recorder (a pilot whose decisions are written down as a script) are the two drivers.
#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include <Morvane.hpp>
#include "kernel/EngineOption.hpp"
#include "core/GameHooks.hpp"
#include "core/Object.hpp"

namespace taldrin::test
{
	struct ReplayStep
	{
		enum class Op : qrv::uint8
		{
			Hold,
			Release,
			End,
		};

		qrv::uint64 frame = 0;

		Op op = Op::Hold;

		// Hold and Release: a key of the game's controls (Key::*).
		qrv::uint8 key = 0;

		friend bool operator==(const ReplayStep&, const ReplayStep&) = default;
	};

	struct ReplayScript
	{
		qrv::uint64 seed = 20240601;

		qrv::uint64 frameMicrosec = 17000;

		// In frame order.
		std::vector<ReplayStep> steps;

		// The text form; Parse(format()) gives the script back.
		[[nodiscard]] std::string format() const;

		// Steps must come in frame order and name known keys; anything else is an error, reported
		// with its line number, and nothing is returned.
		[[nodiscard]] static std::optional<ReplayScript> Parse(std::string_view text, std::string* error = nullptr);
	};

	// A play-through's form of a script: one key change a line, "frame key down" or "frame key up",
	// in frame order, and nothing else (no seed or frame length: the defaults).
	[[nodiscard]] std::optional<ReplayScript> ParseKeyChanges(std::string_view text, std::string* error = nullptr);

	// The key changes of a script in that form (its other steps left out).
	[[nodiscard]] std::string FormatKeyChanges(const ReplayScript& script);

	// The name a script uses for a key ("Z", "Right", ...), empty for none of the game's keys.
	[[nodiscard]] std::string KeyName(qrv::uint8 key);

	// What a driver wants for the next frame.
	struct FrameInput
	{
		std::set<qrv::uint8> keys;

		bool end = false;
	};

	class Driver
	{
	public:

		virtual ~Driver() = default;

		// At the end of frame `frame`: the input of frame `frame` + 1.
		virtual FrameInput next(qrv::uint64 frame) = 0;
	};

	// Plays a script step by step.
	class ScriptDriver : public Driver
	{
	public:

		explicit ScriptDriver(const ReplayScript& script);

		FrameInput next(qrv::uint64 frame) override;

	private:

		const ReplayScript& m_script;

		size_t m_next = 0;

		std::set<qrv::uint8> m_held;
	};

	// Asks another driver and writes its decisions down.
	class RecordingDriver : public Driver
	{
	public:

		RecordingDriver(Driver& pilot, ReplayScript& out);

		FrameInput next(qrv::uint64 frame) override;

	private:

		Driver& m_pilot;

		ReplayScript& m_out;

		std::set<qrv::uint8> m_held;
	};

	struct ReplayResult
	{
		// Every scene entered, in order, starting with "Title".
		std::vector<qrv::String> scenes;

		// The last frame of each of them (a retry stays in its scene).
		std::vector<qrv::uint64> sceneEnds;

		qrv::String finalScene;

		// The score when the last stage ended (the title sets it back to 0).
		double score = 0;

		// Data.ini after the run; none when there is no such file.
		std::optional<std::string> dataIni;

		qrv::uint64 frames = 0;

		// The engine's exit code.
		int exitCode = 0;
	};

	struct ReplayOptions
	{
		// The run stops here whatever the driver says.
		qrv::uint64 maxFrames = 200000;

		// Written to the game's folder before the run; none: no Data.ini.
		std::optional<std::string> dataIni;

		// The game folder's config.ini; none: the small (432x240) window's.
		std::optional<std::string> config;

		// Called at every phase of every frame, with the frame number (for measurements).
		std::function<void(GameHooks::FramePhase, qrv::uint64)> observer;

		// Headless (option 1) or OpenGL (option 2, under an X server).
		qrv::EngineOption::Renderer renderer = qrv::EngineOption::Renderer::Headless;
	};

	// Runs Taldrin's Main() headless in a fresh game folder (config.ini for the small window unless the
	// options give another), with the driver's keys on the virtual clock, until the driver ends the run
	// or maxFrames pass.
	ReplayResult RunReplay(Driver& driver, const ReplayScript& settings, const ReplayOptions& options = {});

	// The player of the current scene (the last object tagged "Player"), or null.
	[[nodiscard]] Object* FindPlayer();
}
