#include "geometry/ShapeQuality.hpp"
#include <cmath>

namespace qrv
{
	// fmin and fmax pick the number over a NaN, so a NaN radius or sweep still yields a count in range
	// instead of an undefined conversion.

	uint16 CornerQuality(const double radius) noexcept
	{
		if (radius <= 1.0)
		{
			return 3;
		}
		else if (radius <= 6.0)
		{
			return 5;
		}
		else if (radius <= 12.0)
		{
			return 8;
		}

		return static_cast<uint16>(std::fmin((0.2 * radius + 6.0), 64.0));
	}

	uint16 ArcQuality(const float radius, const float angle) noexcept
	{
		constexpr float TwoPi = 6.2831855f;
		const float fraction = std::fmin(1.0f, ((2.0f * std::abs(angle)) / TwoPi));

		float base;

		if (radius <= 1.0f)
		{
			base = 4.0f;
		}
		else if (radius <= 6.0f)
		{
			base = 7.0f;
		}
		else if (radius <= 8.0f)
		{
			base = 11.0f;
		}
		else
		{
			base = std::trunc(std::fmin((0.225f * radius + 18.0f), 255.0f));
		}

		return static_cast<uint16>(std::fmax(3.0f, (base * fraction)));
	}

	namespace detail
	{
		namespace
		{
			QualityScaleSource g_qualityScaleSource = nullptr;
		}

		void SetQualityScaleSource(const QualityScaleSource source) noexcept
		{
			g_qualityScaleSource = source;
		}

		float CurrentQualityScale() noexcept
		{
			return (g_qualityScaleSource ? g_qualityScaleSource() : 1.0f);
		}
	}
}
