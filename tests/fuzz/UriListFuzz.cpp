// text/uri-list as another program hands it over the clipboard or a drop: any bytes give a list of
// paths, and a list made from those paths reads back as the same paths.
#include <cstdlib>
#include <string>
#include "FuzzSupport.hpp"
#include "platform/x11/UriList.hpp"

namespace qrv::fuzz
{
	void FuzzSeeds(Seeds& seeds)
	{
		seeds.add("files.uri", std::string{ "# copied\r\nfile:///home/user/a%20b.png\r\nfile://localhost/tmp/c\r\nhttp://example.org/x\r\n" });
		seeds.add("escapes.uri", std::string{ "file:///%E3%81%82/%25/%zz\nfile:///\n\n" });
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		using namespace platform::x11;
		const std::vector<std::string> paths = ParseUriList(std::string_view{ reinterpret_cast<const char*>(data), size });
		for (const std::string& path : paths)
		{
			if (path.empty() || (path.front() != '/'))
			{
				return;
			}
		}
		if (ParseUriList(MakeUriList(paths)) != paths)
		{
			std::abort();
		}
	}
}
