// What a graphics device asks, at the edges of a frame, of the 2D renderer that records into its
// scene: the device starts the frame's 2D statistics, has the recording replayed before it copies
// the scene into the window, and has that copy counted. The engine object installs its 2D renderer
// here while it exists; with none installed the device only copies.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	class ConstantBufferCore;

	class ISceneRecorder2D
	{
	public:

		virtual ~ISceneRecorder2D() = default;

		/// Starts the statistics of a frame.
		virtual void resetStat() = 0;

		/// Replays the frame's recording into the scene.
		virtual void flush() = 0;

		/// Counts the device's copy of the scene into the window, one draw of one triangle.
		virtual void countSceneCopy() {}

		/// Draws that copy (the scene bound to texture unit 0) with the 2D renderer's own programs
		/// and counts it; false when the renderer has none for this device, which then draws it.
		virtual bool drawSceneCopy([[maybe_unused]] bool linearFilter) { return false; }

		/// Records constants for the draws that follow, for the vertex (0) or pixel (1) stage's
		/// slot: how the graphics components' own blocks reach the 2D replay.
		virtual void recordConstantBuffer([[maybe_unused]] uint8 stage, [[maybe_unused]] uint32 slot,
			[[maybe_unused]] const ConstantBufferCore& buffer, [[maybe_unused]] const float* data, [[maybe_unused]] uint32 vectorCount) {}
	};

	namespace detail
	{
		/// The installed 2D renderer, or nullptr.
		[[nodiscard]] ISceneRecorder2D* GetSceneRecorder2D() noexcept;

		/// Installs the 2D renderer the graphics device flushes (nullptr removes it). Engine main
		/// thread only.
		void SetSceneRecorder2D(ISceneRecorder2D* recorder) noexcept;
	}
}
