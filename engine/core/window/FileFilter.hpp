// The file types a file dialog offers.
#pragma once
#include "base/Array.hpp"
#include "base/String.hpp"

namespace qrv
{
	/// A file type a file dialog offers: its name and extensions.
	struct FileFilter
	{
		/// Shown in the dialog's file-type list.
		String name;

		/// Extensions without the dot; none for every file.
		Array<String> patterns;

		/// A ready filter: every audio or image type, or one file type.
		///@{
		[[nodiscard]] static FileFilter AllAudioFiles();
		[[nodiscard]] static FileFilter AllImageFiles();
		[[nodiscard]] static FileFilter AAC();
		[[nodiscard]] static FileFilter BMP();
		[[nodiscard]] static FileFilter FLAC();
		[[nodiscard]] static FileFilter GIF();
		[[nodiscard]] static FileFilter JPEG();
		[[nodiscard]] static FileFilter MIDI();
		[[nodiscard]] static FileFilter MP3();
		[[nodiscard]] static FileFilter OggVorbis();
		[[nodiscard]] static FileFilter Opus();
		[[nodiscard]] static FileFilter PNG();
		[[nodiscard]] static FileFilter PPM();
		[[nodiscard]] static FileFilter SVG();
		[[nodiscard]] static FileFilter TGA();
		[[nodiscard]] static FileFilter WAVE();
		[[nodiscard]] static FileFilter WMA();
		[[nodiscard]] static FileFilter WebP();
		///@}
	};
}
