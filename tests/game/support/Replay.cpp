/*
 * Turns replay text into steps, steps into per-frame key sets, and key sets into a full game run.
 * Parse is the one real parser: ParseKeyChanges rewrites its simpler form into script text and
 * hands it over. Drivers answer with the complete set of held keys for the coming frame, and
 * RunReplay compares that set with the previous one to send only the changes. The recorder makes
 * the same comparison to write steps, so what it records can be played back by ScriptDriver.
 */
#include "Replay.hpp"
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include "game/support/GameSeams.hpp"
#include "actors/Actor.hpp"
#include "core/App.hpp"
#include "core/Globals.hpp"
#include "core/Object.hpp"

using namespace qrv;

namespace taldrin::test
{
	namespace
	{
		struct NamedKey
		{
			const char* name;

			uint8 code;
		};

		// Serves both directions, name to code and code to name. Parse's error text lists these
		// names by hand, so a key added here has to be added there too.
		constexpr NamedKey Keys[] = {
			{ "Left", Key::Left }, { "Right", Key::Right }, { "Up", Key::Up }, { "Down", Key::Down },
			{ "Space", Key::Space }, { "Shift", Key::Shift }, { "Z", Key::Z }, { "X", Key::X },
		};

		std::optional<uint8> KeyCode(const std::string& name)
		{
			for (const NamedKey& key : Keys)
			{
				if (name == key.name)
				{
					return key.code;
				}
			}
			return std::nullopt;
		}

		template <class T>
		bool ReadNumber(const std::string& word, T& value)
		{
			const char* end = word.data() + word.size();
			const auto [ptr, ec] = std::from_chars(word.data(), end, value);
			// The whole word has to be consumed: "12x" converts 12 but stops before the end, so it
			// is refused. A value too large for T fails through ec.
			return (ec == std::errc{}) && (ptr == end);
		}

		std::optional<std::string> ReadFile(const std::string& path)
		{
			std::ifstream in{ path, std::ios::binary };
			if (!in)
			{
				return std::nullopt;
			}
			return std::string{ std::istreambuf_iterator<char>{ in }, std::istreambuf_iterator<char>{} };
		}
	}

	std::string KeyName(const uint8 key)
	{
		for (const NamedKey& named : Keys)
		{
			if (named.code == key)
			{
				return named.name;
			}
		}
		return {};
	}

	Object* FindPlayer()
	{
		return findLastByTag(U"Player");
	}

	// ---- ReplayScript -----------------------------------------------------------------------------

	std::string ReplayScript::format() const
	{
		std::ostringstream out;
		out << "# Taldrin replay\n";
		out << "seed " << seed << "\n";
		out << "frame-us " << frameMicrosec << "\n";
		for (const ReplayStep& step : steps)
		{
			out << step.frame << ' ';
			switch (step.op)
			{
			case ReplayStep::Op::Hold:
				// KeyName is empty for a code outside Keys, which leaves a two-word line that
				// Parse refuses; steps should hold only listed keys.
				out << "hold " << KeyName(step.key);
				break;
			case ReplayStep::Op::Release:
				out << "release " << KeyName(step.key);
				break;
			case ReplayStep::Op::End:
				out << "end";
				break;
			}
			out << '\n';
		}
		return out.str();
	}

	std::optional<ReplayScript> ReplayScript::Parse(const std::string_view text, std::string* error)
	{
		ReplayScript script;
		std::istringstream in{ std::string{ text } };
		std::string line;
		size_t lineNumber = 0;
		// Captures lineNumber by reference, so the message names the line being read at the time
		// of the call.
		const auto fail = [&](const std::string& what) -> std::optional<ReplayScript>
		{
			if (error)
			{
				*error = "line " + std::to_string(lineNumber) + ": " + what;
			}
			return std::nullopt;
		};
		while (std::getline(in, line))
		{
			++lineNumber;
			if (const size_t hash = line.find('#'); hash != std::string::npos)
			{
				// Cut before splitting, so a line holding only a comment has no words and is
				// skipped, though it still counts in lineNumber.
				line.erase(hash);
			}
			std::istringstream words{ line };
			std::vector<std::string> w{ std::istream_iterator<std::string>{ words }, std::istream_iterator<std::string>{} };
			if (w.empty())
			{
				continue;
			}
			if ((w[0] == "seed") || (w[0] == "frame-us"))
			{
				uint64& value = (w[0] == "seed") ? script.seed : script.frameMicrosec;
				// A value may already have been stored when one of the later tests fails; that
				// does no harm because the whole script is dropped.
				if ((w.size() != 2) || !ReadNumber(w[1], value) || !script.steps.empty())
				{
					return fail("'" + w[0] + "' takes one number and comes before the steps");
				}
				continue;
			}
			ReplayStep step;
			if ((w.size() < 2) || !ReadNumber(w[0], step.frame))
			{
				return fail("a step starts with its frame number and an operation");
			}
			// Equal frames are accepted, so several keys can change at once: "120 hold Z" may be
			// followed by "120 hold Left".
			if (!script.steps.empty() && (step.frame < script.steps.back().frame))
			{
				return fail("steps must come in frame order");
			}
			if (!script.steps.empty() && (script.steps.back().op == ReplayStep::Op::End))
			{
				return fail("nothing may follow 'end'");
			}
			if ((w[1] == "hold") || (w[1] == "release"))
			{
				// A wrong word count and an unknown key both end up as nullopt and share one
				// message.
				const std::optional<uint8> code = (w.size() == 3) ? KeyCode(w[2]) : std::nullopt;
				if (!code)
				{
					return fail("'" + w[1] + "' takes one of the keys Left, Right, Up, Down, Space, Shift, Z, X");
				}
				step.op = (w[1] == "hold") ? ReplayStep::Op::Hold : ReplayStep::Op::Release;
				step.key = *code;
			}
			else if ((w[1] == "end") && (w.size() == 2))
			{
				step.op = ReplayStep::Op::End;
			}
			else
			{
				return fail("unknown operation '" + w[1] + "'");
			}
			script.steps.push_back(step);
		}
		return script;
	}

	std::optional<ReplayScript> ParseKeyChanges(const std::string_view text, std::string* error)
	{
		std::istringstream in{ std::string{ text } };
		std::string script;
		std::string line;
		size_t number = 0;
		while (std::getline(in, line))
		{
			++number;
			std::istringstream words{ line };
			std::string frame, key, change, rest;
			// The line needs exactly three words, so a blank line is an error here, unlike in
			// Parse. The digit check matters because the frame is pasted into script text: "#5"
			// would turn into a comment there and the change would vanish silently.
			if (!(words >> frame >> key >> change) || (words >> rest) || ((change != "down") && (change != "up"))
				|| (frame.find_first_not_of("0123456789") != std::string::npos))
			{
				if (error)
				{
					*error = "line " + std::to_string(number) + ": " + line;
				}
				return std::nullopt;
			}
			// "120 Z down" becomes "120 hold Z". Each input line gives exactly one script line, so
			// line numbers in Parse's errors also fit the original text.
			script += frame + ((change == "down") ? " hold " : " release ") + key + "\n";
		}
		return ReplayScript::Parse(script, error);
	}

	std::string FormatKeyChanges(const ReplayScript& script)
	{
		std::string text;
		for (const ReplayStep& step : script.steps)
		{
			if ((step.op == ReplayStep::Op::Hold) || (step.op == ReplayStep::Op::Release))
			{
				text += std::to_string(step.frame) + " " + KeyName(step.key) + ((step.op == ReplayStep::Op::Hold) ? " down\n" : " up\n");
			}
		}
		return text;
	}

	// ---- Drivers ----------------------------------------------------------------------------------

	ScriptDriver::ScriptDriver(const ReplayScript& script)
		: m_script{ script } {}

	// Key state carries over between calls, so frames have to be asked for in rising order, and a
	// driver plays its script once. The script is held by reference and must outlive the driver.
	FrameInput ScriptDriver::next(const uint64 frame)
	{
		FrameInput input;
		const std::vector<ReplayStep>& steps = m_script.steps;
		// Takes every step that is due, not just one: next(119) applies all steps for frame 120.
		// Steps for earlier frames that were not yet taken are applied as well, in script order.
		while ((m_next < steps.size()) && (steps[m_next].frame <= frame + 1))
		{
			const ReplayStep& step = steps[m_next++];
			switch (step.op)
			{
			case ReplayStep::Op::Hold:
				m_held.insert(step.key);
				break;
			case ReplayStep::Op::Release:
				m_held.erase(step.key);
				break;
			case ReplayStep::Op::End:
				input.end = true;
				break;
			}
		}
		input.keys = m_held;
		return input;
	}

	RecordingDriver::RecordingDriver(Driver& pilot, ReplayScript& out)
		: m_pilot{ pilot }
		, m_out{ out } {}

	// The pilot's answer is passed on unchanged; only the differences from the previous answer are
	// written. With rising frames the steps come out in the order Parse demands, provided the
	// output script started without later ones.
	FrameInput RecordingDriver::next(const uint64 frame)
	{
		FrameInput input = m_pilot.next(frame);
		// The same offset ScriptDriver uses: a decision made at the end of frame 119 is written as
		// frame 120 and is played back by next(119).
		const uint64 at = frame + 1;
		for (const uint8 key : m_held)
		{
			if (!input.keys.contains(key))
			{
				m_out.steps.push_back({ .frame = at, .op = ReplayStep::Op::Release, .key = key });
			}
		}
		for (const uint8 key : input.keys)
		{
			if (!m_held.contains(key))
			{
				m_out.steps.push_back({ .frame = at, .op = ReplayStep::Op::Hold, .key = key });
			}
		}
		if (input.end)
		{
			// Written after this frame's key changes, because Parse refuses any step that follows
			// an end.
			m_out.steps.push_back({ .frame = at, .op = ReplayStep::Op::End });
		}
		m_held = input.keys;
		return input;
	}

	// ---- The run ----------------------------------------------------------------------------------

	ReplayResult RunReplay(Driver& driver, const ReplayScript& settings, const ReplayOptions& options)
	{
		ReplayResult result;
		// Lives until the function returns, as Data.ini is read from it after the game has
		// finished.
		const GameFolder folder = (options.config ? GameFolder{ *options.config } : GameFolder{});
		if (options.dataIni)
		{
			// The temporary stream closes at the end of this statement, so the bytes are in the
			// file before the game starts.
			std::ofstream{ folder.file("Data.ini"), std::ios::binary } << *options.dataIni;
		}

		uint64 frame = 0;
		std::set<uint8> held;
		bool ending = false;
		const auto onFrame = [&](ScriptedKeys& keys, const GameHooks::FramePhase phase)
		{
			if (phase == GameHooks::FramePhase::Start)
			{
				// The first Start makes this 1, and the later phases of the same pass see the same
				// number.
				++frame;
			}
			if (options.observer)
			{
				options.observer(phase, frame);
			}
			if (phase != GameHooks::FramePhase::End)
			{
				return;
			}

			const String scene = CurrentSceneName();
			// Only a change of name adds an entry, so going from A to B and back to A gives three.
			// An empty name adds none.
			if (!scene.isEmpty() && (result.scenes.empty() || (result.scenes.back() != scene)))
			{
				result.scenes.push_back(scene);
				result.sceneEnds.push_back(frame);
			}
			if (!result.sceneEnds.empty())
			{
				// Overwritten at each frame end, so it stops at the scene's last frame once
				// another scene is pushed.
				result.sceneEnds.back() = frame;
			}
			result.finalScene = scene;
			// The title zeroes the score: the run's score is the last one a stage showed.
			if (scene.starts_with(U"Stage"))
			{
				result.score = getGlobalNum(U"score");
			}
			result.frames = frame;
			// Should more passes follow the exit request, they still update the results above, but
			// the driver is not asked again and Exit is not repeated.
			if (ending)
			{
				return;
			}

			FrameInput input = driver.next(frame);
			// Only differences reach the keyboard: going from {Left, Z} to {Left, X} releases Z,
			// holds X and leaves Left untouched.
			for (const uint8 key : held)
			{
				if (!input.keys.contains(key))
				{
					keys.release(key);
				}
			}
			for (const uint8 key : input.keys)
			{
				if (!held.contains(key))
				{
					keys.hold(key);
				}
			}
			held = input.keys;
			// The driver's last answer has already been applied to the keys at this point. The
			// frame limit ends the run the same way as the driver does.
			if (input.end || (frame >= options.maxFrames))
			{
				ending = true;
				System::Exit();
			}
		};

		const SeamOptions seamOptions{ .frameMicrosec = settings.frameMicrosec, .seed = settings.seed, .renderer = options.renderer };
		if (options.renderer == EngineOption::Renderer::Headless)
		{
			result.exitCode = RunGameWithSeams([&](Seams& s, const GameHooks::FramePhase phase)
				{
					if (phase == GameHooks::FramePhase::Start)
					{
						// Nothing here reads them: a long run keeps neither.
						s.draws.setRecording(false);
						s.audio.clear();
					}
					onFrame(s.keys, phase);
				}, seamOptions);
		}
		else
		{
			// No draw log: the real renderer draws what the game draws.
			result.exitCode = RunGameWithClockAndKeys(onFrame, seamOptions);
		}
		// Read only after the game has returned, so writes made during shutdown are included.
		result.dataIni = ReadFile(folder.file("Data.ini"));
		return result;
	}
}
