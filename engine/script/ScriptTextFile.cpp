// TextEncoding, OpenMode, the Unicode encoding functions, TextReader, TextWriter and the buffer of a
// "writer << a << b;" statement, which writes its text as one line at its last release.
//
// A buffer holds a copy of the writer it was made from (copies share one open file), never the
// script writer's address: a buffer kept in a handle, or made from a temporary writer, may outlive
// the script value and still writes to the file that was open.
#include <angelscript.h>
#include <new>
#include "base/TextEncoding.hpp"
#include "base/TextReader.hpp"
#include "base/TextWriter.hpp"
#include "script/detail/ScriptFormat.hpp"
#include "script/detail/ScriptOptional.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptShiftBuffer.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		/// The engine keeps its enumerations in 8 bits; the script passes 32.
		[[nodiscard]]
		TextEncoding ToEncoding(const uint32 value) noexcept { return static_cast<TextEncoding>(static_cast<uint8>(value)); }

		// Keeps the low 8 bits as ToEncoding does: 4 stays 4, while 260 would also become 4.
		[[nodiscard]]
		OpenMode ToOpenMode(const uint32 value) noexcept { return static_cast<OpenMode>(static_cast<uint8>(value)); }

		// ---- Unicode -------------------------------------------------------------------------

		uint32 GetTextEncodingOf(const String& path) { return static_cast<uint32>(Unicode::GetTextEncoding(StringView{ path })); }

		// Enum values cross the script boundary as plain integers, in both directions, and are
		// cast back on the engine's side.
		int32 GetBOMSizeOf(const uint32 encoding) { return Unicode::GetBOMSize(ToEncoding(encoding)); }

		// ---- TextReader ----------------------------------------------------------------------

		void ConstructReader(void* storage) { new (storage) TextReader{}; }

		// The storage is raw memory from the script engine, so the copy is built by placement new
		// and not by assignment.
		void CopyConstructReader(const TextReader& other, void* storage) { new (storage) TextReader{ other }; }

		void ConstructReaderWith(const String& path, const uint32 encoding, void* storage) { new (storage) TextReader{ FilePathView{ path }, ToEncoding(encoding) }; }

		// The unnamed uint8 receives the script's None_t argument. It has to keep its place, or
		// the storage address would be taken from the wrong argument. Passing none leaves the
		// encoding unstated.
		void ConstructReaderDetecting(const String& path, const uint8, void* storage) { new (storage) TextReader{ FilePathView{ path }, none }; }

		// Ends the object's life only; the storage goes back to the script engine.
		void DestructReader(TextReader* self) { self->~TextReader(); }

		bool OpenReaderWith(const String& path, const uint32 encoding, TextReader& self) { return self.open(FilePathView{ path }, ToEncoding(encoding)); }

		// Ignores its None_t argument in the same way as the constructor above.
		bool OpenReaderDetecting(const String& path, const uint8, TextReader& self) { return self.open(FilePathView{ path }, none); }

		void CloseReader(TextReader& self) { self.close(); }

		bool ReaderIsOpen(const TextReader& self) { return self.isOpen(); }

		// Needs an active context to reach the script engine, so it can only be called from a
		// running script.
		CScriptOptional ReadCharOpt(TextReader& self)
		{
			// The script's Optional is a template, and the wrapper needs the type of this exact
			// instance, which is looked up by its declaration on each call.
			asITypeInfo* type = asGetActiveContext()->GetEngine()->GetTypeInfoByDecl("Optional<char32>");

			if (const Optional<char32> ch = self.readChar())
			{
				// The address points into the local ch and is valid only until this block ends.
				return CScriptOptional{ &*ch, type };
			}

			// No character was read, so the script gets an Optional of the right type without a
			// value.
			return CScriptOptional{ type };
		}

		// Works like ReadCharOpt. The test asks whether a line exists and not whether it has text,
		// so a blank line returned by the reader still arrives as a value.
		CScriptOptional ReadLineOpt(TextReader& self)
		{
			asITypeInfo* type = asGetActiveContext()->GetEngine()->GetTypeInfoByDecl("Optional<String>");

			if (const Optional<String> line = self.readLine())
			{
				return CScriptOptional{ &*line, type };
			}

			return CScriptOptional{ type };
		}

		// Returns only the text, so a script that needs to know about success uses the overload
		// served by ReadAllInto.
		String ReadAll(TextReader& self) { return self.readAll(); }

		// This and the two functions below report success as a bool and put the result into the
		// script's variable, so no Optional has to be built.
		bool ReadCharInto(char32& ch, TextReader& self) { return self.readChar(ch); }

		bool ReadLineInto(String& line, TextReader& self) { return self.readLine(line); }

		bool ReadAllInto(String& text, TextReader& self) { return self.readAll(text); }

		uint32 ReaderEncoding(const TextReader& self) { return static_cast<uint32>(self.encoding()); }

		String ReaderPath(const TextReader& self) { return self.path(); }

		// ---- TextWriterBuffer ----------------------------------------------------------------

		// The engine's buffer, which writes its line when it is destroyed. One made by the factory
		// targets a writer that is never opened, so its text is dropped.
		class ScriptTextWriterBuffer : public detail::ScriptShiftBuffer<ScriptTextWriterBuffer>
		{
		public:
			// Targets the buffer's own closed writer, because a TextWriterBuffer cannot be made
			// here without some writer.
			ScriptTextWriterBuffer()
				: m_buffer{ m_ownWriter } {}

			// The first text of the statement goes in at construction; m_ownWriter stays default
			// constructed and unused on this path.
			ScriptTextWriterBuffer(TextWriter& writer, const String& text)
				: m_buffer{ writer }
			{
				m_buffer << text;
			}

			// Uses the same operator as the constructor, so the first and the later parts of a
			// statement are treated alike.
			void appendText(const String& text)
			{
				m_buffer << text;
			}

		private:
			// Declared first: the factory's buffer targets it.
			TextWriter m_ownWriter;

			// Members are destroyed in reverse order, so this buffer ends, and writes its line,
			// while m_ownWriter still exists. Swapping the two would also let the constructor pass
			// on a writer that is not built yet.
			TextWriterBuffer m_buffer;
		};

		ScriptTextWriterBuffer* CreateWriterBuffer() { return new ScriptTextWriterBuffer{}; }

		// Each first "<<" on a writer makes a new buffer, and the following ones act on that
		// buffer. Two statements therefore give two lines.
		ScriptTextWriterBuffer* WriterShlString(const String& text, TextWriter& self) { return new ScriptTextWriterBuffer{ self, text }; }

		// Formats the value before the buffer is built, so nothing refers to the script's variable
		// afterwards.
		ScriptTextWriterBuffer* WriterShlValue(const void* value, const int typeId, TextWriter& self) { return new ScriptTextWriterBuffer{ self, FormatScriptValue(value, typeId) }; }

		// ---- TextWriter ----------------------------------------------------------------------

		void ConstructWriter(void* storage) { new (storage) TextWriter{}; }

		// The copy shares the open file with its source, so both write to the same place.
		void CopyConstructWriter(const TextWriter& other, void* storage) { new (storage) TextWriter{ other }; }

		void ConstructWriterWith(const String& path, const uint32 encoding, void* storage) { new (storage) TextWriter{ FilePathView{ path }, ToEncoding(encoding) }; }

		// Script arguments come in declaration order with the storage last; mode and encoding are
		// both uint32, so swapping them here would compile unnoticed.
		void ConstructWriterMode(const String& path, const uint32 openMode, const uint32 encoding, void* storage)
		{
			new (storage) TextWriter{ FilePathView{ path }, ToOpenMode(openMode), ToEncoding(encoding) };
		}

		void DestructWriter(TextWriter* self) { self->~TextWriter(); }

		bool OpenWriterWith(const String& path, const uint32 encoding, TextWriter& self) { return self.open(FilePathView{ path }, ToEncoding(encoding)); }

		// The mode decides what happens to an existing file; the bool tells the script whether the
		// open succeeded.
		bool OpenWriterMode(const String& path, const uint32 openMode, const uint32 encoding, TextWriter& self)
		{
			return self.open(FilePathView{ path }, ToOpenMode(openMode), ToEncoding(encoding));
		}

		// The script's close returns nothing, so the engine's result is dropped on purpose.
		void CloseWriter(TextWriter& self) { (void)self.close(); }

		bool WriterIsOpen(const TextWriter& self) { return self.isOpen(); }

		void ClearWriter(TextWriter& self) { self.clear(); }

		// The cast selects the character overload: write(65) puts out the letter A and not the
		// digits 65.
		void WriteChar(const uint32 ch, TextWriter& self) { self.write(static_cast<char32>(ch)); }

		// Passes a view of the script's string, which needs to live only for this call.
		void WriteText(const String& text, TextWriter& self) { self.write(StringView{ text }); }

		// Same cast as in WriteChar, with the line ended after the character.
		void WritelnChar(const uint32 ch, TextWriter& self) { self.writeln(static_cast<char32>(ch)); }

		void WritelnText(const String& text, TextWriter& self) { self.writeln(StringView{ text }); }

		uint32 WriterEncoding(const TextWriter& self) { return static_cast<uint32>(self.encoding()); }

		String WriterPath(const TextWriter& self) { return self.path(); }
	}

	// Adds values to an enum type that must already exist. The numbers pass through ToEncoding
	// unchanged, so they have to agree with the engine's TextEncoding.
	void RegisterTextEncoding(asIScriptEngine* engine)
	{
		engine->RegisterEnumValue("TextEncoding", "Unknown", 0);
		engine->RegisterEnumValue("TextEncoding", "UTF8_NO_BOM", 1);
		engine->RegisterEnumValue("TextEncoding", "UTF8_WITH_BOM", 2);
		engine->RegisterEnumValue("TextEncoding", "UTF16LE", 3);
		engine->RegisterEnumValue("TextEncoding", "UTF16BE", 4);
		// A second name for the value of UTF8_NO_BOM. It is not what TextWriter falls back to: the
		// default argument there is UTF8_WITH_BOM, which is 2.
		engine->RegisterEnumValue("TextEncoding", "Default", 1);

		engine->SetDefaultNamespace("Unicode");
		engine->RegisterGlobalFunction("TextEncoding GetTextEncoding(const String& in path)", asFUNCTION(GetTextEncodingOf), asCALL_CDECL);
		engine->RegisterGlobalFunction("int32 GetBOMSize(TextEncoding)", asFUNCTION(GetBOMSizeOf), asCALL_CDECL);
		engine->SetDefaultNamespace("");
	}

	// ToOpenMode hands these numbers on as they are, so they must match the engine's OpenMode.
	void RegisterOpenMode(asIScriptEngine* engine)
	{
		engine->RegisterEnumValue("OpenMode", "Trunc", 2);
		engine->RegisterEnumValue("OpenMode", "Append", 4);
	}

	// The type itself, TextEncoding, None_t and both Optional instances have to be known before
	// these declarations are parsed.
	void RegisterTextReader(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "TextReader";
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(ConstructReader), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const TextReader& in)", asFUNCTION(CopyConstructReader), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const String& in, TextEncoding)", asFUNCTION(ConstructReaderWith), asCALL_CDECL_OBJLAST);
		// TextReader(path) selects this form through its default argument, while an encoding as
		// second argument selects the one above.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const String& in, None_t = unspecified)", asFUNCTION(ConstructReaderDetecting), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(DestructReader), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "bool open(const String& in, TextEncoding)", asFUNCTION(OpenReaderWith), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "bool open(const String& in, None_t = unspecified)", asFUNCTION(OpenReaderDetecting), asCALL_CDECL_OBJLAST);
		// Declared const, so scripts may also close a reader they hold as const, although the
		// native function takes a mutable reference.
		engine->RegisterObjectMethod(TypeName, "void close() const", asFUNCTION(CloseReader), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "bool isOpen() const", asFUNCTION(ReaderIsOpen), asCALL_CDECL_OBJLAST);
		// Shares its function with isOpen, so "if (reader)" tests whether the file is open.
		engine->RegisterObjectMethod(TypeName, "bool opImplConv() const", asFUNCTION(ReaderIsOpen), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "Optional<char32> readChar()", asFUNCTION(ReadCharOpt), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "Optional<String> readLine()", asFUNCTION(ReadLineOpt), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "String readAll()", asFUNCTION(ReadAll), asCALL_CDECL_OBJLAST);
		// An out argument is written back to the script's variable after the call, whatever the
		// result. Only a true result says that it holds something read.
		engine->RegisterObjectMethod(TypeName, "bool readChar(char32& out)", asFUNCTION(ReadCharInto), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "bool readLine(String& out)", asFUNCTION(ReadLineInto), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "bool readAll(String& out)", asFUNCTION(ReadAllInto), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "TextEncoding encoding() const", asFUNCTION(ReaderEncoding), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "String path() const", asFUNCTION(ReaderPath), asCALL_CDECL_OBJLAST);
	}

	// The buffer's behaviours are set up first, then the writer whose "<<" operators return
	// handles to it. Both types must already be declared.
	void RegisterTextWriter(asIScriptEngine* engine)
	{
		constexpr const char* BufferName = "TextWriterBuffer";
		engine->RegisterObjectBehaviour(BufferName, asBEHAVE_FACTORY, "TextWriterBuffer@ f()", asFUNCTION(CreateWriterBuffer), asCALL_CDECL);
		ScriptTextWriterBuffer::RegisterMembers(engine, BufferName);

		constexpr const char* TypeName = "TextWriter";
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(ConstructWriter), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const TextWriter& in)", asFUNCTION(CopyConstructWriter), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const String& in, TextEncoding)", asFUNCTION(ConstructWriterWith), asCALL_CDECL_OBJLAST);
		// TextWriter(path) means Trunc with UTF8_WITH_BOM. A second argument of type TextEncoding
		// selects the form above, which passes no mode to the engine.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const String& in, OpenMode openMode = OpenMode::Trunc, TextEncoding encoding = TextEncoding::UTF8_WITH_BOM)", asFUNCTION(ConstructWriterMode), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(DestructWriter), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "bool open(const String& in, TextEncoding)", asFUNCTION(OpenWriterWith), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "bool open(const String& in, OpenMode openMode = OpenMode::Trunc, TextEncoding encoding = TextEncoding::UTF8_WITH_BOM)", asFUNCTION(OpenWriterMode), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "void close() const", asFUNCTION(CloseWriter), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "bool isOpen() const", asFUNCTION(WriterIsOpen), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "bool opImplConv() const", asFUNCTION(WriterIsOpen), asCALL_CDECL_OBJLAST);
		// Like close, callable on a const writer: what changes is the file and not the script's
		// variable.
		engine->RegisterObjectMethod(TypeName, "void clear() const", asFUNCTION(ClearWriter), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "void write(uint32)", asFUNCTION(WriteChar), asCALL_CDECL_OBJLAST);
		// Without "in" the reference counts as inout, so the string is passed without a copy. For
		// a value type, AngelScript allows this only with asEP_ALLOW_UNSAFE_REFERENCES set.
		engine->RegisterObjectMethod(TypeName, "void write(const String&)", asFUNCTION(WriteText), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "void writeln(uint32)", asFUNCTION(WritelnChar), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "void writeln(const String&)", asFUNCTION(WritelnText), asCALL_CDECL_OBJLAST);
		// Being const, the operator also works on const writers. Strings match here exactly, and
		// other types fall to the "?" overload below.
		engine->RegisterObjectMethod(TypeName, "TextWriterBuffer@ opShl(const String&in text) const", asFUNCTION(WriterShlString), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "TextWriterBuffer@ opShl(const ?&in) const", asFUNCTION(WriterShlValue), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "TextEncoding encoding() const", asFUNCTION(WriterEncoding), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "String path() const", asFUNCTION(WriterPath), asCALL_CDECL_OBJLAST);
	}
}
