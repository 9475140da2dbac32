/*
 * Runs an actor test's body inside the seams after a warm-up frame whose draws and sounds are
 * discarded, and steps frames until a condition holds.
 */
#include "ActorTestKit.hpp"
#include "audio/AudioAsset.hpp"

using namespace qrv;

namespace
{
	// The sounds the actors play, registered as the game registers them.
	void registerSounds()
	{
		for (const char32* name : { U"gun", U"boom" })
		{
			AudioAsset::Register(name, Resource(U"Asset/Audio/" + String{ name } + U".mp3"));
		}
	}
}

namespace taldrin::test
{
	void RunActors(const std::function<void(Seams&)>& body)
	{
		RunWithSeams([&](Seams& s)
		{
			registerSounds();
			StepFrame();
			s.draws.clear();
			s.audio.clear();
			body(s);
		});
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
		// Also the result when the last frame succeeds, so callers cannot tell the two apart.
		return limit;
	}
}
