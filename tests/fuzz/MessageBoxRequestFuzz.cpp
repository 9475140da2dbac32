// The message box's request as its helper reads it: bytes another process wrote, so any bytes give
// a request or none, and a request holds exactly the bytes after its header.
#include <cstdlib>
#include "FuzzSupport.hpp"
#include "platform/sdl/MessageBoxRequest.hpp"

namespace qrv::fuzz
{
	void FuzzSeeds(Seeds& seeds)
	{
		seeds.add("plain.request", platform::sdl::WriteMessageBoxRequest("Morvane Engine", "[std::out_of_range] bad", MessageBoxStyle::Error,
			MessageBoxButtons::OK, 0, true));
		seeds.add("owned.request", platform::sdl::WriteMessageBoxRequest("Velmaro''", "config.iniがありません", MessageBoxStyle::Question,
			MessageBoxButtons::YesNoCancel, 0x600002, false));
		seeds.add("empty.request", platform::sdl::WriteMessageBoxRequest("", "", MessageBoxStyle::Default, MessageBoxButtons::OKCancel, 0, false));
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		const auto request = platform::sdl::ReadMessageBoxRequest({ data, size });
		if (request && ((20 + request->title.size() + request->text.size()) != size))
		{
			std::abort();
		}
		if (request && (MessageBoxStyle::Question < request->style))
		{
			std::abort();
		}
	}
}
