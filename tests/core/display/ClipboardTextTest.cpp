// The clipboard of the X server: text written and read back through it.
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include "support/EngineRunner.hpp"

using namespace qrv;

TEST(ClipboardText, WrittenTextReadsBackWithLineFeedsAndIsNoChange)
{
	// Each start value is the opposite of what is expected below, so a lambda that never ran could
	// not pass.
	String text, unicode, afterClear = U"stale";
	bool read = false, changedAfterWrite = true, changedAfterClear = true, readAfterClear = true;

	EXPECT_EQ(test::RunEngineWith([&]
		{
			(void)System::Update();
			Clipboard::SetText(U"a\r\nb");
			// The program's own write does not count as a change.
			changedAfterWrite = Clipboard::HasChanged();
			read = Clipboard::GetText(text);

			Clipboard::SetText(U"日本語 ✓");
			(void)Clipboard::GetText(unicode);

			Clipboard::Clear();
			changedAfterClear = Clipboard::HasChanged();
			// A failed read also empties the string it was given, which is why it starts as
			// "stale".
			readAfterClear = Clipboard::GetText(afterClear);
		}, EngineOption::Renderer::OpenGL), 0);

	EXPECT_TRUE(read);
	EXPECT_EQ(text, U"a\nb");
	EXPECT_FALSE(changedAfterWrite);
	EXPECT_EQ(unicode, U"日本語 ✓");
	EXPECT_FALSE(changedAfterClear);
	EXPECT_FALSE(readAfterClear);
	EXPECT_TRUE(afterClear.empty());
}
