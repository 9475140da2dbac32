/*
 * Implements the script type Array<T>, one class for every element type, by keeping elements in a
 * raw block of equal slots and leaving their construction, assignment and destruction to
 * ScriptElementSlots. Primitives and handles sit in the slot itself, objects held by value behind
 * a pointer in it. Inserting, removing and resizing meet in resizeAt, which moves slots as plain
 * bytes. Sorting and searching objects call script methods that are looked up once per array type
 * and cached in its user data. Failures raise a script exception and return, so callers check the
 * size or buffer afterwards.
 */
#include "script/detail/ScriptArray.hpp"
#include <angelscript.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <vector>
#include "base/Random.hpp"
#include "script/detail/ScriptElementSlots.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;
using qrv::int32;
using qrv::int64;
using qrv::uint32;
using qrv::uint64;
using qrv::detail::RaiseScriptException;
using qrv::detail::ScriptElementSlots;
using qrv::detail::ScriptSlotKind;

namespace
{
	// The elements follow the header in the same allocation, so one past the header is slot 0. The
	// buffer must not be null.
	[[nodiscard]] unsigned char* Slots(ScriptArrayBuffer* buffer) noexcept
	{
		return reinterpret_cast<unsigned char*>(buffer + 1);
	}

	// Returns a block whose count already equals its capacity and whose slots are uninitialized:
	// 10 elements of 4 bytes take the header plus 40 bytes. The caller must fill the slots, and
	// must lower the count if fewer are in use. The product is computed in 64 bits so that it does
	// not wrap at 32.
	[[nodiscard]] ScriptArrayBuffer* AllocateBuffer(const uint64 capacity, const int32 elementSize)
	{
		void* memory = asAllocMem(sizeof(ScriptArrayBuffer) + (capacity * static_cast<uint64>(elementSize)));

		if (memory == nullptr)
		{
			RaiseScriptException("Out of memory");
			return nullptr;
		}

		return new (memory) ScriptArrayBuffer{ static_cast<uint32>(capacity), static_cast<uint32>(capacity) };
	}

	// Handles count as objects here too. Enumerations carry no object bits, so they are treated as
	// primitives.
	[[nodiscard]] bool IsObjectTypeId(const int32 typeId) noexcept
	{
		return ((typeId & asTYPEID_MASK_OBJECT) != 0);
	}

	// True when a slot holds a pointer to an object the script sees as a plain T, not as a T@.
	// Such slots need one more dereference before the element is handed out.
	[[nodiscard]] bool HoldsObjectsByValue(const int32 typeId) noexcept
	{
		return (IsObjectTypeId(typeId) && ((typeId & asTYPEID_OBJHANDLE) == 0));
	}

	// The format must contain exactly one %s. A long type name is cut to fit the buffer, and a
	// missing type prints as empty text.
	void RaiseWithTypeName(const char* format, const asITypeInfo* type)
	{
		char text[512];
		std::snprintf(text, sizeof(text), format, (type ? type->GetName() : ""));
		RaiseScriptException(text);
	}

	// A context for calling the element type's methods or a script comparator: the running script's
	// own (its state pushed) when there is one of this engine, else a context of its own.
	class CallContext
	{
	public:
		// PushState saves the running script's state so that its context can be reused for a
		// nested call; if it refuses, the code falls back to another context. With pooled set,
		// that one is borrowed from the engine, otherwise it is created. The context can still be
		// null, so users test get() before calling.
		CallContext(asIScriptEngine* engine, const bool pooled)
			: m_engine{ engine }
		{
			asIScriptContext* active = asGetActiveContext();

			if (active && (active->GetEngine() == engine) && (active->PushState() >= 0))
			{
				m_context = active;
				m_nested = true;
			}
			else if (pooled)
			{
				m_context = engine->RequestContext();
				m_pooled = true;
			}
			else
			{
				m_context = engine->CreateContext();
			}
		}

		// A copy would pop the state or give back the context a second time.
		CallContext(const CallContext&) = delete;

		CallContext& operator=(const CallContext&) = delete;

		~CallContext()
		{
			if (m_context == nullptr)
			{
				return;
			}

			if (m_nested)
			{
				// An exception inside a comparison ends only that comparison; an abort is passed on.
				const asEContextState state = m_context->GetState();
				// The state is read before this line because popping restores the outer script's
				// state and the outcome of the nested call is lost. Abort has to come after it, so
				// that it hits the outer script.
				m_context->PopState();

				if (state == asEXECUTION_ABORTED)
				{
					m_context->Abort();
				}
			}
			else if (m_pooled)
			{
				m_engine->ReturnContext(m_context);
			}
			else
			{
				m_context->Release();
			}
		}

		[[nodiscard]] asIScriptContext* get() const noexcept { return m_context; }

	private:
		asIScriptEngine* m_engine;

		asIScriptContext* m_context = nullptr;

		bool m_nested = false;

		bool m_pooled = false;
	};

	// A comparison sort of pointers that stays inside its range whatever less answers (a script
	// comparator need not be a consistent ordering): insertion sort of short runs, each bounded
	// by its start, then merges that check both ends.
	template <class Less>
	void SortPointers(void** first, const size_t count, Less&& less)
	{
		constexpr size_t Run = 16;

		// Sorts runs of 16 in place. For 40 pointers the runs are [0,16), [16,32) and [32,40).
		for (size_t start = 0; start < count; start += Run)
		{
			const size_t end = std::min((start + Run), count);

			for (size_t i = (start + 1); i < end; ++i)
			{
				void* const held = first[i];
				size_t j = i;

				// The test against start comes first and keeps j - 1 inside the run even if less
				// answers true every time.
				while ((start < j) && less(held, first[j - 1]))
				{
					first[j] = first[j - 1];
					--j;
				}

				first[j] = held;
			}
		}

		if (count <= Run)
		{
			return;
		}

		std::vector<void*> buffer(count);
		void** from = first;
		void** to = buffer.data();

		// Each pass merges neighbouring runs from one array into the other and doubles the width.
		// With 40 pointers, width 16 merges [0,16) with [16,32) and copies [32,40), whose right
		// half is empty; width 32 then merges [0,32) with [32,40).
		for (size_t width = Run; width < count; width *= 2)
		{
			for (size_t left = 0; left < count; left += (2 * width))
			{
				const size_t middle = std::min((left + width), count);
				const size_t right = std::min((left + 2 * width), count);
				size_t i = left;
				size_t j = middle;
				size_t k = left;

				while ((i < middle) && (j < right))
				{
					// The right element is taken only when it is strictly less, so equal elements
					// keep their order.
					to[k++] = (less(from[j], from[i]) ? from[j++] : from[i++]);
				}

				while (i < middle)
				{
					to[k++] = from[i++];
				}

				while (j < right)
				{
					to[k++] = from[j++];
				}
			}

			std::swap(from, to);
		}

		// After an odd number of passes the result lies in the buffer: 20 pointers need one pass
		// and are copied back, 40 need two and are already in place.
		if (from != first)
		{
			std::memcpy(first, from, (count * sizeof(void*)));
		}
	}

	// ---- Primitive elements ----

	template <class Type>
	void InsertionSort(unsigned char* slots, const uint32 startAt, const uint32 end, const bool ascending)
	{
		Type* values = reinterpret_cast<Type*>(slots);

		// Sorts [startAt, end). Both directions use a strict comparison, so equal values do not
		// move past each other. The cost grows with the square of the range when the values are
		// out of order.
		for (uint32 i = (startAt + 1); i < end; ++i)
		{
			const Type held = values[i];
			uint32 j = i;

			while ((startAt < j) && (ascending ? (held < values[j - 1]) : (values[j - 1] < held)))
			{
				values[j] = values[j - 1];
				--j;
			}

			values[j] = held;
		}
	}

	// The element type decides how the slot bytes are read, since signedness and floating point
	// change the order. Bool is ordered as a byte, false before true; int32 and enumerations reach
	// the default case.
	void SortPrimitives(const int32 typeId, unsigned char* slots, const uint32 startAt, const uint32 end, const bool ascending)
	{
		switch (typeId)
		{
		case asTYPEID_BOOL:
		case asTYPEID_UINT8: InsertionSort<qrv::uint8>(slots, startAt, end, ascending); return;
		case asTYPEID_INT8: InsertionSort<qrv::int8>(slots, startAt, end, ascending); return;
		case asTYPEID_INT16: InsertionSort<qrv::int16>(slots, startAt, end, ascending); return;
		case asTYPEID_UINT16: InsertionSort<qrv::uint16>(slots, startAt, end, ascending); return;
		case asTYPEID_UINT32: InsertionSort<uint32>(slots, startAt, end, ascending); return;
		case asTYPEID_INT64: InsertionSort<int64>(slots, startAt, end, ascending); return;
		case asTYPEID_UINT64: InsertionSort<uint64>(slots, startAt, end, ascending); return;
		case asTYPEID_FLOAT: InsertionSort<float>(slots, startAt, end, ascending); return;
		case asTYPEID_DOUBLE: InsertionSort<double>(slots, startAt, end, ascending); return;
		default: InsertionSort<int32>(slots, startAt, end, ascending); return;
		}
	}

	// Copies both values out first, because an argument from the script need not be aligned for
	// its type.
	template <class Type>
	[[nodiscard]] bool EqualValues(const void* a, const void* b) noexcept
	{
		Type x;
		Type y;
		std::memcpy(&x, a, sizeof(Type));
		std::memcpy(&y, b, sizeof(Type));
		return (x == y);
	}

	// Signed and unsigned types of one width share a case, as equality depends only on the bits.
	// Float and double need their own: 0.0 equals -0.0 although the bits differ, and NaN equals
	// nothing.
	[[nodiscard]] bool EqualPrimitives(const int32 typeId, const void* a, const void* b) noexcept
	{
		switch (typeId)
		{
		case asTYPEID_BOOL:
		case asTYPEID_INT8:
		case asTYPEID_UINT8: return EqualValues<qrv::uint8>(a, b);
		case asTYPEID_INT16:
		case asTYPEID_UINT16: return EqualValues<qrv::uint16>(a, b);
		case asTYPEID_INT64:
		case asTYPEID_UINT64: return EqualValues<uint64>(a, b);
		case asTYPEID_FLOAT: return EqualValues<float>(a, b);
		case asTYPEID_DOUBLE: return EqualValues<double>(a, b);
		default: return EqualValues<uint32>(a, b);
		}
	}

	// ---- Registration helpers ----

	bool TemplateCallback(asITypeInfo* type, bool& noGarbageCollection)
	{
		return qrv::detail::CheckScriptContainerSubtype(type, noGarbageCollection, "Array");
	}

	// Runs when an array type is destroyed. The cache was built by placement new in asAllocMem
	// memory, so the destructor is called by hand before the memory goes back. Types with
	// primitive elements have no cache and are skipped.
	void CleanupCache(asITypeInfo* type)
	{
		if (void* cache = type->GetUserData(CScriptArray::CacheUserData))
		{
			static_cast<ScriptArrayCache*>(cache)->~ScriptArrayCache();
			asFreeMem(cache);
		}
	}
}

namespace AngelScript
{
	// ---- Construction ----

	CScriptArray::CScriptArray(asITypeInfo* type)
		: m_arrayType{ type }
		, m_elementTypeId{ type->GetSubTypeId() }
	{
		// The array asks its type for slot handling until the very end, so it holds a reference.
		// The destructor gives it up only after destroyBuffer has used it.
		m_arrayType->AddRef();

		// Primitives and enumerations have just a sequence number in their id; they are compared
		// natively and need no method lookup.
		if (m_elementTypeId & ~asTYPEID_MASK_SEQNBR)
		{
			buildCache();
		}

		m_elementSize = ScriptElementSlots{ type }.size();
	}

	CScriptArray::~CScriptArray()
	{
		destroyBuffer();
		m_arrayType->Release();
	}

	// Yields an array with no buffer yet. The memory comes from asAllocMem because release runs
	// the destructor and frees it with asFreeMem.
	CScriptArray* CScriptArray::Allocate(asITypeInfo* type)
	{
		void* memory = asAllocMem(sizeof(CScriptArray));

		if (memory == nullptr)
		{
			RaiseScriptException("Out of memory");
			return nullptr;
		}

		return new (memory) CScriptArray{ type };
	}

	CScriptArray* CScriptArray::Create(asITypeInfo* type)
	{
		// Length 0 still allocates a buffer of no slots. That matters, because resizeAt does
		// nothing on an array whose buffer is null.
		return Create(type, 0);
	}

	CScriptArray* CScriptArray::Create(asITypeInfo* type, const uint32 length)
	{
		CScriptArray* array = Allocate(type);

		if (array == nullptr)
		{
			return nullptr;
		}

		// Checked before the allocation. The array returned here has no buffer and therefore
		// reports size 0.
		if (ScriptElementSlots{ type }.sizeLimit() < length)
		{
			RaiseScriptException("Too large array size");
			return array;
		}

		array->createBuffer(length, true);
		// Announced after the buffer is filled, so the collector meets an array with finished
		// slots.
		array->announce();
		return array;
	}

	CScriptArray* CScriptArray::Create(asITypeInfo* type, const uint32 length, const void* value)
	{
		CScriptArray* array = Create(type, length);

		// The buffer is missing if the length was refused or memory ran out; the exception is
		// already raised then. Otherwise the elements exist in their default state and are
		// overwritten one by one.
		if (array && array->m_buffer)
		{
			for (uint32 i = 0; i < length; ++i)
			{
				array->assignAt(i, value);
			}
		}

		return array;
	}

	// The list starts with a 32-bit element count, followed directly by the items. Three ints, for
	// example, are the number 3 and then 12 bytes of values.
	CScriptArray* CScriptArray::createFromList(asITypeInfo* type, void* list)
	{
		uint32 length;
		std::memcpy(&length, list, sizeof(length));
		unsigned char* items = (static_cast<unsigned char*>(list) + sizeof(uint32));

		CScriptArray* array = Allocate(type);

		if (array == nullptr)
		{
			return nullptr;
		}

		const ScriptElementSlots slots{ type };

		if (slots.sizeLimit() < length)
		{
			RaiseScriptException("Too large array size");
			return array;
		}

		const size_t bytes = (static_cast<size_t>(length) * static_cast<size_t>(slots.size()));
		// Value objects lie inside the list itself, one after the other, while an array slot holds
		// a pointer. They must be constructed in the array and assigned across; the other kinds
		// have the same form in both places and can be copied as bytes.
		const bool valueObjects = ((slots.kind() == ScriptSlotKind::Object) && (slots.subType()->GetFlags() & asOBJ_VALUE));
		array->createBuffer(length, valueObjects);

		if (array->m_buffer)
		{
			if (valueObjects)
			{
				const size_t itemSize = slots.subType()->GetSize();

				for (uint32 i = 0; i < length; ++i)
				{
					slots.assign(array->slotAt(i), (items + i * itemSize));
				}
			}
			else
			{
				std::memcpy(Slots(array->m_buffer), items, bytes);

				// The array takes over the references of handles and reference-type objects.
				if (slots.kind() != ScriptSlotKind::Primitive)
				{
					// Zeroing the list keeps AngelScript from releasing these references again
					// when it frees the list.
					std::memset(items, 0, bytes);
				}
			}
		}

		array->announce();
		return array;
	}

	// Meant for an array that has no buffer, since a previous one would not be freed. Without
	// construct the slots are zeroed, so handles start as null. On failure m_buffer stays null.
	void CScriptArray::createBuffer(const uint32 length, const bool construct)
	{
		m_buffer = AllocateBuffer(length, m_elementSize);

		if (m_buffer == nullptr)
		{
			return;
		}

		const ScriptElementSlots slots{ m_arrayType };

		if (construct)
		{
			slots.construct(Slots(m_buffer), length);
		}
		else
		{
			std::memset(Slots(m_buffer), 0, (static_cast<size_t>(length) * static_cast<size_t>(m_elementSize)));
		}
	}

	void CScriptArray::destroyBuffer() noexcept
	{
		if (m_buffer)
		{
			ScriptElementSlots{ m_arrayType }.destroy(Slots(m_buffer), m_buffer->count);
			asFreeMem(m_buffer);
			// Cleared so that size reports 0 and a second call does nothing.
			m_buffer = nullptr;
		}
	}

	void CScriptArray::announce()
	{
		// Types that cannot form reference cycles carry no such flag and are managed by the
		// reference count alone.
		if (m_arrayType->GetFlags() & asOBJ_GC)
		{
			m_arrayType->GetEngine()->NotifyGarbageCollectorOfNewObject(this, m_arrayType);
		}
	}

	// Finds the opCmp and opEquals of the element type that fit a comparison of two elements. The
	// result is stored on the array type, so arrays of one type share it. This first test avoids
	// the lock once the cache exists.
	void CScriptArray::buildCache()
	{
		if (m_arrayType->GetUserData(CacheUserData))
		{
			return;
		}

		asAcquireExclusiveLock();

		// Another thread may have built it while this one waited.
		if (m_arrayType->GetUserData(CacheUserData))
		{
			asReleaseExclusiveLock();
			return;
		}

		void* memory = asAllocMem(sizeof(ScriptArrayCache));

		if (memory == nullptr)
		{
			RaiseScriptException("Out of memory");
			asReleaseExclusiveLock();
			return;
		}

		ScriptArrayCache* cache = new (memory) ScriptArrayCache{};
		const asITypeInfo* subType = m_arrayType->GetEngine()->GetTypeInfoById(m_elementTypeId);
		// For elements of type const T@ the method must itself be const and take a const
		// parameter; otherwise the comparison could modify an object the array may only read.
		const bool mustBeConst = ((m_elementTypeId & asTYPEID_HANDLETOCONST) != 0);
		constexpr int32 HandleBits = (asTYPEID_OBJHANDLE | asTYPEID_HANDLETOCONST);

		for (asUINT i = 0; subType && (i < subType->GetMethodCount()); ++i)
		{
			asIScriptFunction* method = subType->GetMethodByIndex(i);

			if ((method->GetParamCount() != 1) || (mustBeConst && (not method->IsReadOnly())))
			{
				continue;
			}

			asDWORD returnFlags = 0;
			const int returnTypeId = method->GetReturnTypeId(&returnFlags);

			// Any return modifier means a reference; the result is later read as a plain value
			// from the context, so such methods do not qualify.
			if (returnFlags != asTM_NONE)
			{
				continue;
			}

			const bool isCompare = ((returnTypeId == asTYPEID_INT32) && (std::strcmp(method->GetName(), "opCmp") == 0));
			const bool isEquals = ((returnTypeId == asTYPEID_BOOL) && (std::strcmp(method->GetName(), "opEquals") == 0));

			if ((not isCompare) && (not isEquals))
			{
				continue;
			}

			int parameterTypeId = 0;
			asDWORD parameterFlags = 0;
			method->GetParam(0, &parameterTypeId, &parameterFlags);

			// Handle bits are masked out on both sides, so a method of T matches whether the array
			// stores T or T@.
			if ((parameterTypeId & ~HandleBits) != (m_elementTypeId & ~HandleBits))
			{
				continue;
			}

			// Two forms are accepted: a reference to T that is not a handle, or a handle T@. An
			// object passed by value falls into the next branch and is refused.
			if (parameterFlags & asTM_INREF)
			{
				if ((parameterTypeId & asTYPEID_OBJHANDLE) || (mustBeConst && ((parameterFlags & asTM_CONST) == 0)))
				{
					continue;
				}
			}
			else if ((parameterTypeId & asTYPEID_OBJHANDLE) == 0)
			{
				continue;
			}
			else if (mustBeConst && ((parameterTypeId & asTYPEID_HANDLETOCONST) == 0))
			{
				continue;
			}

			asIScriptFunction*& function = (isCompare ? cache->compare : cache->equals);
			int32& result = (isCompare ? cache->compareResult : cache->equalsResult);

			// A second match clears the function and stores asMULTIPLE_FUNCTIONS. As that code is
			// not zero, a third match lands here as well and cannot fill the slot again, so an
			// ambiguous type never gets a method picked by order.
			if (function || result)
			{
				function = nullptr;
				result = asMULTIPLE_FUNCTIONS;
			}
			else
			{
				function = method;
			}
		}

		// A null function with result 0 means that nothing matched. The separate codes let the
		// sort and find errors say whether a method is missing or ambiguous.
		if ((cache->compare == nullptr) && (cache->compareResult == 0))
		{
			cache->compareResult = asNO_FUNCTION;
		}

		if ((cache->equals == nullptr) && (cache->equalsResult == 0))
		{
			cache->equalsResult = asNO_FUNCTION;
		}

		// Stored only once it is completely filled, because readers fetch it without taking the
		// lock.
		m_arrayType->SetUserData(cache, CacheUserData);
		asReleaseExclusiveLock();
	}

	// Null for primitive elements, whose cache is not built, and after an allocation failure, so
	// callers test it.
	const ScriptArrayCache* CScriptArray::cache() const noexcept
	{
		return static_cast<const ScriptArrayCache*>(m_arrayType->GetUserData(CacheUserData));
	}

	// ---- Lifetime ----

	void CScriptArray::addRef() const noexcept
	{
		// Clearing the flag on each count change tells the collector that the object was touched
		// since it set the flag, so it is not judged garbage on old counts.
		m_gcFlag = false;
		m_refCount.fetch_add(1);
	}

	void CScriptArray::release() const
	{
		m_gcFlag = false;

		// fetch_sub returns the value before the subtraction, so 1 means this was the last
		// reference.
		if (m_refCount.fetch_sub(1) == 1)
		{
			CScriptArray* self = const_cast<CScriptArray*>(this);
			self->~CScriptArray();
			asFreeMem(self);
		}
	}

	int32 CScriptArray::getRefCount() const noexcept
	{
		return m_refCount.load();
	}

	void CScriptArray::setGCFlag() noexcept
	{
		m_gcFlag = true;
	}

	bool CScriptArray::getGCFlag() const noexcept
	{
		return m_gcFlag;
	}

	void CScriptArray::enumReferences(asIScriptEngine*)
	{
		if (m_buffer)
		{
			ScriptElementSlots{ m_arrayType }.enumReferences(Slots(m_buffer), m_buffer->count);
		}
	}

	// Called by the collector to break a cycle. Emptying the array drops its element references,
	// while the array itself lives until its own count reaches zero.
	void CScriptArray::releaseAllReferences(asIScriptEngine*)
	{
		resize(0);
	}

	// ---- Access ----

	uint32 CScriptArray::size() const noexcept
	{
		return (m_buffer ? m_buffer->count : 0);
	}

	bool CScriptArray::isEmpty() const noexcept
	{
		return (size() == 0);
	}

	uint32 CScriptArray::capacity() const noexcept
	{
		return (m_buffer ? m_buffer->capacity : 0);
	}

	// Makes no check: the buffer must exist and the index must be inside the capacity. Growth uses
	// it for slots beyond the current count. The product is formed in size_t to avoid 32-bit
	// overflow.
	void* CScriptArray::slotAt(const uint32 index) const noexcept
	{
		return (Slots(m_buffer) + (static_cast<size_t>(index) * static_cast<size_t>(m_elementSize)));
	}

	// Checks the bounds and returns what the script sees as a reference to T: the object itself
	// for objects held by value, the slot's address for primitives and handles. With 3 elements,
	// index 3 raises the exception and yields null.
	void* CScriptArray::at(const uint32 index) const
	{
		if ((m_buffer == nullptr) || (m_buffer->count <= index))
		{
			RaiseScriptException("Index out of bounds");
			return nullptr;
		}

		void* slot = slotAt(index);

		if (HoldsObjectsByValue(m_elementTypeId))
		{
			return *static_cast<void**>(slot);
		}

		return slot;
	}

	const void* CScriptArray::operator[](const uint32 index) const
	{
		return at(index);
	}

	void* CScriptArray::choice() const
	{
		// Tested first because size() - 1 would wrap to the largest uint32 and make the random
		// range meaningless.
		if (isEmpty())
		{
			RaiseScriptException("Array: Index out of bounds");
			return nullptr;
		}

		const uint32 index = qrv::RandomUInt32InRange(qrv::RandomIntRange<uint32>{ 0, (size() - 1) }, qrv::GetThreadRandomEngine());
		return at(index);
	}

	void* CScriptArray::front() const
	{
		return at(0);
	}

	void* CScriptArray::back() const
	{
		// On an empty array the subtraction wraps to 0xFFFFFFFF, which at rejects as out of
		// bounds.
		return at(size() - 1);
	}

	// ---- Changing the elements ----

	void CScriptArray::assignAt(const uint32 index, const void* value)
	{
		// Serves as the bounds check and also skips a slot whose object pointer is null.
		if (at(index))
		{
			ScriptElementSlots{ m_arrayType }.assign(slotAt(index), value);
		}
	}

	// Opens or closes a gap of delta slots at the given position. Slots are moved as bytes without
	// running constructors or destructors, so only new elements are constructed and only removed
	// ones destroyed. On failure the size is unchanged, which is how insert and insertArray detect
	// it.
	void CScriptArray::resizeAt(int64 delta, uint32 at)
	{
		if (m_buffer == nullptr)
		{
			return;
		}

		const uint32 count = m_buffer->count;
		const ScriptElementSlots slots{ m_arrayType };

		if (delta < 0)
		{
			// No more than the existing elements can go, and the position is pulled back so that
			// the removed run fits. With 5 elements, delta -2 and position 9, the position becomes
			// 3 and elements 3 and 4 are removed.
			delta = std::max(delta, -static_cast<int64>(count));

			if (delta == 0)
			{
				return;
			}

			at = static_cast<uint32>(std::min<int64>(at, (count + delta)));
		}
		else if (0 < delta)
		{
			if (slots.sizeLimit() < static_cast<uint64>(count + delta))
			{
				RaiseScriptException("Too large array size");
				return;
			}

			at = std::min(at, count);
		}
		else
		{
			return;
		}

		const uint32 newCount = static_cast<uint32>(count + delta);
		const size_t size = static_cast<size_t>(m_elementSize);

		// The new block is exactly newCount slots with no spare room, so appending repeatedly
		// reallocates each time unless reserve was called first.
		if (m_buffer->capacity < newCount)
		{
			ScriptArrayBuffer* buffer = AllocateBuffer(newCount, m_elementSize);

			if (buffer == nullptr)
			{
				return;
			}

			unsigned char* from = Slots(m_buffer);
			unsigned char* to = Slots(buffer);
			// With 3 elements, delta 2 and position 1, slot 0 stays first, slots 1 and 2 move to 3
			// and 4, and new elements are constructed in 1 and 2. The new block's count is already
			// newCount.
			std::memcpy(to, from, (at * size));
			std::memcpy((to + (at + delta) * size), (from + at * size), ((count - at) * size));
			slots.construct((to + at * size), static_cast<size_t>(delta));
			// Frees the block without destroying its elements; their bytes now live in the new
			// one, and destroying them here would end them twice.
			asFreeMem(m_buffer);
			m_buffer = buffer;
		}
		else if (delta < 0)
		{
			const uint32 removed = static_cast<uint32>(-delta);
			// Destroyed before the tail slides over them, as their pointers would be lost
			// afterwards. The capacity is kept.
			slots.destroy(slotAt(at), removed);
			std::memmove(slotAt(at), slotAt(at + removed), ((count - at - removed) * size));
			m_buffer->count = newCount;
		}
		else
		{
			// Source and target can overlap, hence memmove. The gap then still holds old bytes,
			// which construct overwrites without destroying what they referred to.
			std::memmove(slotAt(at + static_cast<uint32>(delta)), slotAt(at), ((count - at) * size));
			slots.construct(slotAt(at), static_cast<size_t>(delta));
			m_buffer->count = newCount;
		}
	}

	void CScriptArray::reserve(const uint32 length)
	{
		if ((m_buffer == nullptr) || (length <= m_buffer->capacity))
		{
			return;
		}

		if (ScriptElementSlots{ m_arrayType }.sizeLimit() < length)
		{
			RaiseScriptException("Too large array size");
			return;
		}

		ScriptArrayBuffer* buffer = AllocateBuffer(length, m_elementSize);

		if (buffer == nullptr)
		{
			return;
		}

		// AllocateBuffer set the count to the full capacity; for 3 elements reserved to 10 it must
		// go back to 3, or seven unset slots would count as elements.
		buffer->count = m_buffer->count;
		std::memcpy(Slots(buffer), Slots(m_buffer), (static_cast<size_t>(m_buffer->count) * static_cast<size_t>(m_elementSize)));
		asFreeMem(m_buffer);
		m_buffer = buffer;
	}

	void CScriptArray::resize(const uint32 length)
	{
		if (ScriptElementSlots{ m_arrayType }.sizeLimit() < length)
		{
			RaiseScriptException("Too large array size");
			return;
		}

		// The difference is taken in signed 64 bits, so shrinking from 5 to 3 gives -2 instead of
		// wrapping. The change happens at the end of the array.
		resizeAt((static_cast<int64>(length) - size()), size());
	}

	void CScriptArray::insert(const uint32 index, const void* value)
	{
		// An index equal to the size is allowed and appends, which pushBack uses.
		if (size() < index)
		{
			RaiseScriptException("Index out of bounds");
			return;
		}

		// The value may be an element of this array, which the growth moves or reallocates.
		unsigned char copy[8];
		const unsigned char* bytes = static_cast<const unsigned char*>(value);

		// Elements other than objects held by value fit in the 8 bytes of copy. Objects held by
		// value need no copy: value points to the object, and growth moves only the slot that
		// points to it.
		if ((not HoldsObjectsByValue(m_elementTypeId)) && m_buffer
			&& (Slots(m_buffer) <= bytes) && (bytes < Slots(m_buffer) + (static_cast<size_t>(m_buffer->count) * m_elementSize)))
		{
			std::memcpy(copy, value, static_cast<size_t>(m_elementSize));
			value = copy;
		}

		const uint32 before = size();
		resizeAt(1, index);

		// An unchanged size means the growth failed, and assigning would then overwrite the
		// element that was already at this index.
		if (size() != before)
		{
			assignAt(index, value);
		}
	}

	void CScriptArray::insertArray(const uint32 index, const CScriptArray& array)
	{
		if (size() < index)
		{
			RaiseScriptException("Index out of bounds");
			return;
		}

		if (array.m_arrayType != m_arrayType)
		{
			RaiseScriptException("Mismatching array types");
			return;
		}

		const uint32 count = array.size();
		const uint32 before = size();
		resizeAt(count, index);

		if (size() == before)
		{
			return;
		}

		// Inserting [a,b,c] into itself at 1 first gives [a,_,_,_,b,c]. The first loop copies a
		// into slot 1, the second reads b and c from slots 4 and 5 into 2 and 3, and the result is
		// [a,a,b,c,b,c].
		if (&array == this)
		{
			// The gap receives the content as it was: the elements before it, then those the growth moved behind it.
			for (uint32 i = 0; i < index; ++i)
			{
				assignAt((index + i), at(i));
			}

			for (uint32 i = index; i < count; ++i)
			{
				assignAt((index + i), at(count + i));
			}
		}
		else
		{
			for (uint32 i = 0; i < count; ++i)
			{
				assignAt((index + i), array.at(i));
			}
		}
	}

	void CScriptArray::pushFront(const void* value)
	{
		insert(0, value);
	}

	void CScriptArray::pushBack(const void* value)
	{
		insert(size(), value);
	}

	// Returns the array so that a script can chain the << operator.
	CScriptArray& CScriptArray::shiftIn(const void* value)
	{
		pushBack(value);
		return *this;
	}

	void CScriptArray::removeAt(const uint32 index)
	{
		if (size() <= index)
		{
			RaiseScriptException("Index out of bounds");
			return;
		}

		resizeAt(-1, index);
	}

	void CScriptArray::popFront()
	{
		if (isEmpty())
		{
			RaiseScriptException("Index out of bounds");
			return;
		}

		resizeAt(-1, 0);
	}

	void CScriptArray::popBack()
	{
		if (isEmpty())
		{
			RaiseScriptException("Index out of bounds");
			return;
		}

		resizeAt(-1, (size() - 1));
	}

	void CScriptArray::clear()
	{
		if (isEmpty())
		{
			return;
		}

		// The size is widened before it is negated, since negating a uint32 would wrap.
		resizeAt(-static_cast<int64>(size()), 0);
	}

	CScriptArray& CScriptArray::assign(const CScriptArray& other)
	{
		if ((&other == this) || (other.m_arrayType != m_arrayType))
		{
			return *this;
		}

		resize(other.size());
		const ScriptElementSlots slots{ m_arrayType };
		// If the resize failed, the sizes still differ, and the smaller one keeps the loop inside
		// both arrays.
		const uint32 count = std::min(size(), other.size());

		for (uint32 i = 0; i < count; ++i)
		{
			slots.assign(slotAt(i), other.at(i));
		}

		return *this;
	}

	void CScriptArray::reverse()
	{
		const uint32 count = size();
		const size_t size = static_cast<size_t>(m_elementSize);

		// Swaps whole slots as bytes, so no element is copied or constructed. With an odd count
		// the middle element stays where it is.
		for (uint32 i = 0; i < (count / 2); ++i)
		{
			unsigned char held[16];
			std::memcpy(held, slotAt(i), size);
			std::memcpy(slotAt(i), slotAt(count - 1 - i), size);
			std::memcpy(slotAt(count - 1 - i), held, size);
		}
	}

	// ---- Sorting ----

	void CScriptArray::sortAsc()
	{
		sortRange(true, 0, size());
	}

	void CScriptArray::sortAsc(const uint32 startAt, const uint32 count)
	{
		sortRange(true, startAt, count);
	}

	void CScriptArray::sortDesc()
	{
		sortRange(false, 0, size());
	}

	void CScriptArray::sortDesc(const uint32 startAt, const uint32 count)
	{
		sortRange(false, startAt, count);
	}

	void CScriptArray::sortRange(const bool ascending, const uint32 startAt, const uint32 count)
	{
		const bool objects = IsObjectTypeId(m_elementTypeId);
		const ScriptArrayCache* cache = (objects ? this->cache() : nullptr);

		// Checked before the count, so a type without a usable opCmp raises the exception even for
		// an array too short to need sorting.
		if (objects && ((cache == nullptr) || (cache->compare == nullptr)))
		{
			const char* format = ((cache && (cache->compareResult == asMULTIPLE_FUNCTIONS))
				? "Type '%s' has multiple matching opCmp methods" : "Type '%s' does not have a matching opCmp method");
			RaiseWithTypeName(format, m_arrayType->GetSubType());
			return;
		}

		if (count < 2)
		{
			return;
		}

		// The sum is formed in 64 bits, because a large count added to startAt could wrap and pass
		// the test.
		if ((size() <= startAt) || (size() < (static_cast<uint64>(startAt) + count)))
		{
			RaiseScriptException("Index out of bounds");
			return;
		}

		if (not objects)
		{
			SortPrimitives(m_elementTypeId, Slots(m_buffer), startAt, (startAt + count), ascending);
			return;
		}

		CallContext call{ m_arrayType->GetEngine(), true };
		asIScriptContext* context = call.get();

		if (context == nullptr)
		{
			return;
		}

		asIScriptFunction* compare = cache->compare;
		const auto less = [&](void* x, void* y)
		{
			// Descending order swaps the operands and keeps the same opCmp. Null handles therefore
			// come first in ascending order and last in descending order.
			void* a = (ascending ? x : y);
			void* b = (ascending ? y : x);

			if (a == nullptr)
			{
				return (b != nullptr);
			}

			if (b == nullptr)
			{
				return false;
			}

			// A comparison that cannot be prepared or does not finish counts as not less, and the
			// sort goes on.
			if ((context->Prepare(compare) < 0) || (context->SetObject(a) < 0) || (context->SetArgObject(0, b) < 0))
			{
				return false;
			}

			return ((context->Execute() == asEXECUTION_FINISHED) && (static_cast<int32>(context->GetReturnDWord()) < 0));
		};

		const size_t bytes = (static_cast<size_t>(count) * sizeof(void*));
		std::vector<void*> original(count);
		std::memcpy(original.data(), slotAt(startAt), bytes);
		std::vector<void*> sorted = original;
		// Works on a copy, so that a comparison touching the array cannot disturb the sort while
		// it runs.
		SortPointers(sorted.data(), count, less);

		// The comparisons ran script code, which may have changed the array meanwhile.
		if (m_buffer && ((static_cast<uint64>(startAt) + count) <= m_buffer->count)
			&& (std::memcmp(slotAt(startAt), original.data(), bytes) == 0))
		{
			// Only the order of the pointers changes, so no reference counts need adjusting.
			std::memcpy(slotAt(startAt), sorted.data(), bytes);
		}
	}

	void CScriptArray::sortBy(asIScriptFunction* less, const uint32 startAt, const uint32 count)
	{
		if (count < 2)
		{
			return;
		}

		// The script's default count is the largest uint32. Clamping the end here, and to the size
		// in the loops, makes it mean the rest of the array, whereas sortRange rejects a count
		// that is too large.
		const uint64 end = std::min<uint64>((static_cast<uint64>(startAt) + count), 0xFFFF'FFFFull);

		if (size() <= startAt)
		{
			RaiseScriptException("Index out of bounds");
			return;
		}

		CallContext call{ m_arrayType->GetEngine(), true };
		asIScriptContext* context = call.get();

		if (context == nullptr)
		{
			return;
		}

		// The array's count is read again at every step: less may change the array.
		for (uint32 i = startAt; ((i + 1ull) < std::min<uint64>(end, size())); ++i)
		{
			// A selection sort: each pass finds the element that less places before the others and
			// swaps it into position i, so at most one swap is made per pass.
			uint32 best = i;

			for (uint32 j = (i + 1); (j < std::min<uint64>(end, size())); ++j)
			{
				if ((context->Prepare(less) < 0)
					|| (context->SetArgAddress(0, at(j)) < 0)
					|| (context->SetArgAddress(1, at(best)) < 0)
					|| (context->Execute() != asEXECUTION_FINISHED))
				{
					break;
				}

				if (context->GetReturnByte() != 0)
				{
					best = j;
				}
			}

			// The size is tested again because the last call to less may have shortened the array
			// below best.
			if ((best != i) && (best < size()))
			{
				const size_t size = static_cast<size_t>(m_elementSize);
				unsigned char held[16];
				std::memcpy(held, slotAt(i), size);
				std::memcpy(slotAt(i), slotAt(best), size);
				std::memcpy(slotAt(best), held, size);
			}
		}
	}

	// ---- Comparison and search ----

	bool CScriptArray::elementEquals(const void* a, const void* b, void* context_) const
	{
		if (not IsObjectTypeId(m_elementTypeId))
		{
			return EqualPrimitives(m_elementTypeId, a, b);
		}

		const ScriptElementSlots slots{ m_arrayType };
		void* x = slots.objectOf(a);
		void* y = slots.objectOf(b);

		// Two handles to one object (or two nulls) are equal at once. Objects always ask their
		// opEquals, even of themselves: it need not be reflexive, and it may count its calls.
		if (((m_elementTypeId & asTYPEID_OBJHANDLE) != 0) && (x == y))
		{
			return true;
		}

		const ScriptArrayCache* cache = this->cache();
		asIScriptContext* context = static_cast<asIScriptContext*>(context_);

		if ((x == nullptr) || (y == nullptr) || (cache == nullptr) || (context == nullptr))
		{
			return false;
		}

		// opEquals is preferred; when there is no single match for it, opCmp stands in and a
		// result of 0 means equal.
		asIScriptFunction* method = (cache->equals ? cache->equals : cache->compare);

		if ((method == nullptr) || (context->Prepare(method) < 0) || (context->SetObject(x) < 0) || (context->SetArgObject(0, y) < 0)
			|| (context->Execute() != asEXECUTION_FINISHED))
		{
			return false;
		}

		return (cache->equals ? (context->GetReturnByte() != 0) : (context->GetReturnDWord() == 0));
	}

	bool CScriptArray::equals(const CScriptArray& other) const
	{
		if ((other.m_arrayType != m_arrayType) || (other.size() != size()))
		{
			return false;
		}

		std::optional<CallContext> call;

		if (IsObjectTypeId(m_elementTypeId))
		{
			// A context is obtained only for objects and then reused for the whole comparison,
			// since setting one up for each element would be costly.
			call.emplace(m_arrayType->GetEngine(), false);
		}

		// Both sizes are read at each step because a script's opEquals may shrink either array.
		for (uint32 i = 0; (i < size()) && (i < other.size()); ++i)
		{
			if (not elementEquals(at(i), other.at(i), (call ? call->get() : nullptr)))
			{
				return false;
			}
		}

		return true;
	}

	int32 CScriptArray::find(const void* value) const
	{
		return find(0, value);
	}

	// Returns -1 both when nothing matches and when the element type offers no usable comparison;
	// only the latter raises an exception. A startAt past the end simply finds nothing.
	int32 CScriptArray::find(const uint32 startAt, const void* value) const
	{
		std::optional<CallContext> call;

		if (IsObjectTypeId(m_elementTypeId))
		{
			const ScriptArrayCache* cache = this->cache();

			if ((cache == nullptr) || ((cache->equals == nullptr) && (cache->compare == nullptr)))
			{
				const char* format = ((cache && (cache->equalsResult == asMULTIPLE_FUNCTIONS))
					? "Type '%s' has multiple matching opEquals or opCmp methods" : "Type '%s' does not have a matching opEquals or opCmp method");
				RaiseWithTypeName(format, m_arrayType->GetSubType());
				return -1;
			}

			call.emplace(m_arrayType->GetEngine(), false);
		}

		for (uint32 i = startAt; i < size(); ++i)
		{
			if (elementEquals(at(i), value, (call ? call->get() : nullptr)))
			{
				return static_cast<int32>(i);
			}
		}

		return -1;
	}

	int32 CScriptArray::findByRef(const void* value) const
	{
		return findByRef(0, value);
	}

	// Looks for identity, not equality, so no script method is called. For handles the objects
	// pointed to are compared, which means a null handle finds the first null element.
	int32 CScriptArray::findByRef(const uint32 startAt, const void* value) const
	{
		// The script passes a handle where its stack has it, which need not be 8-byte aligned.
		const ScriptElementSlots slots{ m_arrayType };
		const bool handles = (slots.kind() == ScriptSlotKind::Handle);
		const void* wanted = slots.objectOf(value);

		for (uint32 i = startAt; i < size(); ++i)
		{
			const void* element = (handles ? slots.objectOf(slotAt(i)) : at(i));

			if (element == wanted)
			{
				return static_cast<int32>(i);
			}
		}

		return -1;
	}
}

namespace qrv
{
	void RegisterArray(asIScriptEngine* engine)
	{
		// Registered before any array type can exist, so each cache attached later is freed with
		// its type.
		engine->SetTypeInfoUserDataCleanupCallback(CleanupCache, CScriptArray::CacheUserData);

		engine->RegisterObjectType("Array<class T>", 0, asOBJ_REF | asOBJ_GC | asOBJ_TEMPLATE);
		// The leading int&in in these declarations is the hidden array type that AngelScript
		// passes to the callback and the factories; it arrives as asITypeInfo*.
		engine->RegisterObjectBehaviour("Array<T>", asBEHAVE_TEMPLATE_CALLBACK, "bool f(int&in, bool&out)", asFUNCTION(TemplateCallback), asCALL_CDECL);
		engine->RegisterObjectBehaviour("Array<T>", asBEHAVE_FACTORY, "Array<T>@ f(int&in)", asFUNCTIONPR(CScriptArray::Create, (asITypeInfo*), CScriptArray*), asCALL_CDECL);
		engine->RegisterObjectBehaviour("Array<T>", asBEHAVE_FACTORY, "Array<T>@ f(int&in, uint length) explicit", asFUNCTIONPR(CScriptArray::Create, (asITypeInfo*, uint32), CScriptArray*), asCALL_CDECL);
		engine->RegisterObjectBehaviour("Array<T>", asBEHAVE_FACTORY, "Array<T>@ f(int&in, uint length, const T &in value)", asFUNCTIONPR(CScriptArray::Create, (asITypeInfo*, uint32, const void*), CScriptArray*), asCALL_CDECL);
		// The pattern {repeat T} determines the list layout that createFromList reads, a count
		// followed by the items, so the two must change together.
		engine->RegisterObjectBehaviour("Array<T>", asBEHAVE_LIST_FACTORY, "Array<T>@ f(int&in type, int&in list) {repeat T}", asFUNCTION(CScriptArray::createFromList), asCALL_CDECL);
		engine->RegisterObjectBehaviour("Array<T>", asBEHAVE_ADDREF, "void f()", asMETHOD(CScriptArray, addRef), asCALL_THISCALL);
		engine->RegisterObjectBehaviour("Array<T>", asBEHAVE_RELEASE, "void f()", asMETHOD(CScriptArray, release), asCALL_THISCALL);

		engine->RegisterObjectMethod("Array<T>", "Array<T> &opAssign(const Array<T>&in)", asMETHOD(CScriptArray, assign), asCALL_THISCALL);
		// The const and non-const forms share one C++ method; only the declaration decides whether
		// the script may write through the result.
		engine->RegisterObjectMethod("Array<T>", "T &opIndex(uint index)", asMETHOD(CScriptArray, at), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "const T &opIndex(uint index) const", asMETHOD(CScriptArray, at), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "Array<T> &opShl(const T&in)", asMETHOD(CScriptArray, shiftIn), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "T& choice()", asMETHOD(CScriptArray, choice), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "const T& choice() const", asMETHOD(CScriptArray, choice), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "T &front()", asMETHOD(CScriptArray, front), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "const T &front() const", asMETHOD(CScriptArray, front), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "T &back()", asMETHOD(CScriptArray, back), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "const T &back() const", asMETHOD(CScriptArray, back), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "uint size() const", asMETHOD(CScriptArray, size), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "bool empty() const", asMETHOD(CScriptArray, isEmpty), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "bool isEmpty() const", asMETHOD(CScriptArray, isEmpty), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "void reserve(uint length)", asMETHOD(CScriptArray, reserve), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "void resize(uint length)", asMETHOD(CScriptArray, resize), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "void push_front(const T&in)", asMETHOD(CScriptArray, pushFront), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "void push_back(const T&in)", asMETHOD(CScriptArray, pushBack), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "void pop_front()", asMETHOD(CScriptArray, popFront), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "void pop_back()", asMETHOD(CScriptArray, popBack), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "void clear()", asMETHOD(CScriptArray, clear), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "void insert(uint index, const T&in value)", asMETHOD(CScriptArray, insert), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "void insert(uint index, const Array<T>& arr)", asMETHOD(CScriptArray, insertArray), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "void insertAt(uint index, const T&in value)", asMETHOD(CScriptArray, insert), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "void insertAt(uint index, const Array<T>& arr)", asMETHOD(CScriptArray, insertArray), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "void removeAt(uint index)", asMETHOD(CScriptArray, removeAt), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "uint count() const", asMETHOD(CScriptArray, size), asCALL_THISCALL);
		// Overloaded methods need asMETHODPR with the full parameter list, as the name alone would
		// be ambiguous.
		engine->RegisterObjectMethod("Array<T>", "void sort()", asMETHODPR(CScriptArray, sortAsc, (), void), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "void sortAsc()", asMETHODPR(CScriptArray, sortAsc, (), void), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "void sortAsc(uint startAt, uint count)", asMETHODPR(CScriptArray, sortAsc, (uint32, uint32), void), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "void sortDesc()", asMETHODPR(CScriptArray, sortDesc, (), void), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "void sortDesc(uint startAt, uint count)", asMETHODPR(CScriptArray, sortDesc, (uint32, uint32), void), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "void reverse()", asMETHOD(CScriptArray, reverse), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "int find(const T&in if_handle_then_const value) const", asMETHODPR(CScriptArray, find, (const void*) const, int32), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "int find(uint startAt, const T&in if_handle_then_const value) const", asMETHODPR(CScriptArray, find, (uint32, const void*) const, int32), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "int findByRef(const T&in if_handle_then_const value) const", asMETHODPR(CScriptArray, findByRef, (const void*) const, int32), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "int findByRef(uint startAt, const T&in if_handle_then_const value) const", asMETHODPR(CScriptArray, findByRef, (uint32, const void*) const, int32), asCALL_THISCALL);
		engine->RegisterObjectMethod("Array<T>", "bool opEquals(const Array<T>&in) const", asMETHOD(CScriptArray, equals), asCALL_THISCALL);

		// The funcdef must come before the sort method below, whose declaration refers to less by
		// name.
		engine->RegisterFuncdef("bool Array<T>::less(const T&in if_handle_then_const a, const T&in if_handle_then_const b)");
		engine->RegisterObjectMethod("Array<T>", "void sort(const less &in, uint startAt = 0, uint count = uint(-1))", asMETHOD(CScriptArray, sortBy), asCALL_THISCALL);
		// These five behaviours are what asOBJ_GC demands: the collector compares reference counts
		// with the references it enumerates, and releases those of arrays reachable only from each
		// other.
		engine->RegisterObjectBehaviour("Array<T>", asBEHAVE_GETREFCOUNT, "int f()", asMETHOD(CScriptArray, getRefCount), asCALL_THISCALL);
		engine->RegisterObjectBehaviour("Array<T>", asBEHAVE_SETGCFLAG, "void f()", asMETHOD(CScriptArray, setGCFlag), asCALL_THISCALL);
		engine->RegisterObjectBehaviour("Array<T>", asBEHAVE_GETGCFLAG, "bool f()", asMETHOD(CScriptArray, getGCFlag), asCALL_THISCALL);
		engine->RegisterObjectBehaviour("Array<T>", asBEHAVE_ENUMREFS, "void f(int&in)", asMETHOD(CScriptArray, enumReferences), asCALL_THISCALL);
		engine->RegisterObjectBehaviour("Array<T>", asBEHAVE_RELEASEREFS, "void f(int&in)", asMETHOD(CScriptArray, releaseAllReferences), asCALL_THISCALL);
	}
}
