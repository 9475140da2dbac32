// Stands in for the engine core's Input and Cursor functions in the test executables that link it.
#include "fakes/ScriptedInput.hpp"
#include "core/window/Cursor.hpp"

namespace qrv::fakes
{
	namespace
	{
		// Not owned: the constructor sets it and the destructor clears it.
		ScriptedInput* g_current = nullptr;
	}

	ScriptedInput::ScriptedInput()
	{
		g_current = this;
	}

	ScriptedInput::~ScriptedInput()
	{
		// Clears the pointer without checking whose it is, so with overlapping lifetimes the
		// survivor would stop answering.
		g_current = nullptr;
	}

	// Nothing moves the state on by itself: the button reads as newly pressed in each frame until
	// the test calls hold or release.
	void ScriptedInput::press(const Input& button)
	{
		setState(button, ButtonState{ .down = true, .pressed = true, .up = false });
	}

	void ScriptedInput::hold(const Input& button)
	{
		setState(button, ButtonState{ .down = false, .pressed = true, .up = false });
	}

	void ScriptedInput::release(const Input& button)
	{
		setState(button, ButtonState{ .down = false, .pressed = false, .up = true });
	}

	void ScriptedInput::setState(const Input& button, const ButtonState state)
	{
		// Only mouse codes 0 to 7 have a slot; anything else is ignored here and reads as
		// untouched in state().
		if ((button.deviceType() == InputDeviceType::Mouse) && (button.code() < m_mouse.size()))
		{
			m_mouse[button.code()] = state;
		}
	}

	ScriptedInput::ButtonState ScriptedInput::state(const Input& input) const noexcept
	{
		if ((input.deviceType() == InputDeviceType::Mouse) && (input.code() < m_mouse.size()))
		{
			return m_mouse[input.code()];
		}

		return{};
	}

	ScriptedInput* ScriptedInput::Current() noexcept
	{
		return g_current;
	}
}

namespace qrv
{
	bool Input::down() const
	{
		const auto* input = fakes::ScriptedInput::Current();
		// Without a living ScriptedInput the button reads as untouched.
		return (input && input->state(*this).down);
	}

	bool Input::pressed() const
	{
		const auto* input = fakes::ScriptedInput::Current();
		return (input && input->state(*this).pressed);
	}

	bool Input::up() const
	{
		const auto* input = fakes::ScriptedInput::Current();
		return (input && input->state(*this).up);
	}

	Vec2 Cursor::PosF()
	{
		// Not const, unlike in the button functions, because readCursor counts the read.
		auto* input = fakes::ScriptedInput::Current();
		return (input ? input->readCursor() : Vec2{ 0.0, 0.0 });
	}
}
