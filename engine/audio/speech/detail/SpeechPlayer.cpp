#include "audio/speech/detail/SpeechPlayer.hpp"
#include <algorithm>
#include <cstring>
#include "audio/mixer/MixerEngine.hpp"
#include "platform/speech/Espeak.hpp"

namespace qrv
{
	namespace
	{
		// A clause longer than this (in bytes) is cut at its next space: espeak-ng then never works
		// on more than a few seconds of speech at a time.
		constexpr size_t LongClauseBytes = 240;

		// The clause being heard and the one after it; the thread synthesizes the next once the
		// first has been heard.
		constexpr size_t ClausesAhead = 2;

		[[nodiscard]] bool IsSpace(const char c) noexcept
		{
			return ((c == ' ') || (c == '\t') || (c == '\r') || (c == '\n') || (c == '\f') || (c == '\v'));
		}

		// The length of a clause-ending mark at `i`, 0 when there is none.
		[[nodiscard]] size_t ClauseEnd(const std::string& text, const size_t i)
		{
			const char c = text[i];

			if (c == '\n')
			{
				return 1;
			}

			if ((c == '.') || (c == '!') || (c == '?') || (c == ';') || (c == ':') || (c == ','))
			{
				// "3.5" and "e.g." inside a word stay whole.
				return (((i + 1) == text.size()) || IsSpace(text[i + 1])) ? 1 : 0;
			}

			// Ideographic full stop, comma, and full-width "!", "?", "," (UTF-8).
			for (const char* mark : { "\xE3\x80\x82", "\xE3\x80\x81", "\xEF\xBC\x81", "\xEF\xBC\x9F", "\xEF\xBC\x8C" })
			{
				if (text.compare(i, 3, mark) == 0)
				{
					return 3;
				}
			}

			return 0;
		}
	}

	struct SpeechPlayer::Shared
	{
		struct Ready
		{
			size_t index = 0;

			std::vector<float> samples;

			size_t offset = 0;
		};

		mutable std::mutex mutex;

		std::condition_variable wake;

		bool quit = false;

		// Raised by every change that makes clauses in synthesis worthless (a new text, a stop,
		// a new rate); a clause synthesized under an older value is dropped.
		uint64 epoch = 0;

		std::vector<std::string> clauses;

		// The next clause to synthesize.
		size_t next = 0;

		std::string voice;

		int wordsPerMinute = speech::DefaultWordsPerMinute;

		int volume = 100;

		bool paused = false;

		bool synthesizing = false;

		uint64 synthesisEpoch = 0;

		std::deque<Ready> ready;

		SynthesisObserver observer;

		void dropQueued()
		{
			++epoch;
			ready.clear();
			clauses.clear();
			next = 0;
		}
	};

	// One voice of the player's engine that never ends: it plays the synthesized clauses back to
	// back, and silence while there is none.
	class SpeechPlayer::ClauseSource final : public mixer::AudioSource
	{
	public:
		ClauseSource(std::shared_ptr<Shared> shared, const uint32 sampleRate)
			: m_shared{ std::move(shared) }
		{
			channels = 1;
			baseSampleRate = static_cast<float>(sampleRate);
		}

		~ClauseSource() override
		{
			stop();
		}

		mixer::AudioSourceInstance* createInstance() override
		{
			return new Instance{ m_shared, baseSampleRate };
		}

	private:
		class Instance final : public mixer::AudioSourceInstance
		{
		public:
			Instance(std::shared_ptr<Shared> shared, const float sampleRate)
				: m_shared{ std::move(shared) }
			{
				channels = 1;
				baseSampleRate = sampleRate;
			}

			uint32_t getAudio(float* buffer, const uint32_t samples, uint32_t) override
			{
				Shared& s = *m_shared;
				std::lock_guard lock{ s.mutex };
				uint32_t written = 0;
				bool heard = false;

				while ((written < samples) && (not s.ready.empty()))
				{
					Shared::Ready& clause = s.ready.front();
					const size_t count = std::min<size_t>((samples - written), (clause.samples.size() - clause.offset));
					std::memcpy((buffer + written), (clause.samples.data() + clause.offset), (count * sizeof(float)));
					written += static_cast<uint32_t>(count);
					clause.offset += count;

					if (clause.offset == clause.samples.size())
					{
						s.ready.pop_front();
						heard = true;
					}
				}

				std::fill((buffer + written), (buffer + samples), 0.0f);

				if (heard)
				{
					s.wake.notify_all();
				}

				return samples;
			}

			bool hasEnded() override
			{
				return false;
			}

		private:
			std::shared_ptr<Shared> m_shared;
		};

		std::shared_ptr<Shared> m_shared;
	};

	SpeechPlayer::SpeechPlayer()
		: m_shared{ std::make_shared<Shared>() }
	{
		m_source = std::make_unique<ClauseSource>(m_shared, speech::SampleRate());
		m_thread = std::thread{ [this] { run(); } };
	}

	SpeechPlayer::~SpeechPlayer()
	{
		{
			std::lock_guard lock{ m_shared->mutex };
			m_shared->quit = true;
		}

		m_shared->wake.notify_all();
		m_thread.join();

		// The voice goes before its engine; a device thread that still mixes the engine keeps it
		// alive until it has finished.
		m_source.reset();
		m_engine.reset();
	}

	bool SpeechPlayer::attach(mixer::Engine& output)
	{
		if (m_engine)
		{
			return true;
		}

		auto engine = std::make_shared<mixer::Engine>();

		if (engine->init(mixer::CLIP_ROUNDOFF, mixer::Backend::Memory, output.getBackendSamplerate(), 0, 2) != mixer::Result::OK)
		{
			return false;
		}

		int volume = 100;
		bool paused = false;
		{
			std::lock_guard lock{ m_shared->mutex };
			volume = m_shared->volume;
			paused = m_shared->paused;
		}

		m_voice = engine->play(*m_source, (volume / 100.0f), 0.0f, paused);

		if (m_voice == 0)
		{
			return false;
		}

		m_engine = std::move(engine);
		output.addCompanion(m_engine);
		return true;
	}

	void SpeechPlayer::speak(const std::string& text, const std::string& voice, const int wordsPerMinute)
	{
		std::vector<std::string> clauses = SplitClauses(text);
		{
			std::lock_guard lock{ m_shared->mutex };
			m_shared->dropQueued();
			m_shared->clauses = std::move(clauses);
			m_shared->voice = voice;
			m_shared->wordsPerMinute = wordsPerMinute;
		}
		m_shared->wake.notify_all();
	}

	void SpeechPlayer::stop()
	{
		std::lock_guard lock{ m_shared->mutex };
		m_shared->dropQueued();
	}

	void SpeechPlayer::setVolume(const int volume)
	{
		{
			std::lock_guard lock{ m_shared->mutex };
			m_shared->volume = std::clamp(volume, 0, 100);
		}

		if (m_engine)
		{
			m_engine->setVolume(m_voice, (std::clamp(volume, 0, 100) / 100.0f));
		}
	}

	void SpeechPlayer::setWordsPerMinute(const int wordsPerMinute)
	{
		{
			Shared& s = *m_shared;
			std::lock_guard lock{ s.mutex };

			if (s.wordsPerMinute == wordsPerMinute)
			{
				return;
			}

			s.wordsPerMinute = wordsPerMinute;

			if (s.clauses.empty())
			{
				return;
			}

			// What has begun to play keeps its speed; the clauses after it are made again.
			++s.epoch;

			while ((not s.ready.empty()) && (s.ready.back().offset == 0))
			{
				s.next = s.ready.back().index;
				s.ready.pop_back();
			}

			if (not s.ready.empty())
			{
				s.next = (s.ready.back().index + 1);
			}
		}
		m_shared->wake.notify_all();
	}

	void SpeechPlayer::pause()
	{
		{
			std::lock_guard lock{ m_shared->mutex };
			m_shared->paused = true;
		}

		if (m_engine)
		{
			m_engine->setPause(m_voice, true);
		}
	}

	void SpeechPlayer::resume()
	{
		{
			std::lock_guard lock{ m_shared->mutex };
			m_shared->paused = false;
		}

		if (m_engine)
		{
			m_engine->setPause(m_voice, false);
		}
	}

	bool SpeechPlayer::isPaused() const
	{
		std::lock_guard lock{ m_shared->mutex };
		return m_shared->paused;
	}

	bool SpeechPlayer::isSpeaking() const
	{
		const Shared& s = *m_shared;
		std::lock_guard lock{ s.mutex };
		return (not s.paused)
			&& ((s.next < s.clauses.size()) || (not s.ready.empty()) || (s.synthesizing && (s.synthesisEpoch == s.epoch)));
	}

	void SpeechPlayer::setSynthesisObserverForTesting(SynthesisObserver observer)
	{
		std::lock_guard lock{ m_shared->mutex };
		m_shared->observer = std::move(observer);
	}

	std::vector<std::string> SpeechPlayer::SplitClauses(const std::string& text)
	{
		std::vector<std::string> clauses;
		std::string current;

		const auto flush = [&]
			{
				const auto first = std::find_if_not(current.begin(), current.end(), IsSpace);
				const auto last = std::find_if_not(current.rbegin(), current.rend(), IsSpace).base();

				if (first < last)
				{
					clauses.emplace_back(first, last);
				}

				current.clear();
			};

		for (size_t i = 0; i < text.size();)
		{
			if (const size_t mark = ClauseEnd(text, i))
			{
				current.append(text, i, mark);
				i += mark;
				flush();
				continue;
			}

			if ((LongClauseBytes <= current.size()) && IsSpace(text[i]))
			{
				flush();
			}

			current.push_back(text[i]);
			++i;
		}

		flush();
		return clauses;
	}

	void SpeechPlayer::run()
	{
		Shared& s = *m_shared;
		std::unique_lock lock{ s.mutex };

		for (;;)
		{
			s.wake.wait(lock, [&] { return s.quit || ((s.next < s.clauses.size()) && (s.ready.size() < ClausesAhead)); });

			if (s.quit)
			{
				return;
			}

			const size_t index = s.next;
			const uint64 epoch = s.epoch;
			const std::string text = s.clauses[index];
			// Full volume: the voice's volume is the player's engine's, so that it reaches what is
			// already synthesized.
			const speech::SynthesisParameters parameters{ s.voice, s.wordsPerMinute, 100 };
			const SynthesisObserver observer = s.observer;
			s.synthesizing = true;
			s.synthesisEpoch = epoch;
			lock.unlock();

			if (observer)
			{
				observer(index, true);
			}

			std::vector<int16_t> pcm;
			const bool made = speech::Synthesize(text, parameters, pcm);
			std::vector<float> samples(made ? pcm.size() : 0);
			std::transform(pcm.begin(), pcm.begin() + samples.size(), samples.begin(), [](const int16_t v) { return (v / 32768.0f); });

			if (observer)
			{
				observer(index, false);
			}

			lock.lock();
			s.synthesizing = false;

			if (epoch == s.epoch)
			{
				if (not samples.empty())
				{
					s.ready.push_back(Shared::Ready{ index, std::move(samples), 0 });
				}

				s.next = (index + 1);
			}
		}
	}
}
