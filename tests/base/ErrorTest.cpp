// The Error family: messages, type names, catching and the text form.
#include <gtest/gtest.h>
#include <exception>
#include "base/Error.hpp"

using namespace qrv;

TEST(Error, CarriesTheMessageAndTheTypeName)
{
	EXPECT_EQ(Error{ U"m" }.what(), U"m");
	EXPECT_EQ(Error{ U"m" }.type(), U"Error");
	EXPECT_EQ(EngineError{ U"m" }.type(), U"EngineError");
	EXPECT_EQ(ParseError{ U"m" }.type(), U"ParseError");
	EXPECT_EQ(NotImplementedError{ U"m" }.type(), U"NotImplementedError");
	EXPECT_EQ(EngineError{ StringView{ U"view" } }.what(), U"view");

	const String message = U"copied";
	const Error copied{ message };
	EXPECT_EQ(copied.what(), U"copied");
	EXPECT_EQ(message, U"copied");
}

TEST(Error, MovingTheMessageInLeavesTheSourceEmpty)
{
	String message = U"a message long enough for the heap";
	// The address is noted before the move. The message must be too long for the string's internal
	// buffer, since a short one would be copied into the new object and its address would change.
	const char32* storage = message.data();
	const ParseError error{ std::move(message) };
	EXPECT_TRUE(message.empty());
	EXPECT_EQ(error.what().data(), storage);
}

TEST(Error, HasValueSemantics)
{
	const ParseError original{ U"x" };
	ParseError copy = original;
	EXPECT_EQ(copy.what(), U"x");
	ParseError moved = std::move(copy);
	EXPECT_EQ(moved.what(), U"x");
	EXPECT_EQ(moved.type(), U"ParseError");
}

TEST(Error, IsNotAStandardExceptionButCatchesAllFourClasses)
{
	// Returns true only if the error passes the inner handler and is then caught as Error.
	// Comparing type() through the base reference also shows that the name of the derived type
	// survives the throw.
	const auto throwsPastStdException = [](auto error)
	{
		try
		{
			try
			{
				throw error;
			}
			catch (const std::exception&)
			{
				return false;
			}
		}
		catch (const Error& caught)
		{
			return caught.type() == error.type();
		}
		return false;
	};

	EXPECT_TRUE(throwsPastStdException(Error{ U"a" }));
	EXPECT_TRUE(throwsPastStdException(EngineError{ U"b" }));
	EXPECT_TRUE(throwsPastStdException(ParseError{ U"c" }));
	EXPECT_TRUE(throwsPastStdException(NotImplementedError{ U"d" }));
}

TEST(Error, TextFormIsTheBracketedTypeThenTheMessage)
{
	EXPECT_EQ(Format(ParseError{ U"m" }), U"[ParseError] m");
	EXPECT_EQ(Format(Error{ U"" }), U"[Error] ");
	EXPECT_EQ(Format(EngineError{ U"no device" }), U"[EngineError] no device");

	// Binding the temporary to a const reference keeps it alive to the end of the test, so the
	// formatter sees a derived error through its base type.
	const Error& base = NotImplementedError{ U"later" };
	EXPECT_EQ(Format(base), U"[NotImplementedError] later");
	EXPECT_EQ(Fmt(U"`{}`", base), U"`[NotImplementedError] later`");
	EXPECT_EQ(Fmt(U"{}", ParseError{ U"m" }), U"[ParseError] m");
	// "[ParseError] m" has 14 characters, so width 16 adds two spaces: the width applies to the
	// whole text, not to the message alone.
	EXPECT_EQ(Fmt(U"{:>16}", ParseError{ U"m" }), U"  [ParseError] m");
}
