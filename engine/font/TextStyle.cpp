/*
 * Builds the parameters of distance-field text effects and picks the font shader that draws them.
 * The factory functions turn outline widths and shadow offsets into one Float4 of thresholds and
 * offsets, with the type saying which parts count. Method and type then give an index into a fixed
 * table of shader names, so table order and index formula must change together.
 */
#include "font/TextStyle.hpp"

namespace qrv
{
	namespace
	{
		Float4 ToFloat4(const ColorF& color) noexcept
		{
			return Float4{ static_cast<float>(color.r), static_cast<float>(color.g), static_cast<float>(color.b), static_cast<float>(color.a) };
		}
	}

	TextStyle TextStyle::CustomShader() noexcept
	{
		TextStyle style;
		style.type = Type::CustomShader;
		return style;
	}

	TextStyle TextStyle::Outline(const double thickness, const ColorF& outlineColor) noexcept
	{
		// A thickness of 0.2 becomes 0.1 on each side, which gives the thresholds 0.6 and 0.4.
		return Outline(thickness / 2, thickness / 2, outlineColor);
	}

	TextStyle TextStyle::Outline(const double inner, const double outer, const ColorF& outlineColor) noexcept
	{
		TextStyle style;
		style.param = Float4{ static_cast<float>(0.5 + inner), static_cast<float>(0.5 - outer), 0.0f, 0.0f };
		style.outlineColor = ToFloat4(outlineColor);
		style.type = Type::Outline;
		return style;
	}

	TextStyle TextStyle::Shadow(const Vec2& offset, const ColorF& shadowColor) noexcept
	{
		TextStyle style;
		style.param = Float4{ 0.5f, 0.5f, static_cast<float>(offset.x), static_cast<float>(offset.y) };
		style.shadowColor = ToFloat4(shadowColor);
		style.type = Type::Shadow;
		return style;
	}

	TextStyle TextStyle::OutlineShadow(const double thickness, const ColorF& outlineColor, const Vec2& offset, const ColorF& shadowColor) noexcept
	{
		return OutlineShadow(thickness / 2, thickness / 2, outlineColor, offset, shadowColor);
	}

	TextStyle TextStyle::OutlineShadow(const double inner, const double outer, const ColorF& outlineColor, const Vec2& offset,
		const ColorF& shadowColor) noexcept
	{
		TextStyle style;
		style.param = Float4{ static_cast<float>(0.5 + inner), static_cast<float>(0.5 - outer), static_cast<float>(offset.x), static_cast<float>(offset.y) };
		style.outlineColor = ToFloat4(outlineColor);
		style.shadowColor = ToFloat4(shadowColor);
		style.type = Type::OutlineShadow;
		return style;
	}

	const char32* FontPixelShaderName(const size_t index) noexcept
	{
		static constexpr const char32* Names[FontPixelShaderCount]{
			U"bitmapfont", U"texture",
			U"sdffont", U"sdffont_outline", U"sdffont_shadow", U"sdffont_outlineshadow",
			U"msdffont", U"msdffont_outline", U"msdffont_shadow", U"msdffont_outlineshadow",
		};
		return (index < FontPixelShaderCount) ? Names[index] : U"";
	}

	Optional<size_t> FontPixelShaderIndex(const FontMethod method, const TextStyle::Type type, const bool hasColor) noexcept
	{
		// Tested before the colour face, so a custom shader yields none for colour fonts too.
		if (type > TextStyle::Type::OutlineShadow)
		{
			return none;
		}
		if (hasColor)
		{
			// Colour glyphs use the plain texture shader whatever the style, so outline and shadow
			// have no effect on them.
			return 1;
		}
		if (method == FontMethod::Bitmap)
		{
			return 0;
		}
		// Method 1 with Default gives 2, "sdffont"; method 2 with OutlineShadow gives 8 + 3 - 2 =
		// 9, the last name.
		return static_cast<size_t>(method) * 4 + static_cast<size_t>(type) - 2;
	}

	Float4 SDFConstantParameter(const Float4& param) noexcept
	{
		// A threshold of 0.6 becomes 0.55 and 0.4 becomes 0.45, while 0.5 stays; the shadow offset
		// passes through unchanged.
		return Float4{ param.x * 0.5f + 0.25f, param.y * 0.5f + 0.25f, param.z, param.w };
	}
}
