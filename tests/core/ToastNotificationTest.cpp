// Toast states over a fake kit, and the desktop's kit where no notification service runs.
#include <cstdlib>
#include <gmock/gmock.h>
#include <Morvane.hpp>
#include "fakes/FakeToastKit.hpp"
#include "support/LogCapture.hpp"
#include "support/TemporaryDirectory.hpp"
#include "core/window/detail/CToastNotification.hpp"

using namespace qrv;
using platform::toast::DismissalReason;

namespace
{
	// Builds an item with only its title set, for tests where the other fields do not matter.
	[[nodiscard]]
	ToastNotificationItem Titled(const String& title)
	{
		ToastNotificationItem item;
		item.title = title;
		return item;
	}

	// Joins a toast component to a scripted kit. The test sets the script's answers before the
	// first call that needs the kit, then reads from the same script what the kit was asked to do.
	struct ToastRig
	{
		fakes::ToastKitScript script;

		// The factory captures `this`, so a rig has to stay where it was built. The script is
		// declared first and therefore outlives the component, whose kit works on it.
		CToastNotification toasts{ [this] { return std::make_unique<fakes::FakeToastKit>(script); } };
	};
}

TEST(ToastNotification, StatesAndActionsAsTheSystemReportsThem)
{
	test::TemporaryDirectory folder;
	test::WriteBytes(folder / U"icon.png", "not really a picture");
	test::LogCapture log;
	ToastRig rig;
	// The kit hands these numbers out in order, one for each show, and they become the toast IDs.
	rig.script.ids = { 7, 9 };

	EXPECT_EQ(rig.toasts.getState(7), ToastNotificationState::None) << "nothing before the first toast";

	// The file only has to exist: its bytes are no picture, yet its path is passed on, while the
	// missing file of the second toast becomes an empty path.
	const ToastNotificationID first = rig.toasts.show(ToastNotificationItem{ U"Title", U"Body", (folder / U"icon.png"), { U"Yes", U"No" }, false });
	const ToastNotificationID second = rig.toasts.show(ToastNotificationItem{ U"Two", U"", (folder / U"missing.png"), {}, true });
	ASSERT_EQ(first, 7);
	ASSERT_EQ(second, 9);
	EXPECT_EQ(rig.script.appID, "Morvane." + rig.script.appName + ".app");
	// Two shows, but the kit was asked about compatibility once; the first answer is kept.
	EXPECT_EQ(rig.script.compatibilityTests, 1);
	EXPECT_TRUE(log.contains(LogLevel::Info, U"ℹ️ ToastNotification is available"));

	ASSERT_EQ(rig.script.shown.size(), 2u);
	EXPECT_EQ(rig.script.shown[0].imagePath, folder.native(U"icon.png"));
	EXPECT_EQ(rig.script.shown[0].actions, (std::vector<std::string>{ "Yes", "No" }));
	// The item's last field arrives inverted: false makes the toast silent, true lets it sound.
	EXPECT_TRUE(rig.script.shown[0].silent);
	EXPECT_EQ(rig.script.shown[1].imagePath, "") << "a missing image is left out";
	EXPECT_FALSE(rig.script.shown[1].silent);

	EXPECT_EQ(rig.toasts.getState(7), ToastNotificationState::Shown);
	// Plays the system's part by calling the handler registered for toast 7, with the index of the
	// pressed button: 1 is "No".
	rig.script.handler(7).activated(1);
	EXPECT_EQ(rig.toasts.getState(7), ToastNotificationState::Activated);
	EXPECT_EQ(rig.toasts.getAction(7), 1u);
	EXPECT_EQ(rig.toasts.getState(9), ToastNotificationState::Shown) << "each toast has its own state";

	// A click on the toast's body carries no button index, so the state changes while the action
	// stays none.
	rig.script.handler(9).activated(std::nullopt);
	EXPECT_EQ(rig.toasts.getState(9), ToastNotificationState::Activated);
	EXPECT_EQ(rig.toasts.getAction(9), none) << "the body has no action";

	// An ID that was never handed out reads as None instead of failing.
	EXPECT_EQ(rig.toasts.getState(8), ToastNotificationState::None);
	EXPECT_EQ(rig.toasts.getAction(8), none);
}

TEST(ToastNotification, HidingAndDismissals)
{
	ToastRig rig;
	const ToastNotificationID a = rig.toasts.show(Titled(U"a"));
	const ToastNotificationID b = rig.toasts.show(Titled(U"b"));

	rig.toasts.hide(a);
	EXPECT_EQ(rig.toasts.getState(a), ToastNotificationState::ApplicationHidden);

	// From here no hide reaches the kit: b is already dismissed, a is already hidden and 42 is
	// unknown. The kit's list therefore holds a alone, and b keeps UserCanceled.
	rig.script.handler(b).dismissed(DismissalReason::UserCanceled);
	rig.toasts.hide(b);
	rig.toasts.hide(a);
	rig.toasts.hide(42);
	EXPECT_EQ(rig.script.hidden, (std::vector<int64>{ a })) << "only a shown toast is hidden";
	EXPECT_EQ(rig.toasts.getState(b), ToastNotificationState::UserCanceled);

	// A later report overwrites an earlier one.
	rig.script.handler(b).dismissed(DismissalReason::TimedOut);
	EXPECT_EQ(rig.toasts.getState(b), ToastNotificationState::TimedOut);
	rig.script.handler(b).failed();
	EXPECT_EQ(rig.toasts.getState(b), ToastNotificationState::Failed);

	// A refused show leaves no record and takes no number.
	rig.script.ids = { -1 };
	EXPECT_EQ(rig.toasts.show(Titled(U"c")), -1);
	EXPECT_EQ(rig.toasts.getState(-1), ToastNotificationState::None);

	rig.toasts.clear();
	EXPECT_EQ(rig.script.clears, 1);
}

TEST(ToastNotification, WithoutToastsNothingIsShownAndTheAnswerIsLoggedOnce)
{
	test::LogCapture log;
	ToastRig rig;
	rig.script.compatible = false;

	// Three questions in a row share one compatibility test and one log line, and show answers -1
	// without a kit to use.
	EXPECT_FALSE(rig.toasts.isAvailable());
	EXPECT_EQ(rig.toasts.show(Titled(U"x")), -1);
	EXPECT_EQ(rig.toasts.getState(1), ToastNotificationState::None);
	EXPECT_EQ(rig.script.compatibilityTests, 1);
	EXPECT_EQ(log.texts(), (std::vector<String>{ U"ℹ️ ToastNotification is not available" }));

	// A kit that cannot be set up is not tried again.
	ToastRig broken;
	broken.script.initializes = false;
	EXPECT_EQ(broken.toasts.show(Titled(U"x")), -1);
	EXPECT_EQ(broken.toasts.show(Titled(U"y")), -1);
	EXPECT_TRUE(broken.script.shown.empty());
}

// No notification service can be reached here: the desktop's kit says so.
TEST(ToastNotification, TheDesktopKitIsNotCompatibleWithoutANotificationService)
{
	const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS");
	// Copied before setenv, which may invalidate the pointer that getenv returned.
	const std::string saved = (previous ? previous : "");
	::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/morvane-test-bus", 1);

	test::LogCapture log;
	CToastNotification toasts;
	EXPECT_FALSE(toasts.isAvailable());
	EXPECT_EQ(toasts.show(Titled(U"x")), -1);
	EXPECT_TRUE(log.contains(LogLevel::Info, U"ℹ️ ToastNotification is not available"));

	// An unset variable is removed again rather than left empty, since the two are not the same to
	// a reader of the environment.
	if (previous)
	{
		::setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
	}
	else
	{
		::unsetenv("DBUS_SESSION_BUS_ADDRESS");
	}
}
