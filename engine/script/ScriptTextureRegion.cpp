// The values that pair a texture with a shape and texture coordinates: TextureRegion (a part of a
// texture drawn at a size), TexturedQuad, TexturedCircle and TexturedRoundRect. Each holds a full
// texture handle: copies share the texture and the last one releases it. A default value holds the
// null texture, zero texture coordinates and a zero shape, and draws nothing visible.
#include <angelscript.h>
#include <cstddef>
#include <new>
#include "core/troubleshooting/Troubleshooting.hpp"
#include "geometry/Circle.hpp"
#include "geometry/FloatRect.hpp"
#include "geometry/Quad.hpp"
#include "geometry/RectF.hpp"
#include "geometry/RoundRect.hpp"
#include "graphics/Texture.hpp"
#include "graphics/TexturedCircle.hpp"
#include "graphics/TexturedQuad.hpp"
#include "graphics/TexturedRoundRect.hpp"
#include "graphics/TextureRegion.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// The zero texture coordinates shared by the default constructors of the four types below.
		constexpr FloatRect NoCoordinates{ 0.0f, 0.0f, 0.0f, 0.0f };

		// Serves the default constructors of the four types, so a default region or textured shape
		// requires the engine just as a default texture does. The check comes before the handle is
		// made.
		[[nodiscard]]
		Texture NullTexture()
		{
			detail::RequireEngine(U"Texture");
			return Texture{};
		}

		/// The positioned draws of a textured rounded rectangle: the texture on the rectangle given,
		/// which they return.
		RoundRect DrawAt(const TexturedRoundRect& textured, const RoundRect& rect, const ColorF& color)
		{
			(void)TexturedRoundRect{ textured.texture, textured.uvRect, rect }.draw(color);
			// Returns the caller's rectangle and not the result of draw, because that result can
			// refer into the temporary TexturedRoundRect, which is gone once the statement above
			// ends. The return is by value, so it also outlives a temporary passed in as rect.
			return rect;
		}

		// Ends the life of a Value in place, which releases the texture handle it holds. The
		// memory belongs to AngelScript, so nothing is freed here. Each type with a Texture member
		// needs this; otherwise its handles would never be given back.
		template <class Value>
		void RegisterDestructor(asIScriptEngine* engine, const char* typeName)
		{
			engine->RegisterObjectBehaviour(typeName, asBEHAVE_DESTRUCT, "void f()", asFunctionPtr(+[](Value* self) noexcept { self->~Value(); }), asCALL_CDECL_OBJLAST);
		}
	}

	// The property and method declarations name Texture, FloatRect, Float2, RectF, TexturedQuad
	// and TexturedRoundRect, so these must be known to the engine beforehand. TextureRegion itself
	// must be too, since only its members are added here.
	void RegisterTextureRegion(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "TextureRegion";
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				// The object comes last in this convention, so each lambda below takes its script
				// arguments first and the region at the end.
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		// Scripts reach the member directly at its offset, without a getter, so the script type
		// must match the C++ member's layout. Assigning to it from a script runs Texture's
		// opAssign, which keeps the sharing of the handle in order.
		engine->RegisterObjectProperty(TypeName, "Texture texture", asOFFSET(TextureRegion, texture));
		engine->RegisterObjectProperty(TypeName, "FloatRect uvRect", asOFFSET(TextureRegion, uvRect));
		// Stored as a Float2, in single precision, although the sizing methods below take doubles
		// or a Vec2.
		engine->RegisterObjectProperty(TypeName, "Float2 size", asOFFSET(TextureRegion, size));

		// The members are given inside braces, which C++ evaluates from left to right, so the
		// engine check in NullTexture runs before the rest. The size of 0 by 0 is passed as a
		// Vec2.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFunctionPtr(+[](TextureRegion* self) { new (self) TextureRegion{ NullTexture(), NoCoordinates, Vec2{ 0, 0 } }; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const TextureRegion& in)", asFunctionPtr(+[](const TextureRegion& other, TextureRegion* self) { new (self) TextureRegion{ other }; }), Construct);
		// Not marked explicit, so a script may pass a Texture where a TextureRegion is expected
		// and the region is made on the way.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Texture& in)", asFunctionPtr(+[](const Texture& texture, TextureRegion* self) { new (self) TextureRegion{ texture }; }), Construct);
		RegisterDestructor<TextureRegion>(engine, TypeName);

		// The reference return has to be spelled out, since a lambda would otherwise return a copy
		// of the region, and with it another texture handle, against the declaration.
		method("TextureRegion& opAssign(const TextureRegion& in)", asFunctionPtr(+[](const TextureRegion& other, TextureRegion& s) -> TextureRegion& { return (s = other); }));
		// There is no integer form as there is on a texture, so region(10, 20) converts both
		// numbers to double and returns a RectF.
		method("RectF region(double, double) const", asFunctionPtr(+[](const double x, const double y, const TextureRegion& s) { return s.region(x, y); }));
		// Carries the default, so region() lands here and gives a RectF. The same call on a
		// texture goes to its Point overload and gives a Rect.
		method("RectF region(Vec2 pos = Vec2(0, 0)) const", asFunctionPtr(+[](const Vec2 pos, const TextureRegion& s) { return s.region(pos); }));
		method("RectF regionAt(double, double) const", asFunctionPtr(+[](const double x, const double y, const TextureRegion& s) { return s.regionAt(x, y); }));
		method("RectF regionAt(Vec2) const", asFunctionPtr(+[](const Vec2 pos, const TextureRegion& s) { return s.regionAt(pos); }));
		// Registered for regions only; a script that starts from a texture needs a region first,
		// for instance from scaled or uv.
		method("TextureRegion stretched(double, double) const", asFunctionPtr(+[](const double x, const double y, const TextureRegion& s) { return s.stretched(x, y); }));
		method("TextureRegion stretched(Vec2) const", asFunctionPtr(+[](const Vec2 xy, const TextureRegion& s) { return s.stretched(xy); }));
		// The colour may be left out, in which case AngelScript compiles Palette::White at the
		// call. The returned RectF is a value, so it stays usable after the region is gone.
		method("RectF draw(const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const ColorF& color, const TextureRegion& s) { return s.draw(color); }));
		// Distinguished from the single-colour draw by the number of arguments, which is why none
		// of the four colours has a default.
		method("RectF draw(const ColorF& in, const ColorF& in, const ColorF& in, const ColorF& in) const", asFunctionPtr(+[](const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3, const TextureRegion& s)
			{
				return s.draw(c0, c1, c2, c3);
			}));
		method("RectF draw(double x, double y, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double x, const double y, const ColorF& color, const TextureRegion& s) { return s.draw(x, y, color); }));
		method("RectF draw(double x, double y, const ColorF& in, const ColorF& in, const ColorF& in, const ColorF& in) const", asFunctionPtr(+[](const double x, const double y, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3, const TextureRegion& s)
			{
				return s.draw(x, y, c0, c1, c2, c3);
			}));
		method("RectF draw(const Vec2& in, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const Vec2& pos, const ColorF& color, const TextureRegion& s) { return s.draw(pos, color); }));
		method("RectF draw(const Vec2& in, const ColorF& in, const ColorF& in, const ColorF& in, const ColorF& in) const", asFunctionPtr(+[](const Vec2& pos, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3, const TextureRegion& s)
			{
				// Hands the Vec2 to the region's own overload, whereas the texture version of this
				// method splits it into x and y.
				return s.draw(pos, c0, c1, c2, c3);
			}));
		method("RectF drawAt(double x, double y, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double x, const double y, const ColorF& color, const TextureRegion& s) { return s.drawAt(x, y, color); }));
		method("RectF drawAt(double x, double y, const ColorF& in, const ColorF& in, const ColorF& in, const ColorF& in) const", asFunctionPtr(+[](const double x, const double y, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3, const TextureRegion& s)
			{
				return s.drawAt(x, y, c0, c1, c2, c3);
			}));
		method("RectF drawAt(const Vec2& in, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const Vec2& pos, const ColorF& color, const TextureRegion& s) { return s.drawAt(pos, color); }));
		method("RectF drawAt(const Vec2& in, const ColorF& in, const ColorF& in, const ColorF& in, const ColorF& in) const", asFunctionPtr(+[](const Vec2& pos, const ColorF& c0, const ColorF& c1, const ColorF& c2, const ColorF& c3, const TextureRegion& s)
			{
				return s.drawAt(pos, c0, c1, c2, c3);
			}));
		// The clip has to be given and the colour may be omitted, so the clip stands before the
		// colour in all four clipped draws.
		method("RectF drawClipped(double x, double y, const RectF& in, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double x, const double y, const RectF& clip, const ColorF& color, const TextureRegion& s)
			{
				return s.drawClipped(x, y, clip, color);
			}));
		method("RectF drawClipped(const Vec2& in, const RectF& in, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const Vec2& pos, const RectF& clip, const ColorF& color, const TextureRegion& s)
			{
				return s.drawClipped(pos, clip, color);
			}));
		method("RectF drawAtClipped(double x, double y, const RectF& in, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double x, const double y, const RectF& clip, const ColorF& color, const TextureRegion& s)
			{
				return s.drawAtClipped(x, y, clip, color);
			}));
		method("RectF drawAtClipped(const Vec2& in, const RectF& in, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const Vec2& pos, const RectF& clip, const ColorF& color, const TextureRegion& s)
			{
				return s.drawAtClipped(pos, clip, color);
			}));
		// This method and those that follow down to fitted are const and return a new region, so
		// the original keeps its size and coordinates and calls can be chained, as in
		// region.mirrored().scaled(2). Each result carries its own texture handle.
		method("TextureRegion mirrored() const", asFunctionPtr(+[](const TextureRegion& s) { return s.mirrored(); }));
		method("TextureRegion mirrored(bool) const", asFunctionPtr(+[](const bool doMirror, const TextureRegion& s) { return s.mirrored(doMirror); }));
		method("TextureRegion flipped() const", asFunctionPtr(+[](const TextureRegion& s) { return s.flipped(); }));
		method("TextureRegion flipped(bool) const", asFunctionPtr(+[](const bool doFlip, const TextureRegion& s) { return s.flipped(doFlip); }));
		method("TextureRegion scaled(double) const", asFunctionPtr(+[](const double k, const TextureRegion& s) { return s.scaled(k); }));
		method("TextureRegion scaled(double, double) const", asFunctionPtr(+[](const double sx, const double sy, const TextureRegion& s) { return s.scaled(sx, sy); }));
		method("TextureRegion scaled(Vec2) const", asFunctionPtr(+[](const Vec2 k, const TextureRegion& s) { return s.scaled(k); }));
		method("TextureRegion resized(double) const", asFunctionPtr(+[](const double size, const TextureRegion& s) { return s.resized(size); }));
		method("TextureRegion resized(double, double) const", asFunctionPtr(+[](const double w, const double h, const TextureRegion& s) { return s.resized(w, h); }));
		method("TextureRegion resized(Vec2) const", asFunctionPtr(+[](const Vec2 size, const TextureRegion& s) { return s.resized(size); }));
		// scaleUp is a plain bool on both sides; the script's AllowScaleUp::Yes supplies it when
		// the argument is missing.
		method("TextureRegion fitted(double, double, bool scaleUp = AllowScaleUp::Yes) const", asFunctionPtr(+[](const double w, const double h, const bool scaleUp, const TextureRegion& s)
			{
				return s.fitted(w, h, scaleUp);
			}));
		// The size is passed by value here and by const reference in the texture's version.
		// Declaration and lambda agree in each case, so a change to one needs the same change to
		// the other.
		method("TextureRegion fitted(Vec2, bool scaleUp = AllowScaleUp::Yes) const", asFunctionPtr(+[](const Vec2 size, const bool scaleUp, const TextureRegion& s) { return s.fitted(size, scaleUp); }));
		// From here on the result is a different type with fewer methods: a TexturedQuad has draws
		// only. Scaling, mirroring and fitting therefore have to be done on the region before it
		// is rotated.
		method("TexturedQuad rotated(double) const", asFunctionPtr(+[](const double angle, const TextureRegion& s) { return s.rotated(angle); }));
		method("TexturedQuad rotatedAt(double, double, double) const", asFunctionPtr(+[](const double x, const double y, const double angle, const TextureRegion& s) { return s.rotatedAt(x, y, angle); }));
		method("TexturedQuad rotatedAt(const Vec2& in, double) const", asFunctionPtr(+[](const Vec2& pos, const double angle, const TextureRegion& s) { return s.rotatedAt(pos, angle); }));
		// Only the radius form exists for a region; the form with its own rectangle is registered
		// on textures.
		method("TexturedRoundRect rounded(double) const", asFunctionPtr(+[](const double r, const TextureRegion& s) { return s.rounded(r); }));
	}

	// Scripts can construct a quad only empty or as a copy. One with content comes from rotated or
	// rotatedAt on a texture or region, or from setting the properties.
	void RegisterTexturedQuad(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "TexturedQuad";
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		// Each property is bound by its own offset, so the order of these lines is free and need
		// not follow the constructor, which takes the texture first.
		engine->RegisterObjectProperty(TypeName, "Quad quad", asOFFSET(TexturedQuad, quad));
		engine->RegisterObjectProperty(TypeName, "Texture texture", asOFFSET(TexturedQuad, texture));
		engine->RegisterObjectProperty(TypeName, "FloatRect uvRect", asOFFSET(TexturedQuad, uvRect));
		engine->RegisterObjectProperty(TypeName, "Float2 center", asOFFSET(TexturedQuad, center));
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFunctionPtr(+[](TexturedQuad* self)
			{
				// The eight zeros are the x and y of the four corners, so the quad collapses to
				// one point; center is zero as well.
				new (self) TexturedQuad{ NullTexture(), NoCoordinates, Quad{ 0, 0, 0, 0, 0, 0, 0, 0 }, Float2{ 0, 0 } };
			}), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const TexturedQuad& in)", asFunctionPtr(+[](const TexturedQuad& other, TexturedQuad* self) { new (self) TexturedQuad{ other }; }), asCALL_CDECL_OBJLAST);
		RegisterDestructor<TexturedQuad>(engine, TypeName);

		method("TexturedQuad& opAssign(const TexturedQuad& in)", asFunctionPtr(+[](const TexturedQuad& other, TexturedQuad& s) -> TexturedQuad& { return (s = other); }));
		// Returns a reference, and the trailing type keeps it one; deduction would give a Quad by
		// value, which the declared const Quad& does not allow. A script that wants to keep the
		// result past the object's life should copy it.
		method("const Quad& draw(const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const ColorF& color, const TexturedQuad& s) -> const Quad& { return s.draw(color); }));
		// The positioned draws return a Quad by value, since the quad they draw is not the stored
		// one, and the object is const and stays as it was.
		method("Quad draw(double x, double y, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double x, const double y, const ColorF& color, const TexturedQuad& s) { return s.draw(x, y, color); }));
		method("Quad draw(const Vec2& in, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const Vec2& pos, const ColorF& color, const TexturedQuad& s) { return s.draw(pos, color); }));
		method("Quad drawAt(double x, double y, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double x, const double y, const ColorF& color, const TexturedQuad& s) { return s.drawAt(x, y, color); }));
		method("Quad drawAt(const Vec2& in, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const Vec2& pos, const ColorF& color, const TexturedQuad& s) { return s.drawAt(pos, color); }));
	}

	// Unlike the quad, a textured circle can be built by a script from a texture, its coordinates
	// and a circle. No texture or region method registered in these files returns one, so these
	// constructors are the way to get a filled one.
	void RegisterTexturedCircle(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "TexturedCircle";
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		engine->RegisterObjectProperty(TypeName, "Circle circle", asOFFSET(TexturedCircle, circle));
		engine->RegisterObjectProperty(TypeName, "Texture texture", asOFFSET(TexturedCircle, texture));
		engine->RegisterObjectProperty(TypeName, "FloatRect uvRect", asOFFSET(TexturedCircle, uvRect));
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFunctionPtr(+[](TexturedCircle* self)
			{
				// A circle at the origin with radius 0, together with the null texture and zero
				// coordinates.
				new (self) TexturedCircle{ NullTexture(), NoCoordinates, Circle{ 0, 0, 0 } };
			}), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const TexturedCircle& in)", asFunctionPtr(+[](const TexturedCircle& other, TexturedCircle* self) { new (self) TexturedCircle{ other }; }), asCALL_CDECL_OBJLAST);
		// The four edges are float in the declaration and in the lambda, not double as in the
		// drawing positions; both sides must keep the same width. They are forwarded in the order
		// l, t, r, b, which the compiler cannot check since their types are equal.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Texture& in, float, float, float, float, const Circle& in)", asFunctionPtr(+[](const Texture& texture, const float l, const float t, const float r, const float b, const Circle& circle, TexturedCircle* self)
			{
				new (self) TexturedCircle{ texture, l, t, r, b, circle };
			}), asCALL_CDECL_OBJLAST);
		// Takes the coordinates as one FloatRect, the type of the uvRect property, so a script can
		// pass on the uvRect of a region directly.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Texture& in, const FloatRect& in, const Circle& in)", asFunctionPtr(+[](const Texture& texture, const FloatRect& uvRect, const Circle& circle, TexturedCircle* self)
			{
				new (self) TexturedCircle{ texture, uvRect, circle };
			}), asCALL_CDECL_OBJLAST);
		RegisterDestructor<TexturedCircle>(engine, TypeName);

		method("TexturedCircle& opAssign(const TexturedCircle& in)", asFunctionPtr(+[](const TexturedCircle& other, TexturedCircle& s) -> TexturedCircle& { return (s = other); }));
		// Gives back a const reference, spelled out for the lambda, while the two positioned draws
		// below return a new Circle by value.
		method("const Circle& draw(const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const ColorF& color, const TexturedCircle& s) -> const Circle& { return s.draw(color); }));
		method("Circle draw(double x, double y, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double x, const double y, const ColorF& color, const TexturedCircle& s) { return s.draw(x, y, color); }));
		method("Circle draw(const Vec2& in, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const Vec2& center, const ColorF& color, const TexturedCircle& s) { return s.draw(center, color); }));
	}

	// The draws split in two: the one without a position calls the engine's own draw, and the
	// positioned ones work out a new RoundRect and pass it to DrawAt, which pairs it with the
	// stored texture and coordinates. The stored rectangle is not changed by drawing.
	void RegisterTexturedRoundRect(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "TexturedRoundRect";
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		engine->RegisterObjectProperty(TypeName, "RoundRect rect", asOFFSET(TexturedRoundRect, rect));
		engine->RegisterObjectProperty(TypeName, "Texture texture", asOFFSET(TexturedRoundRect, texture));
		engine->RegisterObjectProperty(TypeName, "FloatRect uvRect", asOFFSET(TexturedRoundRect, uvRect));
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFunctionPtr(+[](TexturedRoundRect* self)
			{
				// The five zeros are x, y, width, height and radius, so the shape covers no area.
				new (self) TexturedRoundRect{ NullTexture(), NoCoordinates, RoundRect{ 0, 0, 0, 0, 0 } };
			}), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const TexturedRoundRect& in)", asFunctionPtr(+[](const TexturedRoundRect& other, TexturedRoundRect* self)
			{
				new (self) TexturedRoundRect{ other };
			}), asCALL_CDECL_OBJLAST);
		// The rectangle follows the four coordinates, and the object pointer follows the
		// rectangle, as the convention demands. The edges go on in the order l, t, r, b.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Texture& in, float, float, float, float, const RoundRect& in)", asFunctionPtr(+[](const Texture& texture, const float l, const float t, const float r, const float b, const RoundRect& rect, TexturedRoundRect* self)
			{
				new (self) TexturedRoundRect{ texture, l, t, r, b, rect };
			}), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Texture& in, const FloatRect& in, const RoundRect& in)", asFunctionPtr(+[](const Texture& texture, const FloatRect& uvRect, const RoundRect& rect, TexturedRoundRect* self)
			{
				new (self) TexturedRoundRect{ texture, uvRect, rect };
			}), asCALL_CDECL_OBJLAST);
		RegisterDestructor<TexturedRoundRect>(engine, TypeName);

		method("TexturedRoundRect& opAssign(const TexturedRoundRect& in)", asFunctionPtr(+[](const TexturedRoundRect& other, TexturedRoundRect& s) -> TexturedRoundRect& { return (s = other); }));
		// Draws the stored rectangle where it lies and returns a reference, so the trailing return
		// type is needed to match the declaration.
		method("const RoundRect& draw(const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const ColorF& color, const TexturedRoundRect& s) -> const RoundRect& { return s.draw(color); }));
		method("RoundRect draw(double, double, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double x, const double y, const ColorF& color, const TexturedRoundRect& s)
			{
				// Here x and y are an offset from the stored place and not a target: with the
				// rectangle at (10, 20), draw(5, 5) puts it at (15, 25), and draw(0, 0) leaves it
				// where draw() would. Size and radius stay the same.
				return DrawAt(s, s.rect.movedBy(x, y), color);
			}));
		method("RoundRect draw(const Vec2& in,const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const Vec2& pos, const ColorF& color, const TexturedRoundRect& s)
			{
				// The Vec2 is an offset as well, so both spellings of draw shift the rectangle in
				// the same way.
				return DrawAt(s, s.rect.movedBy(pos), color);
			}));
		method("RoundRect drawAt(double x, double y, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const double x, const double y, const ColorF& color, const TexturedRoundRect& s)
			{
				// Copies the rectangle first, because setCenter changes the object it is called on
				// and s is const. Here x and y are the target of the centre: a 100 by 40 rectangle
				// drawn with drawAt(200, 100) has its top left corner at (150, 80), wherever it
				// was stored.
				return DrawAt(s, RoundRect{ s.rect }.setCenter(x, y), color);
			}));
		method("RoundRect drawAt(const Vec2& in, const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const Vec2& pos, const ColorF& color, const TexturedRoundRect& s)
			{
				// The temporary copy lives until the whole return expression is done, and DrawAt
				// returns by value, so the result does not depend on it.
				return DrawAt(s, RoundRect{ s.rect }.setCenter(pos), color);
			}));
	}
}
