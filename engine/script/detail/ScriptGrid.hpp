// The script type Grid<T>: width × height cells of any element type, row after row, which scripts
// hold by handle. Cells are the slots of Array<T> (ScriptElementSlots); unlike the array there is
// no spare capacity, and cells of primitive types start as zero.
#pragma once
#include <atomic>
#include "base/Common.hpp"

namespace AngelScript
{
	class asIScriptEngine;
	class asITypeInfo;

	struct ScriptGridBuffer
	{
		qrv::uint32 width;

		qrv::uint32 height;

		// The width × height slots follow the header.
	};

	class CScriptGrid
	{
	public:
		[[nodiscard]] static CScriptGrid* Create(asITypeInfo* type);

		[[nodiscard]] static CScriptGrid* Create(asITypeInfo* type, qrv::uint32 width, qrv::uint32 height);

		[[nodiscard]] static CScriptGrid* Create(asITypeInfo* type, qrv::uint32 width, qrv::uint32 height, const void* value);

		/// A new grid from a list of equally long rows.
		[[nodiscard]] static CScriptGrid* CreateFromList(asITypeInfo* type, void* list);

		CScriptGrid(const CScriptGrid&) = delete;

		CScriptGrid& operator=(const CScriptGrid&) = delete;

		void addRef() const noexcept;

		void release() const;

		/// The element pointer of the cell in column x and row y; null, raising "Index out of
		/// bounds", outside the grid.
		[[nodiscard]] void* at(qrv::uint32 x, qrv::uint32 y) const;

		void resize(qrv::uint32 width, qrv::uint32 height);

		[[nodiscard]] qrv::uint32 width() const noexcept;

		[[nodiscard]] qrv::uint32 height() const noexcept;

		void fill(const void* value);

		// ---- Garbage collector ----

		[[nodiscard]] qrv::int32 getRefCount() const noexcept;

		void setGCFlag() noexcept;

		[[nodiscard]] bool getGCFlag() const noexcept;

		void enumReferences(asIScriptEngine* engine);

		void releaseAllReferences(asIScriptEngine* engine);

	private:
		mutable std::atomic<qrv::int32> m_refCount{ 1 };

		mutable bool m_gcFlag = false;

		asITypeInfo* m_gridType = nullptr;

		ScriptGridBuffer* m_buffer = nullptr;

		qrv::int32 m_elementSize = 0;

		qrv::int32 m_elementTypeId = 0;

		explicit CScriptGrid(asITypeInfo* type);

		virtual ~CScriptGrid();

		[[nodiscard]] static CScriptGrid* Allocate(asITypeInfo* type);

		[[nodiscard]] ScriptGridBuffer* createBuffer(qrv::uint32 width, qrv::uint32 height, bool construct) const;

		void destroyBuffer(ScriptGridBuffer* buffer) const noexcept;

		void announce();

		[[nodiscard]] void* slotAt(qrv::uint32 x, qrv::uint32 y) const noexcept;
	};
}
