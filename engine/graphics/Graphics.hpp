// Graphics: program-wide switches of the renderer (the renderer type is in core/EngineOption.hpp).
#pragma once

namespace qrv::Graphics
{
	/// Takes effect at the next present.
	void SetVSyncEnabled(bool enabled);

	[[nodiscard]]
	bool IsVSyncEnabled();
}
