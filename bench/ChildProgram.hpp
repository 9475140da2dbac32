// What the benchmarks that start programs again and again (bench_startup, bench_memory) share: a
// program's command line and environment as posix_spawn takes them, and the median of their
// figures. The child writes its stamps to descriptor 3 (StartupStamp.hpp).
#pragma once
#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace bench
{
	/// The words of a command line ("/usr/bin/env NAME=value path" and the like), split at spaces.
	inline std::vector<std::string> Words(const std::string& text)
	{
		std::istringstream stream{ text };
		std::vector<std::string> words;

		for (std::string word; stream >> word;)
		{
			words.push_back(word);
		}

		return words;
	}

	/// This process's environment with the program's own variables in place of the same names (one
	/// given as a name alone, "NAME" without '=', is left out), and BENCH_STAMP_FD=3.
	inline std::vector<std::string> ChildEnvironment(const std::vector<std::string>& own)
	{
		std::vector<std::string> environment;

		for (char** variable = environ; *variable; ++variable)
		{
			const std::string_view entry{ *variable };
			const std::string_view name = entry.substr(0, entry.find('='));
			const bool replaced = std::any_of(own.begin(), own.end(),
				[&](const std::string& mine) { return ((mine == name) || mine.starts_with(std::string{ name } + "=")); });

			if (not replaced)
			{
				environment.emplace_back(*variable);
			}
		}

		std::copy_if(own.begin(), own.end(), std::back_inserter(environment),
			[](const std::string& mine) { return (mine.find('=') != std::string::npos); });
		environment.emplace_back("BENCH_STAMP_FD=3");
		return environment;
	}

	/// The strings as posix_spawn takes them, ended by a null pointer; they must outlive it.
	inline std::vector<char*> Pointers(std::vector<std::string>& strings)
	{
		std::vector<char*> pointers;

		for (std::string& text : strings)
		{
			pointers.push_back(text.data());
		}

		pointers.push_back(nullptr);
		return pointers;
	}

	/// The median of the values; 0 for none.
	inline double Median(std::vector<double> values)
	{
		if (values.empty())
		{
			return 0.0;
		}

		std::sort(values.begin(), values.end());
		const size_t half = (values.size() / 2);
		return ((values.size() % 2) ? values[half] : ((values[half - 1] + values[half]) / 2));
	}
}
