// LineStyleParameters and LineStyle: how thick lines, line strings, arcs and curves are capped or
// dotted, with the engine's presets as the read-only globals LineStyle::SquareCap and so on.
//
// A LineStyleParameters value is a double and four bools: on x86-64 Linux it comes back from a
// native function in one SSE and one integer register, which no declaration of its type can state,
// so the members that return one by value use the generic convention.
#include <angelscript.h>
#include <new>
#include "geometry/LineStyle.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// In the generic convention the engine passes one interface object instead of native
		// arguments, so the receiver, the argument and the result all go through it.
		void OffsetLineStyle(asIScriptGeneric* generic)
		{
			const auto& self = *static_cast<const LineStyleParameters*>(generic->GetObject());
			// Argument 0 is the first script argument, as the object is not counted among them.
			LineStyleParameters result = self.offset(generic->GetArgDouble(0));
			// For a type returned by value, SetReturnObject copies the object into the return
			// memory before it returns, so the address of a local is enough. That copy relies on
			// the copy constructor registered below.
			generic->SetReturnObject(&result);
		}
	}

	// Has to run before RegisterLineStyle, which names LineStyleParameters in a constructor and in
	// its global properties.
	void RegisterLineStyleParameters(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "LineStyleParameters";
		constexpr auto Construct = asCALL_CDECL_OBJLAST;

		// A variable declared without arguments starts as a copy of the Uncapped preset, so its
		// fields are never left uninitialised.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFunctionPtr(+[](LineStyleParameters* self) noexcept { new (self) LineStyleParameters{ LineStyleParameters::Uncapped }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const LineStyleParameters& in)", asFunctionPtr(+[](const LineStyleParameters& other, LineStyleParameters* self) noexcept
			{
				new (self) LineStyleParameters{ other };
			}), Construct);
		// There is nothing to free, but AngelScript demands a destructor behaviour for a value
		// type that is not registered as plain data.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFunctionPtr(+[](LineStyleParameters*) noexcept {}), Construct);
		// opCall makes a value callable, so a script can write LineStyle::SquareDot(0.5) and get
		// the same result as from offset(0.5).
		engine->RegisterObjectMethod(TypeName, "LineStyleParameters opCall(double) const", asFUNCTION(OffsetLineStyle), asCALL_GENERIC);
		engine->RegisterObjectMethod(TypeName, "LineStyleParameters offset(double) const", asFUNCTION(OffsetLineStyle), asCALL_GENERIC);
	}

	void RegisterLineStyle(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "LineStyle";
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFunctionPtr(+[](LineStyle* self) noexcept { new (self) LineStyle{}; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const LineStyle& in)", asFunctionPtr(+[](const LineStyle& other, LineStyle* self) noexcept { new (self) LineStyle{ other }; }), Construct);
		// Not being explicit, this constructor also serves as a conversion: a script can pass
		// LineStyle::RoundCap straight to a draw method that expects a LineStyle.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const LineStyleParameters& in)", asFunctionPtr(+[](const LineStyleParameters& parameters, LineStyle* self) noexcept
			{
				new (self) LineStyle{ parameters };
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFunctionPtr(+[](LineStyle*) noexcept {}), Construct);
		method("bool hasSquareCap() const", asFunctionPtr(+[](const LineStyle& s) noexcept { return s.hasSquareCap(); }));
		method("bool hasRoundCap() const", asFunctionPtr(+[](const LineStyle& s) noexcept { return s.hasRoundCap(); }));
		method("bool hasNoCap() const", asFunctionPtr(+[](const LineStyle& s) noexcept { return s.hasNoCap(); }));
		method("bool hasSquareDot() const", asFunctionPtr(+[](const LineStyle& s) noexcept { return s.hasSquareDot(); }));
		method("bool hasRoundDot() const", asFunctionPtr(+[](const LineStyle& s) noexcept { return s.hasRoundDot(); }));

		// Puts the presets into a namespace with the same name as the type, which gives scripts
		// the form LineStyle::SquareCap.
		engine->SetDefaultNamespace(TypeName);
		// The engine takes a void* and keeps the address, not the value, so the presets must live
		// as long as the engine. The const_cast only satisfies that parameter; the const in the
		// declaration is what keeps scripts from writing to the preset.
		engine->RegisterGlobalProperty("const LineStyleParameters SquareCap", const_cast<LineStyleParameters*>(&LineStyleParameters::SquareCap));
		engine->RegisterGlobalProperty("const LineStyleParameters RoundCap", const_cast<LineStyleParameters*>(&LineStyleParameters::RoundCap));
		engine->RegisterGlobalProperty("const LineStyleParameters Uncapped", const_cast<LineStyleParameters*>(&LineStyleParameters::Uncapped));
		engine->RegisterGlobalProperty("const LineStyleParameters SquareDot", const_cast<LineStyleParameters*>(&LineStyleParameters::SquareDot));
		engine->RegisterGlobalProperty("const LineStyleParameters RoundDot", const_cast<LineStyleParameters*>(&LineStyleParameters::RoundDot));
		engine->RegisterGlobalProperty("const LineStyleParameters Default", const_cast<LineStyleParameters*>(&LineStyleParameters::Default));
		// The default namespace is a setting of the engine, so without this reset whatever is
		// registered next would land in LineStyle too.
		engine->SetDefaultNamespace("");
	}
}
