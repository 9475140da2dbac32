// A pilot that plays Taldrin by reading the game state and choosing keys, frame by frame: it walks,
// jumps and flies along a route of points per stage, shoots what is in front of it once it has the
// gun, fights the three bosses, and retries a stage after a game over (the game starts the stage
// again). It only presses keys: where it makes no progress towards the next point for a while, it
// starts its measure of progress over and goes on trying.
#pragma once
#include <vector>
#include <Morvane.hpp>
#include "Replay.hpp"

class BS_31H;
class MC_02;
class TM_L1;

namespace taldrin::test
{
	class Autopilot : public Driver
	{
	public:

		FrameInput next(qrv::uint64 frame) override;

		// What it had to do (for the report of a run).
		struct Stats
		{
			// How often it got nowhere towards a point of the route for a while.
			size_t stalls = 0;

			size_t retries = 0;
		};

		[[nodiscard]] const Stats& stats() const noexcept { return m_stats; }

		// One point of a stage's route.
		struct Waypoint
		{
			enum class Kind : qrv::uint8
			{
				// Reach the point (within a few pixels horizontally and `reach` vertically).
				Go,

				// Fight the stage's boss until it is gone, then go on.
				Boss,

				// Take the item that a boss left (the scene changes when it is taken).
				Item,
			};

			Kind kind = Kind::Go;

			qrv::Vec2 at{ 0, 0 };

			// How close vertically counts as there.
			double reach = 12;
		};

	private:

		Stats m_stats;

		qrv::String m_scene;

		// The stages entered, in order (a retry stays in its stage).
		std::vector<qrv::String> m_stages;

		qrv::uint64 m_sceneFrames = 0;

		qrv::uint64 m_gameOverFrames = 0;

		size_t m_goal = 0;


		// Progress towards the current goal: the best distance and when it was last improved.
		double m_best = 1e9;

		qrv::uint64 m_bestAt = 0;

		// Frames spent resting for energy on the way to the current goal.
		qrv::uint64 m_restFrames = 0;

		// Frames since the last jump and shot keys went down.
		qrv::uint64 m_sinceJump = 1000;

		qrv::uint64 m_sinceShot = 1000;


		bool m_spaceHeld = false;

		// Frames left of a running jump.
		qrv::uint64 m_runFrames = 0;

		bool m_zHeld = false;

		// Frames Z has been held for a charged shot (0: not charging).
		qrv::uint64 m_chargeFrames = 0;

		qrv::uint64 m_bossFrames = 0;

		double m_lastHp = 0;

		const Object* m_lastPlayer = nullptr;

		qrv::uint64 m_bossStall = 0;

		double m_bossHp = 0;

		// Waiting on the floor for energy between bursts of shots.
		bool m_resting = false;

		// Walking without getting anywhere (a conveyor against the walk): where it began, and for
		// how many frames.
		double m_walkFromX = 0;

		qrv::uint64 m_walkFrames = 0;

		// Frames in the air without moving up or down (held against a wall by its friction).
		qrv::uint64 m_stillInAir = 0;

		double m_lastY = 0;

		// A shot was fired in the current jump.
		bool m_shotThisJump = false;

		void enterScene(const qrv::String& scene);

		void stepStage(FrameInput& input);

		void navigate(FrameInput& input, Object& player, qrv::Vec2 target, bool mayGiveUp, bool mayFly = true);

		void fightBoss(FrameInput& input, Object& player, Object* boss);

		void shootAhead(FrameInput& input, Object& player);

		void fightTM_L1(FrameInput& input, Object& player, TM_L1& boss);

		void fightBS_31H(FrameInput& input, Object& player, BS_31H& boss);

		void fightMC_02(FrameInput& input, Object& player, MC_02& boss);

		void tapSpace(FrameInput& input);

		void holdSpace(FrameInput& input);

		void tapZ(FrameInput& input);

		// No progress towards the current goal for a while: its measure starts over.
		void stalled();

		void nextGoal();
	};
}
