/*
 * Forwards the camera, the local transform and 3D lines to the engine's 3D renderer, reaching it
 * through one accessor that runs the engine check on each call.
 */
#include "renderer3d/Graphics3D.hpp"
#include "core/troubleshooting/Troubleshooting.hpp"
#include "renderer3d/detail/IMorvaneRenderer3D.hpp"

namespace qrv::Graphics3D
{
	namespace
	{
		[[nodiscard]]
		IMorvaneRenderer3D& Renderer()
		{
			// Has to run before the engine pointer is dereferenced below.
			detail::RequireEngine(U"Graphics3D");
			return *MORVANE_ENGINE(Renderer3D);
		}
	}

	void SetCameraTransform(const Mat4x4& worldToProjected, const Float3& eyePosition)
	{
		Renderer().setCameraTransform(worldToProjected, eyePosition);
	}

	void SetLocalTransform(const Mat4x4& localToWorld)
	{
		Renderer().setLocalTransform(localToWorld);
	}

	void DrawLine(const Float3& begin, const Float3& end, const Float4 (&colors)[2])
	{
		Renderer().addLine3D(begin, end, colors);
	}
}
