// The session bus as the environment names it, read without GIO.
#include <gtest/gtest.h>
#include "platform/gio/SessionBus.hpp"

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
