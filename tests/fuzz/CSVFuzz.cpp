// CSV with the default separators and with the custom set of the asset tools.
#include <boost/token_functions.hpp>
#include "FuzzSupport.hpp"
#include "base/CSV.hpp"

namespace qrv::fuzz
{
	void FuzzSeeds(Seeds& seeds)
	{
		seeds.add("map.csv", std::string{ "1,2,3\n\"a,b\",c\\\\d,\"q\\\"q\"\nC:\\dir\\x\n,,\n" });
		seeds.add("custom.csv", std::string{ "tab\tsemi;x\n'quoted; text'\t^;\n\"dq\"^^\n" });
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		const String path = ScratchFile(data, size, ".csv");
		const CSV standard{ path };
		for (size_t row = 0; row < standard.rows(); ++row)
		{
			(void)standard.columns(row);
		}
		// A stray escape of the custom set is the one error the constructor may throw.
		try
		{
			const CSV custom{ path, U"\t;", U"'\"", U"\\^" };
			(void)custom.rows();
		}
		catch (const boost::escaped_list_error&)
		{
		}
	}
}
