// The time stamps the programs bench_startup runs write for it: when BENCH_STAMP_FD names an open
// descriptor, Stamp writes one "<name> <nanoseconds>" line there (CLOCK_MONOTONIC); otherwise
// nothing. Shared by the engine's program and the plain SDL2 + OpenGL one, so both report alike.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace bench
{
	inline void Stamp(const char* name)
	{
		static const int fd = []
			{
				const char* value = std::getenv("BENCH_STAMP_FD");
				return (value ? std::atoi(value) : -1);
			}();

		if (fd < 0)
		{
			return;
		}

		timespec now{};
		::clock_gettime(CLOCK_MONOTONIC, &now);
		::dprintf(fd, "%s %lld\n", name, (static_cast<long long>(now.tv_sec) * 1000000000LL) + now.tv_nsec);
	}
}
