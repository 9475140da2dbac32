/*
 * Draws a message box into the scene and blocks the caller by running engine frames itself.
 * Construction saves the triggers and background and fixes the rectangles, the frame loop then
 * draws and polls the button, and destruction restores what was saved. The loop ends on a click or
 * when System::Update() returns false, and both give the same answer, so a caller can't tell them
 * apart from the result.
 */
#include "font/detail/EmbeddedMessageBox.hpp"
#include "core/window/Cursor.hpp"
#include "core/input/Input.hpp"
#include "core/scene/Scene.hpp"
#include "core/system/System.hpp"
#include "core/window/detail/IMorvaneCursor.hpp"
#include "font/DrawableText.hpp"
#include "font/SimpleGUI.hpp"
#include "graphics/SceneBuffer.hpp"

namespace qrv::detail
{
	namespace
	{
		// Same colour as the box, so an idle button shows only by its frame and label.
		constexpr ColorF IdleButtonColor = EmbeddedMessageBox::BoxColor;

		constexpr double TextSize = 14;

		constexpr double TextMargin = 20;

		/// Under the text: the button, its 20-unit margin below and 20 above it.
		constexpr double TextBottomMargin = 80;

		// Measured up from the box's bottom edge: 40 for the button and 20 below it.
		constexpr double ButtonTop = 60;

		constexpr double ButtonSpacing = 80;

		constexpr size_t OKButton = 1;
	}

	// The initialisers read the old triggers and background before the body replaces them; read
	// afterwards, they would hold the box's own values and nothing could be restored.
	EmbeddedMessageBox::EmbeddedMessageBox()
		: m_transform{ Mat3x2::Identity(), Mat3x2::Identity(), Transformer2D::Target::SetLocal }
		, m_renderStates{ BlendState{ BlendState::Default2D }, RasterizerState{ RasterizerState::Default2D }, SamplerState{ SamplerState::Default2D } }
		, m_renderTarget{ none }
		, m_colorAdd{ ColorF{ 0.0, 0.0, 0.0, 0.0 } }
		, m_colorMul{ ColorF{ 1.0, 1.0, 1.0, 1.0 } }
		, m_savedTriggers{ System::GetTerminationTriggers() }
		, m_savedBackground{ Scene::GetBackground() }
	{
		// Only the close button ends the program while the box is shown: Escape answers nothing.
		System::SetTerminationTriggers(UserAction::CloseButtonClicked);
		Scene::SetBackground(BackgroundColor);
		// Computed once, so the box keeps its place if the scene size changes while it is shown.
		Layout(Scene::Size(), m_box, m_buttons);
		m_font = SimpleGUI::GetFont();
	}

	EmbeddedMessageBox::~EmbeddedMessageBox()
	{
		System::SetTerminationTriggers(m_savedTriggers);
		Scene::SetBackground(m_savedBackground);
		// The font goes next and the 2D settings after it, as the members are destroyed.
	}

	void EmbeddedMessageBox::Layout(const Point& sceneSize, RectF& box, RectF (&buttons)[3]) noexcept
	{
		box = RectF{ ((sceneSize.x - Width) * 0.5), ((sceneSize.y - Height) * 0.5), Width, Height };
		// For an 800 x 600 scene the box is at (220, 180), its bottom at 420, so the centre line
		// is 420 - 60 + 20 = 380 and the button centres are x = 320, 400 and 480.
		const double centerY = (box.y + box.h - ButtonTop + (ButtonSize.y * 0.5));
		const double centerX = (box.x + (Width * 0.5));

		for (size_t i = 0; i < 3; ++i)
		{
			const double x = (centerX + (static_cast<double>(i) - 1.0) * ButtonSpacing);
			buttons[i] = RectF{ Arg::center = Vec2{ x, centerY }, ButtonSize.x, ButtonSize.y };
		}
	}

	MessageBoxResult EmbeddedMessageBox::showOK(const StringView text)
	{
		const DrawableText message = m_font(String{ text });
		const DrawableText label = m_font(String{ U"OK" });
		const RectF& button = m_buttons[OKButton];

		// This update comes before any drawing, so the box starts in a frame of its own.
		if (System::Update())
		{
			while (not drawFrame(message, label, button))
			{
				if (not System::Update())
				{
					break;
				}
			}
		}

		return MessageBoxResult::OK;
	}

	bool EmbeddedMessageBox::drawFrame(const DrawableText& text, const DrawableText& label, const RectF& button) const
	{
		m_box.draw(BoxColor);
		m_box.stretched(-5).drawFrame(1, 0, TextColor);

		// 320 x 140 units: 360 less both side margins, 240 less 20 above and 80 below.
		const RectF textArea{ (m_box.x + TextMargin), (m_box.y + TextMargin),
			(Width - TextMargin - TextMargin), (Height - TextMargin - TextBottomMargin) };
		(void)text.draw(TextSize, textArea, TextColor);

		const bool hovered = button.mouseOver();
		button.draw(hovered ? HoveredButtonColor : IdleButtonColor);
		button.drawFrame(0, 1, TextColor);
		(void)label.drawAt(Vec2{ button.centerX(), (button.centerY() - 1) }, TextColor);

		if (hovered)
		{
			Cursor::RequestStyle(CursorStyle::Hand);
			return MouseL.down();
		}

		return false;
	}

	MessageBoxResult ShowEmbeddedMessageBoxOK(const StringView text)
	{
		EmbeddedMessageBox box;
		return box.showOK(text);
	}
}
