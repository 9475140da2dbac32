// RenderSDFGlyph and RenderMSDFGlyph: a glyph's outline as a Shape, then its distance field.
#include <algorithm>
#include <cmath>
#include <limits>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include "font/detail/DistanceField.hpp"
#include "font/detail/GlyphRendering.hpp"

namespace qrv
{
	namespace
	{
		// The whole width of the ramp in pixels: values run from 0 to 1 over 4 pixels on either
		// side of the outline.
		constexpr double SDFRange = 8.0;

		// Here the ramp reaches 2 pixels to either side.
		constexpr double MSDFRange = 4.0;

		// Ten times what the largest glyph of the engine's and the system's fonts covers.
		constexpr double MaxGlyphEmSquares = 64.0;

		// Collects an outline while FreeType walks it. The callbacks get the object through the
		// user pointer, and current holds the pen position, where the next segment starts. Each
		// returns 0, as any other value would stop the walk.
		struct ShapeWalk
		{
			sdf::Shape shape;
			Vec2 current{ 0, 0 };

			static ShapeWalk& Of(void* user) { return *static_cast<ShapeWalk*>(user); }

			// FreeType's outline coordinates are in 1/64 pixel: 96 becomes 1.5.
			static Vec2 Pixels(const FT_Vector* v) { return Vec2{ v->x / 64.0, v->y / 64.0 }; }

			// Opens a contour if a segment comes before any move, so back() has something to
			// return.
			sdf::Contour& contour()
			{
				if (shape.contours.empty())
				{
					shape.contours.emplace_back();
				}
				return shape.contours.back();
			}

			static int Move(const FT_Vector* to, void* user)
			{
				auto& walk = Of(user);
				// Two moves in a row leave a contour without edges, which Prepare removes.
				walk.shape.contours.emplace_back();
				walk.current = Pixels(to);
				return 0;
			}

			static int Line(const FT_Vector* to, void* user)
			{
				auto& walk = Of(user);
				const Vec2 p = Pixels(to);
				// A line of zero length has no direction and would upset the corner search, so it
				// is dropped.
				if (p != walk.current)
				{
					walk.contour().edges.push_back(sdf::EdgeSegment{ 2, { walk.current, p } });
				}
				walk.current = p;
				return 0;
			}

			static int Conic(const FT_Vector* control, const FT_Vector* to, void* user)
			{
				auto& walk = Of(user);
				const Vec2 p = Pixels(to);
				walk.contour().edges.push_back(sdf::EdgeSegment{ 3, { walk.current, Pixels(control), p } });
				walk.current = p;
				return 0;
			}

			static int Cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
			{
				auto& walk = Of(user);
				const Vec2 p = Pixels(to);
				walk.contour().edges.push_back(sdf::EdgeSegment{ 4, { walk.current, Pixels(c1), Pixels(c2), p } });
				walk.current = p;
				return 0;
			}
		};

		// PostScript outlines run the other way round; turned, every outline has its inside on the
		// side the pseudo-distances count as positive.
		void Reverse(sdf::Shape& shape)
		{
			for (auto& contour : shape.contours)
			{
				// The order of the edges and the points within each edge must both be turned; with
				// just one of them, an edge would no longer start where the one before it ends.
				std::reverse(contour.edges.begin(), contour.edges.end());
				for (auto& edge : contour.edges)
				{
					std::reverse(edge.p, edge.p + edge.pointCount);
				}
			}
		}

		// What Prepare hands to the renderers. With ok false there is no glyph at all; with ok and
		// empty both true, info is valid but no field is to be drawn; otherwise shape, image size
		// and translate are filled in too.
		struct FieldLayout
		{
			GlyphInfo info;
			sdf::Shape shape;
			int32 imageWidth = 0;
			int32 imageHeight = 0;
			Vec2 translate;
			bool ok = false;
			bool empty = false;
		};

		FieldLayout Prepare(FT_Face face, const GlyphIndex glyphIndex, const int32 bufferThickness, const FontFaceProperty& property, const Point maxSize)
		{
			FieldLayout layout;
			if (not LoadGlyphOutline(face, glyphIndex, property.style))
			{
				return layout;
			}

			// A negative margin counts as none, and info stores this clamped value.
			const int32 bt = std::max(bufferThickness, 0);
			ShapeWalk walk;
			// The two zeros are shift and delta: coordinates arrive unscaled and unmoved.
			const FT_Outline_Funcs funcs{ &ShapeWalk::Move, &ShapeWalk::Line, &ShapeWalk::Conic, &ShapeWalk::Cubic, 0, 0 };
			if ((face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) || (FT_Outline_Decompose(&face->glyph->outline, &funcs, &walk) != 0))
			{
				return layout;
			}
			std::erase_if(walk.shape.contours, [](const sdf::Contour& c) { return c.edges.empty(); });
			// Has to come before the colouring, which depends on the order of the edges.
			if (FT_Outline_Get_Orientation(&face->glyph->outline) == FT_ORIENTATION_POSTSCRIPT)
			{
				Reverse(walk.shape);
			}
			// The fixed seed 0 gives the same glyph the same colours on every run.
			sdf::EdgeColoringSimple(walk.shape, 3.0, 0);

			GlyphInfo& info = layout.info;
			info.glyphIndex = glyphIndex;
			info.bufferThickness = bt;
			info.ascender = property.ascender;
			info.descender = property.descender;
			info.xAdvance = face->glyph->advance.x / 64.0;
			info.yAdvance = face->glyph->advance.y / 64.0;
			// Set before the box is known, so a glyph without contours, such as a space, still
			// returns its advance.
			layout.ok = true;

			double l = std::numeric_limits<double>::infinity(), b = l;
			double r = -l, t = -l;
			walk.shape.bound(l, b, r, t);
			// The box is put on whole pixels: a left edge of 0.4 becomes 0 and a top of 10.6
			// becomes 11.
			l = std::round(l);
			b = std::round(b);
			r = std::round(r);
			t = std::round(t);
			// The starting infinities are still there when the shape has no edges.
			if (std::isinf(l) || std::isinf(b) || std::isinf(r) || std::isinf(t))
			{
				layout.empty = true;
				return layout;
			}

			// Real glyphs, the widest ligatures and tallest brackets included, cover a few em
			// squares; an outline over many more is broken, and its texels alone would cost seconds.
			const double em = std::max(property.fontPixelSize, 1);
			// At a font size of 20 pixels the limit is 64 * 400 = 25600 square pixels.
			if ((r - l) * (t - b) > MaxGlyphEmSquares * em * em)
			{
				layout.ok = false;
				return layout;
			}

			// Asked while the values are still doubles, before the casts below narrow them to
			// int32 and int16.
			if (not detail::GlyphBoxFits(l, t, (r - l), (t - b)))
			{
				layout.ok = false;
				return layout;
			}
			const auto width = static_cast<int32>(r - l), height = static_cast<int32>(t - b);
			info.left = static_cast<int16>(l);
			info.top = static_cast<int16>(t);
			info.width = static_cast<int16>(width);
			info.height = static_cast<int16>(height);

			// A field larger than its caller can take (the room of a glyph cache's atlas, or the
			// largest image) is not made: the glyph keeps its box and advance without an image. The
			// margin may be as large as any int32.
			const int64 imageWidth = (width + 2 * int64{ bt }), imageHeight = (height + 2 * int64{ bt });
			// A box 20 wide with a margin of 5 needs 30 pixels. The sums are made in int64, since
			// twice the margin may pass the range of int32.
			if ((maxSize.x < imageWidth) || (maxSize.y < imageHeight) || (Image::MaxSide < imageWidth) || (Image::MaxSide < imageHeight))
			{
				layout.empty = true;
				return layout;
			}
			layout.imageWidth = static_cast<int32>(imageWidth);
			layout.imageHeight = static_cast<int32>(imageHeight);
			// Puts the lower left corner of the box at (bt, bt) in the field: with l = -2 and bt =
			// 4 the shift is 6, and -2 lands on 4.
			layout.translate = Vec2{ bt - l, bt - b };
			layout.shape = std::move(walk.shape);
			return layout;
		}
	}

	// The distance goes into the alpha of white pixels. A failed outline returns a default glyph,
	// an empty one its metrics without an image.
	SDFGlyph RenderSDFGlyph(FT_FaceRec_* face, const GlyphIndex glyphIndex, const int32 bufferThickness, const FontFaceProperty& property, const Point maxSize)
	{
		FieldLayout layout = Prepare(face, glyphIndex, bufferThickness, property, maxSize);
		SDFGlyph glyph;
		if (not layout.ok)
		{
			return glyph;
		}
		// Assigns just the GlyphInfo base part; the image is set further down.
		static_cast<GlyphInfo&>(glyph) = layout.info;
		if (layout.empty)
		{
			return glyph;
		}

		const Array<float> field = sdf::GenerateSDF(layout.shape, layout.imageWidth, layout.imageHeight, SDFRange, layout.translate, sdf::FieldWorkBudget(property.fontPixelSize));
		// An outline whose field would pass the budget fails as a glyph without outline does.
		if (field.size() != static_cast<size_t>(layout.imageWidth) * static_cast<size_t>(layout.imageHeight))
		{
			// A fresh glyph, so the metrics already copied are not returned with a failure.
			return SDFGlyph{};
		}
		glyph.image = Image(static_cast<size_t>(layout.imageWidth), static_cast<size_t>(layout.imageHeight));
		for (int32 y = 0; y < layout.imageHeight; ++y)
		{
			// Field rows run upwards as the outline's y does, image rows downwards: at height 10,
			// field row 0 goes to image row 9.
			Color* row = glyph.image[static_cast<size_t>(layout.imageHeight - 1 - y)];
			for (int32 x = 0; x < layout.imageWidth; ++x)
			{
				row[x] = Color{ 255, 255, 255, sdf::DistanceByte(field[static_cast<size_t>(y) * layout.imageWidth + x]) };
			}
		}
		return glyph;
	}

	// Runs as RenderSDFGlyph does, but the three distances fill red, green and blue, and alpha is
	// always 255.
	MSDFGlyph RenderMSDFGlyph(FT_FaceRec_* face, const GlyphIndex glyphIndex, const int32 bufferThickness, const FontFaceProperty& property, const Point maxSize)
	{
		FieldLayout layout = Prepare(face, glyphIndex, bufferThickness, property, maxSize);
		MSDFGlyph glyph;
		if (not layout.ok)
		{
			return glyph;
		}
		static_cast<GlyphInfo&>(glyph) = layout.info;
		if (layout.empty)
		{
			return glyph;
		}

		const Array<float> field = sdf::GenerateMSDF(layout.shape, layout.imageWidth, layout.imageHeight, MSDFRange, layout.translate, sdf::FieldWorkBudget(property.fontPixelSize));
		// Three floats belong to each pixel, hence the factor 3 here and in the texel index below.
		if (field.size() != static_cast<size_t>(layout.imageWidth) * static_cast<size_t>(layout.imageHeight) * 3)
		{
			return MSDFGlyph{};
		}
		glyph.image = Image(static_cast<size_t>(layout.imageWidth), static_cast<size_t>(layout.imageHeight));
		for (int32 y = 0; y < layout.imageHeight; ++y)
		{
			Color* row = glyph.image[static_cast<size_t>(layout.imageHeight - 1 - y)];
			for (int32 x = 0; x < layout.imageWidth; ++x)
			{
				const float* texel = &field[(static_cast<size_t>(y) * layout.imageWidth + x) * 3];
				row[x] = Color{ sdf::DistanceByte(texel[0]), sdf::DistanceByte(texel[1]), sdf::DistanceByte(texel[2]), 255 };
			}
		}
		return glyph;
	}
}
