/*
 * Keeps one non-owning pointer to the mesh component, null until SetDeviceMeshes stores one.
 */
#include "graphics/detail/DeviceMeshes.hpp"

namespace qrv::detail
{
	namespace
	{
		IDeviceMeshes* g_deviceMeshes = nullptr;
	}

	IDeviceMeshes* GetDeviceMeshes() noexcept
	{
		return g_deviceMeshes;
	}

	void SetDeviceMeshes(IDeviceMeshes* const meshes) noexcept
	{
		g_deviceMeshes = meshes;
	}
}
