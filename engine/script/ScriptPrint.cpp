// Print, ClearPrint and PutText. A statement "Print << a << b;" makes one PrintBuffer; the buffer's
// last release, at the end of the statement, writes the collected text as one line of the print
// overlay.
#include <angelscript.h>
#include <new>
#include "kernel/EngineInstance.hpp"
#include "font/Print.hpp"
#include "geometry/Arg.hpp"
#include "geometry/Vector2D.hpp"
#include "script/detail/ScriptFormat.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptShiftBuffer.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// The engine's buffer, which writes its line when it is destroyed.
		class ScriptPrintBuffer : public detail::ScriptShiftBuffer<ScriptPrintBuffer>
		{
		public:
			explicit ScriptPrintBuffer(String text = {})
			{
				m_buffer.formatData->string = std::move(text);
			}

			~ScriptPrintBuffer()
			{
				// Without an engine there is no overlay to write to (a script run by a bare host).
				if (not EngineInstance::IsActive())
				{
					m_buffer.formatData.reset();
				}
			}

			void appendText(const String& text)
			{
				m_buffer.formatData->string.append(text);
			}

		private:
			PrintBuffer m_buffer;
		};

		ScriptPrintBuffer* CreatePrintBuffer() { return new ScriptPrintBuffer{}; }

		ScriptPrintBuffer* PrintString(const String& text, const void*) { return new ScriptPrintBuffer{ text }; }

		ScriptPrintBuffer* PrintValue(const void* value, const int typeId, const void*) { return new ScriptPrintBuffer{ FormatScriptValue(value, typeId) }; }

		// These reach the overlay only while the engine exists.
		void ClearPrintOverlay()
		{
			if (EngineInstance::IsActive())
			{
				ClearPrint();
			}
		}

		void PutTextAt(const String& text, const double x, const double y)
		{
			if (EngineInstance::IsActive())
			{
				PutText(String{ text }, x, y);
			}
		}

		void PutTextCentred(const String& text, const Vec2 center)
		{
			if (EngineInstance::IsActive())
			{
				PutText(String{ text }, center);
			}
		}

		void PutTextTopLeft(const String& text, const Arg::topLeft_<Vec2> topLeft)
		{
			if (EngineInstance::IsActive())
			{
				PutText(String{ text }, topLeft);
			}
		}

		void PutTextCenter(const String& text, const Arg::center_<Vec2> center)
		{
			if (EngineInstance::IsActive())
			{
				PutText(String{ text }, center);
			}
		}

		constexpr uint8 PrintTag = 0;
	}

	void RegisterPrint(asIScriptEngine* engine)
	{
		engine->RegisterObjectBehaviour("PrintBuffer", asBEHAVE_FACTORY, "PrintBuffer@ f()", asFUNCTION(CreatePrintBuffer), asCALL_CDECL);
		ScriptPrintBuffer::RegisterMembers(engine, "PrintBuffer");
		engine->RegisterObjectMethod("Print_impl", "PrintBuffer@ opShl(const String&in text) const", asFUNCTION(PrintString), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod("Print_impl", "PrintBuffer@ opShl(const ?&in) const", asFUNCTION(PrintValue), asCALL_CDECL_OBJLAST);
		engine->RegisterGlobalProperty("const Print_impl Print", const_cast<uint8*>(&PrintTag));
		engine->RegisterGlobalFunction("void ClearPrint()", asFUNCTION(ClearPrintOverlay), asCALL_CDECL);
	}

	void RegisterPutText(asIScriptEngine* engine)
	{
		engine->RegisterGlobalFunction("void PutText(const String& in, double, double)", asFUNCTION(PutTextAt), asCALL_CDECL);
		engine->RegisterGlobalFunction("void PutText(const String& in, Vec2)", asFUNCTION(PutTextCentred), asCALL_CDECL);
		engine->RegisterGlobalFunction("void PutText(const String& in, Arg::topLeft_Vec2)", asFUNCTION(PutTextTopLeft), asCALL_CDECL);
		engine->RegisterGlobalFunction("void PutText(const String& in, Arg::center_Vec2)", asFUNCTION(PutTextCenter), asCALL_CDECL);
	}
}
