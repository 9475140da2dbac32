// The open-file dialog for audio: the chosen file as a wave or an audio.
#pragma once
#include "audio/Audio.hpp"
#include "audio/Wave.hpp"
#include "core/window/Dialog.hpp"

namespace qrv::Dialog
{
	/// The chosen file decoded (its format detected); the empty wave when nothing was chosen.
	[[nodiscard]]
	Wave OpenWave(FilePathView defaultPath = U"", StringView title = U"");

	/// The chosen file decoded whole; the empty audio when nothing was chosen.
	[[nodiscard]]
	Audio OpenAudio(FilePathView defaultPath = U"", StringView title = U"");

	/// The chosen file, streamed.
	[[nodiscard]]
	Audio OpenAudio(AudioFileStreaming streaming, FilePathView defaultPath = U"", StringView title = U"");
}
