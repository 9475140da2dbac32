// The drag-and-drop component: files and text dropped onto the window, taken over once
// a frame. Dragging files out of the window is not available (SDL2 has no drag source).
#pragma once
#include "core/input/DragDrop.hpp"
#include "base/Array.hpp"
#include "base/Optional.hpp"
#include "base/String.hpp"
#include "kernel/EngineInstance.hpp"
#include "geometry/Point.hpp"

namespace qrv
{
	class IMorvaneDragDrop : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneDragDrop> Create();

		virtual ~IMorvaneDragDrop() = default;

		virtual void init() = 0;

		virtual void update() = 0;

		virtual void acceptFilePaths(bool accept) = 0;

		virtual void acceptText(bool accept) = 0;

		/// Something is being dragged over the window (SDL2 tells only between the start and the
		/// end of a drop, not while the pointer merely hovers).
		[[nodiscard]] virtual Optional<DragStatus> dragOver() const = 0;

		[[nodiscard]] virtual bool hasNewFilePaths() const = 0;

		[[nodiscard]] virtual bool hasNewText() const = 0;

		virtual void clear() = 0;

		/// Moves the dropped paths out: a second call gives nothing until the next drop.
		[[nodiscard]] virtual Array<DroppedFilePath> getDroppedFilePaths() = 0;

		[[nodiscard]] virtual Array<DroppedText> getDroppedText() = 0;

		/// Unavailable: SDL2 cannot start a drag out of the window. Logs that once and does nothing.
		virtual void makeDragDrop(const Array<String>& paths) = 0;
	};
}
