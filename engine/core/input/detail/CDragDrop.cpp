/*
 * Carries drops from the window's event handlers to the program, and file drags from the program
 * out to other windows. The onDrop and onDrag handlers collect into m_target under m_targetMutex;
 * update() moves the finished items into members that the queries read without a lock. Positions
 * stay in client coordinates until a query converts them to the scene. A drag out travels the
 * other way: makeDragDrop stores the paths under a second mutex and processDragOut picks them up.
 */
#include "core/input/detail/CDragDrop.hpp"
#include "base/FileSystem.hpp"
#include "base/Time.hpp"
#include "base/Unicode.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/input/detail/IMorvaneDragDrop.hpp"
#include "core/window/detail/IMorvaneCursor.hpp"
#include "core/window/detail/IMorvaneWindow.hpp"
#include "base/Log.hpp"
#include "core/window/detail/WindowProc.hpp"
#include "platform/sdl/SDLMainWindow.hpp"
#include "platform/sdl/SDLWindow.hpp"
#include "platform/x11/XdndSource.hpp"

namespace qrv
{
	std::unique_ptr<IMorvaneDragDrop> IMorvaneDragDrop::Create()
	{
		return std::make_unique<CDragDrop>();
	}

	CDragDrop::~CDragDrop()
	{
		// The lowest slot the window procedure reaches: its teardown ends the routing.
		detail::CloseWindowProcRouting();
	}

	void CDragDrop::init()
	{
		// Drops need a window to land on.
		m_registered = (MORVANE_ENGINE(Window)->getHandle() != nullptr);
	}

	void CDragDrop::update()
	{
		if (not m_registered)
		{
			return;
		}

		Array<DroppedFilePath> files;
		Array<DroppedText> texts;
		{
			// The lock covers just the copies and two swaps, so event handlers wait briefly at
			// most. Swapping with empty arrays also empties the shared lists, so no drop is
			// delivered twice.
			std::lock_guard lock{ m_targetMutex };
			m_dragging = m_target.dragging;
			m_itemType = m_target.itemType;
			m_pos = m_target.pos;
			files.swap(m_target.filePaths);
			texts.swap(m_target.texts);
		}

		// Appends instead of replacing: drops the program has not fetched stay available over
		// later frames until they are taken or cleared.
		m_filePaths.insert(m_filePaths.end(), std::make_move_iterator(files.begin()), std::make_move_iterator(files.end()));
		m_texts.insert(m_texts.end(), std::make_move_iterator(texts.begin()), std::make_move_iterator(texts.end()));
	}

	void CDragDrop::acceptFilePaths(const bool accept)
	{
		// Without a registered window the request is discarded, not remembered, so a call made
		// before init() has no effect.
		if (m_registered)
		{
			std::lock_guard lock{ m_targetMutex };
			m_target.acceptFilePaths = accept;
		}
	}

	void CDragDrop::acceptText(const bool accept)
	{
		if (m_registered)
		{
			std::lock_guard lock{ m_targetMutex };
			// Consulted at the next onDragEnter or onDropComplete. A drag already over the window
			// keeps the state it entered with, but its drop is filtered by the new value.
			m_target.acceptText = accept;
		}
	}

	Optional<DragStatus> CDragDrop::dragOver() const
	{
		// Reads the copies made by update(), so the answer stays the same throughout a frame and
		// needs no lock.
		if (not m_dragging)
		{
			return none;
		}

		return DragStatus{ m_itemType, toScene(m_pos) };
	}

	void CDragDrop::clear()
	{
		// Discards what update() has already delivered. A drop that completed since then is still
		// in m_target and arrives with the next update.
		m_filePaths.clear();
		m_texts.clear();
	}

	Array<DroppedFilePath> CDragDrop::getDroppedFilePaths()
	{
		Array<DroppedFilePath> result;
		// Hands over the whole list and leaves it empty, so a second call before new drops returns
		// nothing.
		result.swap(m_filePaths);

		for (DroppedFilePath& item : result)
		{
			// Converted when fetched, with the transform in force now, not the one at the time of
			// the drop.
			item.pos = toScene(item.pos);
		}

		return result;
	}

	Array<DroppedText> CDragDrop::getDroppedText()
	{
		Array<DroppedText> result;
		result.swap(m_texts);

		for (DroppedText& item : result)
		{
			item.pos = toScene(item.pos);
		}

		return result;
	}

	void CDragDrop::makeDragDrop(const Array<String>& paths)
	{
		if (m_registered)
		{
			std::lock_guard lock{ m_dragOutMutex };
			// Replaces a request that has not been picked up yet, so the last call wins, and an
			// empty array cancels it.
			m_dragOut = paths;
		}
	}

	void CDragDrop::processDragOut()
	{
		Array<String> paths;
		{
			std::lock_guard lock{ m_dragOutMutex };
			// Taking the request out makes it run once. The lock ends before the drag starts, so
			// makeDragDrop does not block for as long as the button is held.
			paths.swap(m_dragOut);
		}

		if ((not m_registered) || paths.empty())
		{
			return;
		}

		std::vector<std::string> native;

		for (const String& path : paths)
		{
			// Starts as the given path and stays so if FullPath returns nothing or throws; one
			// difficult path cannot stop the rest from being dragged.
			FilePath full = path;

			try
			{
				if (FilePath tidy = FileSystem::FullPath(path); not tidy.empty())
				{
					full = std::move(tidy);
				}
			}
			catch (const std::exception&)
			{
			}

			native.push_back(Unicode::ToUTF8(full));
		}

		// The engine thread's calls to the UI thread (a hidden or clipped cursor makes some every
		// frame) are served while the button is held, so its frames go on.
		(void)platform::x11::DragFilesOut(platform::sdl::GetMainWindow(), native, [] { (void)platform::sdl::ServeUIThreadCalls(); });
	}

	void CDragDrop::onDropBegin()
	{
		std::lock_guard lock{ m_targetMutex };
		// Removes items left by an earlier drop that never reached onDropComplete, so they cannot
		// join this one.
		m_target.pendingFilePaths.clear();
		m_target.pendingTexts.clear();
	}

	void CDragDrop::onDropFile(const std::string_view utf8Path)
	{
		// The whole path, however long. SDL gives it absolute already; the full form only tidies it,
		// and a path the file system refuses to examine (a name over 255 bytes) stays as given.
		FilePath path = Unicode::FromUTF8(utf8Path);

		try
		{
			if (FilePath full = FileSystem::FullPath(path); not full.empty())
			{
				path = std::move(full);
			}
		}
		catch (const std::exception&)
		{
		}

		// Locked only after the file system work, so update() is not held up by a slow path
		// lookup. The position and time are fillers that onDropComplete overwrites.
		std::lock_guard lock{ m_targetMutex };
		m_target.itemType = DragItemType::FilePaths;
		m_target.pendingFilePaths.push_back(DroppedFilePath{ std::move(path), Point{ 0, 0 }, 0 });
	}

	void CDragDrop::onDropText(const std::string_view utf8Text)
	{
		String text = Unicode::FromUTF8(utf8Text);
		std::lock_guard lock{ m_targetMutex };
		m_target.itemType = DragItemType::Text;
		// Held as pending until onDropComplete, so update() never sees half a drop.
		m_target.pendingTexts.push_back(DroppedText{ std::move(text), Point{ 0, 0 }, 0 });
	}

	void CDragDrop::onDropComplete(const Point& pointerPos)
	{
		// Read once, so the items of one drop share the same timestamp.
		const uint64 time = Time::GetMillisec();
		std::lock_guard lock{ m_targetMutex };
		// When drag events announced this drop, the last position from onDragPosition is used;
		// otherwise the caller's pointer position is. This has to be decided before xdnd is reset
		// below.
		const Point clientPos = (m_target.xdnd ? m_target.pos : pointerPos);
		m_target.pos = clientPos;
		m_target.dragging = false;
		m_target.xdnd = false;

		// Acceptance is applied per kind at the end of the drop; pending items of a kind not
		// accepted are thrown away by the clears below.
		if (m_target.acceptFilePaths)
		{
			for (DroppedFilePath& item : m_target.pendingFilePaths)
			{
				item.pos = clientPos;
				item.timeMillisec = time;
				m_target.filePaths.push_back(std::move(item));
			}
		}

		if (m_target.acceptText)
		{
			for (DroppedText& item : m_target.pendingTexts)
			{
				item.pos = clientPos;
				item.timeMillisec = time;
				m_target.texts.push_back(std::move(item));
			}
		}

		m_target.pendingFilePaths.clear();
		m_target.pendingTexts.clear();
	}

	void CDragDrop::onDragEnter(const bool offersFiles, const bool offersText)
	{
		std::lock_guard lock{ m_targetMutex };
		// Tells onDropComplete that positions come from the drag events, whether or not the drag
		// is accepted.
		m_target.xdnd = true;

		// Files first, as a drag that offers both is a drag of files; one not accepted shows nothing.
		if (offersFiles)
		{
			m_target.itemType = DragItemType::FilePaths;
			m_target.dragging = m_target.acceptFilePaths;
		}
		else if (offersText && m_target.acceptText)
		{
			m_target.itemType = DragItemType::Text;
			m_target.dragging = true;
		}
		else
		{
			m_target.dragging = false;
		}
	}

	void CDragDrop::onDragPosition(const Point& clientPos)
	{
		std::lock_guard lock{ m_targetMutex };
		m_target.pos = clientPos;
	}

	void CDragDrop::onDragLeave()
	{
		std::lock_guard lock{ m_targetMutex };
		m_target.dragging = false;
		// The drag went away without a drop, so a later drop without drag events must fall back to
		// its own pointer position.
		m_target.xdnd = false;
	}

	void CDragDrop::onDragDrop()
	{
		std::lock_guard lock{ m_targetMutex };
		// Ends the hover display but leaves xdnd set, because onDropComplete still needs it to
		// choose the position.
		m_target.dragging = false;
	}

	Point CDragDrop::toScene(const Point& client) const
	{
		// The cursor's transform maps scene to client, so its inverse is applied. With a scale of
		// 2, client (101, 50) becomes (50.5, 25), and the casts cut that to (50, 25); they round
		// toward zero, so -0.5 becomes 0.
		const Mat3x2 inverse = MORVANE_ENGINE(Cursor)->getScreenTransform().inverse();
		const Float2 scene = inverse.transformPoint(Float2{ static_cast<float>(client.x), static_cast<float>(client.y) });
		return Point{ static_cast<int32>(scene.x), static_cast<int32>(scene.y) };
	}

	namespace DragDrop
	{
		void AcceptFilePaths(const bool accept) { MORVANE_ENGINE(DragDrop)->acceptFilePaths(accept); }

		void AcceptText(const bool accept) { MORVANE_ENGINE(DragDrop)->acceptText(accept); }

		Optional<DragStatus> DragOver() { return MORVANE_ENGINE(DragDrop)->dragOver(); }

		bool HasNewFilePaths() { return MORVANE_ENGINE(DragDrop)->hasNewFilePaths(); }

		bool HasNewText() { return MORVANE_ENGINE(DragDrop)->hasNewText(); }

		void Clear() { MORVANE_ENGINE(DragDrop)->clear(); }

		Array<DroppedFilePath> GetDroppedFilePaths() { return MORVANE_ENGINE(DragDrop)->getDroppedFilePaths(); }

		Array<DroppedText> GetDroppedText() { return MORVANE_ENGINE(DragDrop)->getDroppedText(); }

		// Asks the platform about the main window directly, without going through the component.
		bool IsDragOutAvailable() noexcept { return platform::x11::CanDragOut(platform::sdl::GetMainWindow()); }

		// Only records the paths; the drag itself begins when processDragOut next runs.
		void MakeDragDrop(const Array<String>& paths) { MORVANE_ENGINE(DragDrop)->makeDragDrop(paths); }
	}
}
