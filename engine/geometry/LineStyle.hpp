// LineStyle: how a line, an arc or an open outline is capped or dotted.
//
// The renderer reads the four flags to choose its vertex builder and pixel shader; the presets are
// the combinations it knows how to draw. Any other combination matches no predicate and the
// renderer skips an uncapped style that is round or dotted.
#pragma once
#include <bit>
#include <cstdint>

namespace qrv
{
	struct LineStyleParameters;

	/// How a line, an arc or an open outline is capped or dotted; build one from a LineStyleParameters preset.
	struct LineStyle
	{
		/// Offset of the dot pattern along the line, in units the renderer's dot builders interpret.
		double dotShift = 0.0;

		/// The ends are capped (square or round); false cuts the line flush at its end points.
		bool capped = true;

		/// Caps, or dots, are round rather than square.
		bool roundShape = false;

		/// The line is drawn as a row of dots.
		bool dotted = false;

		/// The renderer fits round dots to the line's length so that dots sit on both end points,
		/// ignoring dotShift.
		bool dotsFitEnds = true;

		/// The default style: square caps, no dots.
		LineStyle() = default;

		/// A style from its five fields.
		constexpr LineStyle(double dotShift_, bool capped_, bool roundShape_, bool dotted_, bool dotsFitEnds_) noexcept
			: dotShift{ dotShift_ }, capped{ capped_ }, roundShape{ roundShape_ }, dotted{ dotted_ }, dotsFitEnds{ dotsFitEnds_ } {}

		/// The style of the preset.
		constexpr LineStyle(const LineStyleParameters& parameters) noexcept;

		/// Neither capped, round nor dotted: cut flush at the end points.
		[[nodiscard]] constexpr bool hasNoCap() const noexcept { return (not capped) && (not roundShape) && (not dotted); }

		/// Square caps.
		[[nodiscard]] constexpr bool hasSquareCap() const noexcept { return capped && (not roundShape) && (not dotted); }

		/// Round caps.
		[[nodiscard]] constexpr bool hasRoundCap() const noexcept { return capped && roundShape && (not dotted); }

		/// A row of square dots.
		[[nodiscard]] constexpr bool hasSquareDot() const noexcept { return capped && (not roundShape) && dotted; }

		/// A row of round dots.
		[[nodiscard]] constexpr bool hasRoundDot() const noexcept { return capped && roundShape && dotted; }

		/// Two styles are equal when their stored bytes are: a dotShift of -0 differs from 0 and a
		/// NaN shift equals itself.
		[[nodiscard]] friend constexpr bool operator==(const LineStyle& a, const LineStyle& b) noexcept
		{
			return (std::bit_cast<std::uint64_t>(a.dotShift) == std::bit_cast<std::uint64_t>(b.dotShift))
				&& (a.capped == b.capped) && (a.roundShape == b.roundShape)
				&& (a.dotted == b.dotted) && (a.dotsFitEnds == b.dotsFitEnds);
		}
	};

	static_assert(sizeof(LineStyle) == 16);

	/// A named line style. The presets below are the styles every drawing member and script uses.
	struct LineStyleParameters
	{
		double dotShift = 0.0; ///< Offset of the dot pattern along the line.
		bool capped = true; ///< The ends are capped.
		bool roundShape = false; ///< Caps or dots are round.
		bool dotted = false; ///< The line is a row of dots.
		bool dotsFitEnds = false; ///< Round dots are fitted to the line's ends.

		/// A copy with the dot pattern shifted by the given amount; shifting a pattern means it is no
		/// longer fitted to the line's ends.
		[[nodiscard]] constexpr LineStyleParameters operator()(double shift) const noexcept { return offset(shift); }

		/// A copy with the dot pattern shifted by the amount (no longer fitted to the ends).
		[[nodiscard]] constexpr LineStyleParameters offset(double shift) const noexcept
		{
			return LineStyleParameters{ shift, capped, roundShape, dotted, false };
		}

		static const LineStyleParameters SquareCap; ///< Square caps.
		static const LineStyleParameters RoundCap; ///< Round caps.
		static const LineStyleParameters Uncapped; ///< Cut flush at the end points.
		static const LineStyleParameters SquareDot; ///< A row of square dots.
		static const LineStyleParameters RoundDot; ///< A row of round dots, fitted to the ends.
		static const LineStyleParameters Default; ///< The default style, square caps.
	};

	inline constexpr LineStyleParameters LineStyleParameters::SquareCap{ 0.0, true, false, false, false };
	inline constexpr LineStyleParameters LineStyleParameters::RoundCap{ 0.0, true, true, false, false };
	inline constexpr LineStyleParameters LineStyleParameters::Uncapped{ 0.0, false, false, false, false };
	inline constexpr LineStyleParameters LineStyleParameters::SquareDot{ 0.0, true, false, true, false };
	inline constexpr LineStyleParameters LineStyleParameters::RoundDot{ 0.0, true, true, true, true };
	inline constexpr LineStyleParameters LineStyleParameters::Default{ 0.0, true, false, false, false };

	constexpr LineStyle::LineStyle(const LineStyleParameters& parameters) noexcept
		: dotShift{ parameters.dotShift }
		, capped{ parameters.capped }
		, roundShape{ parameters.roundShape }
		, dotted{ parameters.dotted }
		, dotsFitEnds{ parameters.dotsFitEnds } {}
}
