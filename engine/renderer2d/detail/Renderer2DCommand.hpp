// The commands that the 2D command manager records and the back ends replay.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	/// Command types; each value is also the bit of its state in the command manager's dirty mask.
	enum class Renderer2DCommandType : uint32
	{
		Null,
		SetBuffers,
		UpdateBuffers,
		Draw,
		DrawNull,
		ColorMul,
		ColorAdd,
		BlendState,
		RasterizerState,
		VSSamplerState0,
		PSSamplerState0 = VSSamplerState0 + 8,
		ScissorRect = PSSamplerState0 + 8,
		Viewport,
		SDFParams,
		InternalPSConstants,
		SetRT,
		SetVS,
		SetPS,
		Transform,
		SetConstBuffer,
		VSTexture0,
		PSTexture0 = VSTexture0 + 8,
		SIZE_ = PSTexture0 + 8,
	};

	static_assert(static_cast<uint32>(Renderer2DCommandType::ScissorRect) == 25);
	static_assert(static_cast<uint32>(Renderer2DCommandType::SetConstBuffer) == 33);
	static_assert(static_cast<uint32>(Renderer2DCommandType::SIZE_) == 50);

	/// One recorded command: for a state, the position of its value in that state's history; for
	/// Draw and DrawNull, the position in their lists; for UpdateBuffers, the batch number.
	struct Renderer2DCommand
	{
		Renderer2DCommandType type = Renderer2DCommandType::Null;

		uint32 index = 0;

		[[nodiscard]] friend constexpr bool operator ==(const Renderer2DCommand&, const Renderer2DCommand&) noexcept = default;
	};
}
