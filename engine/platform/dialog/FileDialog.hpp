// The system's open-file and save-file dialogs, the stand-in for the common file dialogs.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "base/Common.hpp"

namespace qrv::platform::dialog
{
	struct FileDialogFilter
	{
		/// UTF-8, as shown in the file-type list.
		std::string name;

		/// Patterns joined by ";" ("*.jpg;*.jpeg"); "*.*" for every file.
		std::string spec;
	};

	struct FileDialogRequest
	{
		bool save = false;

		/// The first is chosen at first; none: every file.
		std::vector<FileDialogFilter> filters;

		/// An existing folder to start in (UTF-8); empty for the system's choice.
		std::string folder;

		/// Empty for the dialog's own title.
		std::string title;

		/// A file in the folder that the open dialog selects at first, or the name the save
		/// dialog suggests; empty for none.
		std::string fileName;

		/// The X window the dialog belongs to and is modal to; 0 for none.
		unsigned long owner = 0;
	};

	enum class FileDialogAnswer : uint8
	{
		Chosen,

		Cancelled,

		/// There is no dialog to show on this system.
		Unavailable,
	};

	class IFileDialog
	{
	public:
		virtual ~IFileDialog() = default;

		/// Shows the dialog and waits for it; the chosen path (UTF-8) when the answer is Chosen.
		[[nodiscard]]
		virtual FileDialogAnswer show(const FileDialogRequest& request, std::string& path) = 0;
	};

	/// Dialogs shown by zenity, a program of its own: every text reaches it as one argument,
	/// never through a shell. Unavailable when zenity cannot be started.
	[[nodiscard]]
	std::unique_ptr<IFileDialog> OpenZenityFileDialog();
}
