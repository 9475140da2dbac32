/*
 * Hands a lookup to the engine's mesh component once the engine object is known to exist.
 */
#include "renderer3d/PrimitiveMesh.hpp"
#include "core/troubleshooting/Troubleshooting.hpp"
#include "renderer3d/detail/IMorvanePrimitiveMesh.hpp"

namespace qrv::PrimitiveMesh
{
	const Mesh& Get(const PrimitiveMeshType type)
	{
		detail::RequireEngine(U"PrimitiveMesh");
		return MORVANE_ENGINE(PrimitiveMesh)->getMesh(type);
	}
}
