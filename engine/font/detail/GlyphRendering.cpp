/*
 * Turns single FreeType glyphs into metrics, images with straight alpha, or contour rings in
 * pixels. A glyph is loaded into the face's slot, styled there, and then measured, rendered or
 * decomposed from that same slot, so these steps must keep their order and two calls on one face
 * must not overlap. Outlines go through FT_Outline_Decompose, whose callbacks feed either a
 * running bounding box or a list of rings, with AGG flattening the curves on the way. FreeType
 * counts in 1/64 pixel with y up, while the finished rings are in pixels with y down.
 */
#include "font/detail/GlyphRendering.hpp"
#include <algorithm>
#include <cmath>
#include <limits>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include <agg_curves.h>

namespace qrv
{
	namespace
	{
		constexpr FT_Int32 ColorFlags = FT_LOAD_COLOR;

		// With embedded bitmaps and hinting both off, a scalable face yields its unmodified
		// outline, which the bounds and ring walks need.
		constexpr FT_Int32 OutlineFlags = (FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_NO_AUTOHINT);

		// The Bitmap style leaves out FT_LOAD_NO_BITMAP, so a strike embedded in the font may be
		// loaded instead of the outline.
		FT_Int32 StyleFlags(const FontStyle style)
		{
			return HasFontStyleFlag(style, FontStyle::Bitmap) ? (FT_LOAD_NO_HINTING | FT_LOAD_NO_AUTOHINT) : OutlineFlags;
		}

		// Changes the slot in place, so it has to run after the load and before rendering or
		// decomposing. Emboldening also widens the advance, so advances must be read afterwards.
		void ApplyStyle(FT_GlyphSlot slot, const FontStyle style)
		{
			if (HasFontStyleFlag(style, FontStyle::Bold))
			{
				FT_GlyphSlot_Embolden(slot);
			}
			if (HasFontStyleFlag(style, FontStyle::Italic))
			{
				FT_GlyphSlot_Oblique(slot);
			}
		}

		bool LoadByStyle(FT_Face face, const GlyphIndex glyphIndex, const FontStyle style)
		{
			if (FT_Load_Glyph(face, glyphIndex, StyleFlags(style)) != 0)
			{
				return false;
			}
			ApplyStyle(face->glyph, style);
			return true;
		}

		// Flattens curves by AGG's recursive subdivision with the scale 1, no angle tolerance and no
		// cusp limit; every point, the start point included, goes to add.
		template <class Curve, class Add>
		void Emit(Curve& curve, Add&& add)
		{
			// AGG hands out vertices from an internal position, which the rewind puts back at the
			// first point.
			curve.rewind(0);
			double x = 0, y = 0;
			while (not agg::is_stop(curve.vertex(&x, &y)))
			{
				add(x, y);
			}
		}

		template <class Add>
		void FlattenQuadratic(double x1, double y1, double x2, double y2, double x3, double y3, Add&& add)
		{
			agg::curve3_div curve;
			// The settings must precede init, which does the whole subdivision at once with the
			// values it finds. The tolerance is in the caller's units: BoundsWalk passes 1/64
			// pixels and RingWalk whole pixels, so the same scale flattens 64 times finer for the
			// bounds than for the rings.
			curve.approximation_scale(1.0);
			curve.angle_tolerance(0.0);
			curve.init(x1, y1, x2, y2, x3, y3);
			Emit(curve, add);
		}

		template <class Add>
		void FlattenCubic(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, Add&& add)
		{
			agg::curve4_div curve;
			curve.approximation_scale(1.0);
			curve.angle_tolerance(0.0);
			curve.cusp_limit(0.0);
			curve.init(x1, y1, x2, y2, x3, y3, x4, y4);
			Emit(curve, add);
		}

		// ---- Outline bounds ------------------------------------------------------------------------

		struct BoundsWalk
		{
			// The box starts inside out, so the first point added becomes both minimum and
			// maximum. Until seen is set the infinities are still there and must not be used.
			double minX = std::numeric_limits<double>::infinity();
			double minY = std::numeric_limits<double>::infinity();
			double maxX = -std::numeric_limits<double>::infinity();
			double maxY = -std::numeric_limits<double>::infinity();
			// The pen position in 1/64 pixel, needed because FreeType passes a curve callback only
			// the control points and the end point.
			double x = 0, y = 0;
			bool moved = false;
			bool seen = false;

			void add(const double px, const double py)
			{
				minX = std::min(minX, px);
				minY = std::min(minY, py);
				maxX = std::max(maxX, px);
				maxY = std::max(maxY, py);
				seen = true;
			}

			static BoundsWalk& Of(void* user) { return *static_cast<BoundsWalk*>(user); }

			static int Move(const FT_Vector* to, void* user)
			{
				auto& walk = Of(user);
				walk.moved = true;
				walk.x = static_cast<double>(to->x);
				walk.y = static_cast<double>(to->y);
				walk.add(walk.x, walk.y);
				// Zero tells FT_Outline_Decompose to go on; any other value would abort it and be
				// returned as its error.
				return 0;
			}

			static int Line(const FT_Vector* to, void* user)
			{
				auto& walk = Of(user);
				walk.x = static_cast<double>(to->x);
				walk.y = static_cast<double>(to->y);
				walk.add(walk.x, walk.y);
				return 0;
			}

			static int Conic(const FT_Vector* control, const FT_Vector* to, void* user)
			{
				auto& walk = Of(user);
				// A curve needs a start point, so one that arrives before any move is ignored.
				if (walk.moved)
				{
					// The flattened points are added rather than the control point, which can lie
					// well outside the curve and would make the box too large.
					FlattenQuadratic(walk.x, walk.y, static_cast<double>(control->x), static_cast<double>(control->y),
						static_cast<double>(to->x), static_cast<double>(to->y), [&walk](double px, double py) { walk.add(px, py); });
					walk.x = static_cast<double>(to->x);
					walk.y = static_cast<double>(to->y);
				}
				return 0;
			}

			static int Cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
			{
				auto& walk = Of(user);
				if (walk.moved)
				{
					FlattenCubic(walk.x, walk.y, static_cast<double>(c1->x), static_cast<double>(c1->y), static_cast<double>(c2->x),
						static_cast<double>(c2->y), static_cast<double>(to->x), static_cast<double>(to->y), [&walk](double px, double py) { walk.add(px, py); });
					walk.x = static_cast<double>(to->x);
					walk.y = static_cast<double>(to->y);
				}
				return 0;
			}
		};

		// ---- Outline rings -------------------------------------------------------------------------

		struct RingWalk
		{
			Array<Array<Vec2>> rings;
			// The contour being built, in pixels. Its last point doubles as the pen position for
			// the next curve.
			Array<Vec2> current;

			static RingWalk& Of(void* user) { return *static_cast<RingWalk*>(user); }

			// Ends the contour under construction, repeating its first point at the end unless it
			// is already there: A B C becomes A B C A, and A B C A stays as it is. Does nothing
			// when no contour is open, as at the first move.
			void closeCurrent()
			{
				if (current.empty())
				{
					return;
				}
				if (current.back() != current.front())
				{
					current.push_back(current.front());
				}
				rings.push_back(std::move(current));
				// A moved-from array has an unspecified content, so it is cleared before the next
				// contour reuses it.
				current.clear();
			}

			// Converts 26.6 fixed point to pixels: 96 becomes 1.5.
			static Vec2 Pixels(const FT_Vector* v) { return Vec2{ v->x / 64.0, v->y / 64.0 }; }

			static int Move(const FT_Vector* to, void* user)
			{
				auto& walk = Of(user);
				walk.closeCurrent();
				walk.current.push_back(Pixels(to));
				return 0;
			}

			static int Line(const FT_Vector* to, void* user)
			{
				Of(user).current.push_back(Pixels(to));
				return 0;
			}

			static int Conic(const FT_Vector* control, const FT_Vector* to, void* user)
			{
				auto& walk = Of(user);
				if (walk.current.empty())
				{
					return 0;
				}
				// The start point is copied and then removed, because the flattener emits it again
				// as its first vertex. It must be a copy, since a reference would dangle after the
				// pop.
				const Vec2 from = walk.current.back();
				walk.current.pop_back();
				const Vec2 c = Pixels(control), p = Pixels(to);
				FlattenQuadratic(from.x, from.y, c.x, c.y, p.x, p.y, [&walk](double x, double y) { walk.current.push_back(Vec2{ x, y }); });
				return 0;
			}

			static int Cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
			{
				auto& walk = Of(user);
				if (walk.current.empty())
				{
					return 0;
				}
				const Vec2 from = walk.current.back();
				walk.current.pop_back();
				const Vec2 a = Pixels(c1), b = Pixels(c2), p = Pixels(to);
				FlattenCubic(from.x, from.y, a.x, a.y, b.x, b.y, p.x, p.y, [&walk](double x, double y) { walk.current.push_back(Vec2{ x, y }); });
				return 0;
			}
		};

		// Rings in pixels, y down with the top at 0; bounds receives the rounded box before the move.
		Array<Array<Vec2>> DecomposeOutline(FT_Face face, double (&bounds)[4], const CloseRing closeRing)
		{
			// The trailing zeros are shift and delta, so the callbacks receive the outline's
			// coordinates unchanged.
			const FT_Outline_Funcs funcs{ &RingWalk::Move, &RingWalk::Line, &RingWalk::Conic, &RingWalk::Cubic, 0, 0 };
			RingWalk walk;
			// On failure bounds is left untouched, so the caller must have initialised it.
			if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &walk) != 0)
			{
				return {};
			}
			// Contours are otherwise closed by the move that starts the next one, and the last has
			// none after it.
			walk.closeCurrent();
			if (walk.rings.empty())
			{
				return {};
			}

			// PostScript outlines wind the opposite way to TrueType ones; reversing them gives all
			// glyphs the TrueType direction. The choice is made once per glyph, so holes keep
			// winding against their outer contour.
			const bool reverse = (FT_Outline_Get_Orientation(&face->glyph->outline) == FT_ORIENTATION_POSTSCRIPT);
			double minX = std::numeric_limits<double>::infinity(), minY = minX;
			double maxX = -minX, maxY = -minX;
			for (auto& ring : walk.rings)
			{
				// Removes only neighbouring duplicates, so the closing point, which is equal to
				// the first but not next to it, survives.
				ring.erase(std::unique(ring.begin(), ring.end()), ring.end());
				if (reverse)
				{
					std::reverse(ring.begin(), ring.end());
				}
				// For open rings A B C A becomes A B C. The size test keeps a ring of one point
				// from being emptied.
				if ((not closeRing) && (ring.size() >= 2) && (ring.back() == ring.front()))
				{
					ring.pop_back();
				}
				for (const Vec2& p : ring)
				{
					minX = std::min(minX, p.x);
					minY = std::min(minY, p.y);
					maxX = std::max(maxX, p.x);
					maxY = std::max(maxY, p.y);
				}
			}
			// A second pass is needed because the offset depends on the extremes of all rings.
			// With maxY 10, a point at y 7.5 lands at 2.5 below the top. The exact extremes are
			// used here; only the reported bounds are rounded.
			for (auto& ring : walk.rings)
			{
				for (Vec2& p : ring)
				{
					p = Vec2{ p.x - minX, maxY - p.y };
				}
			}
			// The order is left, bottom, right, top, still with y up.
			bounds[0] = std::round(minX);
			bounds[1] = std::round(minY);
			bounds[2] = std::round(maxX);
			bounds[3] = std::round(maxY);
			return std::move(walk.rings);
		}

		void FillFromSlot(GlyphInfo& info, FT_GlyphSlot slot, const bool replaceZeroYAdvance)
		{
			info.left = static_cast<int16>(slot->bitmap_left);
			info.top = static_cast<int16>(slot->bitmap_top);
			info.width = static_cast<int16>(slot->bitmap.width);
			info.height = static_cast<int16>(slot->bitmap.rows);
			info.xAdvance = slot->advance.x / 64.0;
			info.yAdvance = slot->advance.y / 64.0;
			// FreeType usually reports no vertical advance for horizontal layout; the horizontal
			// one then stands in, so an advance of (640, 0) gives 10 for both.
			if (replaceZeroYAdvance && (info.yAdvance == 0.0))
			{
				info.yAdvance = info.xAdvance;
			}
		}

		GlyphInfo BaseInfo(const GlyphIndex glyphIndex, const FontFaceProperty& property)
		{
			GlyphInfo info;
			info.glyphIndex = glyphIndex;
			info.ascender = property.ascender;
			info.descender = property.descender;
			return info;
		}
	}

	GlyphInfo GetGlyphInfoFT(FT_FaceRec_* face, const GlyphIndex glyphIndex, const FontFaceProperty& property, const bool outlineBounds)
	{
		GlyphInfo info = BaseInfo(glyphIndex, property);

		// A failed colour load is not final here: control falls through to the ordinary paths
		// below.
		if (property.hasColor && (FT_Load_Glyph(face, glyphIndex, ColorFlags) == 0))
		{
			FillFromSlot(info, face->glyph, true);
			return info;
		}

		if (not outlineBounds)
		{
			if (not LoadByStyle(face, glyphIndex, property.style))
			{
				return GlyphInfo{};
			}
			FillFromSlot(info, face->glyph, false);
			return info;
		}

		if (not LoadGlyphOutline(face, glyphIndex, property.style))
		{
			return GlyphInfo{};
		}
		info.xAdvance = face->glyph->advance.x / 64.0;
		info.yAdvance = face->glyph->advance.y / 64.0;

		// Without an outline there is nothing to measure, so the glyph keeps its advance and a
		// zero box.
		if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
		{
			return info;
		}
		const FT_Outline_Funcs funcs{ &BoundsWalk::Move, &BoundsWalk::Line, &BoundsWalk::Conic, &BoundsWalk::Cubic, 0, 0 };
		BoundsWalk walk;
		// A glyph with no contours, such as a space, ends here with only its advance.
		if ((FT_Outline_Decompose(&face->glyph->outline, &funcs, &walk) != 0) || (not walk.seen))
		{
			return info;
		}
		// Edges are rounded to the nearest pixel, then subtracted: x from 30 to 610 gives 0 and
		// 10, a width of 10.
		const double minX = std::round(walk.minX / 64.0), minY = std::round(walk.minY / 64.0);
		const double maxX = std::round(walk.maxX / 64.0), maxY = std::round(walk.maxY / 64.0);
		// Must come before the casts, since converting an out-of-range double to int16 is
		// undefined.
		if (not detail::GlyphBoxFits(minX, maxY, (maxX - minX), (maxY - minY)))
		{
			return info;
		}
		const auto width = static_cast<int16>(maxX - minX), height = static_cast<int16>(maxY - minY);
		// A box that rounds to no area is dropped whole, so left and top stay zero too.
		if ((width == 0) || (height == 0))
		{
			return info;
		}
		info.left = static_cast<int16>(minX);
		info.top = static_cast<int16>(maxY);
		info.width = width;
		info.height = height;
		return info;
	}

	bool detail::GlyphBoxFits(const double left, const double top, const double width, const double height) noexcept
	{
		constexpr double lowest = std::numeric_limits<int16>::min(), highest = std::numeric_limits<int16>::max();
		for (const double value : { left, top, width, height })
		{
			// Written so that NaN fails too.
			if (not ((lowest <= value) && (value <= highest)))
			{
				return false;
			}
		}
		return true;
	}

	Image detail::ConvertGlyphBitmap(const uint8* buffer, const int32 width, const int32 rows, const int32 pitch, const int32 pixelMode)
	{
		if (not Image::IsValidSize(width, rows))
		{
			return Image{};
		}

		// Starts as opaque white. The mono and gray modes write only alpha, so coverage ends up in
		// alpha over white.
		Image image(static_cast<size_t>(width), static_cast<size_t>(rows), Color{ 255, 255, 255, 255 });
		if ((buffer == nullptr) || (width == 0) || (rows == 0))
		{
			return image;
		}

		// FreeType's pitch may be negative for a bitmap stored bottom row first; its top row is then
		// the last one in memory.
		const uint8* top = (pitch < 0) ? (buffer + static_cast<ptrdiff_t>(-pitch) * (rows - 1)) : buffer;
		for (int32 y = 0; y < rows; ++y)
		{
			// With pitch -4 and 3 rows, top is buffer + 8 and the next rows are at buffer + 4 and
			// buffer.
			const uint8* row = top + static_cast<ptrdiff_t>(pitch) * y;
			Color* out = image[static_cast<size_t>(y)];
			switch (pixelMode)
			{
			case FT_PIXEL_MODE_MONO:
				for (int32 x = 0; x < width; ++x)
				{
					// Pixels are packed with the leftmost in the highest bit: x = 10 reads byte 1
					// shifted right by 5.
					out[x].a = ((row[x / 8] >> (7 - (x % 8))) & 1) ? 255 : 0;
				}
				break;
			case FT_PIXEL_MODE_GRAY:
				for (int32 x = 0; x < width; ++x)
				{
					out[x].a = row[x];
				}
				break;
			case FT_PIXEL_MODE_BGRA:
				for (int32 x = 0; x < width; ++x)
				{
					const uint8* p = row + 4 * x;
					const uint8 a = p[3];
					Color c{ p[2], p[1], p[0], a };
					// Undoes the premultiplication: a channel of 64 at alpha 128 becomes 127.
					// Alpha 0 would divide by zero and 255 needs no change. The result fits 8 bits
					// because a premultiplied channel does not exceed its alpha.
					if ((a != 0) && (a != 255))
					{
						const float k = 255.0f / a;
						c.r = static_cast<uint8>(c.r * k);
						c.g = static_cast<uint8>(c.g * k);
						c.b = static_cast<uint8>(c.b * k);
					}
					out[x] = c;
				}
				break;
			default:
				return image;
			}
		}
		return image;
	}

	namespace
	{
		// The pixels FreeType renders an outline into: its control box out to whole pixels.
		struct PixelBox
		{
			double left, top, right, bottom;

			// Rounds outwards so that partly covered pixels count: x from -10 to 650 gives -1 and
			// 11, a width of 12. With y up, top is the larger value.
			explicit PixelBox(const FT_BBox& box)
				: left{ std::floor(box.xMin / 64.0) }, top{ std::ceil(box.yMax / 64.0) }, right{ std::ceil(box.xMax / 64.0) }, bottom{ std::floor(box.yMin / 64.0) } {}

			[[nodiscard]] double width() const noexcept { return (right - left); }

			[[nodiscard]] double height() const noexcept { return (top - bottom); }
		};

		// The info of an outline glyph as FreeType would render it, without the image.
		BitmapGlyph UnrenderedBitmapGlyph(const FT_GlyphSlot slot, const PixelBox& box, const GlyphIndex glyphIndex, const FontFaceProperty& property)
		{
			BitmapGlyph glyph;
			static_cast<GlyphInfo&>(glyph) = BaseInfo(glyphIndex, property);
			glyph.xAdvance = slot->advance.x / 64.0;
			glyph.yAdvance = slot->advance.y / 64.0;
			// Same replacement as in FillFromSlot, so a glyph advances equally whether or not it
			// was rendered.
			if (glyph.yAdvance == 0.0)
			{
				glyph.yAdvance = glyph.xAdvance;
			}

			if (detail::GlyphBoxFits(box.left, box.top, box.width(), box.height()))
			{
				glyph.left = static_cast<int16>(box.left);
				glyph.top = static_cast<int16>(box.top);
				glyph.width = static_cast<int16>(box.width());
				glyph.height = static_cast<int16>(box.height());
			}
			return glyph;
		}
	}

	BitmapGlyph RenderBitmapGlyphFT(FT_FaceRec_* face, const GlyphIndex glyphIndex, const FontFaceProperty& property, const Point maxSize)
	{
		// Colour faces skip the bold and italic step, and unlike in GetGlyphInfoFT a failed colour
		// load gives up at once.
		if (property.hasColor)
		{
			if (FT_Load_Glyph(face, glyphIndex, ColorFlags) != 0)
			{
				return BitmapGlyph{};
			}
		}
		else if (not LoadByStyle(face, glyphIndex, property.style))
		{
			return BitmapGlyph{};
		}

		FT_GlyphSlot slot = face->glyph;
		// A slot that already holds a bitmap goes straight to conversion, and maxSize is not
		// applied to it.
		if (slot->format != FT_GLYPH_FORMAT_BITMAP)
		{
			// A bitmap beyond the limit would be thrown away (or, past the largest image, could not
			// be kept), and rendering it could take gigabytes: the glyph keeps the box its bitmap
			// would have and its advance, so that text containing it lays out as with any other.
			if (slot->format == FT_GLYPH_FORMAT_OUTLINE)
			{
				FT_BBox controlBox{};
				// The control box also covers off-curve points, so it can exceed the visible
				// shape, but it needs no flattening.
				FT_Outline_Get_CBox(&slot->outline, &controlBox);
				const PixelBox box{ controlBox };
				if ((maxSize.x < box.width()) || (maxSize.y < box.height()))
				{
					return UnrenderedBitmapGlyph(slot, box, glyphIndex, property);
				}
			}
			const FT_Render_Mode mode = HasFontStyleFlag(property.style, FontStyle::Bitmap) ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL;
			if (FT_Render_Glyph(slot, mode) != 0)
			{
				return BitmapGlyph{};
			}
		}

		BitmapGlyph glyph;
		static_cast<GlyphInfo&>(glyph) = BaseInfo(glyphIndex, property);
		FillFromSlot(glyph, slot, true);
		// The pixels are copied out because the slot's buffer lasts only until the next load on
		// this face.
		glyph.image = detail::ConvertGlyphBitmap(slot->bitmap.buffer, static_cast<int32>(slot->bitmap.width), static_cast<int32>(slot->bitmap.rows),
			slot->bitmap.pitch, slot->bitmap.pixel_mode);
		return glyph;
	}

	// Success does not guarantee an outline: callers still check the slot's format before
	// decomposing.
	bool LoadGlyphOutline(FT_FaceRec_* face, const GlyphIndex glyphIndex, const FontStyle style)
	{
		if (FT_Load_Glyph(face, glyphIndex, OutlineFlags) != 0)
		{
			return false;
		}
		ApplyStyle(face->glyph, style);
		return true;
	}

	OutlineGlyph RenderOutlineGlyphFT(FT_FaceRec_* face, const GlyphIndex glyphIndex, const CloseRing closeRing, const FontFaceProperty& property)
	{
		if (not LoadGlyphOutline(face, glyphIndex, property.style))
		{
			return OutlineGlyph{};
		}

		OutlineGlyph glyph;
		static_cast<GlyphInfo&>(glyph) = BaseInfo(glyphIndex, property);
		glyph.xAdvance = face->glyph->advance.x / 64.0;
		glyph.yAdvance = face->glyph->advance.y / 64.0;
		if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
		{
			return glyph;
		}

		// Zeros matter: if decomposing fails, they pass the size check below and the glyph keeps
		// its advance with no rings.
		double bounds[4]{};
		glyph.rings = DecomposeOutline(face, bounds, closeRing);
		if (not detail::GlyphBoxFits(bounds[0], bounds[3], (bounds[2] - bounds[0]), (bounds[3] - bounds[1])))
		{
			glyph.rings.clear();
		}
		// Unlike GetGlyphInfoFT, a glyph whose box rounds to zero width or height keeps its rings,
		// left and top here.
		if (not glyph.rings.empty())
		{
			glyph.left = static_cast<int16>(bounds[0]);
			glyph.top = static_cast<int16>(bounds[3]);
			glyph.width = static_cast<int16>(bounds[2] - bounds[0]);
			glyph.height = static_cast<int16>(bounds[3] - bounds[1]);
		}
		return glyph;
	}
}
