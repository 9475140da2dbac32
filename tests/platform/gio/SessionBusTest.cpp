// The session bus as the environment names it, read without GIO, and the buses asked whether they
// answer.
#include <gtest/gtest.h>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include "platform/gio/SessionBus.hpp"
#include "support/ScopedVariable.hpp"
#include "support/SessionBus.hpp"
#include "support/TemporaryDirectory.hpp"

using qrv::platform::UnixSocketName;

TEST(SessionBus, AnAddressNamesItsUnixSocketsInOrder)
{
	struct Case
	{
		const char* address;

		std::vector<UnixSocketName> sockets;

		bool others;
	};

	const Case cases[] = {
		{ "unix:path=/run/user/1000/bus", { { false, "/run/user/1000/bus" } }, false },
		{ "unix:abstract=/tmp/dbus-Ab12,guid=5f3e", { { true, "/tmp/dbus-Ab12" } }, false },
		// Escaped bytes are decoded; a '%' without two hex digits after it is kept.
		{ "unix:guid=1,path=/tmp/a%20b%2C%zz%4", { { false, "/tmp/a b,%zz%4" } }, false },
		{ "tcp:host=localhost,port=1;unix:path=/x;;unix:abstract=y", { { false, "/x" }, { true, "y" } }, true },
		{ "disabled:", {}, false },
		{ "unix:tmpdir=/tmp", {}, false },
		{ "launchd:env=X", {}, true },
		{ "", {}, false },
		{ "no colon;:path=/x", {}, false },
	};

	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.address);
		bool others = true;
		EXPECT_EQ(qrv::platform::UnixSocketsOf(c.address, others), c.sockets);
		EXPECT_EQ(others, c.others);
	}
}

// Each bus is asked where a D-Bus client would connect, both at once, within the bound: a bus
// answers; a socket that closes, answers with something else or says nothing fails; where nothing
// listens, or only a transport a client must try itself is named, nothing is asked.
TEST(SessionBus, EachBusIsAskedWithinTheBoundAndOnlyABusAnswers)
{
	using qrv::platform::BusAnswer;
	using qrv::test::BrokenBus;
	const qrv::test::TemporaryDirectory folder;
	const qrv::test::PrivateSessionBus bus;
	ASSERT_FALSE(bus.address().empty()) << "dbus-daemon did not start";
	const BrokenBus closes{ folder.native(U"closes"), BrokenBus::Answer::Closes };
	const BrokenBus garbage{ folder.native(U"garbage"), BrokenBus::Answer::Garbage };
	const BrokenBus silent{ folder.native(U"silent"), BrokenBus::Answer::Nothing };
	ASSERT_TRUE(closes.ready() && garbage.ready() && silent.ready());

	struct Case
	{
		const char* what;

		std::optional<std::string> session;

		std::optional<std::string> system;

		BusAnswer sessionAnswer;

		BusAnswer systemAnswer;
	};

	const Case cases[] = {
		{ "two buses", bus.address(), bus.address(), BusAnswer::Answers, BusAnswer::Answers },
		{ "the first socket that takes the connection", ("unix:path=/nonexistent/bus;" + bus.address()), "disabled:", BusAnswer::Answers, BusAnswer::NotAsked },
		{ "closes and garbage", closes.address(), garbage.address(), BusAnswer::Fails, BusAnswer::Fails },
		{ "a silent session bus", silent.address(), bus.address(), BusAnswer::Fails, BusAnswer::Answers },
		{ "a silent system bus", bus.address(), silent.address(), BusAnswer::Answers, BusAnswer::Fails },
		{ "nothing listens, another transport", "unix:path=/nonexistent/bus", "tcp:host=localhost,port=1", BusAnswer::NotAsked, BusAnswer::NotAsked },
	};

	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		const qrv::test::ScopedVariable session{ "DBUS_SESSION_BUS_ADDRESS", c.session };
		const qrv::test::ScopedVariable system{ "DBUS_SYSTEM_BUS_ADDRESS", c.system };
		const qrv::platform::BusAnswers answers = qrv::platform::AskBuses(std::chrono::seconds{ 1 });
		EXPECT_EQ(answers.session, c.sessionAnswer);
		EXPECT_EQ(answers.system, c.systemAnswer);
	}

	// A listener that takes no connection and whose queue is full: a client would wait in its
	// connect() there.
	const std::string fullPath = folder.native(U"full");
	sockaddr_un full{};
	full.sun_family = AF_UNIX;
	std::snprintf(full.sun_path, sizeof(full.sun_path), "%s", fullPath.c_str());
	const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
	ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&full), sizeof(full)), 0);
	ASSERT_EQ(::listen(listener, 0), 0);
	std::vector<int> queued;

	for (bool taken = true; taken && (queued.size() < 64);)
	{
		const int fd = ::socket(AF_UNIX, (SOCK_STREAM | SOCK_NONBLOCK), 0);
		taken = (::connect(fd, reinterpret_cast<const sockaddr*>(&full), sizeof(full)) == 0);
		queued.push_back(fd);
	}

	ASSERT_LT(queued.size(), 64u) << "the queue never filled";

	const qrv::test::ScopedVariable session{ "DBUS_SESSION_BUS_ADDRESS", "unix:path=" + fullPath };
	EXPECT_EQ(qrv::platform::AskBuses(std::chrono::seconds{ 1 }).session, BusAnswer::Fails);

	for (const int fd : queued)
	{
		::close(fd);
	}

	::close(listener);
}
