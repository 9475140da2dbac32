#include "core/Hiscore.hpp"
#include <cmath>
#include <limits>
#include "core/Globals.hpp"

using namespace qrv;

namespace
{
	constexpr double DefaultHiscore = 10000.0;

	// Truncated towards zero; a value outside int32 (never reached in play) saturates instead of
	// being undefined.
	[[nodiscard]] int32 TruncateToInt32(const double value)
	{
		if (std::isnan(value))
		{
			return 0;
		}
		constexpr double Lowest = std::numeric_limits<int32>::lowest();
		constexpr double Highest = std::numeric_limits<int32>::max();
		return static_cast<int32>(std::trunc(std::fmax(Lowest, std::fmin(Highest, value))));
	}
}

void loadHiscore(const String& path)
{
	const INI ini{ path };

	// Missing, unreadable and malformed files all leave the document without a section.
	if (ini.isEmpty())
	{
		setGlobalNum(U"hiscore", DefaultHiscore);
		return;
	}

	setGlobalNum(U"hiscore", ParseInt<int32>(ini.getValue(U"score", U"score")));
}

void saveScore(const String& path)
{
	const int32 score = TruncateToInt32(getGlobalNum(U"score"));

	INI ini;
	ini.addSection(U"score");
	ini.write(U"score", U"score", Format(score));
	[[maybe_unused]] const bool saved = ini.save(path);
}
