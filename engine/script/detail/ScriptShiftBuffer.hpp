// What the buffers of "Print << a << b;", "Say << a << b;" and "writer << a << b;" share: a plain,
// non-atomic reference count (a statement's buffer lives on one thread) and the two "<<" members.
//
// "<< text" hands the buffer back by reference. "<< value" hands it back as a new handle instead:
// when a method returns a reference, the script compiler keeps a typed argument's temporary until
// it has taken the reference, but it destroys the temporary of a "?&in" argument (a Spline2D(),
// say) straight after the call, and that destructor call overwrites the register that still holds
// the reference. The next "<<" of the chain would then run on nothing ("Null pointer access") or on
// garbage. A returned handle is stored in a variable at once, before any temporary goes, and holds
// its own count, so the buffer lives until the statement's last handle goes.
#pragma once
#include <string>
#include <angelscript.h>
#include "base/String.hpp"
#include "script/detail/ScriptFormat.hpp"

namespace qrv::detail
{
	/// The base of a buffer type Derived whose appendText(const String&) collects the text and whose
	/// destructor delivers it.
	template <class Derived>
	class ScriptShiftBuffer
	{
	public:

		void addRef() noexcept
		{
			++m_refCount;
		}

		void release()
		{
			if (--m_refCount == 0)
			{
				delete static_cast<Derived*>(this);
			}
		}

		/// Registers the count behaviours and "Name& opShl(const String&in text)", "Name@ opShl(const ?&in)"
		/// on the type `name`.
		static void RegisterMembers(AngelScript::asIScriptEngine* engine, const char* name)
		{
			using namespace AngelScript;
			const std::string type{ name };
			engine->RegisterObjectBehaviour(name, asBEHAVE_ADDREF, "void f()", asFUNCTION(AddRef), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectBehaviour(name, asBEHAVE_RELEASE, "void f()", asFUNCTION(Release), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod(name, (type + "& opShl(const String&in text)").c_str(), asFUNCTION(Append), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod(name, (type + "@ opShl(const ?&in)").c_str(), asFUNCTION(AppendValue), asCALL_CDECL_OBJLAST);
		}

	protected:

		ScriptShiftBuffer() = default;

		~ScriptShiftBuffer() = default;

	private:

		int32 m_refCount = 1;

		static void AddRef(Derived* self) noexcept { self->addRef(); }

		static void Release(Derived* self) { self->release(); }

		static Derived& Append(const String& text, Derived* self)
		{
			self->appendText(text);
			return *self;
		}

		static Derived* AppendValue(const void* value, const int typeId, Derived* self)
		{
			self->appendText(FormatScriptValue(value, typeId));
			self->addRef();
			return self;
		}
	};
}
