// What a graphics device asks, once a frame, of the 3D renderer that records into its scene: to
// replay the recording before the 2D renderer's. The engine object installs its 3D renderer here
// while it exists; with none installed the device replays no 3D.
#pragma once

namespace qrv
{
	class ISceneRecorder3D
	{
	public:
		virtual ~ISceneRecorder3D() = default;

		/// Replays the frame into the device and starts the next one.
		virtual void flush() = 0;
	};

	namespace detail
	{
		/// The installed 3D renderer, or nullptr.
		[[nodiscard]] ISceneRecorder3D* GetSceneRecorder3D() noexcept;

		/// Installs the 3D renderer the graphics device flushes (nullptr removes it). Engine main
		/// thread only.
		void SetSceneRecorder3D(ISceneRecorder3D* recorder) noexcept;
	}
}
