// The mesh component keeps its meshes on the graphics device, so a renderer's start sets it up once
// the device exists, after the texture and shader components. The engine object installs its mesh
// component here while it exists; with none installed the start skips it.
#pragma once

namespace qrv
{
	class IDeviceMeshes
	{
	public:
		virtual ~IDeviceMeshes() = default;

		/// Enters the null mesh under id 0.
		virtual void init() = 0;
	};

	namespace detail
	{
		/// The installed mesh component, or nullptr.
		[[nodiscard]] IDeviceMeshes* GetDeviceMeshes() noexcept;

		/// Installs the mesh component a renderer's start sets up (nullptr removes it). Engine main
		/// thread only.
		void SetDeviceMeshes(IDeviceMeshes* meshes) noexcept;
	}
}
