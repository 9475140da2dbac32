// HashMap and HashSet: open-addressing hash containers (boost::unordered_flat_map / _set).
#pragma once

#include <functional>
#include <type_traits>
#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>
#include "String.hpp"
#include "StringView.hpp"

namespace qrv
{
	namespace detail
	{
		// String keys hash with FNV-1a (HashString) and accept a StringView (or a literal) for lookup
		// without building a String; the containers mix the bits of every hash themselves.
		template <class Key>
		struct HashMapDefaults
		{
			using hasher = std::hash<Key>;

			using key_equal = std::equal_to<Key>;
		};

		template <>
		struct HashMapDefaults<String>
		{
			using hasher = std::hash<String>;

			using key_equal = std::equal_to<>;
		};
	}

	template <class Key, class Value,
		class Hash = typename detail::HashMapDefaults<Key>::hasher,
		class KeyEqual = typename detail::HashMapDefaults<Key>::key_equal>
	/// An open-addressing hash map; String keys can be looked up with a StringView.
	using HashMap = boost::unordered_flat_map<Key, Value, Hash, KeyEqual>;

	template <class Key,
		class Hash = typename detail::HashMapDefaults<Key>::hasher,
		class KeyEqual = typename detail::HashMapDefaults<Key>::key_equal>
	/// An open-addressing hash set; String keys can be looked up with a StringView.
	using HashSet = boost::unordered_flat_set<Key, Hash, KeyEqual>;
}
