// The fixture of the value family tests: tables of script bodies that must give exactly a value.
#pragma once
#include <bit>
#include <initializer_list>
#include <type_traits>
#include "ScriptFixture.hpp"

namespace qrv::test
{
	template <class Type>
	struct ScriptCase
	{
		const char32* body;

		Type expected;
	};

	class ScriptValueTest : public ScriptTest
	{
	protected:
		/// Every body gives exactly its value: floating values bit for bit (-0.0 is not 0.0, a
		/// NaN must have the expected bits), others by ==.
		template <class Type>
		void expectExactly(std::initializer_list<ScriptCase<Type>> cases)
		{
			for (const ScriptCase<Type>& c : cases)
			{
				const Evaluated<Type> result = eval<Type>(c.body);
				ASSERT_TRUE(result.value.has_value()) << String{ c.body } << " " << result.error;

				if constexpr (std::is_floating_point_v<Type>)
				{
					using Bits = std::conditional_t<(sizeof(Type) == 4), uint32, uint64>;
					EXPECT_EQ(std::bit_cast<Bits>(*result.value), std::bit_cast<Bits>(c.expected))
						<< String{ c.body } << " gave " << *result.value << ", not " << c.expected;
				}
				else
				{
					EXPECT_EQ(*result.value, c.expected) << String{ c.body };
				}
			}
		}
	};
}
