/*
 * Keeps one process-wide record of the program's arguments: the entry point's values go in through
 * a single storing call, and the getters read that same record, which holds zero, null and an
 * empty list until then.
 */
#include "base/CommandLineArgs.hpp"
#include <cstring>
#include "base/Unicode.hpp"

namespace qrv
{
	namespace
	{
		struct CommandLineStore
		{
			int32 argc = 0;
			char** argv = nullptr;
			Array<String> args;
		};

		CommandLineStore& Store()
		{
			static CommandLineStore store;
			return store;
		}
	}

	void StoreCommandLineArgs(const int32 argc, char** argv)
	{
		CommandLineStore& store = Store();
		// A negative argc or null argv converts nothing.
		const int32 count = (((argc > 0) && argv) ? argc : 0);
		store.argc = argc;
		store.argv = argv;
		store.args.resize(static_cast<size_t>(count));
		for (int32 i = 0; i < count; ++i)
		{
			store.args[i] = (argv[i] ? Unicode::Widen(std::string_view{ argv[i], std::strlen(argv[i]) }) : String{});
		}
	}

	const Array<String>& GetCommandLineArgs() noexcept
	{
		return Store().args;
	}

	int32 GetArgc() noexcept
	{
		return Store().argc;
	}

	char** GetArgv() noexcept
	{
		return Store().argv;
	}
}
