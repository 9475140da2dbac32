// UniformBlockBinding: a uniform block's name and the binding index its constant buffer uses.
#pragma once
#include "base/Common.hpp"
#include "base/String.hpp"

namespace qrv
{
	/// A uniform block's name and the binding index its constant buffer uses.
	struct UniformBlockBinding
	{
		String name; ///< The uniform block's name in the shader.

		uint32 index = 0; ///< The binding index.
	};
}
