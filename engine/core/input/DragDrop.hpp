// Drag and drop: the files and texts dropped onto the window, taken over once a frame.
#pragma once
#include "base/Array.hpp"
#include "base/Optional.hpp"
#include "base/String.hpp"
#include "geometry/Point.hpp"

namespace qrv
{
	enum class DragItemType : uint8
	{
		FilePaths,
		Text,
	};

	struct DroppedFilePath
	{
		String path;

		/// Scene pixels when the program takes it.
		Point pos{ 0, 0 };

		uint64 timeMillisec = 0;
	};

	struct DroppedText
	{
		String text;

		Point pos{ 0, 0 };

		uint64 timeMillisec = 0;
	};

	struct DragStatus
	{
		DragItemType itemType = DragItemType::FilePaths;

		Point cursorPos{ 0, 0 };
	};

	namespace DragDrop
	{
		void AcceptFilePaths(bool accept);

		void AcceptText(bool accept);

		[[nodiscard]] Optional<DragStatus> DragOver();

		[[nodiscard]] bool HasNewFilePaths();

		[[nodiscard]] bool HasNewText();

		void Clear();

		[[nodiscard]] Array<DroppedFilePath> GetDroppedFilePaths();

		[[nodiscard]] Array<DroppedText> GetDroppedText();

		/// Whether files can be dragged out of the window: when it is on an X server (XDND).
		[[nodiscard]] bool IsDragOutAvailable() noexcept;

		void MakeDragDrop(const Array<String>& paths);
	}
}
