/*
 * Checks the action bits on a CUserAction alone, without an engine. Reports are gathered until
 * terminationTriggered takes them: it compares them with the trigger mask, logs the reason if one
 * matches, and leaves the taken set for getUserActions. The order is therefore report, check,
 * read.
 */
#include <gtest/gtest.h>
#include "core/useraction/detail/CUserAction.hpp"
#include "support/OutputCapture.hpp"

using namespace qrv;

TEST(UserAction, TriggersFireAndNameTheFirstMatchingAction)
{
	struct Case
	{
		const char* name;

		uint32 triggers;

		uint32 reported;

		bool fired;

		// The one log line expected, or null when nothing may be logged.
		const char32* line;
	};

	// The name comes from the bits that are both reported and triggers. Escape reports two bits:
	// with the defaults it is named EscapeKeyDown, with only AnyKeyDown as trigger it is named
	// AnyKeyDown. An exit request fires even with an empty mask, but a matching close button is
	// named before it.
	const Case cases[] = {
		{ "close with defaults", UserAction::Default, UserAction::CloseButtonClicked, true, U"🚪 System::Update(): `UserAction::CloseButtonClicked` has occurred" },
		{ "escape with defaults", UserAction::Default, (UserAction::EscapeKeyDown | UserAction::AnyKeyDown), true, U"🚪 System::Update(): `UserAction::EscapeKeyDown` has occurred" },
		{ "focus loss is no default trigger", UserAction::Default, UserAction::WindowDeactivated, false, nullptr },
		{ "escape reaches an any-key trigger", UserAction::AnyKeyDown, (UserAction::EscapeKeyDown | UserAction::AnyKeyDown), true, U"🚪 System::Update(): `UserAction::AnyKeyDown` has occurred" },
		{ "mouse button", UserAction::AnyKeyOrMouseDown, UserAction::MouseButtonDown, true, U"🚪 System::Update(): `UserAction::MouseButtonDown` has occurred" },
		{ "deactivation as a trigger", UserAction::WindowDeactivated, UserAction::WindowDeactivated, true, U"🚪 System::Update(): `UserAction::WindowDeactivated` has occurred" },
		{ "no triggers", UserAction::NoAction, UserAction::CloseButtonClicked, false, nullptr },
		{ "exit with no triggers", UserAction::NoAction, detail::ExitRequested, true, U"🚪 System::Update(): System::Exit() has called" },
		{ "close named before exit", UserAction::Default, (detail::ExitRequested | UserAction::CloseButtonClicked), true, U"🚪 System::Update(): `UserAction::CloseButtonClicked` has occurred" },
	};

	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		test::OutputCapture capture;
		CUserAction userAction;
		userAction.setTerminationTriggers(c.triggers);
		userAction.reportUserActions(c.reported);

		EXPECT_EQ(userAction.terminationTriggered(), c.fired);
		// The check keeps every reported bit readable, including those that are no trigger.
		EXPECT_EQ(userAction.getUserActions(), c.reported);

		const auto lines = capture.lines();

		if (c.line)
		{
			ASSERT_EQ(lines.size(), 1u);
			EXPECT_EQ(lines[0].level, LogLevel::Info);
			EXPECT_EQ(lines[0].text, c.line);
		}
		else
		{
			EXPECT_TRUE(lines.empty());
		}
	}
}

TEST(UserAction, ActionsAccumulateUntilOneCheckTakesThem)
{
	test::OutputCapture capture;
	CUserAction userAction;
	userAction.setTerminationTriggers(UserAction::NoAction);
	userAction.reportUserActions(UserAction::WindowDeactivated);
	userAction.reportUserActions(UserAction::AnyKeyDown);

	EXPECT_FALSE(userAction.terminationTriggered());
	EXPECT_EQ(userAction.getUserActions(), (UserAction::WindowDeactivated | UserAction::AnyKeyDown));

	// Nothing was reported since the last check, so this one takes an empty set and the earlier
	// bits are gone.
	EXPECT_FALSE(userAction.terminationTriggered());
	EXPECT_EQ(userAction.getUserActions(), 0u);
	EXPECT_EQ(userAction.getTerminationTriggers(), 0u);
}
