// A started font component over the engine fonts, for tests that need real faces.
#pragma once
#include <memory>
#include "font/detail/CFont_Headless.hpp"

namespace qrv::test
{
	/// The headless component, started once per test executable (the engine fonts are extracted
	/// into the test's cache folder then).
	CFont& StartedFontComponent();

	inline constexpr const char32* MinimalFont = U"/engine/font/min/morvane-min.woff";

	/// A font of the component and the shared holder a fallback list refers to.
	struct TestFont
	{
		FontID id = 0;

		std::shared_ptr<detail::FontIDWrapper> wrapper;
	};

	TestFont MakeFont(Typeface typeface, FontMethod method, int32 size);

	TestFont MakeFont(FilePathView path, FontMethod method, int32 size);
}
