/*
 * Handles the memory of script container elements by slot kind, so that the containers need not
 * tell primitives, handles and objects apart themselves. CheckScriptContainerSubtype decides
 * first, through a container's template callback, whether an element type is allowed. A
 * ScriptElementSlots then reads kind, size and subtype from the instance type and works on blocks
 * that the container allocates and passes in with their cell count. A block goes through construct
 * before assign can fill object slots, and through destroy before its memory is freed.
 */
#include "script/detail/ScriptElementSlots.hpp"
#include <angelscript.h>
#include <cstring>
#include <utility>

using namespace AngelScript;

namespace qrv::detail
{
	ScriptElementSlots::ScriptElementSlots(asITypeInfo* instanceType) noexcept
		: m_engine{ instanceType->GetEngine() }
		, m_typeId{ instanceType->GetSubTypeId() }
	{
		// Enum ids carry none of these object bits, so enums take the primitive branch. An
		// Array<int32> gets size 4 and a null subtype.
		if (m_typeId & asTYPEID_MASK_OBJECT)
		{
			m_subType = instanceType->GetSubType();
			m_kind = ((m_typeId & asTYPEID_OBJHANDLE) ? ScriptSlotKind::Handle : ScriptSlotKind::Object);
			m_size = static_cast<int32>(sizeof(void*));
		}
		else
		{
			const int32 size = m_engine->GetSizeOfPrimitiveType(m_typeId);
			m_size = ((0 < size) ? size : 1);
		}
	}

	void* ScriptElementSlots::elementPointer(void* slot) const noexcept
	{
		if (m_kind == ScriptSlotKind::Object)
		{
			void* object;
			std::memcpy(&object, slot, sizeof(object));
			return object;
		}

		return slot;
	}

	void* ScriptElementSlots::objectOf(const void* element) const noexcept
	{
		if (m_kind == ScriptSlotKind::Handle)
		{
			void* object;
			std::memcpy(&object, element, sizeof(object));
			return object;
		}

		return const_cast<void*>(element);
	}

	void ScriptElementSlots::construct(void* slots, const size_t count) const
	{
		// Zeroing first means that a stop halfway leaves null in the remaining object slots, which
		// destroy and enumReferences skip.
		std::memset(slots, 0, (count * static_cast<size_t>(m_size)));

		if (m_kind != ScriptSlotKind::Object)
		{
			return;
		}

		void** objects = static_cast<void**>(slots);

		for (size_t i = 0; i < count; ++i)
		{
			objects[i] = m_engine->CreateScriptObject(m_subType);

			if (objects[i] == nullptr)
			{
				return;
			}
		}
	}

	void ScriptElementSlots::destroy(void* slots, const size_t count) const
	{
		if (m_kind == ScriptSlotKind::Primitive)
		{
			return;
		}

		void** objects = static_cast<void**>(slots);

		for (size_t i = 0; i < count; ++i)
		{
			// The slot is emptied before the release, so script code run by a destructor cannot
			// find the dying object there, and a second destroy does nothing.
			if (void* object = std::exchange(objects[i], nullptr))
			{
				m_engine->ReleaseScriptObject(object, m_subType);
			}
		}
	}

	void ScriptElementSlots::assign(void* slot, const void* value) const
	{
		switch (m_kind)
		{
		case ScriptSlotKind::Object:
			// The object pointer is null when construct could not make the object; the value is
			// then dropped.
			if (void* object = elementPointer(slot))
			{
				m_engine->AssignScriptObject(object, const_cast<void*>(value), m_subType);
			}
			return;

		case ScriptSlotKind::Handle:
			{
				void** handle = static_cast<void**>(slot);
				void* const previous = *handle;
				void* const next = objectOf(value);
				*handle = next;

				// The new reference first, so that assigning a slot its own object keeps it alive.
				if (next)
				{
					m_engine->AddRefScriptObject(next, m_subType);
				}

				if (previous)
				{
					m_engine->ReleaseScriptObject(previous, m_subType);
				}
			}
			return;

		case ScriptSlotKind::Primitive:
			std::memcpy(slot, value, static_cast<size_t>(m_size));
			return;
		}
	}

	void ScriptElementSlots::enumReferences(void* slots, const size_t count) const
	{
		if (m_kind == ScriptSlotKind::Primitive)
		{
			return;
		}

		// Reference objects are reported themselves. A garbage-collected value object belongs to
		// its slot and is unknown to the collector, so the references inside it are forwarded
		// instead.
		const asDWORD flags = m_subType->GetFlags();
		void** objects = static_cast<void**>(slots);

		if (flags & asOBJ_REF)
		{
			for (size_t i = 0; i < count; ++i)
			{
				if (objects[i])
				{
					m_engine->GCEnumCallback(objects[i]);
				}
			}
		}
		else if ((flags & asOBJ_VALUE) && (flags & asOBJ_GC))
		{
			for (size_t i = 0; i < count; ++i)
			{
				if (objects[i])
				{
					m_engine->ForwardGCEnumReferences(objects[i], m_subType);
				}
			}
		}
	}

	// Only marks the context; control returns here normally, so a caller must still leave with a
	// harmless result.
	void RaiseScriptException(const char* text)
	{
		if (asIScriptContext* context = asGetActiveContext())
		{
			context->SetException(text);
		}
	}

	// Sets noGarbageCollection to true or leaves it alone, so the caller's starting value stands
	// when a collector is needed.
	bool CheckScriptContainerSubtype(asITypeInfo* instanceType, bool& noGarbageCollection, const char* section)
	{
		const int typeId = instanceType->GetSubTypeId();

		if (typeId == asTYPEID_VOID)
		{
			return false;
		}

		if ((typeId & asTYPEID_MASK_OBJECT) == 0)
		{
			noGarbageCollection = true;
			return true;
		}

		const asITypeInfo* subType = instanceType->GetSubType();
		const asDWORD flags = subType->GetFlags();
		asIScriptEngine* engine = instanceType->GetEngine();

		if (typeId & asTYPEID_OBJHANDLE)
		{
			// A script class open to inheritance may have a derived class that needs the
			// collector, so a handle to it counts as collectable even when its own flags lack
			// asOBJ_GC.
			const bool final = ((flags & asOBJ_SCRIPT_OBJECT) == 0) || (flags & asOBJ_NOINHERIT);

			if (((flags & asOBJ_GC) == 0) && final)
			{
				noGarbageCollection = true;
			}

			return true;
		}

		// Object slots are filled with default-made objects, so a non-POD value type needs a
		// constructor without parameters and a reference type such a factory.
		if ((flags & asOBJ_VALUE) && ((flags & asOBJ_POD) == 0))
		{
			bool found = false;

			for (asUINT i = 0; (i < subType->GetBehaviourCount()) && (not found); ++i)
			{
				asEBehaviours behaviour;
				const asIScriptFunction* function = subType->GetBehaviourByIndex(i, &behaviour);
				found = ((behaviour == asBEHAVE_CONSTRUCT) && (function->GetParamCount() == 0));
			}

			if (not found)
			{
				engine->WriteMessage(section, 0, 0, asMSGTYPE_ERROR, "The subtype has no default constructor");
				return false;
			}
		}
		else if (flags & asOBJ_REF)
		{
			bool found = false;

			for (asUINT i = 0; (i < subType->GetFactoryCount()) && (not found); ++i)
			{
				found = (subType->GetFactoryByIndex(i)->GetParamCount() == 0);
			}

			// Slots held by value are written with AssignScriptObject, so an engine that forbids
			// value assignment for reference types rules them out too.
			if ((not found) || engine->GetEngineProperty(asEP_DISALLOW_VALUE_ASSIGN_FOR_REF_TYPE))
			{
				engine->WriteMessage(section, 0, 0, asMSGTYPE_ERROR, "The subtype has no default factory");
				return false;
			}
		}

		if ((flags & asOBJ_GC) == 0)
		{
			noGarbageCollection = true;
		}

		return true;
	}
}
