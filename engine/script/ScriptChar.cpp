// char32, a 32-bit code point, and the character functions. The classification is ASCII-only
// except IsBlank, IsSpace (both know the ideographic space) and IsPrint.
#include <angelscript.h>
#include <clocale>
#include <cwctype>
#include <locale.h>
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// Both bounds are inclusive. Only the 26 basic letters match, so an accented capital such
		// as U+00C9 is not upper case here.
		[[nodiscard]]
		constexpr bool IsUpperASCII(const uint32 ch) noexcept { return (('A' <= ch) && (ch <= 'Z')); }

		[[nodiscard]]
		constexpr bool IsLowerASCII(const uint32 ch) noexcept { return (('a' <= ch) && (ch <= 'z')); }

		// Turns upper case into lower case: 'A' (65) becomes 'a' (97). Anything else comes back as
		// it is, which lets CaseInsensitiveEquals call it without testing for letters first.
		[[nodiscard]]
		constexpr uint32 FoldUpper(const uint32 ch) noexcept { return IsUpperASCII(ch) ? (ch + 32) : ch; }

		// Compares instead of subtracting, because an unsigned 0 - 1 would wrap to 4294967295 and
		// lose the sign.
		[[nodiscard]]
		constexpr int32 Sign(const uint32 a, const uint32 b) noexcept { return (a < b) ? -1 : (b < a) ? 1 : 0; }

		uint32 CharToUInt(const char32* self) noexcept { return *self; }

		// Returns self because the script declaration promises char32&, and the engine takes a
		// returned reference as a pointer.
		char32* CharAssign(const uint32 value, char32* self) noexcept { *self = value; return self; }

		char32 CharAdd(const uint32 n, const char32* self) noexcept { return static_cast<char32>(*self + n); }

		// Unsigned arithmetic wraps modulo 2^32, so taking 1 from code point 0 gives 0xFFFFFFFF.
		char32 CharSub(const uint32 n, const char32* self) noexcept { return static_cast<char32>(*self - n); }

		char32* CharAddAssign(const uint32 n, char32* self) noexcept { *self = static_cast<char32>(*self + n); return self; }

		char32* CharSubAssign(const uint32 n, char32* self) noexcept { *self = static_cast<char32>(*self - n); return self; }

		bool CharEquals(const char32 other, const char32* self) noexcept { return (*self == other); }

		// The script's left operand arrives last but goes first into Sign: 'a' < 'b' becomes
		// Sign(97, 98), which is -1.
		int32 CharCompare(const char32 other, const char32* self) noexcept { return Sign(*self, other); }

		bool IsASCII(const uint32 ch) noexcept { return (ch < 0x80); }

		bool IsDigit(const uint32 ch) noexcept { return (('0' <= ch) && (ch <= '9')); }

		bool IsLower(const uint32 ch) noexcept { return IsLowerASCII(ch); }

		bool IsUpper(const uint32 ch) noexcept { return IsUpperASCII(ch); }

		char32 ToLower(const uint32 ch) noexcept { return static_cast<char32>(FoldUpper(ch)); }

		char32 ToUpper(const uint32 ch) noexcept { return static_cast<char32>(IsLowerASCII(ch) ? (ch - 32) : ch); }

		bool IsAlpha(const uint32 ch) noexcept { return (IsUpperASCII(ch) || IsLowerASCII(ch)); }

		bool IsAlnum(const uint32 ch) noexcept { return (IsDigit(ch) || IsAlpha(ch)); }

		bool IsXdigit(const uint32 ch) noexcept { return (IsDigit(ch) || (('A' <= ch) && (ch <= 'F')) || (('a' <= ch) && (ch <= 'f'))); }

		// The second range joins DEL with 0x80 to 0x9F, so this test reaches past ASCII: 0x85 is a
		// control character, 0xA0 is not.
		bool IsControl(const uint32 ch) noexcept { return ((ch < 0x20) || ((0x7F <= ch) && (ch <= 0x9F))); }

		bool IsBlank(const uint32 ch) noexcept { return ((ch == 0x09) || (ch == 0x20) || (ch == 0x3000)); }

		// Accepts whatever IsBlank accepts and adds line feed, vertical tab, form feed and
		// carriage return. The no-break space 0xA0 counts in neither.
		bool IsSpace(const uint32 ch) noexcept { return (((0x09 <= ch) && (ch <= 0x0D)) || (ch == 0x20) || (ch == 0x3000)); }

		bool IsPrint(const uint32 ch) noexcept
		{
			// From 0xFFFF upwards the answer is true without asking the C library, so U+1F600 is
			// printable whatever the locale.
			if (0xFFFF <= ch)
			{
				return true;
			}

			// The wide-character test knows Unicode only in a UTF-8 locale, whatever the program's own.
			static const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
			// The locale object is made once, on the first call that gets this far, and then kept.
			// newlocale returns 0 if C.UTF-8 is not available, and the answer then depends on the
			// program's current LC_CTYPE locale.
			return (utf8 ? (::iswprint_l(static_cast<wint_t>(ch), utf8) != 0) : (std::iswprint(static_cast<wint_t>(ch)) != 0));
		}

		// Two letters are compared after folding: 'a' and 'B' become 97 and 98, giving -1, where
		// the raw 97 and 66 would give 1. Other pairs go by code point. The result is 0 exactly
		// when CaseInsensitiveEquals is true.
		int32 CaseInsensitiveCompare(const uint32 a, const uint32 b) noexcept
		{
			if (IsAlpha(a) && IsAlpha(b))
			{
				return Sign(FoldUpper(a), FoldUpper(b));
			}

			return Sign(a, b);
		}

		bool CaseInsensitiveEquals(const uint32 a, const uint32 b) noexcept { return (FoldUpper(a) == FoldUpper(b)); }
	}

	// The engine must already know the type char32, because this function only adds to it. The
	// declaration strings are parsed at run time and the C++ compiler does not match them to the
	// functions, so change both together.
	void RegisterChar(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "char32";
		// Lets a script pass a char32 where a uint32 is expected, which is how it reaches IsDigit
		// and the other global functions below.
		engine->RegisterObjectMethod(TypeName, "uint32 opImplConv() const", asFUNCTION(CharToUInt), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "char32& opAssign(uint32)", asFUNCTION(CharAssign), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "char32 opAdd(uint32) const", asFUNCTION(CharAdd), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "char32 opSub(uint32) const", asFUNCTION(CharSub), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "char32& opAddAssign(uint32)", asFUNCTION(CharAddAssign), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "char32& opSubAssign(uint32)", asFUNCTION(CharSubAssign), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "bool opEquals(char32) const", asFUNCTION(CharEquals), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "int32 opCmp(char32) const", asFUNCTION(CharCompare), asCALL_CDECL_OBJLAST);

		engine->RegisterGlobalFunction("bool IsASCII(uint32)", asFUNCTION(IsASCII), asCALL_CDECL);
		engine->RegisterGlobalFunction("bool IsDigit(uint32)", asFUNCTION(IsDigit), asCALL_CDECL);
		engine->RegisterGlobalFunction("bool IsLower(uint32)", asFUNCTION(IsLower), asCALL_CDECL);
		engine->RegisterGlobalFunction("bool IsUpper(uint32)", asFUNCTION(IsUpper), asCALL_CDECL);
		engine->RegisterGlobalFunction("char32 ToLower(uint32)", asFUNCTION(ToLower), asCALL_CDECL);
		engine->RegisterGlobalFunction("char32 ToUpper(uint32)", asFUNCTION(ToUpper), asCALL_CDECL);
		engine->RegisterGlobalFunction("bool IsAlpha(uint32)", asFUNCTION(IsAlpha), asCALL_CDECL);
		engine->RegisterGlobalFunction("bool IsAlnum(uint32)", asFUNCTION(IsAlnum), asCALL_CDECL);
		engine->RegisterGlobalFunction("bool IsXdigit(uint32)", asFUNCTION(IsXdigit), asCALL_CDECL);
		engine->RegisterGlobalFunction("bool IsControl(uint32)", asFUNCTION(IsControl), asCALL_CDECL);
		engine->RegisterGlobalFunction("bool IsBlank(uint32)", asFUNCTION(IsBlank), asCALL_CDECL);
		engine->RegisterGlobalFunction("bool IsSpace(uint32)", asFUNCTION(IsSpace), asCALL_CDECL);
		engine->RegisterGlobalFunction("bool IsPrint(uint32)", asFUNCTION(IsPrint), asCALL_CDECL);
		engine->RegisterGlobalFunction("int32 CaseInsensitiveCompare(uint32, uint32)", asFUNCTION(CaseInsensitiveCompare), asCALL_CDECL);
		engine->RegisterGlobalFunction("bool CaseInsensitiveEquals(uint32, uint32)", asFUNCTION(CaseInsensitiveEquals), asCALL_CDECL);
	}
}
