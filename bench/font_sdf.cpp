// Distance-field glyphs: milliseconds to render the ASCII range as SDF and MSDF, for a font whose
// glyphs have very many edges and for real fonts. With --dump it instead writes one checksum line per
// glyph (every glyph of each font, at each size, both methods), so that two builds can be compared.
//   bench_font_sdf [FONT...]
//   bench_font_sdf --dump OUT SIZES STEP FONT...    (SIZES like 16,24; every STEP-th glyph)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <ft2build.h>
#include FT_FREETYPE_H
#include "base/Unicode.hpp"
#include "font/detail/FontFace.hpp"
#include "font/detail/GlyphRendering.hpp"

namespace
{
	using namespace qrv;

	// Creates the FreeType library on the first call and returns the same handle from then on, so
	// all faces loaded here share it. It is kept until the process ends.
	FT_Library Library()
	{
		static FT_Library library = [] {
			FT_Library made = nullptr;
			FT_Init_FreeType(&made);
			return made;
		}();
		return library;
	}

	// Folds the size, the offsets and then each pixel into one 64-bit value by xor and a wrapping
	// multiply. The result depends on the order of the values, so a change to the order or the
	// constants makes earlier dumps incomparable.
	uint64 Checksum(const Image& image, const GlyphInfo& info)
	{
		uint64 hash = 1469598103934665603ull;
		const auto add = [&hash](const uint64 v) { hash = (hash ^ v) * 1099511628211ull; };
		add(static_cast<uint64>(image.width()));
		add(static_cast<uint64>(image.height()));
		// Going through uint16 keeps a negative offset to 16 bits: -3 is added as 65533, not
		// sign-extended to 64 bits.
		add(static_cast<uint64>(static_cast<uint16>(info.left)));
		add(static_cast<uint64>(static_cast<uint16>(info.top)));
		for (const Color& c : image)
		{
			add(c.r);
			add(c.g);
			add(c.b);
			add(c.a);
		}
		return hash;
	}

	bool Load(FontFace& face, const std::string& path, const int32 size, const FontMethod method)
	{
		return face.load(Library(), Unicode::FromUTF8(path), 0, size, FontStyle::Default, method);
	}

	// Both methods over the ASCII glyphs of one font at one size.
	void TimeASCII(const std::string& path, const int32 size)
	{
		for (const FontMethod method : { FontMethod::SDF, FontMethod::MSDF })
		{
			// The method is fixed when the face is loaded, so each method gets a face of its own.
			FontFace face;
			if (not Load(face, path, size, method))
			{
				std::printf("%-60s cannot be loaded\n", path.c_str());
				return;
			}
			size_t texels = 0, failed = 0;
			// The clock starts after the load, so only glyph lookup and rendering are timed.
			const auto start = std::chrono::steady_clock::now();
			for (char32 ch = U' '; ch < 0x7F; ++ch)
			{
				// FreeType returns 0 for a character the font does not map. Glyph 0 is still
				// rendered and timed then, but the count of empty images below leaves it out, as
				// it does the space, which normally has no outline.
				const GlyphIndex index = FT_Get_Char_Index(face.face(), ch);
				const Image image = (method == FontMethod::SDF) ? RenderSDFGlyph(face.face(), index, 2, face.property()).image
																: RenderMSDFGlyph(face.face(), index, 2, face.property()).image;
				texels += image.num_pixels();
				failed += (index != 0) && image.isEmpty() && (ch != U' ');
			}
			const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
			std::printf("%-60s %3dpx %-4s ASCII %10.1f ms  %9zu texels  %zu empty\n", path.c_str(), size,
				(method == FontMethod::SDF) ? "SDF" : "MSDF", ms, texels, failed);
		}
	}

	int Dump(const std::string& out, const std::string& sizes, const int step, const std::vector<std::string>& fonts)
	{
		std::FILE* file = std::fopen(out.c_str(), "w");
		if (not file)
		{
			return 1;
		}
		for (const std::string& path : fonts)
		{
			size_t begin = 0;
			while (begin < sizes.size())
			{
				// At the last size find() returns npos, which min() cuts to the length. For
				// "16,24", end is 2 and then 5, and begin moves to 3 and then 6, which ends the
				// loop.
				const size_t end = std::min(sizes.find(',', begin), sizes.size());
				const int32 size = std::atoi(sizes.substr(begin, end - begin).c_str());
				begin = end + 1;
				for (const FontMethod method : { FontMethod::SDF, FontMethod::MSDF })
				{
					FontFace face;
					if (not Load(face, path, size, method))
					{
						std::fprintf(file, "%s %d unloadable\n", path.c_str(), size);
						// Unlike the timing run, a failed load leaves a line in the dump and goes
						// on with the next method.
						continue;
					}
					// Walks glyph indices, not characters, so unmapped glyphs are covered too.
					// With a step of 100 and 250 glyphs it takes 0, 100 and 200.
					for (FT_Long index = 0; index < face.face()->num_glyphs; index += step)
					{
						const auto glyph = static_cast<GlyphIndex>(index);
						uint64 sum = 0;
						if (method == FontMethod::SDF)
						{
							const SDFGlyph rendered = RenderSDFGlyph(face.face(), glyph, 2, face.property());
							sum = Checksum(rendered.image, rendered);
						}
						else
						{
							const MSDFGlyph rendered = RenderMSDFGlyph(face.face(), glyph, 2, face.property());
							sum = Checksum(rendered.image, rendered);
						}
						std::fprintf(file, "%s %d %s %ld %016llx\n", path.c_str(), size, (method == FontMethod::SDF) ? "sdf" : "msdf", static_cast<long>(index),
							static_cast<unsigned long long>(sum));
					}
				}
			}
		}
		std::fclose(file);
		return 0;
	}
}

int main(int argc, char** argv)
{
	std::vector<std::string> args(argv + 1, argv + argc);
	if ((args.size() >= 5) && (args[0] == "--dump"))
	{
		// atoi() gives 0 for text that is not a number; the minimum of 1 keeps the glyph loop in
		// Dump advancing.
		return Dump(args[1], args[2], std::max(std::atoi(args[3].c_str()), 1), std::vector<std::string>(args.begin() + 4, args.end()));
	}
	if (args.empty())
	{
		args = { MORVANE_BENCH_MANY_EDGES_FONT, MORVANE_BENCH_REAL_FONT };
	}
	for (const std::string& path : args)
	{
		for (const int32 size : { 16, 24 })
		{
			TimeASCII(path, size);
		}
	}
	return 0;
}
