// The interface of one audio format's encoder.
#pragma once
#include "audio/Wave.hpp"
#include "base/ByteArray.hpp"
#include "base/IWriter.hpp"
#include "base/String.hpp"

namespace qrv
{
	/// The interface of one audio format's encoder.
	class IAudioEncoder
	{
	/// Destroys the encoder.
	public:
		virtual ~IAudioEncoder() = default;
/// The format's name, such as "WAVE".

		[[nodiscard]] virtual StringView name() const = 0;
/// Lower-case extensions without the dot.

		[[nodiscard]] virtual const Array<String>& possibleExtensions() const = 0;

		/// Encodes into a new file, which replaces the path only when everything was written.
		virtual bool save(const Wave& wave, FilePathView path) const = 0;

		/// The encoded bytes; empty on failure.
		[[nodiscard]] virtual ByteArray encode(const Wave& wave) const = 0;

		/// Writes at the writer's position; false when something was not written.
		virtual bool encodeTo(const Wave& wave, IWriter& writer) const = 0;
	};
}
