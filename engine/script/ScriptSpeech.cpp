// Text to speech for scripts: the LanguageCode values, the functions of namespace TextToSpeech and
// the stream constant Say. A statement "Say << a << b;" makes one SayBuffer; its last release, at
// the end of the statement, speaks the collected text once in the default language.
#include <angelscript.h>
#include "audio/TextToSpeech.hpp"
#include "script/detail/ScriptFormat.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptShiftBuffer.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// The cast checks nothing: a script number that names no registered language reaches the
		// engine as it is.
		[[nodiscard]]
		LanguageCode ToLanguage(const int32 code) noexcept
		{
			return static_cast<LanguageCode>(code);
		}

		// The engine's buffer, which speaks on destruction (nothing without an engine).
		class ScriptSayBuffer : public detail::ScriptShiftBuffer<ScriptSayBuffer>
		{
		public:
			// Replaces the new buffer's text instead of appending to it. The empty default serves
			// the factory, which has no text yet.
			explicit ScriptSayBuffer(String text = {})
			{
				m_buffer.formatData->string = std::move(text);
			}

			// Appends behind what is held, so the parts are spoken in the order in which the
			// statement shifts them.
			void appendText(const String& text)
			{
				m_buffer.formatData->string.append(text);
			}

		private:
			// Destroyed together with this object, so deleting the ScriptSayBuffer is the moment
			// of speech.
			SayBuffer m_buffer;
		};

		ScriptSayBuffer* CreateSayBuffer() { return new ScriptSayBuffer{}; }

		// The unnamed pointer is the Say object, which the object-last convention passes behind
		// the text; it carries no state and is ignored.
		ScriptSayBuffer* SayString(const String& text, const void*) { return new ScriptSayBuffer{ text }; }

		// A "?" parameter arrives as an address and a type id. The value is formatted at once, so
		// the buffer keeps text and no pointer to the script's variable.
		ScriptSayBuffer* SayValue(const void* value, const int typeId, const void*) { return new ScriptSayBuffer{ FormatScriptValue(value, typeId) }; }

		// Say needs an address to be registered at, but its byte is not read by the operators,
		// which ignore their object.
		constexpr uint8 SayTag = 0;
	}

	// The enum type LanguageCode has to be registered before this runs, because values can only be
	// added to an existing enum.
	void RegisterLanguageCode(asIScriptEngine* engine)
	{
		// ToLanguage casts without a table, so each number has to equal the engine's own value for
		// that language.
		static constexpr std::pair<const char*, int32> Values[] = {
			{ "ArabicSA", 1025 }, { "ChineseCN", 2052 }, { "ChineseHK", 3076 }, { "ChineseTW", 1028 },
			{ "EnglishAU", 3081 }, { "EnglishGB", 2057 }, { "EnglishUS", 1033 }, { "FrenchFR", 1036 },
			{ "GermanDE", 1031 }, { "HindiIN", 1081 }, { "ItalianIT", 1040 }, { "Japanese", 1041 },
			{ "Korean", 1042 }, { "PortugueseBR", 1046 }, { "RussianRU", 1049 }, { "SpanishES", 1034 },
			{ "Unspecified", 0 },
		};

		for (const auto& [name, value] : Values)
		{
			engine->RegisterEnumValue("LanguageCode", name, value);
		}
	}

	// The declarations name LanguageCode and String, so both types must be known to the engine
	// first.
	void RegisterTextToSpeech(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("TextToSpeech");
		// The unary plus turns the lambda into a plain function pointer. Script enums travel as
		// int32, hence the parameter type and the cast.
		engine->RegisterGlobalFunction("bool HasLanguage(LanguageCode)", asFunctionPtr(+[](const int32 code) { return TextToSpeech::HasLanguage(ToLanguage(code)); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("void SetDefaultLanguage(LanguageCode)", asFunctionPtr(+[](const int32 code) { TextToSpeech::SetDefaultLanguage(ToLanguage(code)); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("LanguageCode GetDefaultLanguage()", asFunctionPtr(+[] { return static_cast<int32>(TextToSpeech::GetDefaultLanguage()); }), asCALL_CDECL);
		// Speak("Hi") fills in Unspecified, so the engine receives language code 0.
		engine->RegisterGlobalFunction("bool Speak(const String& in, LanguageCode languageCode = LanguageCode::Unspecified)", asFunctionPtr(+[](const String& text, const int32 code)
			{
				return TextToSpeech::Speak(text, ToLanguage(code));
			}), asCALL_CDECL);
		engine->RegisterGlobalFunction("bool IsSpeaking()", asFunctionPtr(+[] { return TextToSpeech::IsSpeaking(); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("void Pause()", asFunctionPtr(+[] { TextToSpeech::Pause(); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("void Resume()", asFunctionPtr(+[] { TextToSpeech::Resume(); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("void SetVolume(double)", asFunctionPtr(+[](const double volume) { TextToSpeech::SetVolume(volume); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("double GetVolume()", asFunctionPtr(+[] { return TextToSpeech::GetVolume(); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("void SetSpeed(double)", asFunctionPtr(+[](const double speed) { TextToSpeech::SetSpeed(speed); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("double GetSpeed()", asFunctionPtr(+[] { return TextToSpeech::GetSpeed(); }), asCALL_CDECL);
		// Without this reset, whatever is registered next would land in TextToSpeech.
		engine->SetDefaultNamespace("");
	}

	void RegisterSay(asIScriptEngine* engine)
	{
		engine->RegisterObjectBehaviour("SayBuffer", asBEHAVE_FACTORY, "SayBuffer@ f()", asFUNCTION(CreateSayBuffer), asCALL_CDECL);
		ScriptSayBuffer::RegisterMembers(engine, "SayBuffer");
		// An exact String match is preferred over the "?" overload below, so text skips the
		// formatting step.
		engine->RegisterObjectMethod("Say_impl", "SayBuffer@ opShl(const String&in text) const", asFUNCTION(SayString), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod("Say_impl", "SayBuffer@ opShl(const ?&in) const", asFUNCTION(SayValue), asCALL_CDECL_OBJLAST);
		// The engine takes a non-const pointer, so the constness is cast away; the const in the
		// declaration keeps scripts from assigning to Say.
		engine->RegisterGlobalProperty("const Say_impl Say", const_cast<uint8*>(&SayTag));
	}
}
