// Line, the segment from begin to end: setting and moving, lengths and directions, point access,
// the shape tests, the crossing point of two segments as a script Optional<Vec2>, and drawing.
#include <angelscript.h>
#include <cstddef>
#include "geometry/Bezier2.hpp"
#include "geometry/Bezier3.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Ellipse.hpp"
#include "geometry/Line.hpp"
#include "geometry/LineString.hpp"
#include "geometry/LineStyle.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/Triangle.hpp"
#include "script/detail/ScriptBinding.hpp"
#include "script/detail/ScriptOptional.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptShapeBinding.hpp"

using namespace AngelScript;

namespace qrv
{
	// A specialization has to be declared before anything instantiates the primary template for
	// Line, so it stands above RegisterLine, which names detail::Vec2ElementRef<Line> for p().
	template <> inline constexpr const char* detail::PointReferenceError<Line> = "Line::p() index out of range";

	namespace
	{
		/// The crossing point as the script's Optional<Vec2>, built in the call's return storage.
		CScriptOptional LineIntersectsAt(const Line& other, const Line& self)
		{
			// The engine comes from the context now running on this thread, and
			// asGetActiveContext() returns null when no script is running, so this function can
			// only serve calls made by a script. The type is looked up on each call, so Optional
			// and Vec2 must both be registered by then. GetTypeInfoByDecl does not add a
			// reference, so there is nothing to release.
			asITypeInfo* type = asGetActiveContext()->GetEngine()->GetTypeInfoByDecl("Optional<Vec2>");

			// The test is whether a crossing point exists, not whether its coordinates are
			// nonzero: a crossing at (0, 0) still takes this branch.
			if (const Optional<Vec2> point = self.intersectsAt(other))
			{
				// The pointer leads to a local that ends with the if statement, so it is good only
				// while this constructor runs.
				return CScriptOptional{ &*point, type };
			}

			// Without a crossing point the type is still passed on, because the declared return
			// type promises the script an Optional<Vec2> in either case.
			return CScriptOptional{ type };
		}
	}

	// Adds the members to a type named "Line" that the engine must already know, since
	// RegisterObjectType is not called here. The other types named in the declarations, such as
	// Vec2, RectF, ColorF and LineStyle, must be known by then too, or the engine refuses the
	// declaration.
	void RegisterLine(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "Line";
		// With asCALL_CDECL_OBJLAST the object arrives after the script arguments, which is why
		// each wrapper below ends with its Line parameter. asSFuncPtr carries no signature, so
		// neither C++ nor the engine notices when a declaration and its function disagree: change
		// the two together.
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		// Scripts read and write these fields directly in the object at the given byte offset,
		// with no call in between, so no code of Line's runs when a script changes an end.
		engine->RegisterObjectProperty(TypeName, "Vec2 begin", offsetof(Line, begin));
		engine->RegisterObjectProperty(TypeName, "Vec2 end", offsetof(Line, end));

		// The constructors use helpers that are not specific to Line and see it as four doubles in
		// a row, x0, y0, x1, y1, which makes 4 * 8 = 32 bytes. A new field in Line, or a new order
		// of fields, would break them without a compile error.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Line& in)", asFUNCTION(CopyConstructBytes32), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double x0, double y0, double x1, double y1)", asFUNCTION(ConstructDoubleQuad), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Vec2& in, double x1, double y1)", asFUNCTION(ConstructVec2DoublePair), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(double x0, double y0, const Vec2& in)", asFUNCTION(ConstructDoublePairVec2), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Vec2& in, const Vec2& in)", asFUNCTION(ConstructVec2Pair), asCALL_CDECL_OBJLAST);

		// The script compiler derives both == and != from this one method.
		method("bool opEquals(const Line& in) const", asFUNCTION(EqualsDoubleQuad));
		// The unary plus turns the lambda into a plain function pointer, the form asFunctionPtr
		// needs. The written return type matters as well: without "-> Line&" the lambda would
		// return a copy, while the declaration promises the script a reference to the object,
		// which is what lets calls be chained.
		method("Line& set(double, double, double, double)", asFunctionPtr(+[](const double x0, const double y0, const double x1, const double y1, Line& s) noexcept -> Line& { return s.set(x0, y0, x1, y1); }));
		// Vec2 is declared by value here, so the wrapper takes it by value. "const Vec2& in" would
		// pass an address instead, so the form in the string and the form in the lambda must
		// agree.
		method("Line& set(Vec2, double, double)", asFunctionPtr(+[](const Vec2 begin, const double x1, const double y1, Line& s) noexcept -> Line& { return s.set(begin, x1, y1); }));
		method("Line& set(double, double, Vec2)", asFunctionPtr(+[](const double x0, const double y0, const Vec2 end, Line& s) noexcept -> Line& { return s.set(x0, y0, end); }));
		method("Line& set(Vec2, Vec2)", asFunctionPtr(+[](const Vec2 begin, const Vec2 end, Line& s) noexcept -> Line& { return s.set(begin, end); }));
		method("Line& set(const Line& in)", asFUNCTION(AssignBytes32));
		// movedBy leaves the object alone and returns a new Line by value, while moveBy changes
		// the object and returns a reference to it. The const in the declaration is what allows a
		// call on a read-only Line.
		method("Line movedBy(double, double) const", asFunctionPtr(+[](const double dx, const double dy, const Line& s) noexcept { return s.movedBy(dx, dy); }));
		method("Line movedBy(Vec2) const", asFunctionPtr(+[](const Vec2 v, const Line& s) noexcept { return s.movedBy(v); }));
		method("Line& moveBy(double, double)", asFunctionPtr(+[](const double dx, const double dy, Line& s) noexcept -> Line& { return s.moveBy(dx, dy); }));
		method("Line& moveBy(Vec2)", asFunctionPtr(+[](const Vec2 v, Line& s) noexcept -> Line& { return s.moveBy(v); }));
		method("Line stretched(double) const", asFunctionPtr(+[](const double d, const Line& s) noexcept { return s.stretched(d); }));
		method("Line stretched(double, double) const", asFunctionPtr(+[](const double dBegin, const double dEnd, const Line& s) noexcept { return s.stretched(dBegin, dEnd); }));
		method("Vec2 vector() const", asFunctionPtr(+[](const Line& s) noexcept { return s.vector(); }));
		method("Vec2 normal() const", asFunctionPtr(+[](const Line& s) noexcept { return s.normal(); }));
		method("Line reversed() const", asFunctionPtr(+[](const Line& s) noexcept { return s.reversed(); }));
		method("Line& reverse()", asFunctionPtr(+[](Line& s) noexcept -> Line& { return s.reverse(); }));
		method("bool hasLength() const", asFunctionPtr(+[](const Line& s) noexcept { return s.hasLength(); }));
		method("double length() const", asFunctionPtr(+[](const Line& s) noexcept { return s.length(); }));
		method("double lengthSq() const", asFunctionPtr(+[](const Line& s) noexcept { return s.lengthSq(); }));
		// One function serves both overloads, since the const matters only to the script compiler
		// and the native call is the same. The script gets a reference, so writing through the
		// first form changes the Line itself.
		method("Vec2& p(size_t)", asFUNCTION(detail::Vec2ElementRef<Line>));
		method("const Vec2& p(size_t) const", asFUNCTION(detail::Vec2ElementRef<Line>));
		// Unlike its neighbours this wrapper is not noexcept. An exception from point() can
		// therefore travel on to the engine, whereas one leaving a noexcept wrapper would end the
		// program through std::terminate.
		method("Vec2 point(size_t) const", asFunctionPtr(+[](const size_t i, const Line& s) { return s.point(i); }));
		method("Vec2 position(double) const", asFunctionPtr(+[](const double t, const Line& s) noexcept { return s.position(t); }));
		method("Vec2 center() const", asFunctionPtr(+[](const Line& s) noexcept { return s.center(); }));
		method("Vec2 closest(Vec2) const", asFunctionPtr(+[](const Vec2 pos, const Line& s) noexcept { return s.closest(pos); }));
		method("RectF boundingRect() const", asFunctionPtr(+[](const Line& s) noexcept { return s.boundingRect(); }));
		method("Line extractLine(double, double) const", asFunctionPtr(+[](const double t, const double length, const Line& s) noexcept { return s.extractLine(t, length); }));
		method("Line lerp(const Line& in, double) const", asFUNCTION(LerpFourDoubles<Line>));
		method("size_t hash() const", asFunctionPtr(+[](const Line& s) noexcept { return s.hash(); }));
		// asFUNCTION is a macro, so the extra parentheses are needed: without them the comma
		// between the template arguments would split them into two macro arguments. The type being
		// registered comes first, the type of the script argument second.
		method("bool intersects(const Point& in) const", asFUNCTION((detail::ShapeIntersects<Line, Point>)));
		method("bool intersects(const Vec2& in) const", asFUNCTION((detail::ShapeIntersects<Line, Vec2>)));
		method("bool intersects(const Line& in) const", asFUNCTION((detail::ShapeIntersects<Line, Line>)));
		method("bool intersects(const Bezier2& in) const", asFUNCTION((detail::ShapeIntersects<Line, Bezier2>)));
		method("bool intersects(const Bezier3& in) const", asFUNCTION((detail::ShapeIntersects<Line, Bezier3>)));
		method("bool intersects(const Rect& in) const", asFUNCTION((detail::ShapeIntersects<Line, Rect>)));
		method("bool intersects(const RectF& in) const", asFUNCTION((detail::ShapeIntersects<Line, RectF>)));
		method("bool intersects(const Circle& in) const", asFUNCTION((detail::ShapeIntersects<Line, Circle>)));
		method("bool intersects(const Ellipse& in) const", asFUNCTION((detail::ShapeIntersects<Line, Ellipse>)));
		method("bool intersects(const Triangle& in) const", asFUNCTION((detail::ShapeIntersects<Line, Triangle>)));
		method("bool intersects(const Quad& in) const", asFUNCTION((detail::ShapeIntersects<Line, Quad>)));
		method("bool intersects(const RoundRect& in) const", asFUNCTION((detail::ShapeIntersects<Line, RoundRect>)));
		method("bool intersects(const Polygon& in) const", asFUNCTION((detail::ShapeIntersects<Line, Polygon>)));
		method("bool intersects(const LineString& in) const", asFUNCTION((detail::ShapeIntersects<Line, LineString>)));
		// The function takes other before self because the object is passed last. Swapping the two
		// parameters would still compile, as both are const Line&.
		method("Optional<Vec2> intersectsAt(const Line& in) const", asFUNCTION(LineIntersectsAt));
		// The default is kept as text and compiled wherever a script leaves the argument out, so
		// the wrapper always receives a colour, and Palette::White must be visible to the scripts.
		method("const Line& draw(const ColorF& in = Palette::White) const", asFunctionPtr(+[](const ColorF& color, const Line& s) -> const Line& { return s.draw(color); }));
		// The second colour has no default on purpose of overload choice: with one, draw(c) would
		// fit both this form and the one above.
		method("const Line& draw(const ColorF& in, const ColorF& in) const", asFunctionPtr(+[](const ColorF& colorBegin, const ColorF& colorEnd, const Line& s) -> const Line& { return s.draw(colorBegin, colorEnd); }));
		method("const Line& draw(double, const ColorF& in = Palette::White) const", asFunctionPtr(+[](const double thickness, const ColorF& color, const Line& s) -> const Line& { return s.draw(thickness, color); }));
		method("const Line& draw(double, const ColorF& in, const ColorF& in) const", asFunctionPtr(+[](const double thickness, const ColorF& colorBegin, const ColorF& colorEnd, const Line& s) -> const Line&
			{
				return s.draw(thickness, colorBegin, colorEnd);
			}));
		// The thickness has no default here, so a script that names a style must also give a
		// thickness.
		method("const Line& draw(const LineStyle& in, double, const ColorF& in = Palette::White) const", asFunctionPtr(+[](const LineStyle& style, const double thickness, const ColorF& color, const Line& s) -> const Line&
			{
				return s.draw(style, thickness, color);
			}));
		method("const Line& draw(const LineStyle& in, double, const ColorF& in, const ColorF& in) const", asFunctionPtr(+[](const LineStyle& style, const double thickness, const ColorF& colorBegin, const ColorF& colorEnd, const Line& s) -> const Line&
			{
				return s.draw(style, thickness, colorBegin, colorEnd);
			}));
		// Arguments can only be left out from the right. drawArrow(3.0) arrives as width 3.0,
		// headSize (5.0, 5.0) and white, and to change only the colour a script must write the
		// width and head size too.
		method("const Line& drawArrow(double width = 1.0, const Vec2& in headSize = Vec2(5.0, 5.0), const ColorF& in = Palette::White) const", asFunctionPtr(+[](const double width, const Vec2& headSize, const ColorF& color, const Line& s) -> const Line&
			{
				return s.drawArrow(width, headSize, color);
			}));
		method("const Line& drawDoubleHeadedArrow(double width = 1.0, const Vec2& in headSize = Vec2(5.0, 5.0), const ColorF& in = Palette::White) const", asFunctionPtr(+[](const double width, const Vec2& headSize, const ColorF& color, const Line& s) -> const Line&
			{
				return s.drawDoubleHeadedArrow(width, headSize, color);
			}));
	}
}
