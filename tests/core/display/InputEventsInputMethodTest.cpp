// Typing through a real input method: an IBus daemon of the test's own on a private session bus,
// with ibus-table and a small table made here, keys typed through an X server of the test's own,
// and the composition, the candidate list and the committed text read by the program. Then a
// daemon that stops answering.
#include <gmock/gmock.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>
#include <Morvane.hpp>
#include "core/input/detail/CTextInput.hpp"
#include "core/display/TitledWindow.hpp"
#include "core/input/detail/IMorvaneTextInput.hpp"
#include "fakes/SDLEvents.hpp"
#include "support/EngineRunner.hpp"
#include "support/SessionBus.hpp"
#include "support/ScopedVariable.hpp"
#include "support/TemporaryDirectory.hpp"
#include "support/XSession.hpp"

using namespace qrv;
using namespace std::chrono_literals;

namespace
{
	// Seven candidates for "a", in this order (the frequencies decide it); one for "b".
	constexpr const char* TableSource = R"(SCIM_Generic_Table_Phrase_Library_TEXT
VERSION_1_0
BEGIN_DEFINITION
LICENSE = LGPL
UUID = 5e1f3a4c-7b2d-4c8e-9a10-2b3c4d5e6f70
SERIAL_NUMBER = 20260101
ICON = ibus-table.svg
SYMBOL = T
NAME = Tiny
DESCRIPTION = A few words
LANGUAGES = zh_CN
AUTHOR = Morvane
STATUS_PROMPT = T
VALID_INPUT_CHARS = abcdefghijklmnopqrstuvwxyz
LAYOUT = us
MAX_KEY_LENGTH = 4
AUTO_COMMIT = FALSE
AUTO_SELECT = FALSE
DEF_FULL_WIDTH_PUNCT = FALSE
DEF_FULL_WIDTH_LETTER = FALSE
USER_CAN_DEFINE_PHRASE = FALSE
PINYIN_MODE = FALSE
DYNAMIC_ADJUST = FALSE
SELECT_KEYS = 1,2,3,4,5
ORIENTATION = TRUE
END_DEFINITION
BEGIN_TABLE
a	一	100
a	二	90
a	三	80
a	四	70
a	五	60
a	六	50
a	七	40
b	八	100
END_TABLE
)";

	bool OnPath(const std::string& program)
	{
		return (std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0);
	}

	// ibus-daemon with the table engine, in folders of its own, on a private session bus that the
	// program is on too, as on a desktop (SDL's own input-method client needs that bus, so only
	// there can it get in the way). The program finds the daemon as it finds a desktop's: by the
	// address file under XDG_CONFIG_HOME, named after the display.
	class IBusDaemon
	{
	public:

		IBusDaemon()
		{
			for (const char* program : { "ibus-daemon", "ibus", "ibus-table-createdb", "dbus-daemon" })
			{
				if (not OnPath(program))
				{
					m_missing = program;
					return;
				}
			}

			char folder[] = "/tmp/morvane-ibus-XXXXXX";

			if (not ::mkdtemp(folder))
			{
				m_problem = "no scratch folder";
				return;
			}

			m_folder = folder;
			namespace fs = std::filesystem;
			// The table engine lists tables from the data folder and opens them from the home one.
			fs::create_directories(m_folder / "data/ibus-table/byo-tables");
			fs::create_directories(m_folder / "home/.ibus/byo-tables");
			fs::create_directories(m_folder / "config");
			fs::create_directories(m_folder / "cache");
			std::ofstream{ m_folder / "tiny.txt" } << TableSource;
			const std::string table = (m_folder / "home/.ibus/byo-tables/tiny.db").string();

			if (std::system(("ibus-table-createdb -s '" + (m_folder / "tiny.txt").string() + "' -n '" + table + "' >/dev/null 2>&1").c_str()) != 0)
			{
				m_problem = "ibus-table-createdb could not make the table";
				return;
			}

			fs::copy_file(table, m_folder / "data/ibus-table/byo-tables/tiny.db");
			m_bus.emplace();

			if (m_bus->address().empty())
			{
				m_problem = "dbus-daemon did not start a session bus";
				return;
			}

			m_config.emplace("XDG_CONFIG_HOME", (m_folder / "config").string());
			m_address.emplace("IBUS_ADDRESS", std::nullopt);

			m_pid = ::fork();

			if (m_pid == 0)
			{
				::setsid();
				const int log = ::open((m_folder / "daemon.log").c_str(), (O_WRONLY | O_CREAT | O_TRUNC), 0644);
				::dup2(log, 1);
				::dup2(log, 2);
				::setenv("HOME", (m_folder / "home").c_str(), 1);
				::setenv("XDG_DATA_HOME", (m_folder / "data").c_str(), 1);
				::setenv("XDG_CACHE_HOME", (m_folder / "cache").c_str(), 1);
				::setenv("GSETTINGS_BACKEND", "memory", 1);
				::execlp("ibus-daemon", "ibus-daemon", "--single", "--panel=disable", "--emoji-extension=disable", "--cache=refresh",
					static_cast<char*>(nullptr));
				::_exit(127);
			}

			// The daemon is up once the command-line client reaches it; the engine once it is the
			// global one. Both are slow on a busy machine (the engine is a Python program).
			const auto deadline = (std::chrono::steady_clock::now() + 90s);

			while (std::chrono::steady_clock::now() < deadline)
			{
				if ((std::system("ibus engine table:tiny >/dev/null 2>&1") == 0) && (test::Shell("ibus engine") == "table:tiny"))
				{
					m_ready = true;
					return;
				}

				std::this_thread::sleep_for(300ms);
			}

			m_problem = "the IBus daemon or its table engine did not start within 90 s; its log:\n" + log();
		}

		~IBusDaemon()
		{
			if (0 < m_pid)
			{
				// The daemon and its engine share the process group.
				::kill(-m_pid, SIGTERM);
				int status = 0;

				for (int i = 0; (i < 100) && (::waitpid(m_pid, &status, WNOHANG) == 0); ++i)
				{
					std::this_thread::sleep_for(50ms);
				}

				::kill(-m_pid, SIGKILL);
				(void)::waitpid(m_pid, &status, WNOHANG);
			}

			m_address.reset();
			m_config.reset();
			m_bus.reset();

			if (not m_folder.empty())
			{
				std::error_code ignored;
				std::filesystem::remove_all(m_folder, ignored);
			}
		}

		IBusDaemon(const IBusDaemon&) = delete;

		IBusDaemon& operator=(const IBusDaemon&) = delete;

		/// The program that is not installed, or empty.
		[[nodiscard]] const std::string& missing() const { return m_missing; }

		[[nodiscard]] bool ready() const { return m_ready; }

		[[nodiscard]] const std::string& problem() const { return m_problem; }

		[[nodiscard]] std::string log() const
		{
			std::ifstream file{ m_folder / "daemon.log" };
			return std::string{ std::istreambuf_iterator<char>{ file }, std::istreambuf_iterator<char>{} };
		}

	private:

		std::filesystem::path m_folder;

		std::string m_missing;

		std::string m_problem;

		pid_t m_pid = -1;

		bool m_ready = false;

		std::optional<test::PrivateSessionBus> m_bus;

		std::optional<test::ScopedVariable> m_config;

		std::optional<test::ScopedVariable> m_address;
	};

	bool NextFrame()
	{
		fakes::WaitForUIThread();
		return System::Update();
	}

	// What the program sees in one frame.
	struct Seen
	{
		String chars;

		String composition;

		EditingState editing;

		CandidateState candidates;
	};

	Seen Sample()
	{
		const IMorvaneTextInput* input = MORVANE_ENGINE(TextInput);
		return Seen{ TextInput::GetRawInput(), TextInput::GetEditingText(), TextInput::GetEditingState(), input->getCandidates() };
	}

	// Frames until `done` holds for what the program sees (at most about 30 s); the characters of
	// every frame are gathered.
	Seen WaitFor(const std::function<bool(const Seen&)>& done)
	{
		Seen seen;
		String chars;

		for (int frame = 0; frame < 3000; ++frame)
		{
			(void)NextFrame();
			seen = Sample();
			chars += seen.chars;
			seen.chars = chars;

			if (done(seen))
			{
				break;
			}

			std::this_thread::sleep_for(10ms);
		}

		return seen;
	}

	std::vector<String> Candidates(const CandidateState& state)
	{
		return std::vector<String>(state.candidates.begin(), state.candidates.end());
	}

	// The table engine pads each candidate with a space (where a comment would follow).
	std::vector<String> Trimmed(std::vector<String> candidates)
	{
		for (String& candidate : candidates)
		{
			while ((not candidate.empty()) && (candidate.back() == U' '))
			{
				candidate.pop_back();
			}
		}

		return candidates;
	}
}

TEST(InputMethod, CandidatesPagingSelectionAndTheCommittedText)
{
	const test::OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";
	const IBusDaemon daemon;

	if (not daemon.missing().empty())
	{
		GTEST_SKIP() << daemon.missing() << " is not installed (scripts/packages.txt: ibus, ibus-table, dbus-daemon)";
	}

	ASSERT_TRUE(daemon.ready()) << daemon.problem();

	bool available = false;
	Seen composing, nextPage, moved, committed, backspaced, typedWhileOff;
	String text{ U"x" };

	EXPECT_EQ(test::RunEngineWith([&]
		{
			const unsigned long window = test::ShowTitledWindow("Taldrin input method");
			ASSERT_NE(window, 0u);
			available = TextInput::IsCandidateListAvailable();

			test::TypeText(window, "a");
			composing = WaitFor([](const Seen& seen) { return (0 < seen.candidates.count); });

			test::PressKey(window, "Page_Down");
			nextPage = WaitFor([](const Seen& seen) { return (0 < seen.candidates.pageStart); });

			test::PressKey(window, "Down");
			moved = WaitFor([&](const Seen& seen) { return (seen.candidates.selection != nextPage.candidates.selection); });

			test::PressKey(window, "space");
			committed = WaitFor([](const Seen& seen) { return not seen.chars.empty(); });
			(void)TextInput::UpdateText(text);

			// Backspace edits the composition, not the program's text.
			test::TypeText(window, "b");
			(void)WaitFor([](const Seen& seen) { return not seen.composition.empty(); });
			test::PressKey(window, "BackSpace");
			backspaced = WaitFor([](const Seen& seen) { return seen.composition.empty(); });
			(void)TextInput::UpdateText(text);

			// Off, the keys type by the layout alone.
			MORVANE_ENGINE(TextInput)->enableIME(false);
			test::TypeText(window, "a");
			typedWhileOff = WaitFor([](const Seen& seen) { return not seen.chars.empty(); });
			MORVANE_ENGINE(TextInput)->enableIME(true);
		}, EngineOption::Renderer::OpenGL), 0);

	EXPECT_TRUE(available);

	// "a" is being composed (the table engine shows the selected candidate in its place); its
	// seven candidates show five to a page. The engine lists the later pages' candidates only
	// once they are asked for.
	EXPECT_EQ(composing.composition, U"一");
	EXPECT_EQ(composing.chars, U"") << "the key the input method took typed a character too";
	EXPECT_GE(composing.candidates.count, 5u);
	EXPECT_EQ(composing.candidates.pageSize, 5u);
	EXPECT_EQ(composing.candidates.pageStart, 0u);
	EXPECT_THAT(Trimmed(Candidates(composing.candidates)), ::testing::ElementsAre(U"一", U"二", U"三", U"四", U"五"));
	EXPECT_EQ(composing.candidates.selection, Optional<int32>{ 0 });

	// The next page holds the last two.
	EXPECT_EQ(nextPage.candidates.count, 7u);
	EXPECT_EQ(nextPage.candidates.pageSize, 5u);
	EXPECT_EQ(nextPage.candidates.pageStart, 5u);
	EXPECT_THAT(Trimmed(Candidates(nextPage.candidates)), ::testing::ElementsAre(U"六", U"七"));
	EXPECT_EQ(nextPage.composition, U"六");
	EXPECT_EQ(nextPage.candidates.selection, Optional<int32>{ 5 });
	EXPECT_EQ(moved.candidates.selection, Optional<int32>{ 6 });
	EXPECT_EQ(moved.composition, U"七");

	// Space commits the selected candidate, and the composition and its list end with it.
	EXPECT_EQ(committed.chars, U"七");
	EXPECT_EQ(committed.composition, U"");
	EXPECT_EQ(committed.candidates.count, 0u);
	EXPECT_TRUE(committed.candidates.candidates.empty());

	EXPECT_EQ(backspaced.chars, U"") << "Backspace reached the program while it edited the composition";
	EXPECT_EQ(backspaced.candidates.count, 0u);
	EXPECT_EQ(text, U"x七");

	EXPECT_EQ(typedWhileOff.chars, U"a");
	EXPECT_EQ(typedWhileOff.composition, U"");
	EXPECT_EQ(typedWhileOff.candidates.count, 0u);
}

TEST(InputMethod, TheCandidateStateIsThePageThatHoldsTheSelection)
{
	const std::vector<std::string> seven{ "1", "2", "3", "4", "5", "6", "7" };

	struct Case
	{
		const char* what;
		std::vector<std::string> all;
		uint32 pageSize;
		uint32 selected;
		bool shown;
		std::vector<String> page;
		uint32 pageStart;
		uint32 count;
		Optional<int32> selection;
	};

	const Case cases[] = {
		{ "first page", seven, 5, 0, true, { U"1", U"2", U"3", U"4", U"5" }, 0, 7, 0 },
		{ "last page, cut at the count", seven, 5, 6, true, { U"6", U"7" }, 5, 7, 6 },
		{ "page boundary", seven, 5, 5, true, { U"6", U"7" }, 5, 7, 5 },
		{ "no selection shown", seven, 5, 3, false, { U"1", U"2", U"3", U"4", U"5" }, 0, 7, none },
		{ "no page size: one page", seven, 0, 4, true, { U"1", U"2", U"3", U"4", U"5", U"6", U"7" }, 0, 7, 4 },
		{ "selection past the end", seven, 5, 40, true, { U"6", U"7" }, 5, 7, 6 },
		{ "hidden list", {}, 5, 0, true, {}, 0, 0, none },
	};

	for (const Case& c : cases)
	{
		const CandidateState state = CTextInput::MakeCandidateState(c.all, c.pageSize, c.selected, c.shown);
		EXPECT_EQ(Candidates(state), c.page) << c.what;
		EXPECT_EQ(state.pageStart, c.pageStart) << c.what;
		EXPECT_EQ(state.count, c.count) << c.what;
		EXPECT_EQ(state.selection, c.selection) << c.what;
	}
}

namespace
{
	// Frames until the condition holds or the time is up; false when it held only after that (a
	// frame waits for the UI thread, which may be held up itself).
	bool FramesUntil(const std::function<bool()>& done, const std::chrono::seconds timeout)
	{
		const auto deadline = (std::chrono::steady_clock::now() + timeout);

		while (std::chrono::steady_clock::now() < deadline)
		{
			(void)NextFrame();

			if (done())
			{
				return (std::chrono::steady_clock::now() < deadline);
			}

			std::this_thread::sleep_for(10ms);
		}

		return false;
	}
}

// A daemon that takes the keys and never answers them (peer/SilentIBus.cpp): each key used to
// wait 5 s for it with the window's thread stopped, so typing "hel" took half a minute. Its late
// answer to the key that was typed without it, a commit and a composition, changes nothing: the
// key is typed once, nothing is composed, and the daemon is told to drop what it composed.
TEST(SilentInputMethod, KeysAreTypedWhileTheDaemonDoesNotAnswerAndItsLateAnswersChangeNothing)
{
	const test::OwnXServer server;
	ASSERT_TRUE(server.ready()) << "Xvfb could not be started";
	const test::PrivateSessionBus bus;
	ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start a session bus";
	const test::TemporaryDirectory folder;
	test::ChildProcess daemon{ MORVANE_SILENT_IBUS, folder.native(U"daemon.txt") };
	const auto said = [&](const std::string& line) { return (("\n" + daemon.standardError()).find("\n" + line + "\n") != std::string::npos); };

	for (int wait = 0; (wait < 1000) && (not said("ready")); ++wait)
	{
		std::this_thread::sleep_for(10ms);
	}

	ASSERT_TRUE(said("ready")) << daemon.standardError();
	const test::ScopedVariable address{ "IBUS_ADDRESS", bus.address() };

	bool available = false, typedInTime = false, answeredLate = false, resetLate = false;
	String typed, typedLate, composedLate, typedAfter;

	EXPECT_EQ(test::RunEngineWith([&]
		{
			const unsigned long window = test::ShowTitledWindow("Taldrin silent input method");
			ASSERT_NE(window, 0u);
			available = TextInput::IsCandidateListAvailable();

			// Waiting 5 s a key, three keys and their releases take 30 s.
			test::TypeText(window, "hel");
			typedInTime = FramesUntil([&] { typed += TextInput::GetRawInput(); return (typed.size() >= 3); }, 12s);

			// Answered at last: the keys it kept as taken, which were used as typed all the same;
			// from now on it answers each key at once, typing it in capitals itself.
			::kill(daemon.pid(), SIGUSR1);
			answeredLate = FramesUntil([&] { typedLate += TextInput::GetRawInput(); return said("answered 1"); }, 10s);
			(void)FramesUntil([&] { typedLate += TextInput::GetRawInput(); return false; }, 1s);
			composedLate = TextInput::GetEditingText();
			test::TypeText(window, "lo");
			resetLate = said("reset");
			(void)FramesUntil([&] { typedAfter += TextInput::GetRawInput(); return (typedAfter.size() >= 2); }, 10s);
		}, EngineOption::Renderer::OpenGL), 0);

	EXPECT_TRUE(available) << "the engine's IBus client did not reach the daemon";
	EXPECT_TRUE(typedInTime) << "typed so far: " << typed.narrow();
	EXPECT_EQ(typed, U"hel");
	EXPECT_TRUE(said("key 104 press")) << "the first key did not reach the daemon:\n" << daemon.standardError();
	EXPECT_TRUE(answeredLate) << daemon.standardError();
	EXPECT_EQ(typedLate, U"") << "the late answer typed the key a second time";
	EXPECT_EQ(composedLate, U"") << "the late answer's composition was shown";
	EXPECT_TRUE(resetLate) << "what the late answer composed was left in the daemon:\n" << daemon.standardError();
	EXPECT_EQ(typedAfter, U"LO") << "the daemon's own answers were not used";
}
