// Icon: a code point of one of the engine's icon fonts, Font Awesome (solid, then brands) or
// Material Design, and the functions that render it into an image through the font component.
// The value is graphics' (a texture asset may hold one); the functions are defined with the font
// component in engine/font.
#pragma once
#include "base/Common.hpp"
#include "image/Image.hpp"

namespace qrv
{
	/// A code point of one of the engine's icon fonts, Font Awesome or Material Design.
	struct Icon
	{
		/// Which icon font the code point belongs to.
		enum class Type : uint8
		{
			Awesome, ///< Font Awesome (solid, then brands).
			MaterialDesign, ///< Material Design.
		};

		Type type = Type::Awesome; ///< Which icon font.

		uint32 code = 0; ///< The icon's code point.

		/// No icon (code point 0).
		Icon() = default;

		/// The icon of the font and code point given.
		constexpr Icon(const Type _type, const uint32 _code) noexcept
			: type{ _type }, code{ _code } {}

		/// The type follows the code point: Material Design's icons lie above U+FFFF.
		explicit constexpr Icon(const uint32 _code) noexcept
			: type{ TypeOf(_code) }, code{ _code } {}

		/// The icon font a code point belongs to: Material Design above U+FFFF, Font Awesome below.
		[[nodiscard]] static constexpr Type TypeOf(const uint32 code) noexcept
		{
			return (code > 0xFFFF) ? Type::MaterialDesign : Type::Awesome;
		}

		/// A white glyph with anti-aliased alpha, `size` pixels high; empty when no icon face has the
		/// code point or the face cannot be sized so.
		[[nodiscard]] static Image CreateImage(uint32 code, int32 size);

		/// As CreateImage(code, size), for the icon given.
		[[nodiscard]] static Image CreateImage(const Icon& icon, int32 size);

		/// A single-channel distance field in alpha with bufferThickness texels of margin.
		[[nodiscard]] static Image CreateSDFImage(uint32 code, int32 size, int32 bufferThickness);

		/// A three-channel distance field in red, green and blue with bufferThickness texels of margin.
		[[nodiscard]] static Image CreateMSDFImage(uint32 code, int32 size, int32 bufferThickness);

		/// True if an icon font has the code point.
		[[nodiscard]] static bool HasGlyph(uint32 code);

		/// True if both are the same icon.
		friend constexpr bool operator==(const Icon&, const Icon&) noexcept = default;
	};
}
