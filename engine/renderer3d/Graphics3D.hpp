// Graphics3D: the public functions over the state of the engine's one 3D renderer: the camera, the
// local transform and the 3D lines of this frame. Meshes are drawn through their own handles.
#pragma once
#include "geometry/Vector3D.hpp"
#include "geometry/Vector4D.hpp"
#include "renderer3d/Mat4x4.hpp"

/// The state of the 3D renderer: the camera, the local transform and the 3D lines of this frame.
namespace qrv::Graphics3D
{
	/// The world-to-projected transform of the frame's camera (row vectors on the left) and the
	/// eye position the specular light is computed from.
	void SetCameraTransform(const Mat4x4& worldToProjected, const Float3& eyePosition);

	/// The local-to-world transform of the meshes drawn after it.
	void SetLocalTransform(const Mat4x4& localToWorld);

	/// One line segment with a colour at each end, drawn with the frame's camera.
	void DrawLine(const Float3& begin, const Float3& end, const Float4 (&colors)[2]);
}
