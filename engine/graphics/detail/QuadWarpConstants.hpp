// Hands the shader component's quad-warp blocks to the 2D renderer: the warp vertex shader reads
// its homography from vertex slot 1 (3 vectors), the warp pixel shader the inverse and the uv
// transform from pixel slot 1 (4 vectors).
#pragma once
#include "graphics/ConstantBuffer.hpp"
#include "graphics/QuadWarp.hpp"
#include "graphics/detail/SceneRecorder2D.hpp"

namespace qrv::detail
{
	inline void RecordQuadWarpConstants(const ConstantBuffer<VSQuadWarp>& vs, const ConstantBuffer<PSQuadWarp>& ps)
	{
		if (ISceneRecorder2D* const recorder = GetSceneRecorder2D())
		{
			recorder->recordConstantBuffer(0, 1, vs.base(), vs.data(), static_cast<uint32>(ConstantBuffer<VSQuadWarp>::Size / 16));
			recorder->recordConstantBuffer(1, 1, ps.base(), ps.data(), static_cast<uint32>(ConstantBuffer<PSQuadWarp>::Size / 16));
		}
	}
}
