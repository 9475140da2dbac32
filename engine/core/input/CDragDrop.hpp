// The drag-and-drop component over SDL's drop events.
#pragma once
#include <mutex>
#include "core/input/IMorvaneDragDrop.hpp"

namespace qrv
{
	// Holds two sets of drop data: m_target, which also has the items of a drop in progress, and
	// the component's own lists, from which the hasNew queries answer.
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

		// Tests the component's own list without locking, so items still in m_target do not count
		// as new.
		[[nodiscard]] bool hasNewFilePaths() const override { return (not m_filePaths.empty()); }

		[[nodiscard]] bool hasNewText() const override { return (not m_texts.empty()); }

		void clear() override;

		[[nodiscard]] Array<DroppedFilePath> getDroppedFilePaths() override;

		[[nodiscard]] Array<DroppedText> getDroppedText() override;

		void makeDragDrop(const Array<String>& paths) override;

		// UI thread: SDL's drop sequence (begin, files or texts, complete) at a client position.

		void onDropBegin();

		void onDropFile(std::string_view utf8Path);

		void onDropText(std::string_view utf8Text);

		// The only step of the sequence that brings a position, which is why files and texts wait
		// in the pending lists until it arrives.
		void onDropComplete(const Point& clientPos);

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

			// File paths are accepted from the start, while text is refused until it is asked for.
			bool acceptFilePaths = true;

			bool acceptText = false;
		};

		// Mutable so that const methods such as dragOver can lock it.
		mutable std::mutex m_targetMutex;

		Target m_target;

		bool m_registered = false;

		// Separate from the list of the same purpose in m_target; hasNewFilePaths looks only here.
		Array<DroppedFilePath> m_filePaths;

		Array<DroppedText> m_texts;

		DragItemType m_itemType = DragItemType::FilePaths;

		Point m_pos{ 0, 0 };

		bool m_dragging = false;

		bool m_dragOutReported = false;

		[[nodiscard]]
		Point toScene(const Point& client) const;
	};
}
