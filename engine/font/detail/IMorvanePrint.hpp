// IMorvanePrint: the print overlay (engine slot Print), a console of text lines drawn over the
// scene once a frame. Any thread may write to it; the engine thread draws it. It is also where the
// text-input component shows the input method's composition (IEditingTextDisplay).
#pragma once
#include "base/String.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/input/detail/IEditingTextDisplay.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv
{
	class Font;

	class IMorvanePrint : public IMorvaneComponent, public IEditingTextDisplay
	{
	public:
		[[nodiscard]] static std::unique_ptr<IMorvanePrint> Create();

		virtual ~IMorvanePrint() = default;

		/// Creates the overlay's font and shader.
		virtual void init() = 0;

		/// Appends to the current line; every line feed starts a new one.
		virtual void write(const String& text) = 0;

		/// As write, then ends the line.
		virtual void writeln(const String& text) = 0;

		/// Shows the text at a point (already under the current transforms) at the next draw only.
		/// Anchor 0 is the centre, 1 to 8 the corners and edges clockwise from the top left.
		virtual void put(String&& text, const Vec2& pos, int32 anchor) = 0;

		/// Called once a frame by the system update.
		virtual void draw() = 0;

		virtual void clear() = 0;

		/// Replaces the font, then clears.
		virtual void setFont(const Font& font) = 0;

		[[nodiscard]] virtual const Font& getFont() const = 0;
	};
}
