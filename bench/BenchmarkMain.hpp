// BENCHMARK_MAIN for a benchmark whose work goes to the program's helper process (an SVG decode, the
// script check): the helper is this executable again, and serves from the start of its main().
#pragma once
#include <benchmark/benchmark.h>
#include "platform/process/HelperProcess.hpp"

#define MORVANE_BENCHMARK_MAIN_WITH_HELPER() \
	int main(int argc, char** argv) \
	{ \
		::qrv::platform::ServeIfHelper(); \
		::benchmark::Initialize(&argc, argv); \
		if (::benchmark::ReportUnrecognizedArguments(argc, argv)) \
		{ \
			return 1; \
		} \
		::benchmark::RunSpecifiedBenchmarks(); \
		::benchmark::Shutdown(); \
		return 0; \
	}
