// A pilot that plays Taldrin from the title to the ending by reading the game state and choosing
// keys, frame by frame: it walks, jumps and flies along a route of points per stage, shoots what is
// in front of it once it has the gun, fights the three bosses, and retries a stage after a game
// over. Where it makes no progress towards the next point for a while it puts the player there
// (a test-only move, written into the script as a teleport); stage exits, boss fights and the
// ending item are still reached by the game's own rules.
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

		// Never moves the player: where it would, it goes on with keys, and a retry plays the stage
		// from its start (the search for a play-through by keys alone).
		bool keysOnly = false;

		// What it had to do (for the report of a run).
		struct Stats
		{
			size_t teleports = 0;

			// The moves a keys-only pilot left out.
			size_t teleportsSkipped = 0;

			size_t retries = 0;

			// Teleports per scene, in the order the scenes were played.
			std::vector<std::pair<qrv::String, size_t>> teleportsByScene;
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

		qrv::uint64 m_sceneFrames = 0;

		qrv::uint64 m_gameOverFrames = 0;

		size_t m_goal = 0;

		// The furthest route point reached in the scene's earlier attempts (a retry starts there).
		size_t m_checkpoint = 0;

		size_t m_attempt = 0;

		// Progress towards the current goal: the best distance and when it was last improved.
		double m_best = 1e9;

		qrv::uint64 m_bestAt = 0;

		// Frames spent resting for energy on the way to the current goal.
		qrv::uint64 m_restFrames = 0;

		// Frames since the last jump and shot keys went down.
		qrv::uint64 m_sinceJump = 1000;

		qrv::uint64 m_sinceShot = 1000;

		qrv::uint64 m_sinceTeleport = 1000;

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

		void navigate(FrameInput& input, Object& player, qrv::Vec2 target, bool mayTeleport, bool mayFly = true);

		void fightBoss(FrameInput& input, Object& player, Object* boss);

		void shootAhead(FrameInput& input, Object& player);

		void fightTM_L1(FrameInput& input, Object& player, TM_L1& boss);

		void fightBS_31H(FrameInput& input, Object& player, BS_31H& boss);

		void fightMC_02(FrameInput& input, Object& player, MC_02& boss);

		// Puts the player at `at` facing `targetX`, and shoots in the next frame.
		void shootFrom(FrameInput& input, Object& player, qrv::Vec2 at, double targetX);

		void tapSpace(FrameInput& input);

		void holdSpace(FrameInput& input);

		void tapZ(FrameInput& input);

		void teleport(FrameInput& input, qrv::Vec2 to);

		void nextGoal();
	};
}
