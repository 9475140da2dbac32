/*
 * Shows the open-file and save-file dialogs and supplies the filter lists they offer. The public
 * functions all end in one routine, which turns filters, starting path and texts into a UTF-8
 * request, shows it through a shared dialog object and turns the answer into a full path or none.
 * That object is created on first use and can be replaced; a mutex covers both its replacement and
 * its use. The image functions add decoding or saving on top of the chosen path.
 */
#include "core/window/Dialog.hpp"
#include <mutex>
#include "base/Unicode.hpp"
#include "base/Log.hpp"
#include "image/Image.hpp"
#include "platform/dialog/FileDialog.hpp"
#include "platform/sdl/SDLMainWindow.hpp"
#include "platform/x11/X11OwnedWindows.hpp"

namespace qrv
{
	namespace
	{
		// Guards g_dialog, and stays held while a dialog is open.
		std::mutex g_dialogMutex;

		// Null until the first Show, which fills it; later calls reuse the same object.
		std::unique_ptr<platform::dialog::IFileDialog> g_dialog;

		// Builds the request before taking the lock, then blocks in the dialog's show until there
		// is an answer.
		[[nodiscard]]
		Optional<FilePath> Show(const bool save, const Array<FileFilter>& filters, const FilePathView defaultPath,
			const StringView title, const StringView fileName)
		{
			platform::dialog::FileDialogRequest request;
			request.save = save;

			for (const detail::FileTypeSpec& type : detail::MakeFileTypeSpecs(filters))
			{
				request.filters.push_back({ Unicode::ToUTF8(type.name), Unicode::ToUTF8(type.spec) });
			}

			// A starting folder that does not exist is left out, not a failure; a file starts in its
			// folder, selected (open) or suggested (save, unless a name is given).
			FilePath preselected;

			if (not defaultPath.empty())
			{
				// Made absolute first, so a relative path is resolved against the program's
				// current folder and not the dialog's.
				if (const FilePath full = FileSystem::FullPath(defaultPath); FileSystem::IsDirectory(full))
				{
					request.folder = Unicode::ToUTF8(full);
				}
				else if (FileSystem::IsFile(full))
				{
					// For example, an existing /data/cat.png starts the dialog in /data with
					// cat.png as the preselected name.
					request.folder = Unicode::ToUTF8(FileSystem::ParentPath(full));
					preselected = FileSystem::FileName(full);
				}
			}

			request.title = Unicode::ToUTF8(title);
			// A name given by the caller wins over the one taken from defaultPath; with neither,
			// the name stays empty.
			request.fileName = Unicode::ToUTF8(fileName.empty() ? StringView{ preselected } : fileName);
			request.owner = platform::x11::WindowId(platform::sdl::GetMainWindow());

			// Held until the function returns, so a second caller waits for the first dialog to
			// close and the object cannot be replaced while it is showing.
			std::lock_guard lock{ g_dialogMutex };

			if (not g_dialog)
			{
				g_dialog = platform::dialog::OpenZenityFileDialog();
			}

			std::string path;

			switch (g_dialog->show(request, path))
			{
			case platform::dialog::FileDialogAnswer::Chosen:
				return FileSystem::FullPath(Unicode::FromUTF8(path));
			default:
				// Cancelled, or no dialog on this system: none, and nothing to log.
				return none;
			}
		}
	}

	namespace Dialog
	{
		Optional<FilePath> OpenFile(const Array<FileFilter>& filters, const FilePathView defaultPath, const StringView title)
		{
			return Show(false, filters, defaultPath, title, U"");
		}

		Optional<FilePath> SaveFile(const Array<FileFilter>& filters, const FilePathView defaultPath, const StringView title, const StringView fileName)
		{
			return Show(true, filters, defaultPath, title, fileName);
		}

		// A cancelled dialog gives the empty image without any file being read.
		Image OpenImage(const FilePathView defaultPath, const StringView title)
		{
			if (const Optional<FilePath> path = OpenFile(detail::ImagesToOpen(), defaultPath, title))
			{
				return Image{ *path };
			}

			return Image{};
		}

		Optional<FilePath> SaveImage(const FilePathView defaultPath, const StringView title)
		{
			return SaveFile(detail::ImagesToSave(), defaultPath, title);
		}

		Optional<FilePath> SaveWave(const FilePathView defaultPath, const StringView title)
		{
			return SaveFile(detail::WavesToSave(), defaultPath, title);
		}
	}

	// False can mean an empty image, a cancelled dialog or a failed save; only the empty image is
	// logged here.
	bool Image::saveWithDialog() const
	{
		// Checked before the dialog opens, so the user is not asked for a path when there is
		// nothing to write.
		if (isEmpty())
		{
			LogToEngine(LogLevel::Fail, U"Image::saveWithDialog(): Image is empty");
			return false;
		}

		if (const Optional<FilePath> path = Dialog::SaveImage())
		{
			return save(*path);
		}

		return false;
	}

	namespace detail
	{
		const Array<FileFilter>& AudioFilesToOpen()
		{
			// Built on the first call and kept for the life of the program, so the returned
			// reference stays valid.
			static const Array<FileFilter> filters{ FileFilter::AllAudioFiles(), FileFilter::WAVE(), FileFilter::MP3(),
				FileFilter::AAC(), FileFilter::OggVorbis(), FileFilter::Opus(), FileFilter::MIDI(), FileFilter::WMA(), FileFilter::FLAC() };
			return filters;
		}

		const Array<FileFilter>& ImagesToOpen()
		{
			static const Array<FileFilter> filters{ FileFilter::AllImageFiles(), FileFilter::PNG(), FileFilter::JPEG(),
				FileFilter::BMP(), FileFilter::GIF(), FileFilter::TGA(), FileFilter::SVG(), FileFilter::WebP(), FileFilter::PPM() };
			return filters;
		}

		const Array<FileFilter>& ImagesToSave()
		{
			// Has no combined entry, unlike the lists for opening, and leaves out SVG, which is
			// offered for opening only.
			static const Array<FileFilter> filters{ FileFilter::PNG(), FileFilter::JPEG(), FileFilter::BMP(), FileFilter::GIF(),
				FileFilter::TGA(), FileFilter::WebP(), FileFilter::PPM() };
			return filters;
		}

		const Array<FileFilter>& WavesToSave()
		{
			static const Array<FileFilter> filters{ FileFilter::WAVE(), FileFilter::OggVorbis() };
			return filters;
		}

		Array<FileTypeSpec> MakeFileTypeSpecs(const Array<FileFilter>& filters)
		{
			Array<FileTypeSpec> types;

			for (const FileFilter& filter : filters)
			{
				String spec;

				// The separator depends on the index alone, so an empty pattern still leaves its
				// place: an empty one followed by png gives ";*.png".
				for (size_t i = 0; i < filter.patterns.size(); ++i)
				{
					if (i != 0)
					{
						spec.push_back(U';');
					}

					// An empty pattern stays empty.
					if (not filter.patterns[i].empty())
					{
						spec += (U"*." + filter.patterns[i]);
					}
				}

				// The catch-all applies only when the pattern list itself is empty; a list holding
				// one empty pattern gives an empty spec.
				types.push_back(FileTypeSpec{ filter.name, (filter.patterns.empty() ? String{ U"*.*" } : spec) });
			}

			return types;
		}

		void SetFileDialogForTesting(std::unique_ptr<platform::dialog::IFileDialog> dialog)
		{
			std::lock_guard lock{ g_dialogMutex };
			// The earlier dialog object is destroyed here under the lock, so never during its own
			// show. After a null, the next Show creates the system's dialog again.
			g_dialog = std::move(dialog);
		}
	}
}
