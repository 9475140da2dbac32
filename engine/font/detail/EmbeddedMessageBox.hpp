// The message box the engine draws inside the scene while the window is in full screen, where a
// system box would hide behind the scene or take it out of full screen. It lives for one call of
// ShowMessageBoxOK: it takes the 2D settings, the termination triggers and the background when it
// is made, runs whole engine frames (input, cursor, present) until its button is clicked or the
// program is ending, and gives everything back when it goes.
#pragma once
#include "core/MessageBox.hpp"
#include "font/Font.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/RectF.hpp"
#include "renderer2d/ScopedState2D.hpp"

namespace qrv::detail
{
	class EmbeddedMessageBox
	{
	public:

		static constexpr double Width = 360;

		static constexpr double Height = 240;

		static constexpr Vec2 ButtonSize{ 120, 40 };

		static constexpr ColorF BoxColor{ 0.96, 0.96, 0.96, 1.0 };

		static constexpr ColorF HoveredButtonColor{ 1.0, 1.0, 1.0, 1.0 };

		static constexpr ColorF TextColor{ 0.11, 0.11, 0.11, 1.0 };

		static constexpr ColorF BackgroundColor{ 0.11, 0.11, 0.11, 1.0 };

		/// The rectangles for the current scene size.
		EmbeddedMessageBox();

		~EmbeddedMessageBox();

		EmbeddedMessageBox(const EmbeddedMessageBox&) = delete;

		EmbeddedMessageBox& operator=(const EmbeddedMessageBox&) = delete;

		/// Returns OK once the button is clicked, and also when System::Update() ends the program
		/// (the ending stays in force).
		MessageBoxResult showOK(StringView text);

		/// The box for the scene size: centred, its buttons 20 above its bottom edge and 80 apart
		/// from its centre line.
		static void Layout(const Point& sceneSize, RectF& box, RectF (&buttons)[3]) noexcept;

	private:

		// The 2D settings of the box's frames, in the order they are taken; they go back in the
		// reverse order after the members below.
		Transformer2D m_transform;

		ScopedRenderStates2D m_renderStates;

		RenderTargetScope2D m_renderTarget;

		ScopedColorAdd2D m_colorAdd;

		ScopedColorMul2D m_colorMul;

		uint32 m_savedTriggers = 0;

		ColorF m_savedBackground;

		RectF m_box;

		/// Left, middle and right; a box with one button uses the middle one.
		RectF m_buttons[3];

		Font m_font;

		/// Draws one frame of the box; true when the button was clicked in it.
		[[nodiscard]] bool drawFrame(const DrawableText& text, const DrawableText& label, const RectF& button) const;
	};

	/// What ShowMessageBoxOK runs in full screen.
	MessageBoxResult ShowEmbeddedMessageBoxOK(StringView text);
}
