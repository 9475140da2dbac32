// The interface of one audio format's decoder. Decoders never throw: a failure gives the empty wave.
#pragma once
#include "audio/Wave.hpp"
#include "base/IReader.hpp"
#include "base/String.hpp"

namespace qrv
{
	/// The interface of one audio format's decoder; decoders never throw, a failure gives the empty wave.
	class IAudioDecoder
	{
	public:
		/// The bytes every header test sees, zero past the end of a short source.
		static constexpr size_t HeaderSize = 48;

		/// Destroys the decoder.
		virtual ~IAudioDecoder() = default;

		/// The format's name, such as "WAVE".
		[[nodiscard]] virtual StringView name() const = 0;

		/// True if the first bytes of a source look like this format.
		[[nodiscard]] virtual bool isHeader(const uint8 (&bytes)[HeaderSize]) const = 0;

		/// Lower-case extensions without the dot.
		[[nodiscard]] virtual const Array<String>& possibleExtensions() const = 0;

		/// The format this decoder reads.
		[[nodiscard]] virtual AudioFormat audioFormat() const = 0;

		/// Decodes from the reader's current position.
		[[nodiscard]] virtual Wave decode(IReader& reader, FilePathView pathHint) const = 0;

		/// Opens the path and decodes it; the empty wave when it does not open.
		[[nodiscard]] virtual Wave decodeFile(FilePathView path) const;
	};
}
