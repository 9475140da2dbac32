// Shape2D, a triangulated shape: built from script arrays of vertices and triangles or by the
// factories in namespace Shape2D, drawn filled, framed or as a wireframe, and turned into a Polygon.
// A triangle naming a vertex past the vertices is refused when the shape is built, so that drawing
// it or making its polygon never reads past them.
#include <angelscript.h>
#include <new>
#include <stdexcept>
#include "geometry/Line.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/RectF.hpp"
#include "geometry/Shape2D.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptArrayCopy.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// Builds a Shape2D from two script arrays in the memory the engine supplies. Both arrays
		// are first copied into native ones, every triangle is checked against the number of
		// points, and only then is the object constructed. A refusal therefore leaves no
		// half-built shape behind. The registration below offers this beside the default and copy
		// constructors, and adds factories that return finished shapes by value and methods that
		// draw or convert them.
		void ConstructShape(const CScriptArray& vertices, const CScriptArray& indices, Shape2D* self)
		{
			// The check runs on these native arrays, and the same arrays are moved into the shape,
			// so what was checked is exactly what is stored.
			Array<TriangleIndex> triangles = detail::FromScriptArray<TriangleIndex>(indices);
			Array<Float2> points = detail::FromScriptArray<Float2>(vertices);

			for (const TriangleIndex& t : triangles)
			{
				// Indices count from zero, so an index equal to the size is already too large:
				// with 3 points, 0, 1 and 2 pass and 3 is refused. With no points every triangle
				// is refused, while an empty triangle list passes whatever the points are.
				if ((points.size() <= t.i0) || (points.size() <= t.i1) || (points.size() <= t.i2))
				{
					// AngelScript, when built with exception support, catches what a registered
					// function throws and raises a script exception, so the script stops at the
					// constructor call.
					throw std::out_of_range{ "Shape2D: a triangle names a vertex past the vertices" };
				}
			}

			// Must stay after the loop, because the moves empty both arrays. Moving hands over
			// their storage without a second copy.
			new (self) Shape2D{ std::move(points), std::move(triangles) };
		}
	}

	// Registers lifetime behaviours first, then the factories inside a namespace named like the
	// type, then the drawing methods back in the global namespace.
	void RegisterShape2D(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "Shape2D";
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFunctionPtr(+[](Shape2D* self) noexcept { new (self) Shape2D{}; }), Construct);
		// Not noexcept, unlike the default constructor, since copying a shape copies its arrays
		// and may fail to allocate.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Shape2D& in)", asFunctionPtr(+[](const Shape2D& other, Shape2D* self) { new (self) Shape2D{ other }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Array<Float2>& in, const Array<TriangleIndex>& in)", asFUNCTION(ConstructShape), Construct);
		// Runs the destructor only and never deletes: the engine owns the memory and releases it
		// itself, while the shape's arrays would leak without this call. It uses the same
		// object-last convention as the constructors.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFunctionPtr(+[](Shape2D* self) noexcept { self->~Shape2D(); }), Construct);
		// The target already holds a live shape, so this is an ordinary assignment; placement new
		// here would lose the arrays it owns.
		method("Shape2D& opAssign(const Shape2D& in)", asFunctionPtr(+[](const Shape2D& other, Shape2D& s) -> Shape2D& { return (s = other); }));

		// Sharing the type's name lets a script write Shape2D::Star(50), as in C++.
		engine->SetDefaultNamespace(TypeName);
		// Factories have no object to receive, so they use plain cdecl and every parameter comes
		// from the script.
		const auto factory = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterGlobalFunction(declaration, function, asCALL_CDECL);
			};
		// Each factory returns a Shape2D by value. How such a value comes back depends on the
		// flags the type was declared with, so those must match the C++ class.
		factory("Shape2D Cross(double r, double width, const Vec2& in center = Vec2(0, 0), double angle = 0.0)", asFunctionPtr(+[](const double r, const double width, const Vec2& center, const double angle)
			{
				return Shape2D::Cross(r, width, center, angle);
			}));
		factory("Shape2D Plus(double r, double width, const Vec2& in center = Vec2(0, 0), double angle = 0.0)", asFunctionPtr(+[](const double r, const double width, const Vec2& center, const double angle)
			{
				return Shape2D::Plus(r, width, center, angle);
			}));
		factory("Shape2D Pentagon(double r, const Vec2& in center = Vec2(0, 0), double angle = 0.0)", asFunctionPtr(+[](const double r, const Vec2& center, const double angle) { return Shape2D::Pentagon(r, center, angle); }));
		factory("Shape2D Hexagon(double r, const Vec2& in center = Vec2(0, 0), double angle = 0.0)", asFunctionPtr(+[](const double r, const Vec2& center, const double angle) { return Shape2D::Hexagon(r, center, angle); }));
		factory("Shape2D Ngon(uint32 n, double r, const Vec2& in center = Vec2(0, 0), double angle = 0.0)", asFunctionPtr(+[](const uint32 n, const double r, const Vec2& center, const double angle)
			{
				return Shape2D::Ngon(n, r, center, angle);
			}));
		factory("Shape2D Star(double r, const Vec2& in center = Vec2(0, 0), double angle = 0.0)", asFunctionPtr(+[](const double r, const Vec2& center, const double angle) { return Shape2D::Star(r, center, angle); }));
		// The outer radius comes before the inner: Shape2D::NStar(5, 40, 20) arrives as n = 5,
		// rOuter = 40, rInner = 20, with the center at (0, 0) and angle = 0.0.
		factory("Shape2D NStar(uint32 n, double rOuter, double rInner, const Vec2& in center = Vec2(0, 0), double angle = 0.0)", asFunctionPtr(+[](const uint32 n, const double rOuter, const double rInner, const Vec2& center, const double angle)
			{
				return Shape2D::NStar(n, rOuter, rInner, center, angle);
			}));
		factory("Shape2D Arrow(const Vec2& in from, const Vec2& in to, double width, const Vec2& in headSize)", asFunctionPtr(+[](const Vec2& from, const Vec2& to, const double width, const Vec2& headSize)
			{
				return Shape2D::Arrow(from, to, width, headSize);
			}));
		// No parameter of either Arrow has a default, so the count alone decides: three arguments
		// mean a Line, four mean two points. DoubleHeadedArrow follows the same pattern.
		factory("Shape2D Arrow(const Line& in line, double width, const Vec2& in headSize)", asFunctionPtr(+[](const Line& line, const double width, const Vec2& headSize) { return Shape2D::Arrow(line, width, headSize); }));
		factory("Shape2D DoubleHeadedArrow(const Vec2& in from, const Vec2& in to, double width, const Vec2& in headSize)", asFunctionPtr(+[](const Vec2& from, const Vec2& to, const double width, const Vec2& headSize)
			{
				return Shape2D::DoubleHeadedArrow(from, to, width, headSize);
			}));
		factory("Shape2D DoubleHeadedArrow(const Line& in line, double width, const Vec2& in headSize)", asFunctionPtr(+[](const Line& line, const double width, const Vec2& headSize)
			{
				return Shape2D::DoubleHeadedArrow(line, width, headSize);
			}));
		factory("Shape2D Rhombus(double w, double h, const Vec2& in center = Vec2(0, 0), double angle = 0.0)", asFunctionPtr(+[](const double w, const double h, const Vec2& center, const double angle)
			{
				return Shape2D::Rhombus(w, h, center, angle);
			}));
		factory("Shape2D RectBalloon(const RectF& in rect, const Vec2& in target, double pointingRootRatio = 0.5)", asFunctionPtr(+[](const RectF& rect, const Vec2& target, const double pointingRootRatio)
			{
				return Shape2D::RectBalloon(rect, target, pointingRootRatio);
			}));
		factory("Shape2D Stairs(const Vec2& in base, double w, double h, int32 steps, bool upStairs = true)", asFunctionPtr(+[](const Vec2& base, const double w, const double h, const int32 steps, const bool upStairs)
			{
				return Shape2D::Stairs(base, w, h, steps, upStairs);
			}));
		factory("Shape2D Heart(double r, const Vec2& in center = Vec2(0, 0), double angle = 0.0)", asFunctionPtr(+[](const double r, const Vec2& center, const double angle) { return Shape2D::Heart(r, center, angle); }));
		// Has no defaults and no angle, unlike Heart above, so a script has to give the center and
		// the quality each time.
		factory("Shape2D Squircle(double r, const Vec2& in center, uint32 quality)", asFunctionPtr(+[](const double r, const Vec2& center, const uint32 quality) { return Shape2D::Squircle(r, center, quality); }));
		// Without this reset, functions registered later would end up inside Shape2D.
		engine->SetDefaultNamespace("");

		method("const Shape2D& draw(const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const ColorF& color, const Shape2D& s) -> const Shape2D& { return s.draw(color); }));
		// Thickness comes before the colour, so drawFrame(3.0) draws in Palette::White, and a
		// positional call that sets the colour gives the thickness too. drawWireframe takes the
		// same arguments.
		method("const Shape2D& drawFrame(double thickness = 1.0, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double thickness, const ColorF& color, const Shape2D& s) -> const Shape2D&
			{
				return s.drawFrame(thickness, color);
			}));
		method("const Shape2D& drawWireframe(double thickness = 1.0, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double thickness, const ColorF& color, const Shape2D& s) -> const Shape2D&
			{
				return s.drawWireframe(thickness, color);
			}));
		// Returns a new Polygon by value and leaves the shape unchanged; it may allocate, so the
		// lambda is not noexcept.
		method("Polygon asPolygon() const", asFunctionPtr(+[](const Shape2D& s) { return s.asPolygon(); }));
	}
}
