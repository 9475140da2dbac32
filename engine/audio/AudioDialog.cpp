/*
 * Joins the open-file dialog to the Wave and Audio constructors: each function offers the same
 * audio file filters and builds its result from the chosen path.
 */
#include "audio/AudioDialog.hpp"

namespace qrv::Dialog
{
	Wave OpenWave(const FilePathView defaultPath, const StringView title)
	{
		if (const Optional<FilePath> path = OpenFile(detail::AudioFilesToOpen(), defaultPath, title))
		{
			return Wave{ *path };
		}

		return Wave{};
	}

	Audio OpenAudio(const FilePathView defaultPath, const StringView title)
	{
		if (const Optional<FilePath> path = OpenFile(detail::AudioFilesToOpen(), defaultPath, title))
		{
			return Audio{ *path };
		}

		return Audio{};
	}

	Audio OpenAudio(const AudioFileStreaming streaming, const FilePathView defaultPath, const StringView title)
	{
		if (const Optional<FilePath> path = OpenFile(detail::AudioFilesToOpen(), defaultPath, title))
		{
			// The tag selects the streaming constructor, the one difference from the overload
			// above.
			return Audio{ streaming, *path };
		}

		return Audio{};
	}
}
