// The script type Array<T>: a dynamic array of any element type that scripts hold by handle, with a
// reference count and garbage collection. It is not the engine's Array: its elements live in a buffer
// laid out by the script engine's rules for the element type (ScriptElementSlots).
//
// Families that hand arrays to scripts build them with createFromList for the instance type found
// by GetTypeInfoByDecl("Array<Vec2>"); families that take arrays read them with size() and
// operator[]. Failures are raised as exceptions of the active script context.
#pragma once
#include <atomic>
#include "base/Common.hpp"

namespace AngelScript
{
	class asIScriptEngine;
	class asIScriptFunction;
	class asITypeInfo;

	struct ScriptArrayBuffer
	{
		qrv::uint32 capacity;

		qrv::uint32 count;

		// The capacity slots follow the header.
	};

	/// The compare and equals methods of an element type, shared by every array of one instance
	/// type and kept as its type user data.
	struct ScriptArrayCache
	{
		asIScriptFunction* compare;

		asIScriptFunction* equals;

		/// 0 when found, -6 when none matches, -14 when several match.
		qrv::int32 compareResult;

		qrv::int32 equalsResult;
	};

	class CScriptArray
	{
	public:
		/// The user data key of the comparison cache on an instance type.
		static constexpr qrv::uint64 CacheUserData = 1000;

		[[nodiscard]] static CScriptArray* Create(asITypeInfo* type);

		[[nodiscard]] static CScriptArray* Create(asITypeInfo* type, qrv::uint32 length);

		[[nodiscard]] static CScriptArray* Create(asITypeInfo* type, qrv::uint32 length, const void* value);

		/// A new array (reference count 1, owned by the caller) from a uint32 count followed by the
		/// packed elements. Handles and reference-type objects pass to the array, which zeroes their
		/// pointers in the list; value-type objects are copied.
		[[nodiscard]] static CScriptArray* createFromList(asITypeInfo* type, void* list);

		CScriptArray(const CScriptArray&) = delete;

		CScriptArray& operator=(const CScriptArray&) = delete;

		void addRef() const noexcept;

		void release() const;

		[[nodiscard]] asITypeInfo* arrayType() const noexcept { return m_arrayType; }

		[[nodiscard]] qrv::int32 elementTypeId() const noexcept { return m_elementTypeId; }

		[[nodiscard]] qrv::uint32 size() const noexcept;

		[[nodiscard]] bool isEmpty() const noexcept;

		/// The element pointer of index (the object itself for objects held by value); null, raising
		/// "Index out of bounds", out of range.
		[[nodiscard]] const void* operator[](qrv::uint32 index) const;

		[[nodiscard]] void* at(qrv::uint32 index) const;

		/// How many elements fit before the buffer grows.
		[[nodiscard]] qrv::uint32 capacity() const noexcept;

		CScriptArray& assign(const CScriptArray& other);

		CScriptArray& shiftIn(const void* value);

		[[nodiscard]] void* choice() const;

		[[nodiscard]] void* front() const;

		[[nodiscard]] void* back() const;

		void reserve(qrv::uint32 length);

		void resize(qrv::uint32 length);

		void pushFront(const void* value);

		void pushBack(const void* value);

		void popFront();

		void popBack();

		void clear();

		void insert(qrv::uint32 index, const void* value);

		void insertArray(qrv::uint32 index, const CScriptArray& array);

		void removeAt(qrv::uint32 index);

		void sortAsc();

		void sortAsc(qrv::uint32 startAt, qrv::uint32 count);

		void sortDesc();

		void sortDesc(qrv::uint32 startAt, qrv::uint32 count);

		/// Sorts by a script function less(a, b); safe with any answers it gives.
		void sortBy(asIScriptFunction* less, qrv::uint32 startAt, qrv::uint32 count);

		void reverse();

		[[nodiscard]] qrv::int32 find(const void* value) const;

		[[nodiscard]] qrv::int32 find(qrv::uint32 startAt, const void* value) const;

		[[nodiscard]] qrv::int32 findByRef(const void* value) const;

		[[nodiscard]] qrv::int32 findByRef(qrv::uint32 startAt, const void* value) const;

		[[nodiscard]] bool equals(const CScriptArray& other) const;

		// ---- Garbage collector ----

		[[nodiscard]] qrv::int32 getRefCount() const noexcept;

		void setGCFlag() noexcept;

		[[nodiscard]] bool getGCFlag() const noexcept;

		void enumReferences(asIScriptEngine* engine);

		void releaseAllReferences(asIScriptEngine* engine);

	private:
		mutable std::atomic<qrv::int32> m_refCount{ 1 };

		mutable bool m_gcFlag = false;

		asITypeInfo* m_arrayType = nullptr;

		ScriptArrayBuffer* m_buffer = nullptr;

		qrv::int32 m_elementSize = 0;

		qrv::int32 m_elementTypeId = 0;

		explicit CScriptArray(asITypeInfo* type);

		virtual ~CScriptArray();

		[[nodiscard]] static CScriptArray* Allocate(asITypeInfo* type);

		void createBuffer(qrv::uint32 length, bool construct);

		void destroyBuffer() noexcept;

		void resizeAt(qrv::int64 delta, qrv::uint32 at);

		void assignAt(qrv::uint32 index, const void* value);

		void announce();

		void sortRange(bool ascending, qrv::uint32 startAt, qrv::uint32 count);

		[[nodiscard]] void* slotAt(qrv::uint32 index) const noexcept;

		[[nodiscard]] const ScriptArrayCache* cache() const noexcept;

		void buildCache();

		[[nodiscard]] bool elementEquals(const void* a, const void* b, void* context) const;
	};
}
