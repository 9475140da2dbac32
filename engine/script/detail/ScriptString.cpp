/*
 * Exposes the engine's UTF-32 String to AngelScript as the script type "String". The wrapper
 * functions adapt String members to the argument types and order that RegisterString declares,
 * turning a bad index into a script exception and a failed search into -1. String literals take
 * another path: the script engine asks one process-wide factory for each constant, which hands out
 * the address of a counted, shared String and drops it when the last holder releases it. The count
 * table is changed under AngelScript's exclusive lock, since several script engines may use the
 * factory.
 */
#include "script/detail/ScriptString.hpp"
#include <angelscript.h>
#include <cstring>
#include <new>
#include <unordered_map>
#include "base/Unicode.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		class CStdStringFactory final : public asIStringFactory
		{
		public:
			// Returns the address of the map's own key, so equal literals get the same pointer.
			// Each call adds one use that a ReleaseStringConstant call has to give back: two
			// literals "abc" bring the count to 2.
			const void* GetStringConstant(const char* data, const asUINT length) override
			{
				// The length counts UTF-8 bytes, not characters. The conversion is done before the
				// lock is taken, which keeps the locked part short.
				const String text = Unicode::FromUTF8(std::string_view{ data, length });
				asAcquireExclusiveLock();
				// try_emplace leaves an existing entry and its count alone; only a new text starts
				// at 0, and the increment below makes that 1.
				const auto it = m_cache.try_emplace(text, 0).first;
				++it->second;
				asReleaseExclusiveLock();
				return &it->first;
			}

			// Gives back one use, returning 0 on success and -1 for null or a text that is not in
			// the map. The entry is found by its text, not by its address.
			int ReleaseStringConstant(const void* str) override
			{
				if (not str)
				{
					return -1;
				}

				int result = -1;
				asAcquireExclusiveLock();

				if (const auto it = m_cache.find(*static_cast<const String*>(str)); it != m_cache.end())
				{
					if (--it->second == 0)
					{
						// The last use destroys the String itself, so a pointer obtained from
						// GetStringConstant for this text must not be used after this.
						m_cache.erase(it);
					}

					result = 0;
				}

				asReleaseExclusiveLock();
				return result;
			}

			// Either output may be null, so a caller can ask for the length first, allocate, and
			// then call again for the bytes. The length is that of the UTF-8 form: a String
			// holding only U+00E9 has size 1 but reports 2.
			int GetRawStringData(const void* str, char* data, asUINT* length) const override
			{
				if (not str)
				{
					return -1;
				}

				const std::string utf8 = static_cast<const String*>(str)->toUTF8();

				if (length)
				{
					*length = static_cast<asUINT>(utf8.size());
				}

				// Exactly the reported number of bytes is copied, with no terminating zero, so the
				// buffer must hold at least that many.
				if (data)
				{
					std::memcpy(data, utf8.data(), utf8.size());
				}

				return 0;
			}

			[[nodiscard]]
			int32 useCount(const StringView text)
			{
				// The lock covers the reading of the count as well, because another thread's
				// release may erase the entry that the iterator points to.
				asAcquireExclusiveLock();
				const auto it = m_cache.find(String{ text });
				const int32 count = ((it == m_cache.end()) ? 0 : it->second);
				asReleaseExclusiveLock();
				return count;
			}

			[[nodiscard]]
			bool empty() const noexcept { return m_cache.empty(); }

		private:
			// Nodes keep their addresses, which the compiled scripts hold.
			std::unordered_map<String, int> m_cache;
		};

		// Destroyed at exit only when no script can still refer to one of its strings.
		struct FactoryHolder
		{
			CStdStringFactory* factory = nullptr;

			~FactoryHolder()
			{
				// With constants still in use the factory stays allocated, so that a script engine
				// released later during exit can still return them to it.
				if (factory && factory->empty())
				{
					delete factory;
				}
			}
		};

		FactoryHolder g_factory;

		// ---- Behaviours and methods --------------------------------------------------------------

		void ConstructEmptyString(void* storage) { new (storage) String{}; }

		void CopyConstructString(const String& other, void* storage) { new (storage) String{ other }; }

		// Ends the String's lifetime only; the memory belongs to the script engine, just as the
		// constructors above build into storage they are given.
		void DestructString(String* self) { self->~String(); }

		bool StringEquals(const String& self, const String& other) noexcept { return (self == other); }

		// Orders by char32 value, without regard to language or case, and reduces the result to
		// -1, 0 or 1: "B" (66) against "a" (97) gives -1.
		int StringCompare(const String& self, const String& other) noexcept
		{
			const int result = self.view().compare(other.view());
			return (result < 0) ? -1 : (0 < result) ? 1 : 0;
		}

		String StringAdd(const String& self, const String& other) { return (self + other); }

		void SetOutOfRange()
		{
			// There is no active context when the caller is not a running script; then nothing is
			// raised and the caller's null return is the only sign.
			if (asIScriptContext* context = asGetActiveContext())
			{
				context->SetException("Out of range");
			}
		}

		// The index must be below the size: with 3 characters, 2 is the last valid one and 3
		// raises the exception. The pointer leads into the String's own buffer, so it holds only
		// until the String reallocates.
		char32* StringIndex(const asUINT index, String& self)
		{
			if (self.size() <= index)
			{
				SetOutOfRange();
				return nullptr;
			}

			return &self[index];
		}

		asUINT StringSize(const String& self) noexcept { return static_cast<asUINT>(self.size()); }

		void StringResize(const asUINT size, String& self) { self.resize(size); }

		bool StringEmpty(const String& self) noexcept { return self.isEmpty(); }

		// Appends one code unit and returns the same String, so that "s << a << b" appends both to
		// s. The value is stored as given, with no check that it is a valid code point.
		String& StringShl(const asUINT ch, String& self) { self.push_back(static_cast<char32>(ch)); return self; }

		void StringPushFront(const asUINT ch, String& self) { self.insert(self.begin(), static_cast<char32>(ch)); }

		void StringPushBack(const asUINT ch, String& self) { self.push_back(static_cast<char32>(ch)); }

		// The check makes popping an empty String do nothing, as in StringPopBack, where the
		// standard pop_back would be undefined.
		void StringPopFront(String& self) { if (not self.isEmpty()) { self.erase(0, 1); } }

		void StringPopFrontN(const size_t n, String& self) { self.erase(0, std::min(n, self.size())); }

		void StringPopBack(String& self) { if (not self.isEmpty()) { self.pop_back(); } }

		// Without the clamp the unsigned subtraction would wrap round: removing 5 from a size of 3
		// now gives 3 - 3 = 0 rather than a huge size.
		void StringPopBackN(const size_t n, String& self) { self.resize(self.size() - std::min(n, self.size())); }

		// front() and back() of an empty String have no unit to refer to.
		char32* StringFront(String& self)
		{
			if (self.isEmpty())
			{
				SetOutOfRange();
				return nullptr;
			}

			return &self.front();
		}

		char32* StringBack(String& self)
		{
			if (self.isEmpty())
			{
				SetOutOfRange();
				return nullptr;
			}

			return &self.back();
		}

		// A negative count means up to the end: on "hello", (1, 3) gives "ell" and (1, -1) gives
		// "ello". A start at or past the end gives an empty String instead of the exception
		// std::u32string::substr throws past the end.
		String StringSubstr(const asUINT start, const int count, const String& self)
		{
			if ((self.size() <= start) || (count == 0))
			{
				return String{};
			}

			return self.substr(start, ((count < 0) ? String::npos : static_cast<size_t>(count)));
		}

		void StringInsert(const asUINT pos, const String& other, String& self)
		{
			// The qualified name selects the standard string's own overload. A position equal to
			// the size appends; a larger one throws std::out_of_range.
			self.std::u32string::insert(static_cast<size_t>(pos), other);
		}

		void StringErase(const asUINT pos, const int count, String& self)
		{
			self.std::u32string::erase(static_cast<size_t>(pos), ((count < 0) ? String::npos : static_cast<size_t>(count)));
		}

		// The searches report "not found" as npos, which scripts see as -1.
		[[nodiscard]]
		int ToIndex(const size_t pos) noexcept
		{
			return (pos == String::npos) ? -1 : static_cast<int>(pos);
		}

		// The reverse mapping for backward searches: a negative start, such as the declared
		// default of -1, becomes npos, so the search begins at the end.
		[[nodiscard]]
		size_t FromLastStart(const int start) noexcept
		{
			return (start < 0) ? String::npos : static_cast<size_t>(start);
		}

		int StringIndexOf(const String& text, const asUINT start, const String& self) { return ToIndex(self.indexOf(text, start)); }

		int StringLastIndexOf(const String& text, const int start, const String& self) { return ToIndex(self.lastIndexOf(text, FromLastStart(start))); }

		int StringIndexOfAny(const String& text, const asUINT start, const String& self) { return ToIndex(self.indexOfAny(text, start)); }

		int StringIndexNotOfAny(const String& text, const asUINT start, const String& self) { return ToIndex(self.indexNotOfAny(text, start)); }

		int StringLastIndexOfAny(const String& text, const int start, const String& self) { return ToIndex(self.lastIndexOfAny(text, FromLastStart(start))); }

		int StringLastIndexNotOfAny(const String& text, const int start, const String& self) { return ToIndex(self.lastIndexNotOfAny(text, FromLastStart(start))); }
	}

	int32 detail::ScriptStringConstantUseCount(const StringView text)
	{
		// Before the first RegisterString call there is no factory, and so no constant to count.
		return (g_factory.factory ? g_factory.factory->useCount(text) : 0);
	}

	void RegisterString(asIScriptEngine* engine)
	{
		// Created once and reused by later calls, which is what lets all engines share the
		// constants.
		if (not g_factory.factory)
		{
			g_factory.factory = new CStdStringFactory;
		}

		constexpr const char* TypeName = "String";
		// The type "String" must already be registered with this engine, as must the names char32
		// and size_t used in the declarations below.
		engine->RegisterStringFactory(TypeName, g_factory.factory);

		// OBJLAST passes the object as the last argument and OBJFIRST as the first, so each flag
		// has to match its wrapper's parameter order. A wrong flag on opAdd would join the
		// operands the wrong way round.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(ConstructEmptyString), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const String &in)", asFUNCTION(CopyConstructString), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(DestructString), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "String &opAssign(const String &in)", asMETHODPR(String, operator=, (const String&), String&), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "String &opAddAssign(const String &in)", asMETHODPR(String, operator+=, (const String&), String&), asCALL_THISCALL);
		engine->RegisterObjectMethod(TypeName, "bool opEquals(const String &in) const", asFUNCTION(StringEquals), asCALL_CDECL_OBJFIRST);
		engine->RegisterObjectMethod(TypeName, "int opCmp(const String &in) const", asFUNCTION(StringCompare), asCALL_CDECL_OBJFIRST);
		engine->RegisterObjectMethod(TypeName, "String opAdd(const String &in) const", asFUNCTION(StringAdd), asCALL_CDECL_OBJFIRST);
		engine->RegisterObjectMethod(TypeName, "char32 &opIndex(uint)", asFUNCTION(StringIndex), asCALL_CDECL_OBJLAST);
		// The const and non-const forms share one function; only the script declaration keeps a
		// const String's characters from being written.
		engine->RegisterObjectMethod(TypeName, "const char32 &opIndex(uint) const", asFUNCTION(StringIndex), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "uint size() const", asFUNCTION(StringSize), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "uint length() const", asFUNCTION(StringSize), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "void resize(uint)", asFUNCTION(StringResize), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "bool empty() const", asFUNCTION(StringEmpty), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "bool isEmpty() const", asFUNCTION(StringEmpty), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "String& opShl(uint ch)", asFUNCTION(StringShl), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "void push_front(uint ch)", asFUNCTION(StringPushFront), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "void push_back(uint ch)", asFUNCTION(StringPushBack), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "void pop_front()", asFUNCTION(StringPopFront), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "void pop_front_N(size_t)", asFUNCTION(StringPopFrontN), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "void pop_back()", asFUNCTION(StringPopBack), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "void pop_back_N(size_t)", asFUNCTION(StringPopBackN), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "char32& front()", asFUNCTION(StringFront), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "const char32& front() const", asFUNCTION(StringFront), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "char32& back()", asFUNCTION(StringBack), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "const char32& back() const", asFUNCTION(StringBack), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "String substr(uint start = 0, int count = -1) const", asFUNCTION(StringSubstr), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "void insert(uint pos, const String &in other)", asFUNCTION(StringInsert), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "void erase(uint pos, int count = -1)", asFUNCTION(StringErase), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "int indexOf(const String &in, uint start = 0) const", asFUNCTION(StringIndexOf), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "int lastIndexOf(const String &in, int start = -1) const", asFUNCTION(StringLastIndexOf), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "int indexOfAny(const String &in, uint start = 0) const", asFUNCTION(StringIndexOfAny), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "int indexNotOfAny(const String &in, uint start = 0) const", asFUNCTION(StringIndexNotOfAny), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "int lastIndexOfAny(const String &in, int start = -1) const", asFUNCTION(StringLastIndexOfAny), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod(TypeName, "int lastIndexNotOfAny(const String &in, int start = -1) const", asFUNCTION(StringLastIndexNotOfAny), asCALL_CDECL_OBJLAST);
	}
}
