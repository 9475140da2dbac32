// Array, Optional and HashMap/HashSet, with String elements and keys.
#include <gtest/gtest.h>
#include <stdexcept>
#include "base/Array.hpp"
#include "base/HashMap.hpp"
#include "base/Unicode.hpp"
#include "base/Optional.hpp"
#include "base/String.hpp"

using namespace qrv;

TEST(Array, RemoveAtThrowsOutOfRange)
{
	Array<int32> a = { 1, 2, 3 };
	a.remove_at(1);
	EXPECT_EQ(a, (Array<int32>{ 1, 3 }));

	try
	{
		// Index 2 equals the size after the first removal, so it is the smallest invalid index.
		a.remove_at(2);
		FAIL() << "no exception";
	}
	catch (const std::out_of_range& e)
	{
		EXPECT_STREQ(e.what(), "Array::remove_at(): index out of range");
	}
	// The failed call must leave the elements untouched.
	EXPECT_EQ(a.size(), 2u);
}

TEST(Array, VectorConstructorsAndMembers)
{
	// Parentheses mean count and value, braces list the elements.
	EXPECT_EQ(Array<int32>(3, 7), (Array<int32>{ 7, 7, 7 }));
	EXPECT_TRUE(Array<String>{}.isEmpty());
	EXPECT_FALSE(Array<String>{ U"a" }.isEmpty());

	const std::vector<int32> v = { 1, 2 };
	Array<int32> fromVector = v;
	EXPECT_EQ(fromVector.size(), 2u);

	Array<String> names = { U"a", U"b", U"a" };
	EXPECT_TRUE(names.includes(U"b"));
	// Removes each equal element, so both copies of "a" go.
	names.remove(U"a");
	EXPECT_EQ(names, (Array<String>{ U"b" }));
	names << U"c" << String{ U"d" };
	EXPECT_EQ(names.size(), 3u);
	names.remove_if([](const String& s) { return s == U"c"; });
	EXPECT_EQ(names, (Array<String>{ U"b", U"d" }));
	names.append(Array<String>{ U"e" });
	EXPECT_EQ(names.back(), U"e");

	Array deduced = { 1, 2 };
	// Without the template argument, the element type is deduced from the initializer list.
	static_assert(std::is_same_v<decltype(deduced), Array<int>>);
}

TEST(Optional, IsStdOptionalWithNone)
{
	Optional<String> o = none;
	EXPECT_FALSE(o);
	o = U"x";
	EXPECT_EQ(*o, U"x");
	o = none;
	EXPECT_FALSE(o.has_value());
}

TEST(HashMap, StringKeysHashWithFNV1aAndAcceptViews)
{
	HashMap<String, int32> map;
	map[U"one"] = 1;
	map.emplace(U"two", 2);
	map.try_emplace(String{ U"three" }, 3);

	EXPECT_EQ(map.size(), 3u);
	EXPECT_EQ(map.at(U"one"), 1);
	// Lookup takes a StringView directly, which needs a hash and an equality that treat views and
	// Strings alike; if the two hashes differed, the entry would be missed.
	EXPECT_EQ(map.find(StringView{ U"two" })->second, 2);
	EXPECT_TRUE(map.contains(U"three"));
	EXPECT_FALSE(map.contains(StringView{ U"four" }));
	EXPECT_EQ(map.count(U"one"), 1u);
	EXPECT_EQ(map.erase(U"one"), 1u);
	EXPECT_FALSE(map.contains(U"one"));

	static_assert(std::is_same_v<HashMap<String, int32>::hasher, std::hash<String>>);
	// Ties the map's hash to HashString, so a change to one alone is noticed.
	EXPECT_EQ(map.hash_function()(String{ U"a" }), HashString(U"a"));
}

TEST(HashMap, OtherKeysAndSets)
{
	HashMap<int32, String> byId;
	byId[7] = U"seven";
	EXPECT_EQ(byId.at(7), U"seven");

	HashSet<String> set = { U"a", U"b" };
	EXPECT_TRUE(set.contains(StringView{ U"a" }));
	// Inserting a key already present reports false and leaves the size at 2.
	EXPECT_FALSE(set.insert(U"a").second);
	EXPECT_EQ(set.size(), 2u);
}
