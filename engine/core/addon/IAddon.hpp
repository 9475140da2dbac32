// An add-on: an object that hooks into every frame, updated before the program's next frame and
// drawn over the program's drawing.
#pragma once

namespace qrv
{
	/// An object that hooks into every frame: updated before the program's next frame and drawn over its drawing.
	class IAddon
	{
	public:
		/// Destroys the add-on.
		virtual ~IAddon() = default;

		/// Not called by the registry: an add-on's own set-up, for its owner to call.
		virtual bool init() { return true; }

		/// Once a frame after the input has been sampled; false ends the program.
		virtual bool update() { return true; }

		/// Before the print overlay and the renderer's flush.
		virtual void draw() const {}

		/// After the present and the screen capture.
		virtual void postPresent() {}
	};
}
