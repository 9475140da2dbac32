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

	struct LineStyle
	{
		// Offset of the dot pattern along the line, in units the renderer's dot builders interpret.
		double dotShift = 0.0;

		// The ends are capped (square or round); false cuts the line flush at its end points.
		bool capped = true;

		// Caps, or dots, are round rather than square.
		bool roundShape = false;

		// The line is drawn as a row of dots.
		bool dotted = false;

		// The renderer fits round dots to the line's length so that dots sit on both end points,
		// ignoring dotShift.
		bool dotsFitEnds = true;

		LineStyle() = default;

		constexpr LineStyle(double dotShift_, bool capped_, bool roundShape_, bool dotted_, bool dotsFitEnds_) noexcept
			: dotShift{ dotShift_ }, capped{ capped_ }, roundShape{ roundShape_ }, dotted{ dotted_ }, dotsFitEnds{ dotsFitEnds_ } {}

		constexpr LineStyle(const LineStyleParameters& parameters) noexcept;

		[[nodiscard]] constexpr bool hasNoCap() const noexcept { return (not capped) && (not roundShape) && (not dotted); }

		[[nodiscard]] constexpr bool hasSquareCap() const noexcept { return capped && (not roundShape) && (not dotted); }

		[[nodiscard]] constexpr bool hasRoundCap() const noexcept { return capped && roundShape && (not dotted); }

		[[nodiscard]] constexpr bool hasSquareDot() const noexcept { return capped && (not roundShape) && dotted; }

		[[nodiscard]] constexpr bool hasRoundDot() const noexcept { return capped && roundShape && dotted; }

		// Styles are compared as the bytes they are stored in: a dotShift of -0 differs from 0 and a
		// NaN shift equals itself.
		[[nodiscard]] friend constexpr bool operator==(const LineStyle& a, const LineStyle& b) noexcept
		{
			return (std::bit_cast<std::uint64_t>(a.dotShift) == std::bit_cast<std::uint64_t>(b.dotShift))
				&& (a.capped == b.capped) && (a.roundShape == b.roundShape)
				&& (a.dotted == b.dotted) && (a.dotsFitEnds == b.dotsFitEnds);
		}
	};

	static_assert(sizeof(LineStyle) == 16);

	// A named line style. The presets below are the styles every drawing member and script uses.
	struct LineStyleParameters
	{
		double dotShift = 0.0;
		bool capped = true;
		bool roundShape = false;
		bool dotted = false;
		bool dotsFitEnds = false;

		// A copy with the dot pattern shifted by the given amount; shifting a pattern means it is no
		// longer fitted to the line's ends.
		[[nodiscard]] constexpr LineStyleParameters operator()(double shift) const noexcept { return offset(shift); }

		[[nodiscard]] constexpr LineStyleParameters offset(double shift) const noexcept
		{
			return LineStyleParameters{ shift, capped, roundShape, dotted, false };
		}

		static const LineStyleParameters SquareCap;
		static const LineStyleParameters RoundCap;
		static const LineStyleParameters Uncapped;
		static const LineStyleParameters SquareDot;
		static const LineStyleParameters RoundDot;
		static const LineStyleParameters Default;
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
