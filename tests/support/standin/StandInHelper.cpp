// The stand-in for the program's helper process (support/StandInHelper.hpp): it takes each request as
// the helper does, then writes what $MORVANE_STAND_IN_ANSWER says to the request's output file and
// says it is done. It is the engine's helper only in how it is recognised (and so ends with its
// program); it runs none of the program's work.
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>
#include <sys/socket.h>
#include <unistd.h>
#include "platform/process/HelperProcess.hpp"
#include "support/StandInHelper.hpp"

namespace
{
	using namespace qrv;

	// What the helper sends: its ready byte, then for each request that it took it and that the work
	// is done.
	constexpr std::uint8_t Ready = 1;
	constexpr std::uint8_t Taken = 2;
	constexpr std::uint8_t Done = 1;
	constexpr std::uint8_t Failed = 0;

	bool Send(const int socket, const std::uint8_t byte)
	{
		return (::send(socket, &byte, 1, MSG_NOSIGNAL) == 1);
	}

	bool ReadInput(const int socket, std::uint64_t size)
	{
		char buffer[1 << 16];
		while (size > 0)
		{
			const ssize_t got = ::read(socket, buffer, std::min<std::uint64_t>(size, sizeof(buffer)));
			if (got <= 0)
			{
				return false;
			}
			size -= static_cast<std::uint64_t>(got);
		}
		return true;
	}

	std::optional<test::StandInAnswer> ReadAnswer()
	{
		const char* path = std::getenv(test::StandInAnswerVariable);
		std::ifstream file{ (path ? path : ""), std::ios::binary };
		const std::vector<std::uint8_t> bytes{ std::istreambuf_iterator<char>{ file }, std::istreambuf_iterator<char>{} };
		return (file.bad() ? std::nullopt : test::StandInAnswerOf(bytes));
	}

	bool Write(const int fd, const test::StandInAnswer& answer)
	{
		for (const test::StandInAnswer::Piece& piece : answer.pieces)
		{
			if (::pwrite(fd, piece.bytes.data(), piece.bytes.size(), static_cast<off_t>(piece.offset)) != static_cast<ssize_t>(piece.bytes.size()))
			{
				return false;
			}
		}
		return ((not answer.size) || (::ftruncate(fd, static_cast<off_t>(*answer.size)) == 0));
	}
}

int main()
{
	if (not platform::detail::IsHelperProcess())
	{
		return 2;
	}
	const int socket = platform::detail::HelperSocketFD;
	// The children that cut a file go on their own.
	std::signal(SIGCHLD, SIG_IGN);
	if (not Send(socket, Ready))
	{
		return 0;
	}
	for (;;)
	{
		platform::detail::HelperRequest request{};
		platform::FileDescriptor output;
		if ((not platform::detail::ReceiveHelperRequest(socket, request, output)) || (not ReadInput(socket, request.inputSize))
			|| (not Send(socket, Taken)))
		{
			return 0;
		}

		const std::optional<test::StandInAnswer> answer = ReadAnswer();
		const bool written = (answer && Write(output.get(), *answer));
		if (written && answer->cutAfterMicroseconds)
		{
			if (::fork() == 0)
			{
				::close(socket);
				::usleep(*answer->cutAfterMicroseconds);
				(void)::ftruncate(output.get(), 0);
				::_exit(0);
			}
		}
		output.reset();
		if (not Send(socket, (written ? Done : Failed)))
		{
			return 0;
		}
	}
}
