// ScriptID and ScriptCompileOption: the id a script is kept under and the flags of one build.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	/// The id of a script in the component's table; 0 is the null script.
	using ScriptID = uint64;

	/// Flags of one build.
	enum class ScriptCompileOption : int32
	{ ///< A plain build.
		Default = 0,

		/// Builds with line cues (needed to suspend or debug a script line by line).
		BuildWithLineCues = (1 << 0),
	};
}
