// TextStyle: the effect of SDF and MSDF text (outline, shadow, or the caller's own shader), and the
// table from glyph method and style to the font pixel shader that draws it.
#pragma once
#include "base/Common.hpp"
#include "base/Optional.hpp"
#include "font/FontMethod.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/Vector2D.hpp"
#include "geometry/Vector4D.hpp"

namespace qrv
{
	/// The effect of distance-field text: outline, shadow, both, or a custom shader.
	struct TextStyle
	{
		/// Which effect is drawn.
		enum class Type : uint8
		{
			Default, ///< Plain text.
			Outline, ///< Text with an outline.
			Shadow, ///< Text with a shadow.
			OutlineShadow, ///< Text with an outline and a shadow.
			CustomShader, ///< Text drawn with the current custom pixel shader.
		};

		/// x: threshold of the glyph body (0.5 + inner outline); y: threshold of the outline edge
		/// (0.5 - outer outline); z, w: shadow offset in atlas texels.
		Float4 param{ 0.5f, 0.5f, 0.0f, 0.0f };

		Float4 outlineColor{ 0.0f, 0.0f, 0.0f, 1.0f }; ///< Colour of the outline.

		Float4 shadowColor{ 0.0f, 0.0f, 0.0f, 0.5f }; ///< Colour of the shadow.

		Type type = Type::Default; ///< Which effect is drawn.

		/// Plain text.
		[[nodiscard]] static TextStyle Default() noexcept { return TextStyle{}; }

		/// Keeps whatever pixel shader is current instead of the font's own.
		[[nodiscard]] static TextStyle CustomShader() noexcept;

		/// An outline of the given thickness, half inside and half outside the glyph's edge (in distance-field units).
		[[nodiscard]] static TextStyle Outline(double thickness, const ColorF& outlineColor) noexcept;

		/// An outline from inner inside the glyph's edge to outer outside it (in distance-field units).
		[[nodiscard]] static TextStyle Outline(double inner, double outer, const ColorF& outlineColor) noexcept;

		/// A shadow moved by offset atlas texels.
		[[nodiscard]] static TextStyle Shadow(const Vec2& offset, const ColorF& shadowColor) noexcept;

		/// An outline and a shadow together.
		///@{
		[[nodiscard]] static TextStyle OutlineShadow(double thickness, const ColorF& outlineColor, const Vec2& offset, const ColorF& shadowColor) noexcept;

		[[nodiscard]] static TextStyle OutlineShadow(double inner, double outer, const ColorF& outlineColor, const Vec2& offset,
			const ColorF& shadowColor) noexcept;
		///@}
	};

	/// The number of font pixel shaders.
	inline constexpr size_t FontPixelShaderCount = 10;

	/// The shader's resource name without folder and extension: "bitmapfont", "texture",
	/// "sdffont", "sdffont_outline", ... "msdffont_outlineshadow".
	[[nodiscard]] const char32* FontPixelShaderName(size_t index) noexcept;

	/// The index of the font pixel shader for a method, style type and colour face: 1 for colour
	/// fonts, 0 for bitmap fonts, method × 4 + type − 2 for the distance fields. None for
	/// CustomShader, which has no shader of its own.
	[[nodiscard]] Optional<size_t> FontPixelShaderIndex(FontMethod method, TextStyle::Type type, bool hasColor) noexcept;

	/// What Graphics2D::SetSDFParameters puts into the constant buffer for a style's param: the
	/// thresholds move half as far from 0.5 as for MSDF.
	[[nodiscard]] Float4 SDFConstantParameter(const Float4& param) noexcept;
}
