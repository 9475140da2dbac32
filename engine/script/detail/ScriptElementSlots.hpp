// The element slots that the script containers Array<T> and Grid<T> share: how a slot of an element
// type is laid out, filled, assigned, emptied and shown to the garbage collector, and the checks
// their template callbacks make. Primitives and enums sit in their slots; handles and objects are
// 8-byte pointers, and the container holds one reference to each non-null one.
#pragma once
#include "base/Common.hpp"

namespace AngelScript
{
	class asIScriptEngine;
	class asITypeInfo;
}

namespace qrv::detail
{
	enum class ScriptSlotKind : uint8
	{
		/// A primitive or an enum, stored in the slot.
		Primitive,

		/// T@: a pointer to the object, null allowed.
		Handle,

		/// T held by value: a pointer to an object the container owns.
		Object,
	};

	class ScriptElementSlots
	{
	public:
		/// The slots of the element type of a template instance such as Array<int32>.
		explicit ScriptElementSlots(AngelScript::asITypeInfo* instanceType) noexcept;

		[[nodiscard]] int32 typeId() const noexcept { return m_typeId; }

		[[nodiscard]] int32 size() const noexcept { return m_size; }

		[[nodiscard]] ScriptSlotKind kind() const noexcept { return m_kind; }

		/// The element type for handles and objects, null for primitives.
		[[nodiscard]] AngelScript::asITypeInfo* subType() const noexcept { return m_subType; }

		/// The most elements a container of this element type may hold.
		[[nodiscard]] uint64 sizeLimit() const noexcept { return (0xFFFF'FFF4ull / static_cast<uint64>(m_size)); }

		[[nodiscard]] void* slot(void* slots, const size_t index) const noexcept
		{
			return (static_cast<unsigned char*>(slots) + (index * static_cast<size_t>(m_size)));
		}

		/// Where a script finds the element of a slot: the object itself for objects held by value,
		/// the slot otherwise.
		[[nodiscard]] void* elementPointer(void* slot) const noexcept;

		/// The object an element pointer stands for (handles: the object the handle holds).
		[[nodiscard]] void* objectOf(const void* element) const noexcept;

		/// Zero bytes, then a default object in each object slot; when the script engine cannot make
		/// one, that slot and the later ones stay null.
		void construct(void* slots, size_t count) const;

		/// Drops the reference of every non-null handle or object slot.
		void destroy(void* slots, size_t count) const;

		/// Assigns the element that value points to (an element pointer) to the slot.
		void assign(void* slot, const void* value) const;

		/// Reports the references of the slots to the garbage collector.
		void enumReferences(void* slots, size_t count) const;

	private:
		AngelScript::asIScriptEngine* m_engine = nullptr;

		AngelScript::asITypeInfo* m_subType = nullptr;

		int32 m_typeId = 0;

		int32 m_size = 1;

		ScriptSlotKind m_kind = ScriptSlotKind::Primitive;
	};

	/// Sets text as the exception of the active script context; without one nothing happens.
	void RaiseScriptException(const char* text);

	/// Allows or rejects a container instance over its element type; a rejection is written as a
	/// compiler message of section. noGarbageCollection is set when the instance needs no collector.
	[[nodiscard]]
	bool CheckScriptContainerSubtype(AngelScript::asITypeInfo* instanceType, bool& noGarbageCollection, const char* section);
}
