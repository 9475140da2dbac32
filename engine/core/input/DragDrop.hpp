// Drag and drop: the files and texts dropped onto the window, taken over once a frame.
#pragma once
#include "base/Array.hpp"
#include "base/Optional.hpp"
#include "base/String.hpp"
#include "geometry/Point.hpp"

namespace qrv
{
	/// What a drag over the window carries.
	enum class DragItemType : uint8
	{
		FilePaths, ///< One or more files.
		Text, ///< A piece of text.
	};

	/// One file dropped onto the window.
	struct DroppedFilePath
	{
		/// The file's full path.
		String path;

		/// Scene pixels when the program takes it.
		Point pos{ 0, 0 };

		/// When it was dropped, in milliseconds of Time::GetMillisec().
		uint64 timeMillisec = 0;
	};

	/// A piece of text dropped onto the window.
	struct DroppedText
	{
		/// The text.
		String text;

		/// Where it was dropped, in scene pixels when the program takes it.
		Point pos{ 0, 0 };

		/// When it was dropped, in milliseconds of Time::GetMillisec().
		uint64 timeMillisec = 0;
	};

	/// A drag hovering over the window.
	struct DragStatus
	{
		/// What the drag carries.
		DragItemType itemType = DragItemType::FilePaths;

		/// The cursor's position over the window, in scene pixels.
		Point cursorPos{ 0, 0 };
	};

	/// Files and text dropped onto the window, and files dragged out of it.
	namespace DragDrop
	{
		/// Whether the window takes dropped files.
		void AcceptFilePaths(bool accept);

		/// Whether the window takes dropped text.
		void AcceptText(bool accept);

		/// The drag hovering over the window, if one is.
		[[nodiscard]] Optional<DragStatus> DragOver();

		/// Whether files were dropped that the program has not taken yet.
		[[nodiscard]] bool HasNewFilePaths();

		/// Whether text was dropped that the program has not taken yet.
		[[nodiscard]] bool HasNewText();

		/// Forgets every drop the program has not taken.
		void Clear();

		/// Takes the dropped files: each is returned once.
		[[nodiscard]] Array<DroppedFilePath> GetDroppedFilePaths();

		/// Takes the dropped texts: each is returned once.
		[[nodiscard]] Array<DroppedText> GetDroppedText();

		/// Whether files can be dragged out of the window: when it is on an X server (XDND).
		[[nodiscard]] bool IsDragOutAvailable() noexcept;

		/// Starts dragging the files out of the window, to be dropped on another program.
		void MakeDragDrop(const Array<String>& paths);
	}
}
