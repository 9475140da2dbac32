// Duration, Date, DateTime, the Time clocks, Stopwatch, VariableSpeedStopwatch and Timer.
#include <angelscript.h>
#include <new>
#include <type_traits>
#include "base/Date.hpp"
#include "base/DateTime.hpp"
#include "base/Duration.hpp"
#include "base/Stopwatch.hpp"
#include "base/Time.hpp"
#include "base/Timer.hpp"
#include "base/VariableSpeedStopwatch.hpp"
#include "script/detail/ScriptBinding.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// ---- Duration ----------------------------------------------------------------------------

		void ConstructZeroDuration(void* storage) { new (storage) Duration{ 0.0 }; }

		// With asCALL_CDECL_OBJLAST, AngelScript passes the object pointer after the script
		// arguments, so storage comes last here and in the other constructor wrappers. The memory
		// is already there; placement new only builds the object in it.
		void ConstructDuration(const double seconds, void* storage) { new (storage) Duration{ seconds }; }

		// A free function stands in for the member so that it can be registered with the same
		// object-last convention as the other wrappers; self is the script object.
		double DurationCount(const Duration& self) { return self.count(); }

		// The smaller units divide by their factor: 1 ms is exactly 1.0 / 1000.
		Duration Hours(const double hours) { return Duration{ hours * 3600.0 }; }

		// A Duration built here holds seconds, so 1.5 minutes becomes 1.5 * 60.0 = 90.0. Fractions
		// and negative inputs pass through without clamping.
		Duration Minutes(const double minutes) { return Duration{ minutes * 60.0 }; }

		// No scaling is needed because seconds are the unit the other factories convert to. The
		// function exists so that _s and SecondsF have a plain function address to bind.
		Duration Seconds(const double seconds) { return Duration{ seconds }; }

		// 250 ms becomes 0.25. Dividing by the exact value 1000.0 rounds once, while multiplying
		// by 0.001 would start from a factor that binary floating point has already rounded.
		Duration Milliseconds(const double ms) { return Duration{ ms / 1000.0 }; }

		// 1500 us becomes 0.0015 s.
		Duration Microseconds(const double us) { return Duration{ us / 1000000.0 }; }

		// The divisor, 10 to the ninth, is still exactly representable as a double, so the
		// division is the one place where rounding can occur.
		Duration Nanoseconds(const double ns) { return Duration{ ns / 1000000000.0 }; }

		// ---- Date and DateTime -------------------------------------------------------------------

		void ConstructDate(const int32 year, const int32 month, const int32 day, void* storage) { new (storage) Date{ year, month, day }; }

		// The parameters follow the order of the script declaration in RegisterDateTime, with
		// storage added at the end. The two lists must change together, because AngelScript takes
		// the function pointer as given and does not compare it with the declaration string.
		void ConstructDateTime(const int32 year, const int32 month, const int32 day, const int32 hour, const int32 minute, const int32 second, const int32 milliseconds, void* storage)
		{
			// The fields are handed on as they came, without a range check in this wrapper;
			// scripts can call isValid() on the result.
			new (storage) DateTime{ year, month, day, hour, minute, second, milliseconds };
		}

		// The calendar part comes from an existing Date and the clock part from four integers. The
		// date arrives by reference, matching "const Date& in" in the script declaration.
		void ConstructDateTimeFromDate(const Date& date, const int32 hour, const int32 minute, const int32 second, const int32 milliseconds, void* storage)
		{
			new (storage) DateTime{ date, hour, minute, second, milliseconds };
		}

		// Empty braces select default construction, so the starting values are the ones DateTime
		// itself defines.
		void ConstructZeroDateTime(void* storage) { new (storage) DateTime{}; }

		// Copying goes through DateTime's own copy constructor, so it keeps working if the type
		// gains fields.
		void CopyConstructDateTime(const DateTime& other, void* storage) { new (storage) DateTime{ other }; }

		// The pattern comes first and the object last because of the object-last convention. The
		// default pattern is not known here; it lives in the script declaration, and the engine
		// fills it in before the call.
		String DateFormat(const String& pattern, const Date& self) { return self.format(pattern); }

		// Same argument order as DateFormat, but it is registered with a longer default pattern
		// that includes the clock fields.
		String DateTimeFormat(const String& pattern, const DateTime& self) { return self.format(pattern); }

		// Lexicographic comparison: the first differing pair decides and later fields are ignored.
		// {2024, 3, 1} against {2024, 2, 29} ties on the year, then 3 > 2 gives 1 without looking
		// at the days. Both arrays must hold at least count elements, and a count of 0 yields 0.
		[[nodiscard]]
		int32 CompareFields(const int32* a, const int32* b, const size_t count) noexcept
		{
			for (size_t i = 0; i < count; ++i)
			{
				if (a[i] != b[i])
				{
					// Comparing rather than returning a[i] - b[i] avoids signed overflow when the
					// two values lie far apart.
					return ((a[i] < b[i]) ? -1 : 1);
				}
			}

			return 0;
		}

		// Script code such as x < y becomes x.opCmp(y) < 0. The left operand x is self, which
		// arrives last, so the result must describe self relative to other; swapping the roles
		// would reverse every ordering in scripts.
		int32 DateCompare(const Date& other, const Date& self)
		{
			// The most significant field has to come first, since CompareFields stops at the first
			// difference.
			const int32 a[] = { self.year, self.month, self.day };
			const int32 b[] = { other.year, other.month, other.day };
			// The count must equal the length of both arrays; a new field has to be added to each
			// array and counted here.
			return CompareFields(a, b, 3);
		}

		// Works like DateCompare but continues down to milliseconds. The last millisecond of the
		// 1st against midnight of the 2nd is settled by the day, giving -1 although its hour is
		// larger. Fields are compared as stored, without carrying: hour 24 on the 1st still sorts
		// before hour 0 on the 2nd.
		int32 DateTimeCompare(const DateTime& other, const DateTime& self)
		{
			const int32 a[] = { self.year, self.month, self.day, self.hour, self.minute, self.second, self.milliseconds };
			const int32 b[] = { other.year, other.month, other.day, other.hour, other.minute, other.second, other.milliseconds };
			// Seven fields, from year to milliseconds, must match the two arrays above.
			return CompareFields(a, b, 7);
		}

		// ---- The measuring types -----------------------------------------------------------------

		template <class Type>
		void ConstructDefault(void* storage) { new (storage) Type{}; }

		// The body is empty and does not call the destructor of Type, so it fits types whose
		// destruction has no work to do. A type that came to own a resource would need a wrapper
		// that really destroys the object.
		template <class Type>
		void DestructNothing(void*) {}

		// The argument is a bool, so the braces pick the constructor that takes just the start
		// flag.
		void ConstructStopwatchStarting(const bool startImmediately, void* storage) { new (storage) Stopwatch{ startImmediately }; }

		// The script declaration defaults startImmediately to false, so this wrapper always
		// receives both values even when the script wrote only the duration.
		void ConstructStopwatchAt(const Duration& time, const bool startImmediately, void* storage) { new (storage) Stopwatch{ time, startImmediately }; }

		void ConstructVariableSpeedStarting(const bool startImmediately, void* storage) { new (storage) VariableSpeedStopwatch{ startImmediately }; }

		// Kept apart from the bool version because scripts can pass either a speed or a start flag
		// as the single argument; each needs its own C++ target.
		void ConstructVariableSpeedWithSpeed(const double speed, const bool startImmediately, void* storage) { new (storage) VariableSpeedStopwatch{ speed, startImmediately }; }

		// The argument order is time, speed, start flag, as in the script declaration, where the
		// last two have defaults of 1.0 and false.
		void ConstructVariableSpeedAt(const Duration& time, const double speed, const bool startImmediately, void* storage) { new (storage) VariableSpeedStopwatch{ time, speed, startImmediately }; }

		// Timer gets no wrapper for a lone start flag; a script that wants a started timer has to
		// give its duration as well.
		void ConstructTimer(const Duration& duration, const bool startImmediately, void* storage) { new (storage) Timer{ duration, startImmediately }; }

		// The int32 readers keep the low 32 bits of the int64 ones.
		template <class Type> int32 ReadDays(const Type& self) { return static_cast<int32>(self.d64()); }
		// Passes the full 64-bit count on, for values that would not fit the int32 reader.
		template <class Type> int64 ReadDays64(const Type& self) { return self.d64(); }
		template <class Type> double ReadDaysF(const Type& self) { return self.dF(); }
		template <class Type> int32 ReadHours(const Type& self) { return static_cast<int32>(self.h64()); }
		template <class Type> int64 ReadHours64(const Type& self) { return self.h64(); }
		template <class Type> double ReadHoursF(const Type& self) { return self.hF(); }
		template <class Type> int32 ReadMinutes(const Type& self) { return static_cast<int32>(self.min64()); }
		template <class Type> int64 ReadMinutes64(const Type& self) { return self.min64(); }
		template <class Type> double ReadMinutesF(const Type& self) { return self.minF(); }
		template <class Type> int32 ReadSeconds(const Type& self) { return static_cast<int32>(self.s64()); }
		template <class Type> int64 ReadSeconds64(const Type& self) { return self.s64(); }
		template <class Type> double ReadSecondsF(const Type& self) { return self.sF(); }
		// This is the int32 reader that runs out first: 2147483648 ms, a little under 25 days,
		// comes back as -2147483648. Long measurements should use ms64() or a coarser unit.
		template <class Type> int32 ReadMilliseconds(const Type& self) { return static_cast<int32>(self.ms64()); }
		template <class Type> int64 ReadMilliseconds64(const Type& self) { return self.ms64(); }
		template <class Type> double ReadMillisecondsF(const Type& self) { return self.msF(); }
		// There is no int32 counterpart for microseconds; 32 bits would wrap after roughly 2147
		// seconds, or about 36 minutes.
		template <class Type> int64 ReadMicroseconds64(const Type& self) { return self.us64(); }
		template <class Type> double ReadMicrosecondsF(const Type& self) { return self.usF(); }

		// Goes through the floating-point seconds, because a Duration is built from seconds;
		// fractions therefore survive, unlike with s64().
		template <class Type>
		Duration ReadElapsed(const Type& self) { return Duration{ self.sF() }; }

		// Shared by the three measuring types; the pattern is passed to the type's own format(),
		// and its default is set in RegisterFormatAndCompare.
		template <class Type>
		String FormatMeasured(const String& pattern, const Type& self) { return self.format(pattern); }

		// -1 when the duration is greater, 0 when equal, 1 otherwise (also when either is NaN).
		template <class Type>
		int32 CompareMeasured(const Duration& time, const Type& self)
		{
			// The value is read once and kept, so both tests below judge the same instant. Reading
			// a running clock twice could let it move between the tests.
			const double measured = self.sF();

			// The sign describes self relative to the duration: 2.5 s measured against 3.0 gives
			// -1, 3.0 gives 0 and 3.5 gives 1.
			if (measured < time.count())
			{
				return -1;
			}

			return ((measured == time.count()) ? 0 : 1);
		}

		// Instantiates the reader wrappers above for one C++ type and binds them under the script
		// type called name. Type and name must belong together: the engine passes a raw object
		// pointer, so a mismatched pair would compile and then read the wrong kind of object. Type
		// has to supply the 64-bit and floating-point readers; the int32 ones are derived from
		// those.
		template <class Type>
		void RegisterUnitReaders(asIScriptEngine* engine, const char* name)
		{
			engine->RegisterObjectMethod(name, "int32 d() const", asFUNCTION(ReadDays<Type>), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod(name, "int64 d64() const", asFUNCTION(ReadDays64<Type>), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod(name, "double dF() const", asFUNCTION(ReadDaysF<Type>), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod(name, "int32 h() const", asFUNCTION(ReadHours<Type>), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod(name, "int64 h64() const", asFUNCTION(ReadHours64<Type>), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod(name, "double hF() const", asFUNCTION(ReadHoursF<Type>), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod(name, "int32 min() const", asFUNCTION(ReadMinutes<Type>), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod(name, "int64 min64() const", asFUNCTION(ReadMinutes64<Type>), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod(name, "double minF() const", asFUNCTION(ReadMinutesF<Type>), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod(name, "int32 s() const", asFUNCTION(ReadSeconds<Type>), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod(name, "int64 s64() const", asFUNCTION(ReadSeconds64<Type>), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod(name, "double sF() const", asFUNCTION(ReadSecondsF<Type>), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod(name, "int32 ms() const", asFUNCTION(ReadMilliseconds<Type>), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod(name, "int64 ms64() const", asFUNCTION(ReadMilliseconds64<Type>), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod(name, "double msF() const", asFUNCTION(ReadMillisecondsF<Type>), asCALL_CDECL_OBJLAST);
			// us() returns int64 and shares its wrapper with us64(), so the two are synonyms. This
			// differs from the other short names, which return int32.
			engine->RegisterObjectMethod(name, "int64 us() const", asFUNCTION(ReadMicroseconds64<Type>), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod(name, "int64 us64() const", asFUNCTION(ReadMicroseconds64<Type>), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectMethod(name, "double usF() const", asFUNCTION(ReadMicrosecondsF<Type>), asCALL_CDECL_OBJLAST);
		}

		// These members are bound directly, without wrappers. asMETHOD takes the address of the
		// member by name alone, which works as long as the name is not overloaded in Type.
		template <class Type>
		void RegisterStates(asIScriptEngine* engine, const char* name)
		{
			engine->RegisterObjectMethod(name, "bool isStarted() const", asMETHOD(Type, isStarted), asCALL_THISCALL);
			engine->RegisterObjectMethod(name, "bool isPaused() const", asMETHOD(Type, isPaused), asCALL_THISCALL);
			engine->RegisterObjectMethod(name, "bool isRunning() const", asMETHOD(Type, isRunning), asCALL_THISCALL);
		}

		// Type must offer start, pause, resume, reset, restart and set. The stopwatches and the
		// timer share this, so a change here alters the script interface of all three.
		template <class Type>
		void RegisterRunControls(asIScriptEngine* engine, const char* name)
		{
			engine->RegisterObjectMethod(name, "void start()", asMETHOD(Type, start), asCALL_THISCALL);
			engine->RegisterObjectMethod(name, "void pause()", asMETHOD(Type, pause), asCALL_THISCALL);
			engine->RegisterObjectMethod(name, "void resume()", asMETHOD(Type, resume), asCALL_THISCALL);
			engine->RegisterObjectMethod(name, "void reset()", asMETHOD(Type, reset), asCALL_THISCALL);
			// asMETHODPR spells out the parameter list and return type. Timer overloads restart,
			// so the bare name would be ambiguous there.
			engine->RegisterObjectMethod(name, "void restart()", asMETHODPR(Type, restart, (), void), asCALL_THISCALL);

			// Only Timer has a restart that takes a new duration. The branch names Timer's member
			// explicitly, so it must not be taken for another type, whose objects would then be
			// passed to a Timer method.
			if constexpr (std::is_same_v<Type, Timer>)
			{
				engine->RegisterObjectMethod(name, "void restart(const Duration& in)", asMETHODPR(Timer, restart, (const Duration&), void), asCALL_THISCALL);
			}

			engine->RegisterObjectMethod(name, "void set(const Duration& in)", asMETHOD(Type, set), asCALL_THISCALL);
		}

		// The parameter strings name String and Duration, so both script types must be registered
		// before this runs.
		template <class Type>
		void RegisterFormatAndCompare(asIScriptEngine* engine, const char* name)
		{
			engine->RegisterObjectMethod(name, "String format(const String& in format = \"H:mm:ss.xx\")", asFUNCTION(FormatMeasured<Type>), asCALL_CDECL_OBJLAST);
			// One opCmp gives scripts <, <=, > and >= against a Duration, and == as well when no
			// opEquals exists. The comparison is with a Duration, not with another object of the
			// same type.
			engine->RegisterObjectMethod(name, "int32 opCmp(const Duration& in) const", asFUNCTION(CompareMeasured<Type>), asCALL_CDECL_OBJLAST);
		}
	}

	// Adds members to a script type that must already have been declared under the name Duration,
	// as the object registrations refer to it by name. The functions at the end return Duration by
	// value.
	void RegisterDuration(asIScriptEngine* engine)
	{
		// Offset 0 exposes the first eight bytes of the object as a double, which relies on
		// Duration keeping its seconds at the very start.
		engine->RegisterObjectProperty("Duration", "double _rep", 0);
		engine->RegisterObjectBehaviour("Duration", asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(ConstructZeroDuration), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour("Duration", asBEHAVE_CONSTRUCT, "void f(const Duration &in)", asFUNCTION(CopyConstructFloats8), asCALL_CDECL_OBJLAST);
		// explicit stops a bare number from turning silently into a Duration; a script has to
		// write Duration(2.5), meaning 2.5 seconds, or use one of the unit functions.
		engine->RegisterObjectBehaviour("Duration", asBEHAVE_CONSTRUCT, "void f(double) explicit", asFUNCTION(ConstructDuration), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod("Duration", "double count() const", asFUNCTION(DurationCount), asCALL_CDECL_OBJLAST);

		// The six unit functions are global and take no object, hence asCALL_CDECL instead of the
		// object-last form.
		engine->RegisterGlobalFunction("Duration _h(double)", asFUNCTION(Hours), asCALL_CDECL);
		engine->RegisterGlobalFunction("Duration _min(double)", asFUNCTION(Minutes), asCALL_CDECL);
		engine->RegisterGlobalFunction("Duration _s(double)", asFUNCTION(Seconds), asCALL_CDECL);
		engine->RegisterGlobalFunction("Duration _ms(double)", asFUNCTION(Milliseconds), asCALL_CDECL);
		engine->RegisterGlobalFunction("Duration _us(double)", asFUNCTION(Microseconds), asCALL_CDECL);
		engine->RegisterGlobalFunction("Duration _ns(double)", asFUNCTION(Nanoseconds), asCALL_CDECL);
		// These longer names bind the same C++ functions as the underscore names, so HoursF(2) and
		// _h(2) both give 7200 seconds.
		engine->RegisterGlobalFunction("Duration HoursF(double)", asFUNCTION(Hours), asCALL_CDECL);
		engine->RegisterGlobalFunction("Duration MinutesF(double)", asFUNCTION(Minutes), asCALL_CDECL);
		engine->RegisterGlobalFunction("Duration SecondsF(double)", asFUNCTION(Seconds), asCALL_CDECL);
		engine->RegisterGlobalFunction("Duration MillisecondsF(double)", asFUNCTION(Milliseconds), asCALL_CDECL);
		engine->RegisterGlobalFunction("Duration MicrosecondsF(double)", asFUNCTION(Microseconds), asCALL_CDECL);
		engine->RegisterGlobalFunction("Duration NanosecondsF(double)", asFUNCTION(Nanoseconds), asCALL_CDECL);
	}

	void RegisterDate(asIScriptEngine* engine)
	{
		// Mapping the fields by offset lets scripts read and write them directly, with no setter
		// in between. A script can thus store month 13, and isValid() is there to ask about the
		// result.
		engine->RegisterObjectProperty("Date", "int32 year", asOFFSET(Date, year));
		engine->RegisterObjectProperty("Date", "int32 month", asOFFSET(Date, month));
		engine->RegisterObjectProperty("Date", "int32 day", asOFFSET(Date, day));
		// This constructor and the copy below use shared helpers that are not written in terms of
		// Date. Date's three int32 fields occupy 12 bytes, so a change to its layout means
		// changing these bindings too.
		engine->RegisterObjectBehaviour("Date", asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(ZeroConstructBytes12), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour("Date", asBEHAVE_CONSTRUCT, "void f(const Date& in)", asFUNCTION(CopyConstructBytes12), asCALL_CDECL_OBJLAST);
		// The defaults for month and day make Date(2024) the first of January 2024.
		engine->RegisterObjectBehaviour("Date", asBEHAVE_CONSTRUCT, "void f(int32 year, int32 month = 1, int32 day = 1)", asFUNCTION(ConstructDate), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod("Date", "bool isToday() const", asMETHOD(Date, isToday), asCALL_THISCALL);
		engine->RegisterObjectMethod("Date", "bool isLeapYear() const", asMETHOD(Date, isLeapYear), asCALL_THISCALL);
		engine->RegisterObjectMethod("Date", "int32 daysInYear() const", asMETHOD(Date, daysInYear), asCALL_THISCALL);
		engine->RegisterObjectMethod("Date", "int32 daysInMonth() const", asMETHOD(Date, daysInMonth), asCALL_THISCALL);
		engine->RegisterObjectMethod("Date", "bool isValid() const", asMETHOD(Date, isValid), asCALL_THISCALL);
		engine->RegisterObjectMethod("Date", "String format(const String& in format = \"yyyy-MM-dd\") const", asFUNCTION(DateFormat), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod("Date", "int32 opCmp(const Date& in) const", asFUNCTION(DateCompare), asCALL_CDECL_OBJLAST);
		// size_t is not a built-in AngelScript type, so it must have been registered under that
		// name before this declaration can be parsed.
		engine->RegisterObjectMethod("Date", "size_t hash() const", asMETHOD(Date, hash), asCALL_THISCALL);

		// Functions registered from here on are called as Date::Today() and so on. The namespace
		// is engine state and stays set until it is changed again.
		engine->SetDefaultNamespace("Date");
		engine->RegisterGlobalFunction("Date Yesterday()", asFUNCTION(Date::Yesterday), asCALL_CDECL);
		engine->RegisterGlobalFunction("Date Today()", asFUNCTION(Date::Today), asCALL_CDECL);
		engine->RegisterGlobalFunction("Date Tomorrow()", asFUNCTION(Date::Tomorrow), asCALL_CDECL);
		// These three take plain numbers, so a script can ask about a year or month without
		// building a Date first.
		engine->RegisterGlobalFunction("bool IsLeapYear(int32)", asFUNCTION(Date::IsLeapYear), asCALL_CDECL);
		engine->RegisterGlobalFunction("int32 DaysInYear(int32)", asFUNCTION(Date::DaysInYear), asCALL_CDECL);
		engine->RegisterGlobalFunction("int32 DaysInMonth(int32 year, int32 month)", asFUNCTION(Date::DaysInMonth), asCALL_CDECL);
		// Returns to the global namespace; otherwise whatever is registered next would end up
		// inside Date.
		engine->SetDefaultNamespace("");
	}

	// Date must be registered first because one constructor takes it as a parameter. The fields
	// are writable by scripts in the same way as those of Date.
	void RegisterDateTime(asIScriptEngine* engine)
	{
		engine->RegisterObjectProperty("DateTime", "int32 year", asOFFSET(DateTime, year));
		engine->RegisterObjectProperty("DateTime", "int32 month", asOFFSET(DateTime, month));
		engine->RegisterObjectProperty("DateTime", "int32 day", asOFFSET(DateTime, day));
		engine->RegisterObjectProperty("DateTime", "int32 hour", asOFFSET(DateTime, hour));
		engine->RegisterObjectProperty("DateTime", "int32 minute", asOFFSET(DateTime, minute));
		engine->RegisterObjectProperty("DateTime", "int32 second", asOFFSET(DateTime, second));
		engine->RegisterObjectProperty("DateTime", "int32 milliseconds", asOFFSET(DateTime, milliseconds));
		engine->RegisterObjectBehaviour("DateTime", asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(ConstructZeroDateTime), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour("DateTime", asBEHAVE_CONSTRUCT, "void f(const DateTime& in)", asFUNCTION(CopyConstructDateTime), asCALL_CDECL_OBJLAST);
		// Year, month and day are required here and the clock fields default to 0, so
		// DateTime(2024, 5, 1) is midnight. The defaults exist only on the script side; the C++
		// wrapper receives all seven integers.
		engine->RegisterObjectBehaviour("DateTime", asBEHAVE_CONSTRUCT, "void f(int32 year, int32 month, int32 day, int32 _hour = 0, int32 minute = 0, int32 second = 0, int32 milliseconds = 0)", asFUNCTION(ConstructDateTime), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour("DateTime", asBEHAVE_CONSTRUCT, "void f(const Date& in date, int32 _hour = 0, int32 minute = 0, int32 second = 0, int32 milliseconds = 0)", asFUNCTION(ConstructDateTimeFromDate), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod("DateTime", "bool isToday() const", asMETHOD(DateTime, isToday), asCALL_THISCALL);
		engine->RegisterObjectMethod("DateTime", "bool isLeapYear() const", asMETHOD(DateTime, isLeapYear), asCALL_THISCALL);
		engine->RegisterObjectMethod("DateTime", "int32 daysInYear() const", asMETHOD(DateTime, daysInYear), asCALL_THISCALL);
		engine->RegisterObjectMethod("DateTime", "int32 daysInMonth() const", asMETHOD(DateTime, daysInMonth), asCALL_THISCALL);
		engine->RegisterObjectMethod("DateTime", "bool isValid() const", asMETHOD(DateTime, isValid), asCALL_THISCALL);
		// The default pattern shows no milliseconds, so two values can print the same text while
		// opCmp still tells them apart.
		engine->RegisterObjectMethod("DateTime", "String format(const String& in format = \"yyyy-MM-dd HH:mm:ss\") const", asFUNCTION(DateTimeFormat), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod("DateTime", "int32 opCmp(const DateTime& in) const", asFUNCTION(DateTimeCompare), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectMethod("DateTime", "size_t hash() const", asMETHOD(DateTime, hash), asCALL_THISCALL);

		// The static functions go into a DateTime namespace, which keeps Today() and its
		// neighbours from clashing with the ones of Date.
		engine->SetDefaultNamespace("DateTime");
		engine->RegisterGlobalFunction("DateTime Yesterday()", asFUNCTION(DateTime::Yesterday), asCALL_CDECL);
		engine->RegisterGlobalFunction("DateTime Today()", asFUNCTION(DateTime::Today), asCALL_CDECL);
		engine->RegisterGlobalFunction("DateTime Tomorrow()", asFUNCTION(DateTime::Tomorrow), asCALL_CDECL);
		engine->RegisterGlobalFunction("DateTime Now()", asFUNCTION(DateTime::Now), asCALL_CDECL);
		engine->RegisterGlobalFunction("DateTime NowUTC()", asFUNCTION(DateTime::NowUTC), asCALL_CDECL);
		engine->SetDefaultNamespace("");
	}

	// Time has no script type, just functions inside a namespace, so it does not depend on the
	// other registrations here.
	void RegisterTime(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("Time");
		// The clocks return uint64, so differences in scripts must be later minus earlier; 5 - 8
		// would wrap to a huge number instead of giving -3.
		engine->RegisterGlobalFunction("uint64 GetSec()", asFUNCTION(Time::GetSec), asCALL_CDECL);
		engine->RegisterGlobalFunction("uint64 GetMillisec()", asFUNCTION(Time::GetMillisec), asCALL_CDECL);
		engine->RegisterGlobalFunction("uint64 GetMicrosec()", asFUNCTION(Time::GetMicrosec), asCALL_CDECL);
		engine->RegisterGlobalFunction("uint64 GetNanosec()", asFUNCTION(Time::GetNanosec), asCALL_CDECL);
		engine->RegisterGlobalFunction("uint64 GetSecSinceEpoch()", asFUNCTION(Time::GetSecSinceEpoch), asCALL_CDECL);
		engine->RegisterGlobalFunction("uint64 GetMillisecSinceEpoch()", asFUNCTION(Time::GetMillisecSinceEpoch), asCALL_CDECL);
		engine->RegisterGlobalFunction("uint64 GetMicrosecSinceEpoch()", asFUNCTION(Time::GetMicrosecSinceEpoch), asCALL_CDECL);
		// Signed, unlike the clocks, because places west of UTC have negative offsets.
		engine->RegisterGlobalFunction("int32 UTCOffsetMinutes()", asFUNCTION(Time::UTCOffsetMinutes), asCALL_CDECL);
		engine->SetDefaultNamespace("");
	}

	// Duration and String must be known to the engine before this runs. The shared helpers supply
	// most of the interface, and the constructors and elapsed() are added by hand.
	void RegisterStopwatch(asIScriptEngine* engine)
	{
		constexpr const char* Name = "Stopwatch";
		engine->RegisterObjectBehaviour(Name, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(ConstructDefault<Stopwatch>), asCALL_CDECL_OBJLAST);
		// explicit keeps a bool from being converted to a Stopwatch where one is expected.
		engine->RegisterObjectBehaviour(Name, asBEHAVE_CONSTRUCT, "void f(bool startImmediately) explicit", asFUNCTION(ConstructStopwatchStarting), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(Name, asBEHAVE_CONSTRUCT, "void f(const Duration& in, bool startImmediately = false) explicit", asFUNCTION(ConstructStopwatchAt), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(Name, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(DestructNothing<Stopwatch>), asCALL_CDECL_OBJLAST);
		RegisterStates<Stopwatch>(engine, Name);
		RegisterRunControls<Stopwatch>(engine, Name);
		RegisterUnitReaders<Stopwatch>(engine, Name);
		// Registered here rather than in RegisterUnitReaders because Timer uses that helper too
		// and offers duration() and remaining() instead.
		engine->RegisterObjectMethod(Name, "Duration elapsed() const", asFUNCTION(ReadElapsed<Stopwatch>), asCALL_CDECL_OBJLAST);
		RegisterFormatAndCompare<Stopwatch>(engine, Name);
	}

	// Follows RegisterStopwatch and adds the speed: two further constructor forms and a setter and
	// getter.
	void RegisterVariableSpeedStopwatch(asIScriptEngine* engine)
	{
		constexpr const char* Name = "VariableSpeedStopwatch";
		engine->RegisterObjectBehaviour(Name, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(ConstructDefault<VariableSpeedStopwatch>), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(Name, asBEHAVE_CONSTRUCT, "void f(bool startImmediately) explicit", asFUNCTION(ConstructVariableSpeedStarting), asCALL_CDECL_OBJLAST);
		// Next to the bool form, the argument type decides: true selects the start flag and 2.0
		// selects the speed.
		engine->RegisterObjectBehaviour(Name, asBEHAVE_CONSTRUCT, "void f(double speed, bool startImmediately = false) explicit", asFUNCTION(ConstructVariableSpeedWithSpeed), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(Name, asBEHAVE_CONSTRUCT, "void f(const Duration& in, double speed = 1.0, bool startImmediately = false) explicit", asFUNCTION(ConstructVariableSpeedAt), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(Name, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(DestructNothing<VariableSpeedStopwatch>), asCALL_CDECL_OBJLAST);
		RegisterStates<VariableSpeedStopwatch>(engine, Name);
		RegisterRunControls<VariableSpeedStopwatch>(engine, Name);
		engine->RegisterObjectMethod(Name, "void setSpeed(double speed)", asMETHOD(VariableSpeedStopwatch, setSpeed), asCALL_THISCALL);
		engine->RegisterObjectMethod(Name, "double getSpeed() const", asMETHOD(VariableSpeedStopwatch, getSpeed), asCALL_THISCALL);
		RegisterUnitReaders<VariableSpeedStopwatch>(engine, Name);
		engine->RegisterObjectMethod(Name, "Duration elapsed() const", asFUNCTION(ReadElapsed<VariableSpeedStopwatch>), asCALL_CDECL_OBJLAST);
		RegisterFormatAndCompare<VariableSpeedStopwatch>(engine, Name);
	}

	// Uses the same helpers as the stopwatches; the differences are the extra restart overload,
	// the zero test, the remaining time and the two progress readers.
	void RegisterTimer(asIScriptEngine* engine)
	{
		constexpr const char* Name = "Timer";
		engine->RegisterObjectBehaviour(Name, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(ConstructDefault<Timer>), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(Name, asBEHAVE_CONSTRUCT, "void f(const Duration& in, bool startImmediately = false) explicit", asFUNCTION(ConstructTimer), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(Name, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(DestructNothing<Timer>), asCALL_CDECL_OBJLAST);
		RegisterStates<Timer>(engine, Name);
		engine->RegisterObjectMethod(Name, "bool reachedZero() const", asMETHOD(Timer, reachedZero), asCALL_THISCALL);
		RegisterRunControls<Timer>(engine, Name);
		engine->RegisterObjectMethod(Name, "void setRemaining(const Duration& in)", asMETHOD(Timer, setRemaining), asCALL_THISCALL);
		// The unit readers call Timer's own d64(), sF() and so on, so the meaning of the number is
		// Timer's to define.
		RegisterUnitReaders<Timer>(engine, Name);
		engine->RegisterObjectMethod(Name, "Duration duration() const", asMETHOD(Timer, duration), asCALL_THISCALL);
		engine->RegisterObjectMethod(Name, "Duration remaining() const", asMETHOD(Timer, remaining), asCALL_THISCALL);
		engine->RegisterObjectMethod(Name, "double progress1_0() const", asMETHOD(Timer, progress1_0), asCALL_THISCALL);
		engine->RegisterObjectMethod(Name, "double progress0_1() const", asMETHOD(Timer, progress0_1), asCALL_THISCALL);
		// Comparisons with a Duration use the same sF() value that scripts read, not duration().
		RegisterFormatAndCompare<Timer>(engine, Name);
	}
}
