// The named parameters Arg::topLeft, Arg::center and Arg::sampleRate: each a constant tag whose call
// and assignment operators wrap a value in its parameter type (Arg::center(x, y) gives an
// Arg::center_Vec2), which the engine functions taking that parameter read.
#include <angelscript.h>
#include <string>
#include "geometry/Arg.hpp"
#include "script/detail/ScriptBinding.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		/// The wrapped sample rate: one uint32, as the script's Arg::sampleRate_uint32.
		struct SampleRateParameter
		{
			uint32 value;
		};

		/// The tags are one byte to the script, which copies constants in whole words.
		struct alignas(4) Tag
		{
			uint32 unused = 0;
		};

		constinit const Tag TopLeft{};
		constinit const Tag Center{};
		constinit const Tag SampleRate{};

		template <class Parameter>
		void RegisterVec2Parameter(asIScriptEngine* engine, const char* tag, const char* parameter, const char* property, const Tag& constant)
		{
			const std::string name{ parameter };
			engine->RegisterGlobalProperty(property, const_cast<Tag*>(&constant));
			engine->RegisterObjectMethod(tag, (name + " opAssign(Vec2) const").c_str(), asFunctionPtr(+[](const Vec2 v, const Tag&) noexcept { return Parameter{ v }; }), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod(tag, (name + " opCall(double, double) const").c_str(), asFunctionPtr(+[](const double x, const double y, const Tag&) noexcept { return Parameter{ Vec2{ x, y } }; }), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod(tag, (name + " opCall(Vec2) const").c_str(), asFunctionPtr(+[](const Vec2 v, const Tag&) noexcept { return Parameter{ v }; }), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectBehaviour(parameter, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(ZeroConstructBytes16), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectBehaviour(parameter, asBEHAVE_CONSTRUCT, ("void f(const " + name + " &in)").c_str(), asFUNCTION(CopyConstructBytes16), asCALL_CDECL_OBJLAST);
		}
	}

	void RegisterNamedParameters(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("Arg");
		RegisterVec2Parameter<Arg::topLeft_<Vec2>>(engine, "topLeft_", "topLeft_Vec2", "const topLeft_ topLeft", TopLeft);
		RegisterVec2Parameter<Arg::center_Vec2>(engine, "center_", "center_Vec2", "const center_ center", Center);

		engine->RegisterGlobalProperty("const sampleRate_ sampleRate", const_cast<Tag*>(&SampleRate));
		engine->RegisterObjectMethod("sampleRate_", "sampleRate_uint32 opAssign(uint32) const", asFunctionPtr(+[](const uint32 rate, const Tag&) noexcept { return SampleRateParameter{ rate }; }), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod("sampleRate_", "sampleRate_uint32 opCall(uint32) const", asFunctionPtr(+[](const uint32 rate, const Tag&) noexcept { return SampleRateParameter{ rate }; }), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour("sampleRate_uint32", asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(ZeroConstructBytes4), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour("sampleRate_uint32", asBEHAVE_CONSTRUCT, "void f(const sampleRate_uint32 &in)", asFUNCTION(CopyConstructBytes4), asCALL_CDECL_OBJLAST);
		engine->SetDefaultNamespace("");
	}
}
