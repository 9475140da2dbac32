#include "ActorTestKit.hpp"
#include "audio/AudioAsset.hpp"

using namespace qrv;

namespace taldrin::test
{
	void registerSounds()
	{
		for (const char32* name : { U"gun", U"boom" })
		{
			AudioAsset::Register(name, Resource(U"Asset/Audio/" + String{ name } + U".mp3"));
		}
	}

	int stepUntil(const std::function<bool()>& done, const int limit)
	{
		for (int frame = 1; frame <= limit; ++frame)
		{
			StepFrame();
			if (done())
			{
				return frame;
			}
		}
		return limit;
	}
}
