// UniformBlockBinding: a uniform block's name and the binding index its constant buffer uses.
#pragma once
#include "base/Common.hpp"
#include "base/String.hpp"

namespace qrv
{
	struct UniformBlockBinding
	{
		String name;

		uint32 index = 0;
	};
}
