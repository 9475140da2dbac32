// Graphics: program-wide switches of the renderer, and the type of the back end that runs.
#pragma once
#include "kernel/EngineOption.hpp"

/// Program-wide switches of the renderer.
namespace qrv::Graphics
{
	/// Turns vertical sync on or off; takes effect at the next present.
	void SetVSyncEnabled(bool enabled);

	/// True if vertical sync is on.
	[[nodiscard]]
	bool IsVSyncEnabled();

	/// The active renderer back end's own type value (3 Direct3D 11, 2 OpenGL 4, 1 null).
	[[nodiscard]]
	EngineOption::Renderer GetRendererType();
}
