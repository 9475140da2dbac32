// None_t with its constants none and unspecified, and the template value type Optional<T>.
//
// The held value lives in a malloc'd buffer: a count (0 or 1) and the element. A primitive or enum
// element is the value itself, a handle element is the handle, any other object element is a
// pointer to an object the script engine made and this buffer owns.
#include "script/detail/ScriptOptional.hpp"
#include <angelscript.h>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include "script/detail/ScriptBinding.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	// One block carries both the state and the element. The two 4-byte fields put data at offset
	// 8, where a pointer or an 8-byte primitive is correctly aligned. data holds a live element
	// only while count is 1; at 0 its bytes are uninitialized.
	struct CScriptOptional::Buffer
	{
		uint32 count;

		uint32 padding;

		alignas(8) unsigned char data[8];
	};

	namespace
	{
		void SetScriptException(const char* text)
		{
			// Without a running script there is no context to raise the exception on, so the error
			// is dropped and the caller has only its return path.
			if (asIScriptContext* context = asGetActiveContext())
			{
				// The second argument lets a script's try/catch handle the exception.
				context->SetException(text, true);
			}
		}

		// True for handles as well, since a handle's type id also carries an object bit. Code that
		// treats the two differently has to ask IsHandle too.
		[[nodiscard]]
		bool IsObject(const int typeId) noexcept
		{
			return ((typeId & asTYPEID_MASK_OBJECT) != 0);
		}

		[[nodiscard]]
		bool IsHandle(const int typeId) noexcept
		{
			return ((typeId & asTYPEID_OBJHANDLE) != 0);
		}
	}

	// The reference taken on the instance keeps the type information alive for each later element
	// call and is given back in the destructor. m_subTypeId and m_elementSize must be set before
	// createBuffer, which reads both. Objects and handles take one pointer, an int32 takes 4
	// bytes.
	CScriptOptional::CScriptOptional(asITypeInfo* type)
		: m_objType{ type }
	{
		m_objType->AddRef();
		m_subTypeId = m_objType->GetSubTypeId();
		m_elementSize = (IsObject(m_subTypeId) ? static_cast<int32>(sizeof(void*)) : m_objType->GetEngine()->GetSizeOfPrimitiveType(m_subTypeId));
		m_buffer = createBuffer(0);
	}

	// The delegated constructor first makes a complete empty optional, so assign finds a valid
	// state and takes its path for an empty one.
	CScriptOptional::CScriptOptional(const void* value, asITypeInfo* type)
		: CScriptOptional{ type }
	{
		assign(value);
	}

	// The buffer goes first: releasing its element still needs the engine and subtype reached
	// through m_objType.
	CScriptOptional::~CScriptOptional()
	{
		freeBuffer(m_buffer);
		m_objType->Release();
	}

	CScriptOptional& CScriptOptional::operator=(const CScriptOptional& other)
	{
		// Optionals of different instances are left unchanged, because the element bytes of one
		// subtype mean nothing under another: an int32 slot read as an object pointer, for
		// instance.
		if ((&other == this) || (other.m_objType != m_objType))
		{
			return *this;
		}

		if (other.has_value())
		{
			// elementAddress gives the same form as a script's const T& argument, so copying from
			// an optional and assigning a plain value share one path.
			assign(other.elementAddress());
		}
		else
		{
			reset();
		}

		return *this;
	}

	CScriptOptional& CScriptOptional::assign(const void* value)
	{
		if (has_value())
		{
			// In place: the value may be the held one, which must live until it is copied.
			store(m_buffer, value);
			return *this;
		}

		// The new buffer is filled before it replaces the old one. If the allocation fails, the
		// optional stays empty and the script exception is already set.
		Buffer* buffer = createBuffer(1);

		if (not buffer)
		{
			return *this;
		}

		store(buffer, value);
		freeBuffer(std::exchange(m_buffer, buffer));
		return *this;
	}

	// The empty buffer is allocated before the held value is given up, so a failed allocation
	// keeps the value. m_buffer already points to the empty buffer when the old element is
	// released, so code run by that release sees an empty optional.
	void CScriptOptional::reset()
	{
		if (Buffer* buffer = createBuffer(0))
		{
			freeBuffer(std::exchange(m_buffer, buffer));
		}
	}

	void CScriptOptional::reset(const void* value)
	{
		assign(value);
	}

	bool CScriptOptional::has_value() const noexcept
	{
		// A null buffer, left when the constructor's allocation failed, counts as empty, so
		// callers need no check of their own.
		return (m_buffer && (m_buffer->count == 1));
	}

	void* CScriptOptional::value()
	{
		if (not has_value())
		{
			SetScriptException("Optional: Bad Optional access");
			return nullptr;
		}

		return elementAddress();
	}

	// Raises no exception when empty. The fallback's own address comes back, not a copy of it.
	const void* CScriptOptional::value_or(const void* fallback) const noexcept
	{
		return (has_value() ? elementAddress() : fallback);
	}

	// Requires has_value(), as neither the buffer pointer nor the count is checked here. A handle
	// subtype yields the address of the handle, a primitive the address of its bytes, but an
	// object held by value yields the object itself, one indirection further.
	void* CScriptOptional::elementAddress() const noexcept
	{
		void* element = m_buffer->data;

		if (IsObject(m_subTypeId) && not IsHandle(m_subTypeId))
		{
			return *static_cast<void**>(element);
		}

		return element;
	}

	CScriptOptional::Buffer* CScriptOptional::createBuffer(const uint32 count) const
	{
		// The 8 extra bytes keep even an empty block as large as the struct: 8 + 0 + 8 = 16. An
		// int32 element makes it 8 + 4 + 8 = 20.
		void* memory = std::malloc(offsetof(Buffer, data) + (count * static_cast<size_t>(m_elementSize)) + 8);

		if (not memory)
		{
			SetScriptException("Optional: Out of memory");
			return nullptr;
		}

		Buffer* buffer = static_cast<Buffer*>(memory);
		buffer->count = count;

		if (count == 0)
		{
			return buffer;
		}

		// The element must start in a defined state, because store treats what it finds there as
		// an existing value: it releases an old handle and assigns onto an existing object. Hence
		// a null handle, a default-made object or zero bytes.
		void** element = reinterpret_cast<void**>(buffer->data);

		if (IsHandle(m_subTypeId))
		{
			*element = nullptr;
		}
		else if (IsObject(m_subTypeId))
		{
			*element = m_objType->GetEngine()->CreateScriptObject(m_objType->GetSubType());
		}
		else
		{
			std::memset(buffer->data, 0, static_cast<size_t>(m_elementSize));
		}

		return buffer;
	}

	// Accepts null. An empty buffer holds no element, so its data is not read. For a handle the
	// release drops one reference; for an object held by value it gives up the object createBuffer
	// made.
	void CScriptOptional::freeBuffer(Buffer* buffer) const noexcept
	{
		if (not buffer)
		{
			return;
		}

		if ((buffer->count == 1) && IsObject(m_subTypeId))
		{
			if (void* object = *reinterpret_cast<void**>(buffer->data))
			{
				m_objType->GetEngine()->ReleaseScriptObject(object, m_objType->GetSubType());
			}
		}

		std::free(buffer);
	}

	// Overwrites the element of a buffer whose count is 1. value follows the form elementAddress
	// returns: the address of a handle, the object itself, or the address of a primitive.
	void CScriptOptional::store(Buffer* buffer, const void* value) const
	{
		if ((not buffer) || (buffer->count != 1))
		{
			SetScriptException("Optional: Bad Optional access");
			return;
		}

		void** element = reinterpret_cast<void**>(buffer->data);

		if (IsHandle(m_subTypeId))
		{
			// Referenced first, released second: storing the handle already held keeps its object.
			void* old = *element;
			*element = *static_cast<void* const*>(value);

			if (*element)
			{
				m_objType->GetEngine()->AddRefScriptObject(*element, m_objType->GetSubType());
			}

			if (old)
			{
				m_objType->GetEngine()->ReleaseScriptObject(old, m_objType->GetSubType());
			}
		}
		else if (IsObject(m_subTypeId))
		{
			// Assigning the held object to itself is skipped, and so is a null element, which has
			// no object to assign onto.
			if (*element && (*element != value))
			{
				m_objType->GetEngine()->AssignScriptObject(*element, const_cast<void*>(value), m_objType->GetSubType());
			}
		}
		else
		{
			std::memcpy(buffer->data, value, static_cast<size_t>(m_elementSize));
		}
	}

	namespace
	{
		struct None_t
		{
			uint8 unused;
		};

		// The constants' storage: the script engine copies a value in whole 4-byte words, so a
		// 1-byte value needs a word behind it.
		struct alignas(4) NoneStorage
		{
			None_t value;

			uint8 padding[3];
		};

		// Both script constants, none and unspecified, are this one object.
		constexpr NoneStorage NoneValue{};

		// ---- Template callback -------------------------------------------------------------------

		[[nodiscard]]
		bool HasDefaultConstructor(asITypeInfo* subType)
		{
			// Constructors appear among a type's behaviours, while the factories of reference
			// types have a list of their own, so HasDefaultFactory has to search elsewhere.
			for (asUINT i = 0; i < subType->GetBehaviourCount(); ++i)
			{
				asEBehaviours behaviour;
				asIScriptFunction* function = subType->GetBehaviourByIndex(i, &behaviour);

				if ((behaviour == asBEHAVE_CONSTRUCT) && (function->GetParamCount() == 0))
				{
					return true;
				}
			}

			return false;
		}

		[[nodiscard]]
		bool HasDefaultFactory(asITypeInfo* subType)
		{
			for (asUINT i = 0; i < subType->GetFactoryCount(); ++i)
			{
				if (subType->GetFactoryByIndex(i)->GetParamCount() == 0)
				{
					return true;
				}
			}

			return false;
		}

		// Decides whether Optional<T> may exist for a given T; returning false refuses the
		// instance. Setting dontGarbageCollect tells the engine that this instance cannot be part
		// of a reference cycle.
		bool OptionalTemplateCallback(asITypeInfo* type, bool& dontGarbageCollect)
		{
			const int typeId = type->GetSubTypeId();

			if (typeId == asTYPEID_VOID)
			{
				return false;
			}

			asIScriptEngine* engine = type->GetEngine();

			if (IsObject(typeId) && not IsHandle(typeId))
			{
				asITypeInfo* subType = engine->GetTypeInfoById(typeId);
				const asQWORD flags = subType->GetFlags();

				// createBuffer makes the object without arguments before the value is assigned to
				// it, so a non-POD value type needs a default constructor. POD value types are
				// exempt.
				if ((flags & asOBJ_VALUE) && not (flags & asOBJ_POD))
				{
					if (not HasDefaultConstructor(subType))
					{
						engine->WriteMessage("Optional", 0, 0, asMSGTYPE_ERROR, "The subtype has no default constructor");
						return false;
					}
				}
				else if ((flags & asOBJ_REF) && not engine->GetEngineProperty(asEP_DISALLOW_VALUE_ASSIGN_FOR_REF_TYPE))
				{
					if (not HasDefaultFactory(subType))
					{
						engine->WriteMessage("Optional", 0, 0, asMSGTYPE_ERROR, "The subtype has no default factory");
						return false;
					}
				}

				if (not (flags & asOBJ_GC))
				{
					dontGarbageCollect = true;
				}

				return true;
			}

			if (not IsObject(typeId))
			{
				dontGarbageCollect = true;
				return true;
			}

			asITypeInfo* subType = engine->GetTypeInfoById(typeId);
			const asQWORD flags = subType->GetFlags();

			// A handle to a script class that can be inherited may point to a derived object that
			// is garbage collected even if the base is not. The flag is therefore set only when
			// the class is final or not a script class.
			if (not (flags & asOBJ_GC) && (not (flags & asOBJ_SCRIPT_OBJECT) || (flags & asOBJ_NOINHERIT)))
			{
				dontGarbageCollect = true;
			}

			return true;
		}

		// ---- Behaviours and methods --------------------------------------------------------------

		void ConstructEmptyOptional(asITypeInfo* type, void* storage) { new (storage) CScriptOptional{ type }; }

		// In these wrappers the object, or its raw storage for a constructor, comes last, as
		// asCALL_CDECL_OBJLAST passes it. The instance's type information comes first and matches
		// the hidden int32& in of the declarations.
		void ConstructOptionalFromValue(asITypeInfo* type, const void* value, void* storage) { new (storage) CScriptOptional{ value, type }; }

		void ConstructOptionalFromNone(asITypeInfo* type, None_t, void* storage) { new (storage) CScriptOptional{ type }; }

		// Ends the object's lifetime only; the storage belongs to the script engine.
		void DestructOptional(CScriptOptional* self) { self->~CScriptOptional(); }

		CScriptOptional& AssignOptional(const CScriptOptional& other, CScriptOptional& self) { return (self = other); }

		CScriptOptional& AssignOptionalValue(const void* value, CScriptOptional& self) { return self.assign(value); }

		CScriptOptional& AssignOptionalNone(None_t, CScriptOptional& self)
		{
			self.reset();
			return self;
		}

		bool OptionalEqualsNone(None_t, const CScriptOptional& self) { return not self.has_value(); }

		void* OptionalValue(CScriptOptional& self) { return self.value(); }

		const void* OptionalValueOr(const void* fallback, const CScriptOptional& self) { return self.value_or(fallback); }

		bool OptionalHasValue(const CScriptOptional& self) { return self.has_value(); }

		void ResetOptional(CScriptOptional& self) { self.reset(); }

		void ResetOptionalValue(const void* value, CScriptOptional& self) { self.reset(value); }
	}

	void RegisterNone(asIScriptEngine* engine)
	{
		engine->RegisterObjectBehaviour("None_t", asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(ZeroConstructBytes1), asCALL_CDECL_OBJLAST);
		// The cast only satisfies the engine's void* parameter. The const in the declaration must
		// stay, since it keeps scripts from writing to a constexpr object.
		engine->RegisterGlobalProperty("const None_t none", const_cast<None_t*>(&NoneValue.value));
		engine->RegisterGlobalProperty("const None_t unspecified", const_cast<None_t*>(&NoneValue.value));
	}

	void RegisterOptional(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "Optional<T>";
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_TEMPLATE_CALLBACK, "bool f(int32& in, bool& out)", asFUNCTION(OptionalTemplateCallback), asCALL_CDECL);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(int32& in)", asFUNCTION(ConstructEmptyOptional), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(int32& in, const T& in value)", asFUNCTION(ConstructOptionalFromValue), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(int32& in, None_t)", asFUNCTION(ConstructOptionalFromNone), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(DestructOptional), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "Optional<T>& opAssign(const Optional<T>& in)", asFUNCTION(AssignOptional), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "Optional<T>& opAssign(const T& in)", asFUNCTION(AssignOptionalValue), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "Optional<T>& opAssign(None_t)", asFUNCTION(AssignOptionalNone), asCALL_CDECL_OBJLAST);
		// AngelScript derives != from opEquals, so this also serves opt != none.
		engine->RegisterObjectMethod(TypeName, "bool opEquals(None_t) const", asFUNCTION(OptionalEqualsNone), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "T& value()", asFUNCTION(OptionalValue), asCALL_CDECL_OBJLAST);
		// Both overloads share one function; only the declared return type makes the result
		// read-only for a const optional.
		engine->RegisterObjectMethod(TypeName, "const T& value() const", asFUNCTION(OptionalValue), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "const T& value_or(const T& in value) const", asFUNCTION(OptionalValueOr), asCALL_CDECL_OBJLAST);
		// Lets an optional stand where a bool is expected, with the same answer as has_value().
		engine->RegisterObjectMethod(TypeName, "bool opImplConv() const", asFUNCTION(OptionalHasValue), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "bool has_value() const", asFUNCTION(OptionalHasValue), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "void reset()", asFUNCTION(ResetOptional), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "void reset(const T& in value)", asFUNCTION(ResetOptionalValue), asCALL_CDECL_OBJLAST);
	}
}
