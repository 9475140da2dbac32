// A scripted mouse for tests of the shapes' mouse members.
//
// While a ScriptedInput exists, Input::down(), pressed() and up() answer from the button states it
// was given and Cursor::PosF() returns its cursor position, counting every read. Buttons start
// untouched and the cursor at (0, 0). One ScriptedInput at a time.
#pragma once
#include <array>
#include "core/input/Input.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv::fakes
{
	class ScriptedInput
	{
	public:

		struct ButtonState
		{
			bool down = false;
			bool pressed = false;
			bool up = false;
		};

		ScriptedInput();

		~ScriptedInput();

		ScriptedInput(const ScriptedInput&) = delete;

		ScriptedInput& operator=(const ScriptedInput&) = delete;

		// The frame in which the button went down: down and pressed.
		void press(const Input& button);

		// A frame in which the button is held: pressed only.
		void hold(const Input& button);

		// The frame in which the button went up: up only.
		void release(const Input& button);

		void setState(const Input& button, ButtonState state);

		void setCursor(const Vec2& pos) noexcept { m_cursor = pos; }

		[[nodiscard]] size_t cursorReads() const noexcept { return m_cursorReads; }

		// The state Input asks for; every input other than a mouse button is untouched.
		[[nodiscard]] ButtonState state(const Input& input) const noexcept;

		[[nodiscard]] Vec2 readCursor() noexcept
		{
			++m_cursorReads;
			return m_cursor;
		}

		// The ScriptedInput that currently answers, or nullptr.
		[[nodiscard]] static ScriptedInput* Current() noexcept;

	private:

		std::array<ButtonState, 8> m_mouse{};

		Vec2 m_cursor{ 0.0, 0.0 };

		size_t m_cursorReads = 0;
	};
}
