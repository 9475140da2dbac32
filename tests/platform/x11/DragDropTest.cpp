// Drag and drop between the engine's window and another X program (the peer), over the XDND
// protocol, on an X server of the test's own: the pointer is moved for real and no other test's
// window is in the way.
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include <atomic>
#include <thread>
#include "platform/x11/PeerProcess.hpp"
#include "support/EngineRunner.hpp"
#include "support/TemporaryDirectory.hpp"
#include "support/XSession.hpp"

using namespace qrv;

namespace
{
	// The window at a known place, its client area's top-left corner on the screen returned.
	Point PlaceWindow(const Point pos)
	{
		Window::SetPos(pos);

		// The new position shows up in the state only after some updates, so it is polled. A match
		// counts from frame 6 on, so at least seven updates run even when the window already stood
		// there; after 300 updates the loop gives up.
		for (int frame = 0; frame < 300; ++frame)
		{
			(void)System::Update();
			const auto& state = Window::GetState();
			// The bounds take in the frame and the title bar. With bounds at 30, 40, a frame of 1
			// and a title bar of 20, the client area starts at 31, 61.
			const Point client{ (state.bounds.x + state.frameSize.x), (state.bounds.y + state.titleBarHeight + state.frameSize.y) };

			if ((state.bounds.x == pos.x) && (state.bounds.y == pos.y) && (frame > 5))
			{
				return client;
			}
		}

		// If the window never reached the place asked for, the corner is worked out from where it
		// really is, so the tests still aim at its client area.
		const auto& state = Window::GetState();
		return Point{ (state.bounds.x + state.frameSize.x), (state.bounds.y + state.titleBarHeight + state.frameSize.y) };
	}

	void Frames(const int count)
	{
		for (int i = 0; i < count; ++i)
		{
			(void)System::Update();
		}
	}

	// A person presses the button in the window, and the program starts dragging the files.
	void PressAndDrag(const Point client, const Array<FilePath>& files)
	{
		(void)test::Shell("xdotool mousemove " + std::to_string(client.x + 50) + " " + std::to_string(client.y + 50) + " mousedown 1");
		// The engine gets three updates to take in the button press before the drag is asked for.
		Frames(3);
		DragDrop::MakeDragDrop(files);
	}

	// What the other program writes until it ends.
	[[nodiscard]]
	std::vector<std::string> RestOf(test::PeerProcess& peer)
	{
		std::vector<std::string> lines;

		// readLine gives an empty string at the end of the output and on a timeout, and either one
		// ends the loop. A blank line would end it too, so the peer must not print one.
		for (std::string line; not (line = peer.readLine()).empty();)
		{
			lines.push_back(line);
		}

		return lines;
	}
}

TEST(XdndDrop, FilesDroppedByAnotherProgramHoverThenLandWhereTheProtocolSays)
{
	test::OwnXServer server;
	ASSERT_TRUE(server.ready());
	const test::TemporaryDirectory folder;
	// These strings serve twice, as the peer's arguments and as the expected paths. The space in
	// "b c.png" travels as %20 and has to come back as a space.
	const std::vector<std::string> files{ folder.native(U"a.txt"), folder.native(U"b c.png"), folder.native(U"d") };
	for (const auto& name : { U"a.txt", U"b c.png", U"d" })
	{
		test::WriteBytes(folder / name, "x");
	}

	// The values are gathered while the engine runs and checked after it has ended.
	Optional<DragStatus> before, hovering, afterDrop;
	Array<DroppedFilePath> dropped;
	std::string status, finished;

	EXPECT_EQ(test::RunEngineWith([&]
		{
			(void)System::Update();
			const Point client = PlaceWindow(Point{ 30, 40 });
			before = DragDrop::DragOver();

			// The peer takes screen coordinates, so the client corner is added here. The engine
			// should give back the offset alone, 120, 75.
			std::vector<std::string> arguments{ "drag-to", std::to_string(client.x + 120), std::to_string(client.y + 75) };
			arguments.insert(arguments.end(), files.begin(), files.end());
			test::PeerProcess peer{ arguments };
			// This thread runs no update while it waits here, so the engine has to answer the peer
			// outside System::Update.
			status = peer.readLine();

			// The peer holds the drag until it reads a line, so the hover lasts as long as these
			// frames need. It has to be caught before "drop" is written.
			for (int frame = 0; (frame < 600) && (not (hovering = DragDrop::DragOver())); ++frame)
			{
				(void)System::Update();
			}

			peer.writeLine("drop");
			finished = peer.readLine();

			// The peer may print "finished" before a frame has made the paths visible to the
			// program, hence another bounded wait.
			for (int frame = 0; (frame < 600) && (not DragDrop::HasNewFilePaths()); ++frame)
			{
				(void)System::Update();
			}

			dropped = DragDrop::GetDroppedFilePaths();
			afterDrop = DragDrop::DragOver();
		}, EngineOption::Renderer::OpenGL), 0);

	EXPECT_EQ(status, "status 1");
	EXPECT_EQ(finished, "finished");
	EXPECT_FALSE(before.has_value());
	ASSERT_TRUE(hovering.has_value()) << "the hover is seen before the drop";
	EXPECT_EQ(hovering->itemType, DragItemType::FilePaths);
	// The peer sends the position in a message and never moves the pointer, so 120, 75 can only
	// come from the protocol.
	EXPECT_EQ(hovering->cursorPos, (Point{ 120, 75 }));
	EXPECT_FALSE(afterDrop.has_value());
	ASSERT_EQ(dropped.size(), 3u);
	for (size_t i = 0; i < dropped.size(); ++i)
	{
		EXPECT_EQ(Unicode::ToUTF8(dropped[i].path), files[i]);
		EXPECT_EQ(dropped[i].pos, (Point{ 120, 75 })) << "the protocol's position, not the pointer's";
		// All files of one drop share one time, whatever that time is.
		EXPECT_EQ(dropped[i].timeMillisec, dropped[0].timeMillisec);
	}
}

TEST(XdndDrop, ADragOfFilesNotAcceptedShowsNoHover)
{
	test::OwnXServer server;
	ASSERT_TRUE(server.ready());
	const test::TemporaryDirectory folder;
	test::WriteBytes(folder / U"a.txt", "x");
	// The flag starts as true so that the test fails if the engine's run never gets as far as
	// setting it.
	bool hovered = false, droppedAny = true;

	EXPECT_EQ(test::RunEngineWith([&]
		{
			(void)System::Update();
			// Refusal is set before the peer starts, so the drag's first message already meets it.
			DragDrop::AcceptFilePaths(false);
			const Point client = PlaceWindow(Point{ 30, 40 });
			test::PeerProcess peer{ { "drag-to", std::to_string(client.x + 10), std::to_string(client.y + 10), folder.native(U"a.txt") } };
			(void)peer.readLine();

			// Something that should not happen gives nothing to wait for, so a fixed number of
			// frames is watched, and one hover in any of them is remembered.
			for (int frame = 0; frame < 30; ++frame)
			{
				(void)System::Update();
				hovered = (hovered || DragDrop::DragOver().has_value());
			}

			peer.writeLine("drop");
			(void)peer.readLine();
			Frames(30);
			droppedAny = DragDrop::HasNewFilePaths();
		}, EngineOption::Renderer::OpenGL), 0);

	EXPECT_FALSE(hovered);
	EXPECT_FALSE(droppedAny);
}

TEST(XdndDrop, DraggedTextHoversAndLandsOnlyWhenAccepted)
{
	test::OwnXServer server;
	ASSERT_TRUE(server.ready());
	bool hoveredRefused = false;
	Optional<DragStatus> hoveredAccepted;
	Array<DroppedText> refused, accepted;

	EXPECT_EQ(test::RunEngineWith([&]
		{
			(void)System::Update();
			const Point client = PlaceWindow(Point{ 30, 40 });
			// Each call runs a peer of its own from start to end. The callback runs between the
			// peer's status and its drop, the only time a hover can be seen, and the peer's
			// destructor waits for the process before the next drag begins.
			const auto drag = [&](const std::string& text, const auto& whileHovering)
				{
					test::PeerProcess peer{ { "drag-text-to", std::to_string(client.x + 200), std::to_string(client.y + 100), text } };
					(void)peer.readLine();
					whileHovering();
					peer.writeLine("drop");
					(void)peer.readLine();
					Frames(30);
				};

			// Text is not accepted at first.
			drag("refused", [&]
				{
					for (int frame = 0; frame < 30; ++frame)
					{
						(void)System::Update();
						hoveredRefused = (hoveredRefused || DragDrop::DragOver().has_value());
					}
				});
			// Taken before text is accepted, so anything found here would come from the refused
			// drag.
			refused = DragDrop::GetDroppedText();

			DragDrop::AcceptText(true);
			drag("taken", [&]
				{
					for (int frame = 0; (frame < 600) && (not (hoveredAccepted = DragDrop::DragOver())); ++frame)
					{
						(void)System::Update();
					}
				});
			for (int frame = 0; (frame < 600) && (not DragDrop::HasNewText()); ++frame)
			{
				(void)System::Update();
			}
			accepted = DragDrop::GetDroppedText();
		}, EngineOption::Renderer::OpenGL), 0);

	EXPECT_FALSE(hoveredRefused);
	EXPECT_TRUE(refused.empty());
	ASSERT_TRUE(hoveredAccepted.has_value());
	EXPECT_EQ(hoveredAccepted->itemType, DragItemType::Text);
	EXPECT_EQ(hoveredAccepted->cursorPos, (Point{ 200, 100 }));
	ASSERT_EQ(accepted.size(), 1u);
	EXPECT_EQ(accepted[0].text, U"taken");
	EXPECT_EQ(accepted[0].pos, (Point{ 200, 100 }));
}

TEST(XdndDrag, FilesDraggedOutOfTheWindowReachTheOtherProgram)
{
	test::OwnXServer server;
	ASSERT_TRUE(server.ready());
	const test::TemporaryDirectory folder;
	test::WriteBytes(folder / U"one.txt", "1");
	test::WriteBytes(folder / U"two words.txt", "2");
	// This file puts something in the directory "sub"; the directory itself is what gets dragged.
	test::WriteBytes(folder / U"sub/three", "3");
	std::vector<std::string> output;
	int peerExit = -1;
	bool available = false;

	EXPECT_EQ(test::RunEngineWith([&]
		{
			(void)System::Update();
			const Point client = PlaceWindow(Point{ 0, 0 });
			available = DragDrop::IsDragOutAvailable();
			// The peer's window covers x 900 to 1099 and y 100 to 299, so both pointer positions
			// used below, 950, 150 and 960, 160, lie inside it.
			test::PeerProcess peer{ { "receive", "900", "100", "200", "200" } };
			// The peer prints "ready" once its window is mapped; a drag begun earlier might find
			// nothing there. A failed ASSERT leaves only this lambda, and the test goes on to the
			// checks below.
			ASSERT_EQ(peer.readLine(), "ready");

			// The drag starts in the window, and the pointer goes over to the other program's
			// window and lets go.
			PressAndDrag(client, { folder / U"one.txt", folder / U"two words.txt", folder / U"sub" });
			// The pointer is moved from a second thread so that the engine's frames can run on
			// this one meanwhile.
			std::thread person{ [&]
				{
					std::this_thread::sleep_for(std::chrono::milliseconds{ 300 });
					(void)test::Shell("xdotool mousemove 950 150");
					std::this_thread::sleep_for(std::chrono::milliseconds{ 300 });
					(void)test::Shell("xdotool mousemove 960 160");
					std::this_thread::sleep_for(std::chrono::milliseconds{ 500 });
					(void)test::Shell("xdotool mouseup 1");
				} };
			Frames(5);
			// The thread has to be joined before it goes out of scope, and by then the button has
			// been released.
			person.join();

			output = RestOf(peer);

			// RestOf has read up to the end of the output, so the peer is ending by now. Its code
			// is 0 after a finished drop and 2 when it ran out of time.
			peerExit = peer.wait(std::chrono::seconds{ 30 });
			Frames(3);
		}, EngineOption::Renderer::OpenGL), 0);

	EXPECT_TRUE(available);
	EXPECT_EQ(peerExit, 0);
	ASSERT_FALSE(output.empty());
	EXPECT_EQ(output.back(), "done");
	EXPECT_NE(std::find(output.begin(), output.end(), "position 960 160"), output.end()) << "the drag hovered there";
	// The peer prints the uri lines one after another right before "done", so this range holds
	// them and nothing else.
	const std::vector<std::string> uris(std::find_if(output.begin(), output.end(), [](const std::string& l) { return l.starts_with("uri "); }),
		std::find(output.begin(), output.end(), "done"));
	const std::string base = ("uri file://" + folder.native());
	// The order is that of the drag. The space is escaped as %20, and the directory is marked by
	// its trailing slash.
	EXPECT_EQ(uris, (std::vector<std::string>{ base + "one.txt", base + "two%20words.txt", base + "sub/" }));
}

TEST(XdndDrag, EscapeCancelsADragOut)
{
	test::OwnXServer server;
	ASSERT_TRUE(server.ready());
	const test::TemporaryDirectory folder;
	test::WriteBytes(folder / U"one.txt", "1");
	std::vector<std::string> output;

	EXPECT_EQ(test::RunEngineWith([&]
		{
			(void)System::Update();
			const Point client = PlaceWindow(Point{ 0, 0 });
			test::PeerProcess peer{ { "receive", "900", "100", "200", "200" } };
			ASSERT_EQ(peer.readLine(), "ready");
			PressAndDrag(client, { folder / U"one.txt" });
			std::thread person{ [&]
				{
					// Escape is pressed while the pointer is over the peer and the button still
					// down. The button is let go 300 ms later, so the release comes after the
					// cancel and must not drop.
					std::this_thread::sleep_for(std::chrono::milliseconds{ 300 });
					(void)test::Shell("xdotool mousemove 950 150");
					std::this_thread::sleep_for(std::chrono::milliseconds{ 500 });
					(void)test::Shell("xdotool keydown Escape");
					std::this_thread::sleep_for(std::chrono::milliseconds{ 300 });
					(void)test::Shell("xdotool mouseup 1 keyup Escape");
				} };
			Frames(5);
			person.join();

			output = RestOf(peer);

			Frames(3);
		}, EngineOption::Renderer::OpenGL), 0);

	ASSERT_FALSE(output.empty());
	// "ready" was read before the drag, so the first line left is the first hover over the peer.
	EXPECT_EQ(output.front(), "position 950 150");
	EXPECT_EQ(output.back(), "leave") << "cancelled, not dropped";
	EXPECT_EQ(std::count_if(output.begin(), output.end(), [](const std::string& l) { return l.starts_with("uri "); }), 0);
}

// A program that hides its cursor asks the UI thread for it every frame: while the person drags
// files out of the window its frames go on, however long the button is held.
TEST(XdndDrag, TheFramesGoOnWhileFilesAreDraggedOut)
{
	test::OwnXServer server;
	ASSERT_TRUE(server.ready());
	const test::TemporaryDirectory folder;
	test::WriteBytes(folder / U"one.txt", "1");
	// Counted by the frame loop and read by the thread that moves the pointer.
	std::atomic<int> frames{ 0 };
	// Written by the second thread and read only after its join, so it needs no atomic.
	int framesWhileDragging = -1;
	std::vector<std::string> output;

	EXPECT_EQ(test::RunEngineWith([&]
		{
			(void)System::Update();
			const Point client = PlaceWindow(Point{ 0, 0 });
			test::PeerProcess peer{ { "receive", "900", "100", "200", "200" } };
			ASSERT_EQ(peer.readLine(), "ready");
			PressAndDrag(client, { folder / U"one.txt" });
			std::atomic<bool> released{ false };
			std::thread person{ [&]
				{
					std::this_thread::sleep_for(std::chrono::milliseconds{ 300 });
					(void)test::Shell("xdotool mousemove 950 150");
					const int before = frames.load();
					// Waits at most 100 times 20 ms, about two seconds, for five more frames, and
					// stops as soon as they have run. The button is down all this time.
					for (int wait = 0; (wait < 100) && ((frames.load() - before) < 5); ++wait)
					{
						std::this_thread::sleep_for(std::chrono::milliseconds{ 20 });
					}
					framesWhileDragging = (frames.load() - before);
					(void)test::Shell("xdotool mouseup 1");
					// Set after the release, so the frame loop covers the whole drag.
					released = true;
				} };

			while (not released)
			{
				Cursor::RequestStyle(CursorStyle::Hidden);
				(void)System::Update();
				++frames;
			}

			person.join();

			output = RestOf(peer);

			Frames(3);
		}, EngineOption::Renderer::OpenGL), 0);

	EXPECT_GE(framesWhileDragging, 5) << "frames ran while the button was held";
	ASSERT_FALSE(output.empty());
	EXPECT_EQ(output.back(), "done") << "and the drop still arrived";
}
