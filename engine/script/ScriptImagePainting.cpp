// Drawing into an Image on the CPU from scripts: one image into another (painted, stamped or
// overwritten, at its top-left corner or centred), the 2D shapes painted (blended by the colour's
// alpha) or overwritten, and DrawableText painted, stamped or overwritten. Whatever falls outside
// the destination is clipped by the engine's painters; nothing here raises a script exception.
//
// The frames of Rect and RectF are declared for scripts with a colour alone, while the engine's
// frames take an inner and an outer thickness: a script frame is the one-pixel band just inside the
// rectangle's edge (inner 1, outer 0), as thin as the other shapes' lines without a thickness.
#include <angelscript.h>
#include "font/DrawableText.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Color.hpp"
#include "geometry/Ellipse.hpp"
#include "geometry/Line.hpp"
#include "geometry/LineString.hpp"
#include "geometry/Point.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/Triangle.hpp"
#include "image/Image.hpp"
#include "script/detail/ScriptImageMembers.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// The thickness in pixels inside the rectangle's edge. Together with the outer thickness
		// below it makes the band one pixel wide in total: 1 + 0.
		constexpr int32 ScriptFrameInner = 1;

		constexpr int32 ScriptFrameOuter = 0;

		// Fits a shape whose paint takes just an image and a colour. It passes on the reference
		// that paint returns, so scripts can chain calls; a paint returning by value would leave a
		// dangling reference here.
		template <class Shape>
		const Shape& PaintShape(Image& image, const Color& color, const Shape& self) { return self.paint(image, color); }

		template <class Shape>
		const Shape& OverwriteShape(Image& image, const Color& color, const Shape& self) { return self.overwrite(image, color); }

		// Scripts hand over a plain bool, while the engine's methods take the type Antialiased;
		// the wrapping happens here and in the lambdas below that have the same flag.
		template <class Shape>
		const Shape& OverwriteShapeAntialiased(Image& image, const Color& color, const bool antialiased, const Shape& self)
		{
			return self.overwrite(image, color, Antialiased{ antialiased });
		}

		// Puts the two fixed thicknesses between the image and the colour, where the engine's
		// paintFrame expects them. Example: on a 10 x 10 Rect the band lies within the rectangle
		// and leaves the inner 8 x 8 pixels untouched.
		template <class Shape>
		const Shape& PaintScriptFrame(Image& image, const Color& color, const Shape& self)
		{
			return self.paintFrame(image, ScriptFrameInner, ScriptFrameOuter, color);
		}

		// The same band as PaintScriptFrame, written with overwriteFrame; both read the two
		// constants, so a change there keeps the pair alike.
		template <class Shape>
		const Shape& OverwriteScriptFrame(Image& image, const Color& color, const Shape& self)
		{
			return self.overwriteFrame(image, ScriptFrameInner, ScriptFrameOuter, color);
		}

		/// A registrar of the methods of one type, all with the object last.
		[[nodiscard]]
		auto MethodsOf(asIScriptEngine* engine, const char* typeName)
		{
			// The lambda outlives this function, so it captures both pointers by value. It keeps
			// the name as a pointer and doesn't copy the text, so typeName must stay valid while
			// the registrar is in use; the callers pass string literals.
			return [engine, typeName](const char* declaration, const asSFuncPtr& function)
				{
					// The object is passed last for whatever goes through here, so a bound
					// function must have its shape, image or text as the final parameter.
					engine->RegisterObjectMethod(typeName, declaration, function, asCALL_CDECL_OBJLAST);
				};
		}
	}

	// In these methods the object is the source and the first argument is the destination:
	// src.paint(dst, x, y) changes dst and leaves src as it is, hence the const at the end of the
	// declarations.
	void RegisterImagePainting(asIScriptEngine* engine)
	{
		using I = Image;
		const auto method = MethodsOf(engine, "Image");

		// The default tint is a script expression that the script compiler inserts when the
		// argument is left out, so the C++ side receives a colour in either case. Palette::White
		// must therefore exist on the script side.
		method("void paint(Image& inout, int32, int32, const Color& in = Palette::White) const", asFunctionPtr(+[](I& dst, const int32 x, const int32 y, const Color& tint, const I& s)
			{
				s.paint(dst, x, y, tint);
			}));
		// The same operation with the position as one Point. Scripts choose between the two forms
		// by their arguments, so both have to keep the same behaviour.
		method("void paint(Image& inout, const Point& in, const Color& in = Palette::White) const", asFunctionPtr(+[](I& dst, const Point& pos, const Color& tint, const I& s) { s.paint(dst, pos, tint); }));
		// Takes the same arguments as paint and differs only in the engine method called. A mix-up
		// of the two names would compile and show only in the picture.
		method("void stamp(Image& inout, int32, int32, const Color& in = Palette::White) const", asFunctionPtr(+[](I& dst, const int32 x, const int32 y, const Color& tint, const I& s)
			{
				s.stamp(dst, x, y, tint);
			}));
		method("void stamp(Image& inout, const Point& in, const Color& in = Palette::White) const", asFunctionPtr(+[](I& dst, const Point& pos, const Color& tint, const I& s) { s.stamp(dst, pos, tint); }));
		// Has no tint parameter, unlike paint and stamp.
		method("void overwrite(Image& inout, int32, int32) const", asFunctionPtr(+[](I& dst, const int32 x, const int32 y, const I& s) { s.overwrite(dst, x, y); }));
		// The Point is declared by value in the script text and taken by value in the lambda; the
		// two have to change together, since AngelScript passes arguments according to the
		// declaration.
		method("void overwrite(Image& inout, Point) const", asFunctionPtr(+[](I& dst, const Point pos, const I& s) { s.overwrite(dst, pos); }));
		// The methods ending in At repeat the three operations above with the same parameter lists
		// and differ only in how the engine places the image around the position.
		method("void paintAt(Image& inout, int32, int32, const Color& in = Palette::White) const", asFunctionPtr(+[](I& dst, const int32 x, const int32 y, const Color& tint, const I& s)
			{
				s.paintAt(dst, x, y, tint);
			}));
		method("void paintAt(Image& inout, const Point& in, const Color& in = Palette::White) const", asFunctionPtr(+[](I& dst, const Point& pos, const Color& tint, const I& s) { s.paintAt(dst, pos, tint); }));
		method("void stampAt(Image& inout, int32, int32, const Color& in = Palette::White) const", asFunctionPtr(+[](I& dst, const int32 x, const int32 y, const Color& tint, const I& s)
			{
				s.stampAt(dst, x, y, tint);
			}));
		method("void stampAt(Image& inout, const Point& in, const Color& in = Palette::White) const", asFunctionPtr(+[](I& dst, const Point& pos, const Color& tint, const I& s) { s.stampAt(dst, pos, tint); }));
		// As with overwrite, there is no tint to pass.
		method("void overwriteAt(Image& inout, int32, int32) const", asFunctionPtr(+[](I& dst, const int32 x, const int32 y, const I& s) { s.overwriteAt(dst, x, y); }));
		method("void overwriteAt(Image& inout, Point) const", asFunctionPtr(+[](I& dst, const Point pos, const I& s) { s.overwriteAt(dst, pos); }));
	}

	// Each type has a block of its own, so that the name method is bound to one type at a time and
	// a short alias can be used again: L is Line in one block and LineString in another. The shape
	// types, Image, Color and Vec2 must be registered before this runs.
	void RegisterShapePainting(asIScriptEngine* engine)
	{
		// ---- Point -----------------------------------------------------------------------------------
		{
			const auto method = MethodsOf(engine, "Point");
			// asFUNCTION takes the address of a template instance just as it does for an ordinary
			// function. With a single template argument there is no comma inside the macro's
			// parentheses to split it.
			method("const Point& paint(Image& inout, const Color& in) const", asFUNCTION(PaintShape<Point>));
			method("const Point& overwrite(Image& inout, const Color& in) const", asFUNCTION(OverwriteShape<Point>));
		}

		// ---- Line ------------------------------------------------------------------------------------
		{
			using L = Line;
			const auto method = MethodsOf(engine, "Line");
			method("const Line& paint(Image& inout, const Color& in) const", asFUNCTION(PaintShape<Line>));
			// The thickness comes before the colour, and its presence is what sets this overload
			// apart from the one above. The written return type keeps the reference; without it
			// the lambda would return a copy of the line.
			method("const Line& paint(Image& inout, int32, const Color& in) const", asFunctionPtr(+[](Image& image, const int32 thickness, const Color& color, const L& s) -> const L&
				{
					return s.paint(image, thickness, color);
				}));
			// The default is written as Antialiased::Yes but the parameter is a bool, so scripts
			// may also pass true or false. For Line only overwrite has this flag; paint has none.
			method("const Line& overwrite(Image& inout, const Color& in, bool antialiased = Antialiased::Yes) const", asFUNCTION(OverwriteShapeAntialiased<Line>));
			// Needs a lambda because OverwriteShapeAntialiased has no place for a thickness; the
			// flag is wrapped in the same way.
			method("const Line& overwrite(Image& inout, int32, const Color& in, bool antialiased = Antialiased::Yes) const",
				asFunctionPtr(+[](Image& image, const int32 thickness, const Color& color, const bool antialiased, const L& s) -> const L&
				{
					return s.overwrite(image, thickness, color, Antialiased{ antialiased });
				}));
			// Arguments run image, width, head, colour. The width is a double here, whereas the
			// plain line takes an int32 thickness.
			method("const Line& paintArrow(Image& inout, double, const Vec2& in, const Color& in) const", asFunctionPtr(+[](Image& image, const double width, const Vec2& head, const Color& color, const L& s) -> const L&
				{
					return s.paintArrow(image, width, head, color);
				}));
			method("const Line& overwriteArrow(Image& inout, double, const Vec2& in, const Color& in) const", asFunctionPtr(+[](Image& image, const double width, const Vec2& head, const Color& color, const L& s) -> const L&
				{
					return s.overwriteArrow(image, width, head, color);
				}));
			// The same parameter list as paintArrow, so the two can be swapped in a script without
			// touching the arguments.
			method("const Line& paintDoubleHeadedArrow(Image& inout, double, const Vec2& in, const Color& in) const",
				asFunctionPtr(+[](Image& image, const double width, const Vec2& head, const Color& color, const L& s) -> const L&
				{
					return s.paintDoubleHeadedArrow(image, width, head, color);
				}));
			method("const Line& overwriteDoubleHeadedArrow(Image& inout, double, const Vec2& in, const Color& in) const",
				asFunctionPtr(+[](Image& image, const double width, const Vec2& head, const Color& color, const L& s) -> const L&
				{
					return s.overwriteDoubleHeadedArrow(image, width, head, color);
				}));
		}

		// ---- Rect and RectF --------------------------------------------------------------------------
		{
			// Neither painting nor overwriting a Rect takes an antialiasing flag, so the
			// two-argument templates are enough.
			const auto method = MethodsOf(engine, "Rect");
			method("const Rect& paint(Image& inout, const Color& in) const", asFUNCTION(PaintShape<Rect>));
			method("const Rect& overwrite(Image& inout, const Color& in) const", asFUNCTION(OverwriteShape<Rect>));
			// A script gives only the colour; the template adds the thicknesses 1 and 0. Other
			// shapes with a paintFrame, such as Circle and RoundRect, have their thickness passed
			// in by the script.
			method("const Rect& paintFrame(Image& inout, const Color& in) const", asFUNCTION(PaintScriptFrame<Rect>));
			method("const Rect& overwriteFrame(Image& inout, const Color& in) const", asFUNCTION(OverwriteScriptFrame<Rect>));
		}
		{
			// Mirrors the Rect block method for method. The frame templates pass the same int32
			// constants, which convert to whatever thickness type RectF's own methods take.
			const auto method = MethodsOf(engine, "RectF");
			method("const RectF& paint(Image& inout, const Color& in) const", asFUNCTION(PaintShape<RectF>));
			method("const RectF& overwrite(Image& inout, const Color& in) const", asFUNCTION(OverwriteShape<RectF>));
			method("const RectF& paintFrame(Image& inout, const Color& in) const", asFUNCTION(PaintScriptFrame<RectF>));
			method("const RectF& overwriteFrame(Image& inout, const Color& in) const", asFUNCTION(OverwriteScriptFrame<RectF>));
		}

		// ---- Circle and Ellipse ----------------------------------------------------------------------
		{
			using C = Circle;
			const auto method = MethodsOf(engine, "Circle");
			// Circle is the one shape here whose paint takes the antialiasing flag, so PaintShape
			// doesn't fit and a lambda passes the flag on.
			method("const Circle& paint(Image& inout, const Color& in, bool antialiased = Antialiased::Yes) const", asFunctionPtr(+[](Image& image, const Color& color, const bool antialiased, const C& s) -> const C&
				{
					return s.paint(image, color, Antialiased{ antialiased });
				}));
			method("const Circle& overwrite(Image& inout, const Color& in, bool antialiased = Antialiased::Yes) const", asFUNCTION(OverwriteShapeAntialiased<Circle>));
			// Inner thickness first, then outer, both doubles. As neighbours of the same type they
			// can be swapped without an error, so the order has to be the same in the declaration,
			// the lambda and the call.
			method("const Circle& paintFrame(Image& inout, double, double, const Color& in, bool antialiased = Antialiased::Yes) const",
				asFunctionPtr(+[](Image& image, const double inner, const double outer, const Color& color, const bool antialiased, const C& s) -> const C&
				{
					return s.paintFrame(image, inner, outer, color, Antialiased{ antialiased });
				}));
			// Same arguments as paintFrame, including the flag, so switching between blending and
			// overwriting is a change of name only.
			method("const Circle& overwriteFrame(Image& inout, double, double, const Color& in, bool antialiased = Antialiased::Yes) const",
				asFunctionPtr(+[](Image& image, const double inner, const double outer, const Color& color, const bool antialiased, const C& s) -> const C&
				{
					return s.overwriteFrame(image, inner, outer, color, Antialiased{ antialiased });
				}));
		}
		{
			// Only the plain forms: no flag, no frame and no thickness, which lets the shared
			// templates cover the whole type.
			const auto method = MethodsOf(engine, "Ellipse");
			method("const Ellipse& paint(Image& inout, const Color& in) const", asFUNCTION(PaintShape<Ellipse>));
			method("const Ellipse& overwrite(Image& inout, const Color& in) const", asFUNCTION(OverwriteShape<Ellipse>));
		}

		// ---- Triangle and Quad -----------------------------------------------------------------------
		{
			using T = Triangle;
			const auto method = MethodsOf(engine, "Triangle");
			method("const Triangle& paint(Image& inout, const Color& in) const", asFUNCTION(PaintShape<Triangle>));
			method("const Triangle& overwrite(Image& inout, const Color& in, bool antialiased = Antialiased::Yes) const", asFUNCTION(OverwriteShapeAntialiased<Triangle>));
			// The frame takes one int32 thickness, not the inner and outer pair of Circle and
			// RoundRect.
			method("const Triangle& paintFrame(Image& inout, int32, const Color& in) const", asFunctionPtr(+[](Image& image, const int32 thickness, const Color& color, const T& s) -> const T&
				{
					return s.paintFrame(image, thickness, color);
				}));
			// Here the flag is offered, while paintFrame above has none; the same split holds for
			// Quad and RoundRect.
			method("const Triangle& overwriteFrame(Image& inout, int32, const Color& in, bool antialiased = Antialiased::Yes) const",
				asFunctionPtr(+[](Image& image, const int32 thickness, const Color& color, const bool antialiased, const T& s) -> const T&
				{
					return s.overwriteFrame(image, thickness, color, Antialiased{ antialiased });
				}));
		}
		{
			using Q = Quad;
			// Offers the same methods with the same parameters as Triangle, so a change to one
			// block usually belongs in the other as well.
			const auto method = MethodsOf(engine, "Quad");
			method("const Quad& paint(Image& inout, const Color& in) const", asFUNCTION(PaintShape<Quad>));
			method("const Quad& overwrite(Image& inout, const Color& in, bool antialiased = Antialiased::Yes) const", asFUNCTION(OverwriteShapeAntialiased<Quad>));
			method("const Quad& paintFrame(Image& inout, int32, const Color& in) const", asFunctionPtr(+[](Image& image, const int32 thickness, const Color& color, const Q& s) -> const Q&
				{
					return s.paintFrame(image, thickness, color);
				}));
			// The flag is the last script argument and the object follows it in the lambda, as the
			// object-last convention requires.
			method("const Quad& overwriteFrame(Image& inout, int32, const Color& in, bool antialiased = Antialiased::Yes) const",
				asFunctionPtr(+[](Image& image, const int32 thickness, const Color& color, const bool antialiased, const Q& s) -> const Q&
				{
					return s.overwriteFrame(image, thickness, color, Antialiased{ antialiased });
				}));
		}

		// ---- RoundRect -------------------------------------------------------------------------------
		{
			using R = RoundRect;
			const auto method = MethodsOf(engine, "RoundRect");
			method("const RoundRect& paint(Image& inout, const Color& in) const", asFUNCTION(PaintShape<RoundRect>));
			method("const RoundRect& overwrite(Image& inout, const Color& in, bool antialiased = Antialiased::Yes) const", asFUNCTION(OverwriteShapeAntialiased<RoundRect>));
			// Two int32 thicknesses, inner then outer. Circle takes doubles in the same places, so
			// a fractional thickness passed from a script keeps its fraction there but not here.
			method("const RoundRect& paintFrame(Image& inout, int32, int32, const Color& in) const", asFunctionPtr(+[](Image& image, const int32 inner, const int32 outer, const Color& color, const R& s) -> const R&
				{
					return s.paintFrame(image, inner, outer, color);
				}));
			// Inner and outer keep their order from paintFrame, with the flag added after the
			// colour.
			method("const RoundRect& overwriteFrame(Image& inout, int32, int32, const Color& in, bool antialiased = Antialiased::Yes) const",
				asFunctionPtr(+[](Image& image, const int32 inner, const int32 outer, const Color& color, const bool antialiased, const R& s) -> const R&
				{
					return s.overwriteFrame(image, inner, outer, color, Antialiased{ antialiased });
				}));
		}

		// ---- Polygon ---------------------------------------------------------------------------------
		{
			using P = Polygon;
			const auto method = MethodsOf(engine, "Polygon");
			method("const Polygon& paint(Image& inout, const Color& in) const", asFUNCTION(PaintShape<Polygon>));
			// The two doubles displace the drawing only: the polygon is const here and keeps its
			// own points, so one polygon can be drawn at several places.
			method("const Polygon& paint(Image& inout, double, double, const Color& in) const", asFunctionPtr(+[](Image& image, const double x, const double y, const Color& color, const P& s) -> const P&
				{
					return s.paint(image, x, y, color);
				}));
			// The same displacement given as a Vec2, passed on to the matching overload of the
			// engine.
			method("const Polygon& paint(Image& inout, const Vec2& in, const Color& in) const", asFunctionPtr(+[](Image& image, const Vec2& offset, const Color& color, const P& s) -> const P&
				{
					return s.paint(image, offset, color);
				}));
			method("const Polygon& overwrite(Image& inout, const Color& in, bool antialiased = Antialiased::Yes) const", asFUNCTION(OverwriteShapeAntialiased<Polygon>));
			// The script compiler tells the three overwrite forms apart by what follows the image:
			// a colour, two doubles or a Vec2. The flag stays last in each, so it can be left out.
			method("const Polygon& overwrite(Image& inout, double, double, const Color& in, bool antialiased = Antialiased::Yes) const",
				asFunctionPtr(+[](Image& image, const double x, const double y, const Color& color, const bool antialiased, const P& s) -> const P&
				{
					return s.overwrite(image, x, y, color, Antialiased{ antialiased });
				}));
			method("const Polygon& overwrite(Image& inout, const Vec2& in, const Color& in, bool antialiased = Antialiased::Yes) const",
				asFunctionPtr(+[](Image& image, const Vec2& offset, const Color& color, const bool antialiased, const P& s) -> const P&
				{
					return s.overwrite(image, offset, color, Antialiased{ antialiased });
				}));
		}

		// ---- LineString ------------------------------------------------------------------------------
		{
			using L = LineString;
			const auto method = MethodsOf(engine, "LineString");
			method("const LineString& paint(Image& inout, const Color& in) const", asFUNCTION(PaintShape<LineString>));
			// With a thickness the colour moves to third place, the same order as for Line.
			method("const LineString& paint(Image& inout, int32, const Color& in) const", asFunctionPtr(+[](Image& image, const int32 thickness, const Color& color, const L& s) -> const L&
				{
					return s.paint(image, thickness, color);
				}));
			// The closed form is a method of its own rather than a flag, so an existing call to
			// paint can't become closed through an extra argument.
			method("const LineString& paintClosed(Image& inout, const Color& in) const", asFunctionPtr(+[](Image& image, const Color& color, const L& s) -> const L& { return s.paintClosed(image, color); }));
			method("const LineString& paintClosed(Image& inout, int32, const Color& in) const", asFunctionPtr(+[](Image& image, const int32 thickness, const Color& color, const L& s) -> const L&
				{
					return s.paintClosed(image, thickness, color);
				}));
			// Of the four overwriting methods of LineString only this one fits the shared
			// template; the others add a thickness or call overwriteClosed and need lambdas.
			method("const LineString& overwrite(Image& inout, const Color& in, bool antialiased = Antialiased::Yes) const", asFUNCTION(OverwriteShapeAntialiased<LineString>));
			method("const LineString& overwrite(Image& inout, int32, const Color& in, bool antialiased = Antialiased::Yes) const",
				asFunctionPtr(+[](Image& image, const int32 thickness, const Color& color, const bool antialiased, const L& s) -> const L&
				{
					return s.overwrite(image, thickness, color, Antialiased{ antialiased });
				}));
			// Takes the same script arguments as overwrite above and calls overwriteClosed; the
			// template can't serve here because it is tied to the name overwrite.
			method("const LineString& overwriteClosed(Image& inout, const Color& in, bool antialiased = Antialiased::Yes) const",
				asFunctionPtr(+[](Image& image, const Color& color, const bool antialiased, const L& s) -> const L&
				{
					return s.overwriteClosed(image, color, Antialiased{ antialiased });
				}));
			// The longest form: thickness, colour and flag in that order, as in the open version,
			// so scripts can switch between open and closed by name alone.
			method("const LineString& overwriteClosed(Image& inout, int32, const Color& in, bool antialiased = Antialiased::Yes) const",
				asFunctionPtr(+[](Image& image, const int32 thickness, const Color& color, const bool antialiased, const L& s) -> const L&
				{
					return s.overwriteClosed(image, thickness, color, Antialiased{ antialiased });
				}));
		}

		// ---- DrawableText ----------------------------------------------------------------------------
		{
			using D = DrawableText;
			const auto method = MethodsOf(engine, "DrawableText");
			// The text methods return nothing, unlike the shape methods, so they can't be chained.
			// Positions are doubles or a Vec2, where Image takes int32 or a Point.
			method("void paint(Image& inout, double, double, const Color& in = Palette::White) const", asFunctionPtr(+[](Image& image, const double x, const double y, const Color& color, const D& s)
				{
					s.paint(image, x, y, color);
				}));
			method("void paint(Image& inout, const Vec2& in pos, const Color& in = Palette::White) const", asFunctionPtr(+[](Image& image, const Vec2& pos, const Color& color, const D& s) { s.paint(image, pos, color); }));
			// Same arguments as paint, passed to the engine's paintAt; the pairs stamp and
			// stampAt, overwrite and overwriteAt below are built alike.
			method("void paintAt(Image& inout, double, double, const Color& in = Palette::White) const", asFunctionPtr(+[](Image& image, const double x, const double y, const Color& color, const D& s)
				{
					s.paintAt(image, x, y, color);
				}));
			method("void paintAt(Image& inout, const Vec2& in pos, const Color& in = Palette::White) const", asFunctionPtr(+[](Image& image, const Vec2& pos, const Color& color, const D& s) { s.paintAt(image, pos, color); }));
			// Keeps the colour parameter and its white default, so it can stand in for paint
			// without other changes to a call.
			method("void stamp(Image& inout, double, double, const Color& in = Palette::White) const", asFunctionPtr(+[](Image& image, const double x, const double y, const Color& color, const D& s)
				{
					s.stamp(image, x, y, color);
				}));
			method("void stamp(Image& inout, const Vec2& in pos, const Color& in = Palette::White) const", asFunctionPtr(+[](Image& image, const Vec2& pos, const Color& color, const D& s) { s.stamp(image, pos, color); }));
			method("void stampAt(Image& inout, double, double, const Color& in = Palette::White) const", asFunctionPtr(+[](Image& image, const double x, const double y, const Color& color, const D& s)
				{
					s.stampAt(image, x, y, color);
				}));
			method("void stampAt(Image& inout, const Vec2& in pos, const Color& in = Palette::White) const", asFunctionPtr(+[](Image& image, const Vec2& pos, const Color& color, const D& s) { s.stampAt(image, pos, color); }));
			// No colour is taken here or in the three forms that follow, unlike the overwrite of
			// the shapes, which requires one.
			method("void overwrite(Image& inout, double, double) const", asFunctionPtr(+[](Image& image, const double x, const double y, const D& s) { s.overwrite(image, x, y); }));
			method("void overwrite(Image& inout, const Vec2& in pos) const", asFunctionPtr(+[](Image& image, const Vec2& pos, const D& s) { s.overwrite(image, pos); }));
			method("void overwriteAt(Image& inout, double, double) const", asFunctionPtr(+[](Image& image, const double x, const double y, const D& s) { s.overwriteAt(image, x, y); }));
			method("void overwriteAt(Image& inout, const Vec2& in pos) const", asFunctionPtr(+[](Image& image, const Vec2& pos, const D& s) { s.overwriteAt(image, pos); }));
		}
	}
}
