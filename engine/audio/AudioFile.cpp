/*
 * Routes decoding, format detection and encoding to the codec components. Each component getter
 * prefers the object held by the engine and otherwise falls back to a standalone one made on first
 * use, so callers get a reference either way. Decoding stops early when the file does not open;
 * saving settles on an encoder name first and then hands over the wave.
 */
#include "audio/AudioFile.hpp"
#include "audio/codec/detail/CAudioDecoder.hpp"
#include "audio/codec/detail/CAudioEncoder.hpp"
#include "audio/codec/detail/CAudioCodec.hpp"
#include "audio/soundfont/detail/CSoundFont.hpp"
#include "base/BinaryReader.hpp"
#include "base/Error.hpp"

namespace qrv
{
	namespace
	{
		template <class Component>
		Component& StandaloneComponent()
		{
			static Component component;
			// The initialiser runs init() once, and a second thread arriving meanwhile waits for
			// it. A swallowed EngineError still counts as done, so init() is not tried again;
			// another kind of exception leaves the static unset and the next call retries.
			static const bool initialised = []
				{
					try
					{
						component.init();
					}
					catch (const EngineError&)
					{
						// Without the engine there is no start-up to stop: a missing library fails
						// each decode that needs it, as decoding fails, without throwing.
					}
					return true;
				}();
			(void)initialised;
			return component;
		}

		// The engine's component once the engine object exists and still holds it.
		template <class Interface, class Standalone, class Getter>
		Interface& EngineOrStandalone(Getter getter)
		{
			// Looked up on each call and not cached, so the answer can change from the standalone
			// component to the engine's once an engine exists.
			if (EngineInstance* engine = detail::g_engine.load(std::memory_order_acquire))
			{
				if (Interface* component = (engine->*getter)())
				{
					return *component;
				}
			}

			return StandaloneComponent<Standalone>();
		}
	}

	namespace detail
	{
		IMorvaneAudioDecoder& GetAudioDecoder()
		{
			return EngineOrStandalone<IMorvaneAudioDecoder, CAudioDecoder>(&EngineInstance::getAudioDecoder);
		}

		IMorvaneAudioEncoder& GetAudioEncoder()
		{
			return EngineOrStandalone<IMorvaneAudioEncoder, CAudioEncoder>(&EngineInstance::getAudioEncoder);
		}

		IMorvaneAudioCodec& GetAudioCodec()
		{
			return EngineOrStandalone<IMorvaneAudioCodec, CAudioCodec>(&EngineInstance::getAudioCodec);
		}

		IMorvaneSoundFont& GetSoundFont()
		{
			return EngineOrStandalone<IMorvaneSoundFont, CSoundFont>(&EngineInstance::getSoundFont);
		}
	}

	Wave DecodeAudioFile(const FilePathView path, const AudioFormat format)
	{
		BinaryReader reader{ path };

		if (not reader.isOpen())
		{
			return{};
		}

		return detail::GetAudioDecoder().decode(reader, path, format);
	}

	AudioFormat GetAudioFormat(const FilePathView path)
	{
		BinaryReader reader{ path };

		if (not reader.isOpen())
		{
			return AudioFormat::Unknown;
		}

		return detail::GetAudioDecoder().getAudioFormat(reader);
	}

	StringView ToEncoderName(const AudioFormat format) noexcept
	{
		switch (format)
		{
		case AudioFormat::WAVE:
			return U"WAVE";
		case AudioFormat::MP3:
			return U"MP3";
		case AudioFormat::AAC:
			return U"AAC";
		case AudioFormat::OggVorbis:
			return U"OggVorbis";
		case AudioFormat::Opus:
			return U"Opus";
		// WMA, AIFF, FLAC and MIDI end here, so SaveWave passes the encoders an empty name for
		// them.
		default:
			return U"";
		}
	}

	bool SaveWave(const Wave& wave, const AudioFormat format, const FilePathView path)
	{
		if (wave.isEmpty())
		{
			return false;
		}

		IMorvaneAudioEncoder& encoders = detail::GetAudioEncoder();

		// Unknown and Unspecified share the value 0, so either one selects by extension.
		const String name = (format != AudioFormat::Unspecified)
			? String{ ToEncoderName(format) }
			: encoders.getEncoderNameFromExtension(FileSystem::Extension(path));

		return encoders.save(wave, name, path);
	}
}
