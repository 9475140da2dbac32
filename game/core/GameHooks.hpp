// Observation points for tests (tests/game/support installs them). With none installed, which is
// how the game itself runs, each costs one empty check and changes nothing.
#pragma once
#include <functional>
#include <Morvane.hpp>

namespace GameHooks
{
	// The points of one pass of the frame loop at which the frame observer is called.
	enum class FramePhase : qrv::uint8
	{
		// System::Update has just returned true; nothing of the frame has run yet.
		Start,

		// The scene manager has updated the scene; a requested scene change is still pending.
		AfterSceneUpdate,

		// The scene change (if any) is done; the frame limiter's wait comes next.
		End,
	};

	using FrameObserver = std::function<void(FramePhase)>;

	// An empty function removes the observer.
	void SetFrameObserver(FrameObserver observer);

	// Called by the frame loop.
	void NotifyFrame(FramePhase phase);

	// One drawSprite (centred false) or drawSpriteAt (centred true) call, whatever the cell table
	// holds: the observer sees the call even when the cell draws nothing.
	struct SpriteDraw
	{
		qrv::int32 cell = 0;

		qrv::Vec2 pos{ 0, 0 };

		bool mirrored = false;

		bool centred = false;
	};

	using SpriteObserver = std::function<void(const SpriteDraw&)>;

	void SetSpriteObserver(SpriteObserver observer);

	// Called by drawSprite and drawSpriteAt.
	void NotifySprite(const SpriteDraw& draw);
}
