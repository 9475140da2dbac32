// Text input modes, the text-box state and the licence record as scripts see them.
#include "ScriptValueTest.hpp"

namespace qrv::test
{
	namespace
	{
		using ScriptTextEdit = ScriptValueTest;

		// Several fields are packed into one integer by giving each its own decimal place, so a
		// wrong digit points to the field that is off.
		TEST_F(ScriptTextEdit, ModesStatesAndLicenceRecords)
		{
			// For "abc" the cursor starts at 3 and the state is inactive, giving 30. After clear
			// the cursor and text are zero but enterKey survives, giving 1. The copy keeps cursor
			// 1 and length 2, giving 12.
			expectExactly<int64>({
				{ U"return TextInputMode::Default;", 15 },
				{ U"return TextInputMode::AllowEnterTabBackSpaceDelete;", 15 },
				{ U"return TextInputMode::AllowTabBackSpaceDelete;", 14 },
				{ U"return TextInputMode::DenyControl;", 0 },
				{ U"TextEditState s(\"abc\"); return int64(s.cursorPos) * 10 + (s.active ? 1 : 0);", 30 },
				{ U"TextEditState s(\"abc\"); s.enterKey = true; s.clear(); return int64(s.cursorPos) * 100 + s.text.length() * 10 + (s.enterKey ? 1 : 0);", 1 },
				{ U"TextEditState s; return int64(s.cursorPos) + s.text.length() + (s.cursorStopwatch.isStarted() ? 1 : 0);", 0 },
				{ U"TextEditState a(\"xy\"); a.cursorPos = 1; TextEditState b(a); return int64(b.cursorPos) * 10 + b.text.length();", 12 },
				{ U"LicenseInfo l; return l.title.length() + l.copyright.length() + l.text.length();", 0 },
				{ U"LicenseInfo l; l.title = \"Taldrin\"; return l.title.length();", 7 },
			});
		}
	}
}
