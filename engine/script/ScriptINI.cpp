// INI: load a document, ask for its sections and values, change them and save it again. Copies are
// deep; there is no assignment. ini["s.k"] splits at the first '.', ini["k"] reads a global value.
#include <angelscript.h>
#include <new>
#include "base/INI.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// Takes void* because no INI exists at that address yet; the constructor builds one in
		// memory that AngelScript provides.
		void ConstructINI(void* storage) { new (storage) INI{}; }

		void CopyConstructINI(const INI& other, void* storage) { new (storage) INI{ other }; }

		// A constructor has no result to hand to the script, whereas load() passes its bool on.
		void ConstructINIFrom(const String& path, void* storage) { new (storage) INI{ FilePathView{ path } }; }

		// Ends the object's life without freeing its memory, which belongs to AngelScript. It is
		// the counterpart of the placement new in the three constructors.
		void DestructINI(INI* self) { self->~INI(); }

		bool LoadINI(const String& path, INI& self) { return self.load(FilePathView{ path }); }

		void ClearINI(INI& self) { self.clear(); }

		bool INIIsEmpty(const INI& self) { return self.isEmpty(); }

		// Backs the implicit conversion to bool, so that a script can write if (ini); it is the
		// exact opposite of isEmpty().
		bool INIHasSections(const INI& self) { return (not self.isEmpty()); }

		bool HasSection(const String& section, const INI& self) { return self.hasSection(section); }

		bool HasValue(const String& section, const String& key, const INI& self) { return self.hasValue(section, key); }

		String GetValue(const String& section, const String& key, const INI& self) { return self.getValue(section, key); }

		// A global value is asked for as a key under an empty section name.
		bool HasGlobalValue(const String& key, const INI& self) { return self.hasValue(StringView{}, key); }

		String GetGlobalValue(const String& key, const INI& self) { return self.getValue(StringView{}, key); }

		// Examples: "window.size" reads key "size" in section "window"; "a.b.c" reads key "b.c" in
		// section "a". A section whose own name holds a dot can't be reached this way and needs
		// getValue(section, key).
		String IndexINI(const String& dottedName, const INI& self)
		{
			const StringView name{ dottedName };
			const size_t dot = name.find(U'.');

			if (dot == StringView::npos)
			{
				return self.getValue(StringView{}, name);
			}

			// With the dot as the last character, dot + 1 equals the length and the key is empty.
			// With the dot first, the section is empty and the lookup becomes a global one.
			return self.getValue(name.substr(0, dot), name.substr(dot + 1));
		}

		void AddSection(const String& section, INI& self) { self.addSection(section); }

		void RemoveSection(const String& section, INI& self) { self.removeSection(section); }

		// Three strings in a row: the compiler can't notice a swap, so the order section, key,
		// value must stay the same in the declaration, here and in the call.
		void WriteValue(const String& section, const String& key, const String& value, INI& self) { self.write(section, key, value); }

		void WriteGlobal(const String& key, const String& value, INI& self) { self.writeGlobal(key, value); }

		bool SaveINI(const String& path, const INI& self) { return self.save(FilePathView{ path }); }
	}

	void RegisterINI(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "INI";
		// Binds one function with the object last, so a function passed here must take its INI as
		// the final parameter. AngelScript can't check the C++ signature against the declaration
		// text; a mismatch shows only when a script calls it.
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(ConstructINI), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const INI& in)", asFUNCTION(CopyConstructINI), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const String& in)", asFUNCTION(ConstructINIFrom), asCALL_CDECL_OBJLAST);
		// Needed because INI is built by real constructors: without it AngelScript would release
		// the memory and never run ~INI().
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(DestructINI), asCALL_CDECL_OBJLAST);
		method("bool load(const String& in)", asFUNCTION(LoadINI));
		method("void clear()", asFUNCTION(ClearINI));
		method("bool isEmpty() const", asFUNCTION(INIIsEmpty));
		method("bool opImplConv() const", asFUNCTION(INIHasSections));
		method("bool hasSection(const String& in) const", asFUNCTION(HasSection));
		method("bool hasValue(const String& in, const String& in) const", asFUNCTION(HasValue));
		method("String getValue(const String& in, const String& in) const", asFUNCTION(GetValue));
		method("bool hasGlobalValue(const String& in) const", asFUNCTION(HasGlobalValue));
		method("String getGlobalValue(const String& in) const", asFUNCTION(GetGlobalValue));
		method("String opIndex(const String& in) const", asFUNCTION(IndexINI));
		method("void addSection(const String& in)", asFUNCTION(AddSection));
		method("void removeSection(const String& in)", asFUNCTION(RemoveSection));
		method("void write(const String& in, const String& in, const String& in)", asFUNCTION(WriteValue));
		method("void writeGlobal(const String& in, const String& in)", asFUNCTION(WriteGlobal));
		method("bool save(const String& in)", asFUNCTION(SaveINI));
	}
}
