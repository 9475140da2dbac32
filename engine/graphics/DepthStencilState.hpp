// DepthStencilState: the packed 4-byte depth state. Byte 0 depth test, byte 1 depth write, byte 2
// comparison function (1 never ... 8 always, the Direct3D 11 numbering).
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	struct DepthStencilState
	{
		uint8 depthEnable = 0;

		uint8 depthWriteEnable = 0;

		uint8 depthFunc = 0;

		uint8 unused = 0;

		constexpr DepthStencilState() = default;

		constexpr DepthStencilState(const bool depthEnable_, const bool depthWriteEnable_, const uint8 depthFunc_) noexcept
			: depthEnable{ static_cast<uint8>(depthEnable_) }, depthWriteEnable{ static_cast<uint8>(depthWriteEnable_) }, depthFunc{ depthFunc_ } {}

		[[nodiscard]] friend constexpr bool operator==(const DepthStencilState&, const DepthStencilState&) noexcept = default;
	};

	static_assert(sizeof(DepthStencilState) == 4);
}
