/*
 * Implements the script type Grid<T>, a reference-counted two-dimensional container whose cells
 * lie row by row in one buffer behind a small width and height header. The factories allocate the
 * grid, check the size, make the buffer and then announce the grid to the garbage collector. Cell
 * work is left to a ScriptElementSlots built from the grid type whenever it is needed. A grid may
 * have no buffer, after a failed creation or after the collector cleared it, and the methods then
 * treat it as 0 by 0. RegisterGrid binds all this to the engine.
 */
#include "script/detail/ScriptGrid.hpp"
#include <angelscript.h>
#include <algorithm>
#include <cstring>
#include <new>
#include <utility>
#include "script/detail/ScriptElementSlots.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;
using qrv::int32;
using qrv::uint32;
using qrv::uint64;
using qrv::detail::RaiseScriptException;
using qrv::detail::ScriptElementSlots;
using qrv::detail::ScriptSlotKind;

namespace
{
	// The cells start right behind the header in the same allocation, so one asFreeMem frees both.
	[[nodiscard]] unsigned char* Slots(ScriptGridBuffer* buffer) noexcept
	{
		return reinterpret_cast<unsigned char*>(buffer + 1);
	}

	[[nodiscard]] uint64 CellCount(const uint32 width, const uint32 height) noexcept
	{
		// Widened before multiplying: 65536 by 65536 would wrap to 0 in 32 bits and pass the size
		// checks.
		return (static_cast<uint64>(width) * height);
	}

	// A false result makes the engine refuse the instance. Setting noGarbageCollection takes
	// asOBJ_GC from the instance's flags, which announce reads later.
	bool TemplateCallback(asITypeInfo* type, bool& noGarbageCollection)
	{
		return qrv::detail::CheckScriptContainerSubtype(type, noGarbageCollection, "array");
	}
}

namespace AngelScript
{
	CScriptGrid::CScriptGrid(asITypeInfo* type)
		: m_gridType{ type }
		, m_elementSize{ ScriptElementSlots{ type }.size() }
		, m_elementTypeId{ type->GetSubTypeId() }
	{
		m_gridType->AddRef();
	}

	CScriptGrid::~CScriptGrid()
	{
		// The cells go first, since releasing them still needs the element type reached through
		// m_gridType.
		destroyBuffer(m_buffer);
		m_gridType->Release();
	}

	CScriptGrid* CScriptGrid::Allocate(asITypeInfo* type)
	{
		// Memory comes from the engine's allocator with placement new, which is why release calls
		// the destructor by hand and then asFreeMem.
		void* memory = asAllocMem(sizeof(CScriptGrid));

		if (memory == nullptr)
		{
			RaiseScriptException("Out of memory");
			return nullptr;
		}

		return new (memory) CScriptGrid{ type };
	}

	CScriptGrid* CScriptGrid::Create(asITypeInfo* type)
	{
		return Create(type, 0, 0);
	}

	CScriptGrid* CScriptGrid::Create(asITypeInfo* type, const uint32 width, const uint32 height)
	{
		CScriptGrid* grid = Allocate(type);

		if (grid == nullptr)
		{
			return nullptr;
		}

		// For int32 cells the limit is 0xFFFFFFF4 / 4 = 1073741821, so 32768 by 32768 (1073741824)
		// is refused while 32768 by 32767 passes. The grid is still returned, without a buffer.
		if (ScriptElementSlots{ type }.sizeLimit() < CellCount(width, height))
		{
			RaiseScriptException("Too large grid size");
			return grid;
		}

		grid->m_buffer = grid->createBuffer(width, height, true);
		grid->announce();
		return grid;
	}

	CScriptGrid* CScriptGrid::Create(asITypeInfo* type, const uint32 width, const uint32 height, const void* value)
	{
		CScriptGrid* grid = Create(type, width, height);

		// The cells are default-made by the call above, because assigning to an object slot needs
		// an existing object. After a failure there is no buffer to fill.
		if (grid && grid->m_buffer)
		{
			grid->fill(value);
		}

		return grid;
	}

	// The list holds a row count, then for each row an item count and its items. For int32 rows
	// {1,2,3} and {4,5,6}, the counts lie at offsets 4 and 20 and the items at 8 and 24. The
	// repeat_same pattern in RegisterGrid demands rows of equal length, so the first row gives the
	// width.
	CScriptGrid* CScriptGrid::CreateFromList(asITypeInfo* type, void* list)
	{
		unsigned char* const bytes = static_cast<unsigned char*>(list);
		uint32 height;
		std::memcpy(&height, bytes, sizeof(height));
		uint32 width = 0;

		// An empty list has no first row, so there is no item count to read and the width stays 0.
		if (0 < height)
		{
			std::memcpy(&width, (bytes + sizeof(uint32)), sizeof(width));
		}

		CScriptGrid* grid = Allocate(type);

		if (grid == nullptr)
		{
			return nullptr;
		}

		const ScriptElementSlots slots{ type };

		if (slots.sizeLimit() < CellCount(width, height))
		{
			RaiseScriptException("Too large grid size");
			return grid;
		}

		// Value objects lie in the list with their full size, while the grid keeps pointers to
		// them, so item size and cell size can differ. Handles and reference objects are pointers
		// in both places.
		const bool valueObjects = ((slots.kind() == ScriptSlotKind::Object) && (slots.subType()->GetFlags() & asOBJ_VALUE));
		const size_t itemSize = (valueObjects ? slots.subType()->GetSize() : static_cast<size_t>(slots.size()));
		// Only value objects are default-made here. Reference objects would be overwritten by the
		// memcpy below and never released.
		grid->m_buffer = grid->createBuffer(width, height, valueObjects);

		if (grid->m_buffer)
		{
			size_t offset = sizeof(uint32);

			for (uint32 y = 0; y < height; ++y)
			{
				uint32 count;
				std::memcpy(&count, (bytes + offset), sizeof(count));
				unsigned char* items = (bytes + offset + sizeof(uint32));
				// Limits the copy to the row's own cells, so that a longer row cannot run into the
				// next one.
				const uint32 used = std::min(count, width);

				if (valueObjects)
				{
					for (uint32 x = 0; x < used; ++x)
					{
						slots.assign(grid->slotAt(x, y), (items + x * itemSize));
					}
				}
				else
				{
					std::memcpy(grid->slotAt(0, y), items, (used * itemSize));

					// The grid takes over the references of handles and reference-type objects.
					if (slots.kind() != ScriptSlotKind::Primitive)
					{
						// Clearing the pointers keeps the engine's cleanup of the list from
						// releasing references that now belong to the grid.
						std::memset(items, 0, (used * itemSize));
					}
				}

				// Steps over the whole row, then rounds up to the 4-byte boundary of the next
				// count: three int8 items from offset 4 give 4 + 4 + 3 = 11, rounded to 12.
				offset += (sizeof(uint32) + count * itemSize);
				offset = ((offset + 3) & ~size_t{ 3 });
			}
		}

		grid->announce();
		return grid;
	}

	ScriptGridBuffer* CScriptGrid::createBuffer(const uint32 width, const uint32 height, const bool construct) const
	{
		// The callers have compared the cell count with sizeLimit beforehand; this method does not
		// check it.
		const size_t cells = static_cast<size_t>(CellCount(width, height));
		void* memory = asAllocMem(sizeof(ScriptGridBuffer) + (cells * static_cast<size_t>(m_elementSize)));

		if (memory == nullptr)
		{
			RaiseScriptException("Out of memory");
			return nullptr;
		}

		ScriptGridBuffer* buffer = new (memory) ScriptGridBuffer{ width, height };

		// Every cell starts defined: primitives as zero, handles null, objects default-made.
		if (construct)
		{
			ScriptElementSlots{ m_gridType }.construct(Slots(buffer), cells);
		}
		else
		{
			std::memset(Slots(buffer), 0, (cells * static_cast<size_t>(m_elementSize)));
		}

		return buffer;
	}

	void CScriptGrid::destroyBuffer(ScriptGridBuffer* buffer) const noexcept
	{
		if (buffer)
		{
			// Uses the buffer's own width and height, not the grid's, because resize passes the
			// old buffer after the new one is in place.
			ScriptElementSlots{ m_gridType }.destroy(Slots(buffer), static_cast<size_t>(CellCount(buffer->width, buffer->height)));
			asFreeMem(buffer);
		}
	}

	void CScriptGrid::announce()
	{
		// Instances whose elements cannot form cycles lack the flag and live by reference counting
		// alone.
		if (m_gridType->GetFlags() & asOBJ_GC)
		{
			m_gridType->GetEngine()->NotifyGarbageCollectorOfNewObject(this, m_gridType);
		}
	}

	void CScriptGrid::addRef() const noexcept
	{
		// The collector sets this flag and later looks whether it survived; any change of the
		// count clears it to show that the grid is in use.
		m_gcFlag = false;
		m_refCount.fetch_add(1);
	}

	void CScriptGrid::release() const
	{
		m_gcFlag = false;

		// fetch_sub returns the count before the decrement, so 1 means that the last reference has
		// gone.
		if (m_refCount.fetch_sub(1) == 1)
		{
			CScriptGrid* self = const_cast<CScriptGrid*>(this);
			self->~CScriptGrid();
			asFreeMem(self);
		}
	}

	void* CScriptGrid::slotAt(const uint32 x, const uint32 y) const noexcept
	{
		const size_t index = (x + static_cast<size_t>(y) * m_buffer->width);
		return (Slots(m_buffer) + (index * static_cast<size_t>(m_elementSize)));
	}

	void* CScriptGrid::at(const uint32 x, const uint32 y) const
	{
		// Both coordinates are tested, since the index alone would not reveal a bad x: in a grid 3
		// wide, (3, 0) has index 3, the cell (0, 1).
		if ((m_buffer == nullptr) || (m_buffer->width <= x) || (m_buffer->height <= y))
		{
			RaiseScriptException("Index out of bounds");
			return nullptr;
		}

		return ScriptElementSlots{ m_gridType }.elementPointer(slotAt(x, y));
	}

	void CScriptGrid::resize(const uint32 width, const uint32 height)
	{
		if (ScriptElementSlots{ m_gridType }.sizeLimit() < CellCount(width, height))
		{
			RaiseScriptException("Too large grid size");
			return;
		}

		// Built before the old buffer is touched, so a failed allocation leaves the grid as it
		// was.
		ScriptGridBuffer* buffer = createBuffer(width, height, true);

		if (buffer == nullptr)
		{
			return;
		}

		if (m_buffer)
		{
			const ScriptElementSlots slots{ m_gridType };
			const uint32 keptWidth = std::min(width, m_buffer->width);
			const uint32 keptHeight = std::min(height, m_buffer->height);

			for (uint32 y = 0; y < keptHeight; ++y)
			{
				for (uint32 x = 0; x < keptWidth; ++x)
				{
					// The index uses the new width, as slotAt still works on the old buffer. Going
					// from 3 by 2 to 2 by 4, cell (1, 1) moves from index 4 to index 3, and the
					// two added rows keep their default cells.
					void* target = (Slots(buffer) + ((x + static_cast<size_t>(y) * width) * static_cast<size_t>(m_elementSize)));
					slots.assign(target, slots.elementPointer(slotAt(x, y)));
				}
			}
		}

		// The member is switched first, so code run while old cells are released sees the resized
		// grid. Handles kept in both buffers hold two references until then.
		destroyBuffer(std::exchange(m_buffer, buffer));
	}

	uint32 CScriptGrid::width() const noexcept
	{
		return (m_buffer ? m_buffer->width : 0);
	}

	uint32 CScriptGrid::height() const noexcept
	{
		return (m_buffer ? m_buffer->height : 0);
	}

	void CScriptGrid::fill(const void* value)
	{
		if (m_buffer == nullptr)
		{
			return;
		}

		const ScriptElementSlots slots{ m_gridType };

		for (uint32 y = 0; y < m_buffer->height; ++y)
		{
			for (uint32 x = 0; x < m_buffer->width; ++x)
			{
				slots.assign(slotAt(x, y), value);
			}
		}
	}

	int32 CScriptGrid::getRefCount() const noexcept
	{
		return m_refCount.load();
	}

	void CScriptGrid::setGCFlag() noexcept
	{
		m_gcFlag = true;
	}

	bool CScriptGrid::getGCFlag() const noexcept
	{
		return m_gcFlag;
	}

	void CScriptGrid::enumReferences(asIScriptEngine*)
	{
		if (m_buffer)
		{
			ScriptElementSlots{ m_gridType }.enumReferences(Slots(m_buffer), static_cast<size_t>(CellCount(m_buffer->width, m_buffer->height)));
		}
	}

	void CScriptGrid::releaseAllReferences(asIScriptEngine*)
	{
		// Called by the collector to break a cycle. The grid object itself lives on without a
		// buffer until its count reaches zero, and its destructor then finds no cells to release
		// again.
		destroyBuffer(std::exchange(m_buffer, nullptr));
	}
}

namespace qrv
{
	void RegisterGrid(asIScriptEngine* engine)
	{
		// The type must exist before its behaviours can be attached. Because of asOBJ_GC, the five
		// collector behaviours at the end are required.
		engine->RegisterObjectType("Grid<class T>", 0, asOBJ_REF | asOBJ_GC | asOBJ_TEMPLATE);
		engine->RegisterObjectBehaviour("Grid<T>", asBEHAVE_TEMPLATE_CALLBACK, "bool f(int&in, bool&out)", asFUNCTION(TemplateCallback), asCALL_CDECL);
		// The hidden first argument of the factories is the asITypeInfo of the instance, declared
		// as int&in. asFUNCTIONPR picks the Create overload by its parameter list.
		engine->RegisterObjectBehaviour("Grid<T>", asBEHAVE_FACTORY, "Grid<T>@ f(int&in)", asFUNCTIONPR(CScriptGrid::Create, (asITypeInfo*), CScriptGrid*), asCALL_CDECL);
		engine->RegisterObjectBehaviour("Grid<T>", asBEHAVE_FACTORY, "Grid<T>@ f(int&in, uint, uint)", asFUNCTIONPR(CScriptGrid::Create, (asITypeInfo*, uint32, uint32), CScriptGrid*), asCALL_CDECL);
		engine->RegisterObjectBehaviour("Grid<T>", asBEHAVE_FACTORY, "Grid<T>@ f(int&in, uint, uint, const T &in)", asFUNCTIONPR(CScriptGrid::Create, (asITypeInfo*, uint32, uint32, const void*), CScriptGrid*), asCALL_CDECL);
		engine->RegisterObjectBehaviour("Grid<T>", asBEHAVE_LIST_FACTORY, "Grid<T>@ f(int&in type, int&in list) {repeat {repeat_same T}}", asFUNCTION(CScriptGrid::CreateFromList), asCALL_CDECL);
		engine->RegisterObjectBehaviour("Grid<T>", asBEHAVE_ADDREF, "void f()", asMETHOD(CScriptGrid, addRef), asCALL_THISCALL);
		engine->RegisterObjectBehaviour("Grid<T>", asBEHAVE_RELEASE, "void f()", asMETHOD(CScriptGrid, release), asCALL_THISCALL);
		engine->RegisterObjectMethod("Grid<T>", "T &opIndex(uint, uint)", asMETHOD(CScriptGrid, at), asCALL_THISCALL);
		// The same method serves const grids; only the declared return type keeps scripts from
		// writing through it.
		engine->RegisterObjectMethod("Grid<T>", "const T &opIndex(uint, uint) const", asMETHOD(CScriptGrid, at), asCALL_THISCALL);
		engine->RegisterObjectMethod("Grid<T>", "void resize(uint width, uint height)", asMETHOD(CScriptGrid, resize), asCALL_THISCALL);
		engine->RegisterObjectMethod("Grid<T>", "uint width() const", asMETHOD(CScriptGrid, width), asCALL_THISCALL);
		engine->RegisterObjectMethod("Grid<T>", "uint height() const", asMETHOD(CScriptGrid, height), asCALL_THISCALL);
		engine->RegisterObjectMethod("Grid<T>", "void fill(const T& in)", asMETHOD(CScriptGrid, fill), asCALL_THISCALL);
		engine->RegisterObjectBehaviour("Grid<T>", asBEHAVE_GETREFCOUNT, "int f()", asMETHOD(CScriptGrid, getRefCount), asCALL_THISCALL);
		engine->RegisterObjectBehaviour("Grid<T>", asBEHAVE_SETGCFLAG, "void f()", asMETHOD(CScriptGrid, setGCFlag), asCALL_THISCALL);
		engine->RegisterObjectBehaviour("Grid<T>", asBEHAVE_GETGCFLAG, "bool f()", asMETHOD(CScriptGrid, getGCFlag), asCALL_THISCALL);
		engine->RegisterObjectBehaviour("Grid<T>", asBEHAVE_ENUMREFS, "void f(int&in)", asMETHOD(CScriptGrid, enumReferences), asCALL_THISCALL);
		engine->RegisterObjectBehaviour("Grid<T>", asBEHAVE_RELEASEREFS, "void f(int&in)", asMETHOD(CScriptGrid, releaseAllReferences), asCALL_THISCALL);
	}
}
