// The drag-and-drop component over SDL's drop events, with the hover and the position of the
// X server's XDND messages, which SDL reads but does not pass on.
#pragma once
#include <mutex>
#include "core/input/detail/IMorvaneDragDrop.hpp"

namespace qrv
{
	class CDragDrop final : public IMorvaneDragDrop
	{
	public:
		CDragDrop() = default;

		~CDragDrop() override;

		void init() override;

		void update() override;

		void acceptFilePaths(bool accept) override;

		void acceptText(bool accept) override;

		[[nodiscard]] Optional<DragStatus> dragOver() const override;

		[[nodiscard]] bool hasNewFilePaths() const override { return (not m_filePaths.empty()); }

		[[nodiscard]] bool hasNewText() const override { return (not m_texts.empty()); }

		void clear() override;

		[[nodiscard]] Array<DroppedFilePath> getDroppedFilePaths() override;

		[[nodiscard]] Array<DroppedText> getDroppedText() override;

		void makeDragDrop(const Array<String>& paths) override;

		/// UI thread, after each pump pass: starts the drag the program queued, if any, and returns
		/// when it has ended.
		void processDragOut();

		// UI thread: SDL's drop sequence (begin, files or texts, complete) at a client position.

		void onDropBegin();

		void onDropFile(std::string_view utf8Path);

		void onDropText(std::string_view utf8Text);

		/// `pointerPos`: where the pointer was last seen, used when no XDND message gave the drop's place.
		void onDropComplete(const Point& pointerPos);

		// UI thread: the XDND messages of a drag from another program.
		void onDragEnter(bool offersFiles, bool offersText);

		void onDragPosition(const Point& clientPos);

		void onDragLeave();

		void onDragDrop();

	private:
		struct Target
		{
			Array<DroppedFilePath> filePaths;

			Array<DroppedText> texts;

			// The items of the drop in progress, until its completion stamps them.
			Array<DroppedFilePath> pendingFilePaths;

			Array<DroppedText> pendingTexts;

			DragItemType itemType = DragItemType::FilePaths;

			Point pos{ 0, 0 };

			bool dragging = false;

			// The drag in progress told its position in XDND messages.
			bool xdnd = false;

			bool acceptFilePaths = true;

			bool acceptText = false;
		};

		mutable std::mutex m_targetMutex;

		Target m_target;

		bool m_registered = false;

		Array<DroppedFilePath> m_filePaths;

		Array<DroppedText> m_texts;

		DragItemType m_itemType = DragItemType::FilePaths;

		Point m_pos{ 0, 0 };

		bool m_dragging = false;

		std::mutex m_dragOutMutex;

		// Queued by the engine thread, taken by the UI thread.
		Array<String> m_dragOut;

		[[nodiscard]]
		Point toScene(const Point& client) const;
	};
}
