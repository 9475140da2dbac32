/*
 * Stores one replaceable callback for frame phases and one for sprite draws, and forwards each
 * notification to it if set.
 */
#include "core/GameHooks.hpp"

namespace GameHooks
{
	namespace
	{
		FrameObserver& Frame()
		{
			// Built on first use, so it exists whenever a caller reaches it.
			static FrameObserver observer;
			return observer;
		}

		SpriteObserver& Sprite()
		{
			static SpriteObserver observer;
			return observer;
		}
	}

	void SetFrameObserver(FrameObserver observer)
	{
		Frame() = std::move(observer);
	}

	void NotifyFrame(const FramePhase phase)
	{
		if (Frame())
		{
			Frame()(phase);
		}
	}

	void SetSpriteObserver(SpriteObserver observer)
	{
		Sprite() = std::move(observer);
	}

	void NotifySprite(const SpriteDraw& draw)
	{
		if (Sprite())
		{
			Sprite()(draw);
		}
	}
}
