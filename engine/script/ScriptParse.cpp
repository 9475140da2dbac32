// Parse and ParseOr: text to bool, the integers, float and double through the engine's parsers, and
// to the engine's value types through their wide-stream extractions, which live here.
//
// An extraction reads separators and numbers: a separator position takes one character that is not
// white space, whatever it is (only Color and ColorF look at two of them), a number position reads
// the number by formatted stream input. So "(1, 2)", "[1;2]" and "(1, 2) and more" all give a Vec2
// of (1, 2). The fields are filled in declaration order; every type read here is a run of numbers of
// one type (Line, Bezier2, Triangle, Bezier3, Quad and Mat3x2 as points of two).
#include <angelscript.h>
#include <istream>
#include "base/Parse.hpp"
#include "geometry/Bezier2.hpp"
#include "geometry/Bezier3.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Circular.hpp"
#include "geometry/Color.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/Ellipse.hpp"
#include "geometry/HSV.hpp"
#include "geometry/Line.hpp"
#include "geometry/Mat3x2.hpp"
#include "geometry/Point.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/Triangle.hpp"
#include "geometry/Vector2D.hpp"
#include "geometry/Vector3D.hpp"
#include "geometry/Vector4D.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		/// Raises the failure on the running script, catching allowed; from native code nothing.
		void RaiseParseFailure(const String& message)
		{
			// The active context is null when no script is executing on this thread, so a native
			// caller gets nothing but the return value of the function that failed.
			if (asIScriptContext* context = asGetActiveContext())
			{
				// SetException marks the context and returns. It does not unwind the C++ call,
				// which is why the callers below still have to return a value after it.
				context->SetException(message.narrow().c_str(), true);
			}
		}

		// ---- bool, integers, float, double ---------------------------------------------------

		template <class Type>
		Type ParseScalar(const String& text)
		{
			try
			{
				// A ParseError thrown here becomes a script exception. Another exception type is
				// not caught and leaves this function.
				return Parse<Type>(text);
			}
			catch (const ParseError& error)
			{
				RaiseParseFailure(error.what());
				// Gives 0 or false. A native caller receives this as the result, since nothing
				// else tells it of the failure.
				return Type{};
			}
		}

		template <class Type>
		Type ParseOrScalar(const String& text, const Type& fallback)
		{
			// The condition tests whether a value is present, not the value itself, so a text
			// parsed as 0 or false returns that and not the fallback.
			if (const Optional<Type> value = ParseOpt<Type>(text))
			{
				return *value;
			}

			return fallback;
		}

		// ---- The value types' extractions ----------------------------------------------------

		void Separator(std::wistream& is)
		{
			// The extraction skips white space first. At the end of the text it sets failbit,
			// after which later reads on the stream do nothing.
			wchar_t separator = 0;
			is >> separator;
		}

		/// One separator, then each number followed by one separator.
		template <class Number, size_t Count>
		void ExtractFlat(std::wistream& is, void* value)
		{
			// The object is written as a plain array of Number, so Type must begin with Count
			// numbers of that type with no padding between them.
			Number* numbers = static_cast<Number*>(value);
			Separator(is);

			// For "(1, 2)" and a Count of 2 the reads are "(", 1, ",", 2, ")". A number that
			// cannot be converted is stored as 0 and sets failbit, which stops the reads after it.
			for (size_t i = 0; i < Count; ++i)
			{
				is >> numbers[i];
				// This also runs after the last number, so "(1, 2" with nothing behind the 2
				// leaves the stream failed although both numbers were read.
				Separator(is);
			}
		}

		/// Per point two separators, x, a separator, y and a separator; one closing separator.
		template <class Number, size_t Points>
		void ExtractNested(std::wistream& is, void* value)
		{
			Number* numbers = static_cast<Number*>(value);

			// For "((1, 2), (3, 4))" the first pass takes "((", 1, ",", 2, ")" and the second
			// takes ",(", 3, ",", 4, ")". The two leading separators are thus the outer and inner
			// brackets at first, then the comma and the next bracket.
			for (size_t i = 0; i < Points; ++i)
			{
				Separator(is);
				Separator(is);
				is >> numbers[2 * i];
				Separator(is);
				is >> numbers[2 * i + 1];
				Separator(is);
			}

			// Takes the outer closing bracket, which no pass of the loop has read.
			Separator(is);
		}

		/// "#" and a code, or three or four numbers: true for the code form, whose code is `code`.
		template <class Number>
		bool ExtractChannels(std::wistream& is, Number (&channels)[4], String& code)
		{
			// Stays 0 if the text is empty. The number branch is then taken, and its reads leave
			// the caller's defaults as they are.
			wchar_t first = 0;
			is >> first;

			if (first == L'#')
			{
				// Reads up to the next white space, so "#FF0000 rest" gives "FF0000".
				std::wstring word;
				is >> word;
				// The "#" was consumed as the first character and is put back, because the Color
				// constructor is given the whole code.
				code = U"#";

				for (const wchar_t ch : word)
				{
					code.push_back(static_cast<char32>(ch));
				}

				return true;
			}

			wchar_t last = 0;
			is >> channels[0];
			Separator(is);
			is >> channels[1];
			Separator(is);
			is >> channels[2];
			is >> last;

			// A comma after the third number announces a fourth. Another character counts as the
			// closing bracket, so "(10, 20, 30)" keeps the alpha that the caller put into
			// channels[3].
			if (last == L',')
			{
				is >> channels[3];
				Separator(is);
			}

			return false;
		}

		void ExtractColor(std::wistream& is, void* value)
		{
			// The channels are uint32 because formatted stream input has no numeric read for 8-bit
			// integers. The 255 is the alpha used when three numbers are given.
			uint32 channels[4] = { 0, 0, 0, 255 };
			String code;
			Color& color = *static_cast<Color*>(value);

			if (ExtractChannels(is, channels, code))
			{
				color = Color{ StringView{ code } };
				return;
			}

			// The casts keep the low 8 bits, so 300 becomes 44.
			color = Color{ static_cast<uint8>(channels[0]), static_cast<uint8>(channels[1]), static_cast<uint8>(channels[2]), static_cast<uint8>(channels[3]) };
		}

		void ExtractColorF(std::wistream& is, void* value)
		{
			// Here the default alpha is 1.0, as the channels are stored as read, with no scaling
			// or clamping.
			double channels[4] = { 0.0, 0.0, 0.0, 1.0 };
			String code;
			ColorF& color = *static_cast<ColorF*>(value);

			if (ExtractChannels(is, channels, code))
			{
				// The code form goes through Color, so both types read codes alike. The 8-bit
				// channels are then scaled to 0 to 1: 255 gives 1.0 and 51 gives 0.2.
				const Color c{ StringView{ code } };
				color = ColorF{ (c.r / 255.0), (c.g / 255.0), (c.b / 255.0), (c.a / 255.0) };
				return;
			}

			color = ColorF{ channels[0], channels[1], channels[2], channels[3] };
		}

		void ExtractHSV(std::wistream& is, void* value)
		{
			// Set before the four reads. A fourth read that finds the text already ended leaves
			// this value in place, while one that meets a wrong character writes 0 over it.
			static_cast<HSV*>(value)->a = 1.0;
			ExtractFlat<double, 4>(is, value);
		}

		// ---- The value types' Parse and ParseOr ----------------------------------------------

		/// The value of a failed parse with no script to tell: every field 0 (HSV's alpha 1).
		template <class Type>
		Type ZeroValue() noexcept
		{
			Type value;
			// Clears the bytes whatever the default constructor does. The cast to void* tells the
			// compiler that writing over a class type is intended.
			std::memset(static_cast<void*>(&value), 0, sizeof(Type));

			// The member `a` is named in a branch that is compiled for HSV alone. It must follow
			// the memset, which would clear it again.
			if constexpr (std::is_same_v<Type, HSV>)
			{
				value.a = 1.0;
			}

			return value;
		}

		// Type, name and extractor are template arguments, so each combination is a function of
		// its own whose address can be registered without extra data.
		template <class Type, const char* Name, void (*Extract)(std::wistream&, void*)>
		Type ParseValue(const String& text)
		{
			Type value = ZeroValue<Type>();

			if (detail::ExtractFromWideStream(text, &value, Extract))
			{
				return value;
			}

			// For Vec2 and the text "abc" the message is: Parse<Vec2>("abc") failed.
			RaiseParseFailure(Fmt(U"Parse<{}>(\"{}\") failed", Unicode::Widen(Name), text));
			// A fresh value is returned because `value` may be half filled: "(1, x" has already
			// stored the 1.
			return ZeroValue<Type>();
		}

		template <class Type, void (*Extract)(std::wistream&, void*)>
		Type ParseOrValue(const String& text, const Type& fallback)
		{
			Type value = ZeroValue<Type>();

			if (detail::ExtractFromWideStream(text, &value, Extract))
			{
				return value;
			}

			// Fields read before the failure are dropped with `value`, so the result is never a
			// mix of text and fallback.
			return fallback;
		}

		// A string literal cannot be a template argument, so the names are arrays with static
		// storage. A row in the type list below needs an array called Name plus its script name.
		constexpr char NameColor[] = "Color";
		constexpr char NameColorF[] = "ColorF";
		constexpr char NameHSV[] = "HSV";
		constexpr char NamePoint[] = "Point";
		constexpr char NameFloat2[] = "Float2";
		constexpr char NameFloat3[] = "Float3";
		constexpr char NameFloat4[] = "Float4";
		constexpr char NameVec2[] = "Vec2";
		constexpr char NameVec3[] = "Vec3";
		constexpr char NameVec4[] = "Vec4";
		constexpr char NameCircular[] = "Circular";
		constexpr char NameOffsetCircular[] = "OffsetCircular";
		constexpr char NameMat3x2[] = "Mat3x2";
		constexpr char NameBezier2[] = "Bezier2";
		constexpr char NameBezier3[] = "Bezier3";
		constexpr char NameLine[] = "Line";
		constexpr char NameRect[] = "Rect";
		constexpr char NameRectF[] = "RectF";
		constexpr char NameCircle[] = "Circle";
		constexpr char NameEllipse[] = "Ellipse";
		constexpr char NameTriangle[] = "Triangle";
		constexpr char NameQuad[] = "Quad";
		constexpr char NameRoundRect[] = "RoundRect";

		// The extractors write through a bare number pointer, so padding or an added field would
		// shift or lose values. These checks stop the build in that case for the types they name.
		static_assert(sizeof(Point) == 2 * sizeof(int32) && sizeof(Rect) == 4 * sizeof(int32));
		static_assert(sizeof(OffsetCircular) == 4 * sizeof(double) && sizeof(RoundRect) == 5 * sizeof(double));
		// The nested form writes two numbers per point: 3 points are the 6 floats of Mat3x2, 4
		// points the 8 doubles of Quad.
		static_assert(sizeof(Mat3x2) == 6 * sizeof(float) && sizeof(Quad) == 8 * sizeof(double));

		template <class Type, const char* Name, void (*Extract)(std::wistream&, void*)>
		void RegisterValue(asIScriptEngine* engine, const char* scriptName)
		{
			const std::string type{ scriptName };
			// "Vec2" gives "Vec2 ParseVec2(const String&in)". The type is part of the name because
			// script functions cannot be overloaded by return type alone. The inner parentheses
			// keep the template commas from splitting the macro argument.
			engine->RegisterGlobalFunction((type + " Parse" + type + "(const String&in)").c_str(), asFUNCTION((ParseValue<Type, Name, Extract>)), asCALL_CDECL);
		}

		template <class Type, void (*Extract)(std::wistream&, void*)>
		void RegisterValueOr(asIScriptEngine* engine, const char* scriptName)
		{
			const std::string type{ scriptName };
			// "Vec2" gives "Vec2 ParseOrVec2(const String&in, const Vec2& in)".
			engine->RegisterGlobalFunction((type + " ParseOr" + type + "(const String&in, const " + type + "& in)").c_str(), asFUNCTION((ParseOrValue<Type, Extract>)), asCALL_CDECL);
		}

// A row holds the C++ type, the script name and the extractor, and feeds both registrations.
// Extractors with commas are in parentheses so that they stay one macro argument. Their number
// type and count must match the fields of the type.
#define MORVANE_PARSE_VALUE_TYPES(X) \
		X(Color, Color, ExtractColor) \
		X(ColorF, ColorF, ExtractColorF) \
		X(HSV, HSV, ExtractHSV) \
		X(Point, Point, (ExtractFlat<int32, 2>)) \
		X(Float2, Float2, (ExtractFlat<float, 2>)) \
		X(Float3, Float3, (ExtractFlat<float, 3>)) \
		X(Float4, Float4, (ExtractFlat<float, 4>)) \
		X(Vec2, Vec2, (ExtractFlat<double, 2>)) \
		X(Vec3, Vec3, (ExtractFlat<double, 3>)) \
		X(Vec4, Vec4, (ExtractFlat<double, 4>)) \
		X(Circular, Circular, (ExtractFlat<double, 2>)) \
		X(OffsetCircular, OffsetCircular, (ExtractFlat<double, 4>)) \
		X(Mat3x2, Mat3x2, (ExtractNested<float, 3>)) \
		X(Bezier2, Bezier2, (ExtractNested<double, 3>)) \
		X(Bezier3, Bezier3, (ExtractNested<double, 4>)) \
		X(Line, Line, (ExtractNested<double, 2>)) \
		X(Rect, Rect, (ExtractFlat<int32, 4>)) \
		X(RectF, RectF, (ExtractFlat<double, 4>)) \
		X(Circle, Circle, (ExtractFlat<double, 3>)) \
		X(Ellipse, Ellipse, (ExtractFlat<double, 4>)) \
		X(Triangle, Triangle, (ExtractNested<double, 3>)) \
		X(Quad, Quad, (ExtractNested<double, 4>)) \
		X(RoundRect, RoundRect, (ExtractFlat<double, 5>))
	}

	// String and the value types must be registered before this runs, since AngelScript resolves
	// the names in a declaration at the call.
	void RegisterParse(asIScriptEngine* engine)
	{
		engine->RegisterGlobalFunction("bool ParseBool(const String&in)", asFUNCTION(ParseScalar<bool>), asCALL_CDECL);
		// The C++ type must have the width and sign of the script type, because the engine reads
		// the native result by the declaration.
		engine->RegisterGlobalFunction("int8 ParseInt8(const String&in)", asFUNCTION(ParseScalar<int8>), asCALL_CDECL);
		engine->RegisterGlobalFunction("int16 ParseInt16(const String&in)", asFUNCTION(ParseScalar<int16>), asCALL_CDECL);
		engine->RegisterGlobalFunction("int32 ParseInt32(const String&in)", asFUNCTION(ParseScalar<int32>), asCALL_CDECL);
		engine->RegisterGlobalFunction("int64 ParseInt64(const String&in)", asFUNCTION(ParseScalar<int64>), asCALL_CDECL);
		engine->RegisterGlobalFunction("uint8 ParseUint8(const String&in)", asFUNCTION(ParseScalar<uint8>), asCALL_CDECL);
		engine->RegisterGlobalFunction("uint16 ParseUint16(const String&in)", asFUNCTION(ParseScalar<uint16>), asCALL_CDECL);
		engine->RegisterGlobalFunction("uint32 ParseUint32(const String&in)", asFUNCTION(ParseScalar<uint32>), asCALL_CDECL);
		engine->RegisterGlobalFunction("uint64 ParseUint64(const String&in)", asFUNCTION(ParseScalar<uint64>), asCALL_CDECL);
		engine->RegisterGlobalFunction("float ParseFloat(const String&in)", asFUNCTION(ParseScalar<float>), asCALL_CDECL);
		engine->RegisterGlobalFunction("double ParseDouble(const String&in)", asFUNCTION(ParseScalar<double>), asCALL_CDECL);

// For Vec2 this pastes NameVec2 for the failure message and makes the string "Vec2" for the
// declaration.
#define MORVANE_REGISTER_PARSE(Type, ScriptName, Extract) RegisterValue<Type, Name##ScriptName, Extract>(engine, #ScriptName);
		MORVANE_PARSE_VALUE_TYPES(MORVANE_REGISTER_PARSE)
#undef MORVANE_REGISTER_PARSE

		engine->RegisterGlobalFunction("bool ParseOrBool(const String&in, const bool& in)", asFUNCTION(ParseOrScalar<bool>), asCALL_CDECL);
		// The fallback is a reference on both sides; the native function receives its address.
		engine->RegisterGlobalFunction("int8 ParseOrInt8(const String&in, const int8& in)", asFUNCTION(ParseOrScalar<int8>), asCALL_CDECL);
		engine->RegisterGlobalFunction("int16 ParseOrInt16(const String&in, const int16& in)", asFUNCTION(ParseOrScalar<int16>), asCALL_CDECL);
		engine->RegisterGlobalFunction("int32 ParseOrInt32(const String&in, const int32& in)", asFUNCTION(ParseOrScalar<int32>), asCALL_CDECL);
		engine->RegisterGlobalFunction("int64 ParseOrInt64(const String&in, const int64& in)", asFUNCTION(ParseOrScalar<int64>), asCALL_CDECL);
		engine->RegisterGlobalFunction("uint8 ParseOrUint8(const String&in, const uint8& in)", asFUNCTION(ParseOrScalar<uint8>), asCALL_CDECL);
		engine->RegisterGlobalFunction("uint16 ParseOrUint16(const String&in, const uint16& in)", asFUNCTION(ParseOrScalar<uint16>), asCALL_CDECL);
		engine->RegisterGlobalFunction("uint32 ParseOrUint32(const String&in, const uint32& in)", asFUNCTION(ParseOrScalar<uint32>), asCALL_CDECL);
		engine->RegisterGlobalFunction("uint64 ParseOrUint64(const String&in, const uint64& in)", asFUNCTION(ParseOrScalar<uint64>), asCALL_CDECL);
		engine->RegisterGlobalFunction("float ParseOrFloat(const String&in, const float& in)", asFUNCTION(ParseOrScalar<float>), asCALL_CDECL);
		engine->RegisterGlobalFunction("double ParseOrDouble(const String&in, const double& in)", asFUNCTION(ParseOrScalar<double>), asCALL_CDECL);

// No name array is passed, as ParseOr has no failure message to build.
#define MORVANE_REGISTER_PARSE_OR(Type, ScriptName, Extract) RegisterValueOr<Type, Extract>(engine, #ScriptName);
		MORVANE_PARSE_VALUE_TYPES(MORVANE_REGISTER_PARSE_OR)
#undef MORVANE_REGISTER_PARSE_OR
	}
}
