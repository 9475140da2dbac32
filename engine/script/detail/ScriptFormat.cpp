/*
 * Turns script values, given as untyped pointers with AngelScript type ids, into one string.
 * FormatScriptValues passes each pair to AppendValue, whose switch picks the C++ type and lets the
 * matching Formatter overload append to a shared FormatData. Ids without a case, such as those of
 * enumerations and template instances, go to AppendFallback, which asks the engine of the active
 * context about the type. The switch is right only while the ScriptTypeId constants equal the ids
 * the engine gives out, so registration order and constants must change together.
 */
#include "script/detail/ScriptFormat.hpp"
#include <angelscript.h>
#include <cstring>
#include "base/Date.hpp"
#include "base/DateTime.hpp"
#include "base/Duration.hpp"
#include "base/Format.hpp"
#include "base/Stopwatch.hpp"
#include "base/Timer.hpp"
#include "base/Unicode.hpp"
#include "base/VariableSpeedStopwatch.hpp"
#include "geometry/Bezier2.hpp"
#include "geometry/Bezier3.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Color.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/Ellipse.hpp"
#include "geometry/HSV.hpp"
#include "geometry/Line.hpp"
#include "geometry/LineString.hpp"
#include "geometry/Mat3x2.hpp"
#include "geometry/Point.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/Triangle.hpp"
#include "geometry/Vector2D.hpp"
#include "geometry/Vector3D.hpp"
#include "geometry/Vector4D.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// The ids that the fixed registration order gives (RegisterTypes; checked by the types test).
		enum ScriptTypeId : int
		{
			// The engine numbers types as they are registered, so StringId is one above Char32Id.
			// Registering another type before one of these shifts it and the later ones, and
			// AppendValue would then read a value as the wrong class.
			Char32Id = 0x4000013,
			StringId = 0x4000014,
			NoneId = 0x4000015,
			DurationId = 0x4000016,
			DateId = 0x4000017,
			DateTimeId = 0x4000018,
			StopwatchId = 0x4000019,
			VariableSpeedStopwatchId = 0x400001a,
			TimerId = 0x400001b,
			// The ids between TimerId and this one have no constant, nor does 0x4000030 below; a
			// value with such an id takes the default case of AppendValue.
			ColorId = 0x4000023,
			ColorFId = 0x4000024,
			HSVId = 0x4000025,
			PointId = 0x4000026,
			Float2Id = 0x4000027,
			Vec2Id = 0x4000028,
			Float3Id = 0x4000029,
			Vec3Id = 0x400002a,
			Float4Id = 0x400002b,
			Vec4Id = 0x400002c,
			CircularId = 0x400002d,
			OffsetCircularId = 0x400002e,
			Mat3x2Id = 0x400002f,
			Bezier2Id = 0x4000031,
			Bezier3Id = 0x4000032,
			LineId = 0x4000033,
			RectId = 0x4000034,
			RectFId = 0x4000035,
			CircleId = 0x4000036,
			EllipseId = 0x4000037,
			TriangleId = 0x4000038,
			QuadId = 0x4000039,
			RoundRectId = 0x400003a,
			PolygonId = 0x400003b,
			LineStringId = 0x400003c,
		};

		// Shared by the three clock types so that their texts look alike.
		constexpr StringView StopwatchPattern = U"H:mm:ss.xx";

		// The cast is unchecked: value must point to a live Type, which holds only if the caller's
		// type id belongs to that pointer.
		template <class Type>
		void Append(FormatData& formatData, const void* value)
		{
			Formatter(formatData, *static_cast<const Type*>(value));
		}

		// Doubles stored one after another, written as a vector of that many components (the
		// polar forms have no engine class of their own yet: their layout is their doubles).
		template <size_t Count>
		void AppendDoubles(FormatData& formatData, const void* value)
		{
			// Copied out as bytes because no C++ object of a known class can be named here. Count
			// must be 2 or 4, since the other branch reads four components.
			double components[Count];
			std::memcpy(components, value, sizeof(components));

			if constexpr (Count == 2)
			{
				Formatter(formatData, Vec2{ components[0], components[1] });
			}
			else
			{
				Formatter(formatData, Vec4{ components[0], components[1], components[2], components[3] });
			}
		}

		void AppendMat3x2(FormatData& formatData, const Mat3x2& m)
		{
			// The three pairs go through the Float2 formatter, so they follow the decimal places
			// of formatData like other numbers; only the outer brackets and the commas between
			// pairs are added here.
			formatData.string.push_back(U'(');
			Formatter(formatData, Float2{ m._11, m._12 });
			formatData.string.push_back(U',');
			Formatter(formatData, Float2{ m._21, m._22 });
			formatData.string.push_back(U',');
			Formatter(formatData, Float2{ m._31, m._32 });
			formatData.string.push_back(U')');
		}

		void AppendFallback(FormatData& formatData, const void* value, const int typeId)
		{
			// The type can be looked up only through a running script's engine. Without one, type
			// stays null, the enumeration branch is skipped and the bracketed text is written with
			// an empty name.
			asIScriptContext* context = asGetActiveContext();
			asITypeInfo* type = (context ? context->GetEngine()->GetTypeInfoById(typeId) : nullptr);

			String name;

			if (type)
			{
				name = Unicode::FromUTF8(type->GetName());

				// Template instances share the bare name of their template, so an Array<int32> is
				// written as "[Array<> value (Format not implemented)]", without its element type.
				if (type->GetSubTypeCount() != 0)
				{
					name.append(U"<>");
				}
			}

			if (type && (type->GetFlags() & asOBJ_ENUM))
			{
				// Enumeration values are read as 32-bit integers, whatever names the type has. A
				// number that matches no name leaves valueName empty and gives "Name::".
				int32 number;
				std::memcpy(&number, value, sizeof(number));
				String valueName;

				// From the last registered: of two names with one value the later one wins.
				for (asUINT i = type->GetEnumValueCount(); i-- > 0;)
				{
					// With A = 1 and B = 1 registered in that order, the value 1 meets B first and
					// is written as "Name::B". A type without values never enters the loop.
					int enumValue = 0;
					const char* enumName = type->GetEnumValueByIndex(i, &enumValue);

					if (enumValue == number)
					{
						valueName = Unicode::FromUTF8(enumName);
						break;
					}
				}

				formatData.string.append(name).append(U"::").append(valueName);
				return;
			}

			formatData.string.append(U"[").append(name).append(U" value (Format not implemented)]");
		}

		void AppendValue(FormatData& formatData, const void* value, const int typeId)
		{
			// The match is on the whole id. A handle's id has an extra flag bit, so a String@ does
			// not reach the StringId case but the default one.
			switch (typeId)
			{
			// Appends nothing, and value is not read.
			case asTYPEID_VOID: return;
			case asTYPEID_BOOL: return Append<bool>(formatData, value);
			case asTYPEID_INT8: return Append<int8>(formatData, value);
			case asTYPEID_INT16: return Append<int16>(formatData, value);
			case asTYPEID_INT32: return Append<int32>(formatData, value);
			case asTYPEID_INT64: return Append<int64>(formatData, value);
			case asTYPEID_UINT8: return Append<uint8>(formatData, value);
			case asTYPEID_UINT16: return Append<uint16>(formatData, value);
			case asTYPEID_UINT32: return Append<uint32>(formatData, value);
			case asTYPEID_UINT64: return Append<uint64>(formatData, value);
			case asTYPEID_FLOAT: return Append<float>(formatData, value);
			case asTYPEID_DOUBLE: return Append<double>(formatData, value);
			case Char32Id: return Append<char32>(formatData, value);
			case StringId: return Append<String>(formatData, value);
			case NoneId: formatData.string.append(U"none"); return;
			// The count goes through Formatter as a plain number, so it is rounded like other
			// numbers before the unit is added.
			case DurationId:
				Formatter(formatData, static_cast<const Duration*>(value)->count());
				formatData.string.push_back(U's');
				return;
			case DateId: return Append<Date>(formatData, value);
			case DateTimeId: return Append<DateTime>(formatData, value);
			case StopwatchId: formatData.string.append(static_cast<const Stopwatch*>(value)->format(StopwatchPattern)); return;
			case VariableSpeedStopwatchId: formatData.string.append(static_cast<const VariableSpeedStopwatch*>(value)->format(StopwatchPattern)); return;
			case TimerId: formatData.string.append(static_cast<const Timer*>(value)->format(StopwatchPattern)); return;
			case ColorId: return Append<Color>(formatData, value);
			case ColorFId: return Append<ColorF>(formatData, value);
			case HSVId: return Append<HSV>(formatData, value);
			case PointId: return Append<Point>(formatData, value);
			case Float2Id: return Append<Float2>(formatData, value);
			case Vec2Id: return Append<Vec2>(formatData, value);
			case Float3Id: return Append<Float3>(formatData, value);
			case Vec3Id: return Append<Vec3>(formatData, value);
			case Float4Id: return Append<Float4>(formatData, value);
			case Vec4Id: return Append<Vec4>(formatData, value);
			// These two have no class to cast to, so their doubles are written in memory order and
			// look like a Vec2 and a Vec4.
			case CircularId: return AppendDoubles<2>(formatData, value);
			case OffsetCircularId: return AppendDoubles<4>(formatData, value);
			case Mat3x2Id: return AppendMat3x2(formatData, *static_cast<const Mat3x2*>(value));
			case Bezier2Id: return Append<Bezier2>(formatData, value);
			case Bezier3Id: return Append<Bezier3>(formatData, value);
			case LineId: return Append<Line>(formatData, value);
			case RectId: return Append<Rect>(formatData, value);
			case RectFId: return Append<RectF>(formatData, value);
			case CircleId: return Append<Circle>(formatData, value);
			case EllipseId: return Append<Ellipse>(formatData, value);
			case TriangleId: return Append<Triangle>(formatData, value);
			case QuadId: return Append<Quad>(formatData, value);
			case RoundRectId: return Append<RoundRect>(formatData, value);
			case PolygonId: return Append<Polygon>(formatData, value);
			case LineStringId: return Append<LineString>(formatData, value);
			default: return AppendFallback(formatData, value, typeId);
			}
		}
	}

	String FormatScriptValues(const void* const* values, const int* typeIds, const size_t n)
	{
		FormatData formatData;
		// Set before the first value, because the formatters append to the same FormatData and
		// read it from there.
		formatData.decimalPlaces = 5;

		for (size_t i = 0; i < n; ++i)
		{
			// Nothing is put between the texts: an int32 3 followed by the string "a" gives "3a".
			// With n of 0 the result is empty.
			AppendValue(formatData, values[i], typeIds[i]);
		}

		// A member of a local object is not moved by a plain return, so the move avoids copying
		// the text.
		return std::move(formatData.string);
	}

	String FormatScriptValue(const void* value, const int typeId)
	{
		// The two parameters serve as arrays of length one; their addresses are needed only during
		// the call.
		return FormatScriptValues(&value, &typeId, 1);
	}
}
