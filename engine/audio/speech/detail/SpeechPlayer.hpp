// SpeechPlayer: speaks texts on threads other than the caller's. A text is cut into clauses; a
// synthesis thread of the player's own turns them into samples one clause ahead of what is
// heard, and a mixer engine of the player's own plays them back to back. That engine is a
// companion of the audio component's engine: it shares its device output but none of its buses,
// volumes, filters or pauses. Volume and pause apply to the speech under way at once; a new rate
// applies from the next clause that has not begun to play.
#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "base/Common.hpp"

namespace qrv::mixer
{
	class Engine;
}

namespace qrv
{
	class SpeechPlayer
	{
	public:
		/// Starts the synthesis thread; speaks into the given engine's output once attached.
		SpeechPlayer();

		~SpeechPlayer();

		SpeechPlayer(const SpeechPlayer&) = delete;

		SpeechPlayer& operator=(const SpeechPlayer&) = delete;

		/// Plays through the output of this engine from now on (only the first call counts).
		bool attach(mixer::Engine& output);

		/// Stops what is spoken and starts speaking the UTF-8 text; returns at once.
		void speak(const std::string& text, const std::string& voice, int wordsPerMinute);

		void stop();

		/// 0 to 100.
		void setVolume(int volume);

		void setWordsPerMinute(int wordsPerMinute);

		void pause();

		void resume();

		[[nodiscard]] bool isPaused() const;

		/// Whether some of the text is still to be heard, and the speech is not paused.
		[[nodiscard]] bool isSpeaking() const;

		/// The clauses a text is cut into: at the ends of sentences and clauses, and at a space once a
		/// clause grows long, so that no clause takes long to synthesize.
		[[nodiscard]] static std::vector<std::string> SplitClauses(const std::string& text);

		/// Called on the synthesis thread before (true) and after (false) each clause.
		using SynthesisObserver = std::function<void(size_t clause, bool starting)>;

		void setSynthesisObserverForTesting(SynthesisObserver observer);

	private:
		struct Shared;

		class ClauseSource;

		std::shared_ptr<Shared> m_shared;

		std::unique_ptr<ClauseSource> m_source;

		std::shared_ptr<mixer::Engine> m_engine;

		uint32 m_voice = 0;

		std::thread m_thread;

		void run();
	};
}
