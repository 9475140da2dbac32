// The values the IBus daemon sends, read as the signals carry them (GVariant, in IBus's own
// serialised form): what they give, and that anything else is refused without a crash; and where
// the daemon is found.
#include <gmock/gmock.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <glib.h>
#include "platform/ibus/IBusInputContext.hpp"

using namespace qrv::platform::ibus;

namespace
{
	// An owned value made from GVariant's text form.
	struct Value
	{
		// g_variant_new_parsed returns a floating reference; sinking it makes this object an
		// owner, which the one unref in the destructor balances. It also reads the text as a
		// format string and ends the program on a parse error, so a mistyped literal stops the
		// whole test run.
		explicit Value(const char* text) : variant{ g_variant_ref_sink(g_variant_new_parsed(text)) } {}

		~Value() { g_variant_unref(variant); }

		// A copy would release the same reference twice.
		Value(const Value&) = delete;

		Value& operator=(const Value&) = delete;

		GVariant* variant;
	};
}

TEST(IBusValues, ThePreeditsTextCursorAndConvertedPart)
{
	struct Case
	{
		const char* what;
		const char* serialised;
		// Passed to ReadPreedit beside the value, as the serialised text holds no cursor of its
		// own.
		uint32_t cursor;
		const char* text;
		// Counted in characters, not bytes, and held to the length of the text: a cursor of 9 in
		// 'ab' gives 2.
		uint32_t expectedCursor;
		// How many characters from the start carry attribute type 3. An attribute's last two
		// numbers are its start and its end, the end not included, so "3, 0, 0, 2" covers
		// characters 0 and 1 and gives 2. In 'abcd' the ranges 0 to 1 and 2 to 4 leave character 1
		// plain, so the count is 1, not 3.
		uint32_t targetLength;
	};

	// Attribute types: 1 underline, 3 background (the part being converted).
	const Case cases[] = {
		{ "plain, underlined", "<('IBusText', @a{sv} {}, 'ka', <('IBusAttrList', @a{sv} {}, [<('IBusAttribute', @a{sv} {}, uint32 1, uint32 1, uint32 0, uint32 2)>])>)>",
			2, "ka", 2, 0 },
		{ "converted head, plain tail", "<('IBusText', @a{sv} {}, '漢字かな', <('IBusAttrList', @a{sv} {}, [<('IBusAttribute', @a{sv} {}, uint32 3, uint32 0, uint32 0, uint32 2)>, <('IBusAttribute', @a{sv} {}, uint32 1, uint32 1, uint32 2, uint32 3)>])>)>",
			1, "漢字かな", 1, 2 },
		{ "the count stops at the first plain character", "<('IBusText', @a{sv} {}, 'abcd', <('IBusAttrList', @a{sv} {}, [<('IBusAttribute', @a{sv} {}, uint32 3, uint32 0, uint32 0, uint32 1)>, <('IBusAttribute', @a{sv} {}, uint32 3, uint32 0, uint32 2, uint32 4)>])>)>",
			0, "abcd", 0, 1 },
		{ "no attributes; a cursor past the end is cut", "<('IBusText', @a{sv} {}, 'ab', <('IBusAttrList', @a{sv} {}, @av [])>)>",
			9, "ab", 2, 0 },
	};

	for (const Case& c : cases)
	{
		// The outer angle brackets of each literal box the tuple in a variant, so the reader has
		// to unwrap it first.
		const Value value{ c.serialised };
		Preedit preedit;
		ASSERT_TRUE(detail::ReadPreedit(value.variant, c.cursor, preedit)) << c.what;
		EXPECT_EQ(preedit.utf8, c.text) << c.what;
		EXPECT_EQ(preedit.cursor, c.expectedCursor) << c.what;
		EXPECT_EQ(preedit.targetLength, c.targetLength) << c.what;
	}
}

TEST(IBusValues, TheLookupTablesCandidatesPageAndSelection)
{
	// After the name and the empty dictionary come the page size 5, the cursor 6 and whether the
	// cursor is visible, then two more fields this test does not check and the candidates, each a
	// complete IBusText.
	const Value value{ "<('IBusLookupTable', @a{sv} {}, uint32 5, uint32 6, true, false, 0,"
		" [<('IBusText', @a{sv} {}, '一', <('IBusAttrList', @a{sv} {}, @av [])>)>, <('IBusText', @a{sv} {}, '二', <('IBusAttrList', @a{sv} {}, @av [])>)>],"
		" @av [])>" };
	LookupTable table;
	ASSERT_TRUE(detail::ReadLookupTable(value.variant, table));
	EXPECT_THAT(table.candidates, ::testing::ElementsAre("一", "二"));
	EXPECT_EQ(table.pageSize, 5u);
	// The cursor comes back as sent although there are only two candidates, unlike the preedit's,
	// which is cut to its text. Code that uses it as an index has to check the range itself.
	EXPECT_EQ(table.cursor, 6u);
	EXPECT_TRUE(table.cursorVisible);
}

TEST(IBusValues, AnythingElseIsRefused)
{
	// Each value has to fail both readers: no tuple at all, a text without its attribute list, a
	// wrong type name, a table with a candidate that is no text, and a tuple without a name.
	const char* const others[] = {
		"<'just a string'>",
		"<('IBusText', @a{sv} {}, 'x')>",
		"<('NotIBusText', @a{sv} {}, 'x', <('IBusAttrList', @a{sv} {}, @av [])>)>",
		"<('IBusLookupTable', @a{sv} {}, uint32 5, uint32 0, true, false, 0, [<'not a text'>], @av [])>",
		"<(uint32 1, uint32 2)>",
	};

	for (const char* serialised : others)
	{
		const Value value{ serialised };
		Preedit preedit;
		LookupTable table;
		EXPECT_FALSE(detail::ReadPreedit(value.variant, 0, preedit)) << serialised;
		EXPECT_FALSE(detail::ReadLookupTable(value.variant, table)) << serialised;
	}

	// An attribute of the wrong shape is left out; the text still reads.
	const Value odd{ "<('IBusText', @a{sv} {}, 'ab', <('IBusAttrList', @a{sv} {}, [<'odd'>])>)>" };
	Preedit preedit;
	ASSERT_TRUE(detail::ReadPreedit(odd.variant, 1, preedit));
	EXPECT_EQ(preedit.utf8, "ab");
	EXPECT_EQ(preedit.targetLength, 0u);
}

namespace
{
	// Sets a variable for one test, and puts back what was there.
	class Variable
	{
	public:
		Variable(const char* name, const char* value) : m_name{ name }
		{
			// The value is copied before the variable changes, because the pointer from getenv may
			// not survive setenv.
			if (const char* previous = std::getenv(name))
			{
				m_previous = previous;
			}

			// A null value means that the variable is unset for the test, which differs from
			// setting it to an empty string.
			if (value)
			{
				::setenv(name, value, 1);
			}
			else
			{
				::unsetenv(name);
			}
		}

		~Variable()
		{
			if (m_previous)
			{
				::setenv(m_name.c_str(), m_previous->c_str(), 1);
			}
			else
			{
				::unsetenv(m_name.c_str());
			}
		}

		Variable(const Variable&) = delete;

		Variable& operator=(const Variable&) = delete;

	private:
		std::string m_name;

		// Empty when the variable was not set, so the destructor can tell that from one set to an
		// empty string.
		std::optional<std::string> m_previous;
	};

	std::string MachineID()
	{
		// Takes the first path that gives a non-empty first line; getline drops the line break,
		// which must not end up in the file name built from the id.
		for (const char* path : { "/var/lib/dbus/machine-id", "/etc/machine-id" })
		{
			std::ifstream file{ path };
			std::string id;

			if (std::getline(file, id) && (not id.empty()))
			{
				return id;
			}
		}

		return {};
	}
}

TEST(IBusValues, TheDaemonsAddressFileForTheDisplay)
{
	const std::string machine = MachineID();

	if (machine.empty())
	{
		GTEST_SKIP() << "this machine has no machine id (the daemon names its address file after it)";
	}

	char folder[] = "/tmp/morvane-ibus-address-XXXXXX";
	// mkdtemp writes the final name into the array, so the paths below may be built from it only
	// after this call.
	ASSERT_NE(::mkdtemp(folder), nullptr);
	const std::filesystem::path configuration{ folder };
	std::filesystem::create_directories(configuration / "ibus/bus");

	// Both variables are cleared so that an IBus session of the person running the tests cannot
	// decide the result.
	const Variable noAddress{ "IBUS_ADDRESS", nullptr };
	const Variable noFile{ "IBUS_ADDRESS_FILE", nullptr };
	const Variable home{ "XDG_CONFIG_HOME", folder };
	const Variable display{ "DISPLAY", ":57.0" };

	EXPECT_EQ(FindDaemonAddress(), "") << "no file";

	const auto write = [&](const std::string& name, const long pid)
		{
			// The temporary stream is closed at the end of the statement, so the file is complete
			// before FindDaemonAddress reads it. Writing the same name again replaces the
			// contents.
			std::ofstream{ configuration / "ibus/bus" / name } << "# This file is created by ibus-daemon, please do not modify it.\n"
				<< "IBUS_ADDRESS=unix:path=/tmp/ibus-socket,guid=0123\n" << "IBUS_DAEMON_PID=" << pid << "\n";
		};

	// The screen number is not part of the name; an empty host is "unix".
	write(machine + "-unix-57", static_cast<long>(::getpid()));
	// The file names this test's own process, which is certain to be running.
	EXPECT_EQ(FindDaemonAddress(), "unix:path=/tmp/ibus-socket,guid=0123");

	{
		const Variable other{ "DISPLAY", ":58" };
		EXPECT_EQ(FindDaemonAddress(), "") << "another display's daemon";
	}

	{
		const Variable address{ "IBUS_ADDRESS", "unix:abstract=/given" };
		EXPECT_EQ(FindDaemonAddress(), "unix:abstract=/given") << "the variable comes first";
	}

	// A daemon that has ended leaves its file behind.
	pid_t ended = ::fork();

	if (ended == 0)
	{
		::_exit(0);
	}

	// A failed fork gives -1, which waitpid would take as any child. Waiting matters too: until it
	// is reaped, the ended child still holds its process number and would look alive.
	ASSERT_LT(0, ended);
	(void)::waitpid(ended, nullptr, 0);
	write(machine + "-unix-57", static_cast<long>(ended));
	EXPECT_EQ(FindDaemonAddress(), "") << "the daemon of the file has ended";

	std::filesystem::remove_all(configuration);
}
