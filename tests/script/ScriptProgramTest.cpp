/*
 * Writes three small script files to a temporary folder, compiles and runs them while
 * RunEngineWith has the engine up, and checks return values, a run-time error and compile
 * messages. The results go into locals declared outside the lambda, so the expectations can read
 * them after the engine has returned.
 */
#include "script/Script.hpp"
#include "base/Error.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"
#include "support/TemporaryDirectory.hpp"
#include <gtest/gtest.h>

namespace qrv::test
{
	namespace
	{
		TEST(ScriptProgramTest, AProgramRunsAScriptFileThroughThePublicAPI)
		{
			const TemporaryDirectory folder;
			WriteBytes(folder / U"main.as", "#include \"lib.as\"\nint main()\n{\n\treturn twice(21);\n}\n");
			// The doubled backslash puts the escape itself into the file, so the script compiler
			// has to decode it. Dividing by the variable z leaves the failure to the call of
			// fail().
			WriteBytes(folder / U"lib.as", "int twice(int x) { return 2 * x; }\nString name() { return \"t\\u00E4\"; }\nint fail() { int z = 0; return 1 / z; }\n");
			// The undeclared x stands on the third line, which is the 3 in the expected messages.
			WriteBytes(folder / U"broken.as", "int main()\n{\n\treturn x;\n}\n");

			LogCapture log;
			int32 result = 0;
			String name;
			String failure;
			Array<String> messages;
			bool nullScriptIsEmpty = false;

			const int exitCode = RunEngineWith([&] {
				const Script script{ folder / U"main.as" };
				result = script.call<int32>(U"int main()");
				name = script.call<String>(U"name");

				try
				{
					(void)script.call<int32>(U"fail");
				}
				catch (const Error& error)
				{
					failure = error.what();
				}

				const Script broken{ folder / U"broken.as" };
				messages = broken.getMessages();
				nullScriptIsEmpty = Script{ folder / U"none.as" }.isEmpty();
			});

			EXPECT_EQ(exitCode, 0);
			EXPECT_EQ(result, 42);
			EXPECT_EQ(name, U"t\u00E4");
			EXPECT_EQ(failure, U"Divide by zero");
			ASSERT_FALSE(messages.empty());
			EXPECT_EQ(messages.front(), U"[info] broken.as(1): Compiling int main()");
			EXPECT_EQ(messages.back(), U"[error] broken.as(3): No matching symbol 'x'");
			EXPECT_TRUE(log.contains(LogLevel::Plain, folder / U"broken.as(3): error: No matching symbol 'x'"));
			EXPECT_TRUE(nullScriptIsEmpty);
		}
	}
}
