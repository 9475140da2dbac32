/*
 * Starts one headless font component on first use and creates fonts on it from a typeface or a
 * path, handing back each id with a shared wrapper.
 */
#include "FontTestSupport.hpp"
#include <gtest/gtest.h>

namespace qrv::test
{
	CFont& StartedFontComponent()
	{
		static CFont_Headless* font = [] {
			auto* component = new CFont_Headless;
			component->init();
			return component;
		}();
		return *font;
	}

	TestFont MakeFont(const Typeface typeface, const FontMethod method, const int32 size)
	{
		const FontID id = StartedFontComponent().createFromTypeface(typeface, method, size, FontStyle::Default);
		// EXPECT rather than ASSERT, which cannot return from a function with a result: a failed
		// creation is recorded and id 0 still goes to the caller.
		EXPECT_NE(id, 0u);
		return TestFont{ id, std::make_shared<detail::FontIDWrapper>(id) };
	}

	TestFont MakeFont(const FilePathView path, const FontMethod method, const int32 size)
	{
		const FontID id = StartedFontComponent().create(path, 0, method, size, FontStyle::Default);
		EXPECT_NE(id, 0u);
		return TestFont{ id, std::make_shared<detail::FontIDWrapper>(id) };
	}
}
