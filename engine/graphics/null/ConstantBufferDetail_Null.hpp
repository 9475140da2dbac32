// ConstantBufferDetail_Null: the headless renderer's constant buffer; every update succeeds.
#pragma once
#include "graphics/detail/IConstantBufferDetail.hpp"

namespace qrv
{
	class ConstantBufferDetail_Null final : public IConstantBufferDetail
	{
	public:
		bool update(const void*, size_t) override { return true; }
	};
}
