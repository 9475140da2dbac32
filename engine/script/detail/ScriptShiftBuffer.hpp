// What the buffers of "Print << a << b;", "Say << a << b;" and "writer << a << b;" share: a plain,
// non-atomic reference count (a statement's buffer lives on one thread) and the two "<<" members.
//
// The members hand the buffer back as a new handle, not as a reference. The first "<<" of a
// statement leaves the buffer in a temporary handle, and the script compiler frees that temporary
// while it cleans up the temporaries of a later argument (a Spline2D(), say): a reference taken
// from it would then point at nothing and the chain would end in "Null pointer access". A handle
// holds its own count, so the buffer lives until the statement's last one goes.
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

		/// Registers the count behaviours and "Name@ opShl(const String&in text)", "Name@ opShl(const ?&in)"
		/// on the type `name`.
		static void RegisterMembers(AngelScript::asIScriptEngine* engine, const char* name)
		{
			using namespace AngelScript;
			const std::string type{ name };
			engine->RegisterObjectBehaviour(name, asBEHAVE_ADDREF, "void f()", asFUNCTION(AddRef), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectBehaviour(name, asBEHAVE_RELEASE, "void f()", asFUNCTION(Release), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod(name, (type + "@ opShl(const String&in text)").c_str(), asFUNCTION(Append), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod(name, (type + "@ opShl(const ?&in)").c_str(), asFUNCTION(AppendValue), asCALL_CDECL_OBJLAST);
		}

	protected:

		ScriptShiftBuffer() = default;

		~ScriptShiftBuffer() = default;

	private:

		int32 m_refCount = 1;

		static void AddRef(Derived* self) noexcept { self->addRef(); }

		static void Release(Derived* self) { self->release(); }

		static Derived* Append(const String& text, Derived* self)
		{
			self->appendText(text);
			self->addRef();
			return self;
		}

		static Derived* AppendValue(const void* value, const int typeId, Derived* self)
		{
			self->appendText(FormatScriptValue(value, typeId));
			self->addRef();
			return self;
		}
	};
}
