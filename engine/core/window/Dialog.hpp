// The system's open-file and save-file dialogs. Each call blocks the engine thread until the
// dialog closes; the window goes on receiving its events meanwhile. Every failure, a cancel
// included, gives none (or the empty object of the functions that open a file).
#pragma once
#include <memory>
#include "base/Array.hpp"
#include "base/FileSystem.hpp"
#include "base/Optional.hpp"
#include "core/window/FileFilter.hpp"
#include "image/Image.hpp"

namespace qrv::platform::dialog
{
	class IFileDialog;
}

namespace qrv
{
	/// The system's open-file and save-file dialogs.
	namespace Dialog
	{
		/// `defaultPath`: a folder to start in (ignored when it does not exist); empty texts are
		/// not given.
		[[nodiscard]]
		Optional<FilePath> OpenFile(const Array<FileFilter>& filters = {}, FilePathView defaultPath = U"", StringView title = U"");

		/// `fileName`: the name suggested.
		[[nodiscard]]
		Optional<FilePath> SaveFile(const Array<FileFilter>& filters = {}, FilePathView defaultPath = U"", StringView title = U"",
			StringView fileName = U"");

		/// The chosen image file decoded; the empty image when nothing was chosen.
		[[nodiscard]]
		Image OpenImage(FilePathView defaultPath = U"", StringView title = U"");

		/// A path to save an image to, among the formats the engine can write.
		[[nodiscard]]
		Optional<FilePath> SaveImage(FilePathView defaultPath = U"", StringView title = U"");

		/// A path to save a wave to (WAVE or Ogg Vorbis).
		[[nodiscard]]
		Optional<FilePath> SaveWave(FilePathView defaultPath = U"", StringView title = U"");
	}

	namespace detail
	{
		/// The four lists the dialogs offer: audio and images to open, images and waves to save.
		[[nodiscard]] const Array<FileFilter>& AudioFilesToOpen();

		[[nodiscard]] const Array<FileFilter>& ImagesToOpen();

		[[nodiscard]] const Array<FileFilter>& ImagesToSave();

		[[nodiscard]] const Array<FileFilter>& WavesToSave();

		struct FileTypeSpec
		{
			String name;

			/// "*.jpg;*.jpeg"; "*.*" for a filter without patterns.
			String spec;
		};

		/// The dialog's file types, in the order of the filters.
		[[nodiscard]]
		Array<FileTypeSpec> MakeFileTypeSpecs(const Array<FileFilter>& filters);

		/// Shows the dialogs through `dialog` from now on (tests); null: the system's again.
		void SetFileDialogForTesting(std::unique_ptr<platform::dialog::IFileDialog> dialog);
	}
}
