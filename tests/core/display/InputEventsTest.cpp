// Input as a user gives it: SDL events pushed into the UI thread's queue, read by the program
// through the engine's functions after the next System::Update().
#include <gmock/gmock.h>
#include <cstdlib>
#include <Morvane.hpp>
#include "composition/detail/EngineComponents.hpp"
#include "core/input/detail/IMorvaneDragDrop.hpp"
#include "core/input/detail/IMorvaneKeyboard.hpp"
#include "core/input/detail/IMorvaneMouse.hpp"
#include "core/input/detail/IMorvaneTextInput.hpp"
#include "core/input/Keyboard.hpp"
#include "fakes/SDLEvents.hpp"
#include "platform/sdl/SDLWindow.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"
#include "support/XSession.hpp"

using namespace qrv;

namespace
{
	// Runs the body inside a windowed engine and returns the engine's result, which the tests
	// expect to be 0. The bodies copy what they see into locals of the test, and the expectations
	// run after this has returned.
	int RunWindowed(std::function<void()> body)
	{
		return test::RunEngineWith([&]
			{
				// The first frame shows the window.
				(void)System::Update();
				// Keys are not read while the window is unfocused, as the focus-loss test below
				// shows, so the body must not start without focus.
				fakes::TakeFocusOfTheNewWindow();
				body();
			}, EngineOption::Renderer::OpenGL);
	}

	// Lets the UI thread handle what was pushed, then samples it.
	bool NextFrame()
	{
		// The order matters: Update() reads what the UI thread has already handled. Without the
		// wait, an event just pushed could slip into a later frame and the checks would depend on
		// timing.
		fakes::WaitForUIThread();
		return System::Update();
	}

	// The X server applies a new window size in its own time; a busy machine can take a few frames.
	void WaitForFrameBufferSize(const Point size)
	{
		// Bounded at 300 frames, so a size that never arrives leads to failed expectations in the
		// caller and not to a hang.
		for (int frame = 0; (frame < 300) && (Window::GetState().frameBufferSize != size); ++frame)
		{
			(void)NextFrame();
		}
	}
}

TEST(InputEvents, EscapeWithTheDefaultTriggersEndsTheNextUpdate)
{
	test::LogCapture log;
	// The starting values are the reverse of what is expected, so each result must have been
	// written by the body.
	bool seen = false, firstUpdate = false, secondUpdate = true;

	EXPECT_EQ(RunWindowed([&]
		{
			fakes::PushKey(0x1B, true);
			firstUpdate = NextFrame();
			seen = KeyEscape.down();
			// The Update() that reads Escape still returns true, which gives the program one frame
			// to see the key; only the one after it returns false.
			secondUpdate = System::Update();
		}), 0);

	EXPECT_TRUE(firstUpdate);
	EXPECT_TRUE(seen);
	EXPECT_FALSE(secondUpdate);
	// The failure message shows the last captured text. The empty check comes first because back()
	// on an empty list is undefined.
	EXPECT_TRUE(log.contains(LogLevel::Info, U"🚪 System::Update(): `UserAction::EscapeKeyDown` has occurred"))
		<< Unicode::ToUTF8(String{ log.texts().empty() ? U"" : log.texts().back() });
}

TEST(InputEvents, WithoutTriggersEscapeAndAClickAreReportedButEndNothing)
{
	uint32 afterEscape = 0, afterClick = 0;
	bool stillRunning = false;

	EXPECT_EQ(RunWindowed([&]
		{
			System::SetTerminationTriggers(UserAction::NoAction);
			fakes::PushKey(0x1B, true);
			(void)NextFrame();
			stillRunning = System::Update();
			afterEscape = System::GetUserActions();

			fakes::PushKey(0x1B, false);
			fakes::PushMouseButton(1, true);
			(void)NextFrame();
			// Joined with the earlier result, so a stop after either the key or the click is
			// caught.
			stillRunning = (stillRunning && System::Update());
			afterClick = System::GetUserActions();
		}), 0);

	EXPECT_TRUE(stillRunning);
	// Escape alone sets two bits, 0x08 and 0x02. The later value is exactly 0x10, so the actions
	// of the key press do not carry over to the click.
	EXPECT_EQ(afterEscape, 0x0Au);
	EXPECT_EQ(afterClick, 0x10u) << "a button is no key";
}

TEST(InputEvents, HeldKeysMakeOneEventAndTheHistoryKeepsTheLastHundred)
{
	Array<KeyboardEvent> history;
	bool downOnce = false, heldAfterRepeats = false, released = false;

	EXPECT_EQ(RunWindowed([&]
		{
			fakes::PushKey(0x41, true);
			(void)NextFrame();
			downOnce = KeyA.down();
			(void)NextFrame();
			// The key is still held in a second frame with no new event: pressed() stays true
			// while down() was true for the first frame only.
			heldAfterRepeats = (KeyA.pressed() && (not KeyA.down()));
			fakes::PushKey(0x41, false);
			(void)NextFrame();
			released = KeyA.up();

			// 74 presses and 74 releases make 148 events. With the press and release of A before
			// them that is 150, and the frames in which A was merely held must add none.
			for (int i = 0; i < 74; ++i)
			{
				fakes::PushKey(0x42, true);
				fakes::PushKey(0x42, false);
			}

			(void)NextFrame();
			(void)NextFrame();
			history = MORVANE_ENGINE(Keyboard)->getEventHistory();
		}), 0);

	EXPECT_TRUE(downOnce);
	EXPECT_TRUE(heldAfterRepeats);
	EXPECT_TRUE(released);
	ASSERT_EQ(history.size(), 100u);
	// Indices count from 1 and go on after old entries are dropped: of 150 events the last 100 are
	// kept, so the first one left is 150 - 100 + 1 = 51.
	EXPECT_EQ(history.front().index, 51u);
	EXPECT_EQ(history.back().index, 150u);
}

TEST(InputEvents, WheelNotchesTowardTheUserCountForOneFrame)
{
	// `second` starts non-zero, so reading 0.0 later proves that the wheel was reset.
	double first = 0.0, second = 1.0;

	EXPECT_EQ(RunWindowed([&]
		{
			for (int i = 0; i < 3; ++i)
			{
				// Three events within one frame are summed to 3.0, not replaced by the last one.
				fakes::PushWheel(1);
			}

			(void)NextFrame();
			first = Mouse::Wheel();
			(void)NextFrame();
			second = Mouse::Wheel();
		}), 0);

	EXPECT_EQ(first, 3.0);
	EXPECT_EQ(second, 0.0);
}

TEST(InputEvents, TheCursorIsReadThroughTheLetterboxOfTheScene)
{
	Point center, corner;
	Vec2 cornerF;
	Point raw;

	EXPECT_EQ(RunWindowed([&]
		{
			MORVANE_ENGINE(Renderer)->setSceneResizeMode(ResizeMode::Keep);
			Window::ResizeActual(864, 480);
			Scene::Resize(432, 240);
			(void)NextFrame();
			// The cursor's mapping depends on the frame buffer's size, so the motion may only be
			// pushed once the new size has been applied.
			WaitForFrameBufferSize(Point{ 864, 480 });

			fakes::PushMouseMotion(432, 240);
			(void)NextFrame();
			center = Cursor::Pos();
			raw = Cursor::PosRaw();

			fakes::PushMouseMotion(1, 1);
			(void)NextFrame();
			corner = Cursor::Pos();
			cornerF = Cursor::PosF();
		}), 0);

	EXPECT_EQ(raw, Point(432, 240));
	// An 864x480 frame buffer shows a 432x240 scene at scale 2 with no bars, so (432, 240) becomes
	// (216, 120). Likewise (1, 1) becomes (0.5, 0.5), which the integer position gives as (0, 0).
	EXPECT_EQ(center, Point(216, 120));
	EXPECT_EQ(cornerF, Vec2(0.5, 0.5));
	EXPECT_EQ(corner, Point(0, 0));
}

TEST(InputEvents, ADropOfThreeFilesArrivesOnceAndWhole)
{
	Array<DroppedFilePath> first, second;
	// 5 + 300 + 9 = 314 bytes, more than a 256-byte buffer would hold. The path is only passed
	// along as text, so no such file has to exist.
	const std::string longName = ("/tmp/" + std::string(300, 'd') + "/file.png");

	EXPECT_EQ(RunWindowed([&]
		{
			fakes::PushDropBegin();
			fakes::PushDropFile("/tmp/a.png");
			fakes::PushDropFile("/tmp/b.png");
			fakes::PushDropFile(longName);
			fakes::PushDropComplete();
			(void)NextFrame();
			first = DragDrop::GetDroppedFilePaths();
			// Reading takes the paths out, so a second call in the same frame finds nothing.
			second = DragDrop::GetDroppedFilePaths();
		}), 0);

	ASSERT_EQ(first.size(), 3u);
	EXPECT_EQ(first[0].path, U"/tmp/a.png");
	EXPECT_EQ(first[1].path, U"/tmp/b.png");
	EXPECT_EQ(Unicode::ToUTF8(first[2].path), longName) << "a long path is kept whole";
	// The files lie between one begin and one complete, so they share the time and position of
	// that drop.
	EXPECT_EQ(first[0].timeMillisec, first[2].timeMillisec);
	EXPECT_EQ(first[0].pos, first[2].pos);
	EXPECT_TRUE(second.empty());
}

TEST(InputEvents, DroppedTextNeedsToBeAccepted)
{
	Array<DroppedText> refused, accepted;

	EXPECT_EQ(RunWindowed([&]
		{
			fakes::PushDropText("first");
			fakes::PushDropComplete();
			(void)NextFrame();
			refused = DragDrop::GetDroppedText();

			// Has to come before the push. The single entry found afterwards also shows that the
			// refused text was not kept back and delivered later.
			DragDrop::AcceptText(true);
			fakes::PushDropText("second");
			fakes::PushDropComplete();
			(void)NextFrame();
			accepted = DragDrop::GetDroppedText();
		}), 0);

	EXPECT_TRUE(refused.empty());
	ASSERT_EQ(accepted.size(), 1u);
	EXPECT_EQ(accepted[0].text, U"second");
}

TEST(InputEvents, TypedTextEditsAStringAndKeepsCharactersWhole)
{
	String text{ U"x" };
	size_t cursor = 0;
	String emoji, composition;
	EditingState editing;
	CandidateState candidates;
	// A non-zero count, so the zero checked at the end must come from the engine's state.
	candidates.count = 7;
	bool sameRecord = false;

	EXPECT_EQ(RunWindowed([&]
		{
			fakes::PushTextInput("ab");
			fakes::PushKey(0x08, true);
			(void)NextFrame();
			// Editing starts after the "x", at index 1. "ab" makes "xab" with the cursor at 3,
			// then Backspace removes the "b", leaving "xa" and cursor 2. This works only if text
			// and Backspace keep the order they were pushed in.
			cursor = TextInput::UpdateText(text, 1, TextInputMode::Default);

			fakes::PushKey(0x08, false);
			fakes::PushTextInput("\xF0\x9F\x98\x80");
			(void)NextFrame();
			emoji = TextInput::GetRawInput();

			fakes::PushTextEditing("\xE3\x81\x8B\xE3\x82\x93", 1, 1);
			(void)NextFrame();
			composition = TextInput::GetEditingText();
			editing = TextInput::GetEditingState();

			// No candidates reach the program: the state without an input context.
			const IMorvaneTextInput* input = MORVANE_ENGINE(TextInput);
			candidates = input->getCandidates();
			// Compares addresses: both accessors must return a reference to the same object, not
			// equal copies.
			sameRecord = (&input->getCandidates() == &input->getCandidateState());
		}), 0);

	EXPECT_EQ(text, U"xa");
	EXPECT_EQ(cursor, 2u);
	EXPECT_EQ(emoji, U"😀") << "one code point, not two surrogates";
	EXPECT_EQ(composition, U"かん");
	EXPECT_EQ(editing, (EditingState{ 1, 1 }));
	EXPECT_TRUE(candidates.candidates.empty());
	EXPECT_FALSE(candidates.selection.has_value());
	EXPECT_EQ(candidates.count, 0u);
	EXPECT_EQ(candidates.pageStart, 0u);
	EXPECT_EQ(candidates.pageSize, 0u);
	EXPECT_TRUE(sameRecord);
	EXPECT_FALSE(TextInput::IsCandidateListAvailable());
}

TEST(InputEvents, TheCloseButtonAndFocusLossAreUserActions)
{
	test::LogCapture log;
	bool afterClose = true;
	uint32 afterFocusLoss = 0;
	bool keyReadWhileUnfocused = true;

	EXPECT_EQ(RunWindowed([&]
		{
			System::SetTerminationTriggers(UserAction::NoAction);
			fakes::PushFocus(false);
			// Pushed after the focus loss and handled in the same frame, so the key must neither
			// be read nor add a key action: the actions are exactly WindowDeactivated.
			fakes::PushKey(0x41, true);
			(void)NextFrame();
			keyReadWhileUnfocused = KeyA.pressed();
			afterFocusLoss = System::GetUserActions();

			// With NoAction still set, the close button would be reported but Update() would go on
			// returning true.
			System::SetTerminationTriggers(UserAction::Default);
			fakes::PushWindowClose();
			(void)NextFrame();
			afterClose = System::Update();
		}), 0);

	EXPECT_FALSE(keyReadWhileUnfocused);
	EXPECT_EQ(afterFocusLoss, UserAction::WindowDeactivated);
	EXPECT_FALSE(afterClose);
	EXPECT_TRUE(log.contains(LogLevel::Info, U"🚪 System::Update(): `UserAction::CloseButtonClicked` has occurred"));
}

TEST(InputEvents, AFrameReadsTheWindowStateItBeganWithAndTheNextFrameTheNewOne)
{
	bool focusedAtStart = false, focusedAfterTheEvent = false, focusedNextFrame = true;

	EXPECT_EQ(RunWindowed([&]
		{
			fakes::NextFocusedFrame();
			focusedAtStart = Window::GetState().focused;

			// The UI thread handles the focus loss while this frame is still running.
			fakes::PushFocus(false);
			fakes::WaitForUIThread();
			focusedAfterTheEvent = Window::GetState().focused;

			(void)System::Update();
			// Window state is a snapshot taken by Update(). The UI thread had already handled the
			// loss above, but only this call makes it visible.
			focusedNextFrame = Window::GetState().focused;
		}), 0);

	EXPECT_TRUE(focusedAtStart);
	EXPECT_TRUE(focusedAfterTheEvent) << "a frame's state does not change under it";
	EXPECT_FALSE(focusedNextFrame);
}

TEST(InputEvents, AltEnterTogglesFullScreenUnlessDisabled)
{
	bool entered = false, left = true, whileDisabled = true;
	ResizeMode modeInFullScreen = ResizeMode::Virtual, modeAfter = ResizeMode::Keep;

	EXPECT_EQ(RunWindowed([&]
		{
			MORVANE_ENGINE(Renderer)->setSceneResizeMode(ResizeMode::Virtual);
			fakes::PushKey(0x0D, true, true);
			// The release lets the next Alt+Enter count as a new press and not as the same key
			// still held.
			fakes::PushKey(0x0D, false, true);
			(void)NextFrame();
			entered = Window::GetState().fullscreen;
			// Full screen switches the scene to Keep, and leaving it must bring back the Virtual
			// mode set at the start.
			modeInFullScreen = MORVANE_ENGINE(Renderer)->getSceneResizeMode();

			fakes::PushKey(0x0D, true, true);
			fakes::PushKey(0x0D, false, true);
			(void)NextFrame();
			left = Window::GetState().fullscreen;
			modeAfter = MORVANE_ENGINE(Renderer)->getSceneResizeMode();

			Window::SetToggleFullscreenEnabled(false);
			fakes::PushKey(0x0D, true, true);
			(void)NextFrame();
			whileDisabled = Window::GetState().fullscreen;
		}), 0);

	EXPECT_TRUE(entered);
	EXPECT_EQ(modeInFullScreen, ResizeMode::Keep);
	EXPECT_FALSE(left);
	EXPECT_EQ(modeAfter, ResizeMode::Virtual);
	EXPECT_FALSE(whileDisabled);
}

TEST(InputEvents, ButtonsSideKeysAndTouchReachTheirInputs)
{
	bool left = false, right = false, shift = false, leftShift = false, touched = false, lifted = false;
	Point touchRaw;

	EXPECT_EQ(RunWindowed([&]
		{
			System::SetTerminationTriggers(UserAction::NoAction);
			fakes::PushMouseButton(1, true);
			fakes::PushMouseButton(3, true);
			fakes::PushKey(0xA0, true);
			(void)NextFrame();
			left = MouseL.down();
			right = MouseR.down();
			shift = KeyShift.down();
			leftShift = KeyLShift.down();

			// The real left button goes up in the same frame as the finger goes down, so only the
			// finger can account for MouseL being held.
			fakes::PushMouseButton(1, false);
			fakes::PushFinger(7, 0.5, 0.25, fakes::FingerPhase::Down);
			(void)NextFrame();
			touched = MouseL.pressed();
			touchRaw = Cursor::PosRaw();

			fakes::PushFinger(7, 0.5, 0.25, fakes::FingerPhase::Up);
			(void)NextFrame();
			lifted = MouseL.up();
		}), 0);

	EXPECT_TRUE(left);
	EXPECT_TRUE(right);
	EXPECT_TRUE(shift) << "the generic Shift follows either side";
	EXPECT_TRUE(leftShift);
	EXPECT_TRUE(touched) << "a finger on the window holds the left button";
	// Finger positions are fractions of the window: 0.5 of 800 is 400 and 0.25 of 600 is 150.
	EXPECT_EQ(touchRaw, Point(400, 150));
	EXPECT_TRUE(lifted);
}

TEST(InputEvents, CursorMovesAndCustomCursorsRegisterOnce)
{
	Point moved, delta;
	bool first = false, duplicate = true, clipped = false;

	EXPECT_EQ(RunWindowed([&]
		{
			fakes::PushMouseMotion(10, 10);
			(void)NextFrame();
			Cursor::SetPos(100, 50);
			// Read without another frame in between: SetPos() takes effect at once, for the
			// position and for the delta, (100, 50) - (10, 10) = (90, 40).
			moved = Cursor::Pos();
			delta = Cursor::Delta();

			const Image image{ 16, 16, Color{ 255, 0, 0, 255 } };
			first = Cursor::RegisterCustomCursorStyle(U"red", image, Point{ 8, 8 });
			// The name is already taken, so this must return false even though the image is the
			// same.
			duplicate = Cursor::RegisterCustomCursorStyle(U"red", image);
			Cursor::RequestStyle(U"red");
			Cursor::ClipToWindow(true);
			(void)NextFrame();
			clipped = Cursor::IsClippedToWindow();
			Cursor::ClipToWindow(false);
		}), 0);

	EXPECT_EQ(moved, Point(100, 50));
	EXPECT_EQ(delta, Point(90, 40)) << "the jump is this frame's delta";
	EXPECT_TRUE(first);
	EXPECT_FALSE(duplicate);
	EXPECT_TRUE(clipped);
}

TEST(InputEvents, SwitchingTheInputMethodOffStopsItButKeysStillType)
{
	bool activeAtStart = false, activeAgain = false;
	// Starts with a marker text, so an empty result proves that the composition was read and found
	// empty.
	String composedWhileOff{ U"(unread)" };
	String typedWhileOff;

	// Keys typed through the X server go to whichever window has the focus; on the display tests'
	// shared server another test's window can take it between the press and its arrival.
	const test::OwnXServer server;
	// The server must be running before the engine starts, so that the window opens on it.
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";

	EXPECT_EQ(RunWindowed([&]
		{
			// The xdotool search below finds the window by this title, so the two texts must stay
			// the same.
			Window::SetTitle(U"Taldrin raw keys");
			activeAtStart = platform::sdl::IsMainWindowTextInputActive();

			// Off, SDL's text goes on (it is the layout's own typing); only a composition is dropped.
			MORVANE_ENGINE(TextInput)->enableIME(false);
			fakes::PushTextEditing("\xE3\x81\x8B", 1, 0);
			(void)NextFrame();
			composedWhileOff = TextInput::GetEditingText();

			// Sent to the window itself, so no focus is needed; the layout alone gives 'h', 'I', '!'.
			(void)std::system("xdotool key --window \"$(xdotool search --name 'Taldrin raw keys' | head -n 1)\" h shift+i shift+exclam");

			// The key presses may arrive spread over several frames and each frame's input is read
			// separately, so they are gathered until three characters are there or 300 frames have
			// passed.
			for (int frame = 0; (frame < 300) && (typedWhileOff.size() < 3); ++frame)
			{
				(void)NextFrame();
				typedWhileOff += TextInput::GetRawInput();
			}

			MORVANE_ENGINE(TextInput)->enableIME(true);
			activeAgain = platform::sdl::IsMainWindowTextInputActive();
		}), 0);

	EXPECT_TRUE(activeAtStart);
	EXPECT_EQ(composedWhileOff, U"");
	EXPECT_EQ(typedWhileOff, U"hI!");
	EXPECT_TRUE(activeAgain);
}
