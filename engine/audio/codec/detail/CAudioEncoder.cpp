/*
 * Keeps an ordered list of owned encoders and forwards each save or encode request to the one
 * whose name matches exactly. The three request methods share one linear lookup, and a name that
 * matches nothing gives false or an empty byte array rather than an error. The list starts empty,
 * so init or add has to run before a request can succeed.
 */
#include "audio/codec/detail/CAudioEncoder.hpp"
#include <algorithm>
#include "audio/codec/AudioEncoders.hpp"

namespace qrv
{
	std::unique_ptr<IMorvaneAudioEncoder> IMorvaneAudioEncoder::Create()
	{
		return std::make_unique<CAudioEncoder>();
	}

	CAudioEncoder::~CAudioEncoder()
	{
		for (auto& encoder : m_encoders)
		{
			encoder.reset();
		}
	}

	void CAudioEncoder::init()
	{
		m_encoders.push_back(std::make_unique<WAVEEncoder>());
		m_encoders.push_back(std::make_unique<OggVorbisEncoder>());
	}

	// Returns a borrowed pointer into m_encoders; it dangles once that encoder is removed, so
	// callers use it at once and don't store it.
	const IAudioEncoder* CAudioEncoder::find(const StringView name) const
	{
		for (const auto& encoder : m_encoders)
		{
			if (encoder->name() == name)
			{
				return encoder.get();
			}
		}

		return nullptr;
	}

	String CAudioEncoder::getEncoderNameFromExtension(const StringView extension) const
	{
		if (extension.empty())
		{
			return{};
		}

		for (const auto& encoder : m_encoders)
		{
			for (const auto& candidate : encoder->possibleExtensions())
			{
				if (candidate == extension)
				{
					return String{ encoder->name() };
				}
			}
		}

		return{};
	}

	bool CAudioEncoder::save(const Wave& wave, const StringView encoderName, const FilePathView path) const
	{
		const IAudioEncoder* encoder = find(encoderName);
		return encoder && encoder->save(wave, path);
	}

	ByteArray CAudioEncoder::encode(const Wave& wave, const StringView encoderName) const
	{
		const IAudioEncoder* encoder = find(encoderName);
		return encoder ? encoder->encode(wave) : ByteArray{};
	}

	bool CAudioEncoder::encodeTo(const Wave& wave, const StringView encoderName, IWriter& writer) const
	{
		const IAudioEncoder* encoder = find(encoderName);
		return encoder && encoder->encodeTo(wave, writer);
	}

	bool CAudioEncoder::add(std::unique_ptr<IAudioEncoder>&& encoder)
	{
		// The null test comes first because the name is read through the pointer. The move happens
		// after both tests, so a refused encoder stays with the caller.
		if ((not encoder) || find(encoder->name()))
		{
			return false;
		}

		m_encoders.push_back(std::move(encoder));
		return true;
	}

	void CAudioEncoder::remove(const StringView name)
	{
		m_encoders.remove_if([&](const auto& e) { return (e->name() == name); });
	}
}
