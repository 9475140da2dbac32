// Input, the keyboard and mouse constants, the inputs that changed this frame, the mouse wheel and
// the XInput controllers. The state behind every query belongs to the input components, which
// sample the devices once a frame; these functions only read it. Without an engine (a script run
// by a bare host) every query answers as for an idle device.
#include <angelscript.h>
#include <cstddef>
#include "kernel/EngineInstance.hpp"
#include "core/input/Input.hpp"
#include "core/input/detail/IMorvaneMouse.hpp"
#include "core/input/Keyboard.hpp"
#include "core/input/XInput.hpp"
#include "script/detail/ScriptOptional.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptArrayCopy.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// Guards the calls below that would reach an engine component. It has to come first in a
		// condition or conditional expression, so that the call after it is skipped when no engine
		// is active.
		[[nodiscard]]
		bool HasEngine() noexcept { return EngineInstance::IsActive(); }

		// ---- Input ---------------------------------------------------------------------------

		void ConstructInput(void* storage) { new (storage) Input{}; }

		// AngelScript supplies raw memory for a new value, so the object is built in place with
		// placement new. The storage pointer comes last because the function is registered with
		// asCALL_CDECL_OBJLAST, which passes the object after the declared arguments.
		void CopyConstructInput(const Input& other, void* storage) { new (storage) Input{ other }; }

		// This value and the two other plain accessors, playerIndex and asUint32, are read from
		// the Input itself, so they need no engine check.
		uint8 InputCode(const Input& self) { return self.code(); }

		uint8 InputPlayerIndex(const Input& self) { return self.playerIndex(); }

		String InputName(const Input& self)
		{
			// The mouse and XInput names are the engine's own table; a key's name asks the keyboard.
			if ((self.deviceType() == InputDeviceType::Keyboard) || (self.deviceType() == InputDeviceType::Gamepad))
			{
				// A script without an engine gets an empty string for a key or a gamepad button,
				// so code that prints the name must cope with an empty one.
				return (HasEngine() ? self.name() : String{});
			}

			return self.name();
		}

		// The && stops before self.down() when no engine is active, which makes the answer false.
		// InputPressed and InputUp follow the same pattern.
		bool InputDown(const Input& self) { return (HasEngine() && self.down()); }

		bool InputPressed(const Input& self) { return (HasEngine() && self.pressed()); }

		bool InputUp(const Input& self) { return (HasEngine() && self.up()); }

		// The fallback is a duration of zero, the same as for an input that is not held.
		Duration InputPressedDuration(const Input& self) { return (HasEngine() ? self.pressedDuration() : Duration{ 0.0 }); }

		uint32 InputAsUint32(const Input& self) { return self.asUint32(); }

		// The parameters are reversed against the script expression: in x == y the object x
		// arrives last as self, and y as other. The whole object is compared, so two inputs with
		// the same code but different player indices are unequal.
		bool InputEquals(const Input& other, const Input& self) { return (std::memcmp(&self, &other, sizeof(Input)) == 0); }

		// Byte by byte: device type, code, player index, the spare byte.
		int32 InputCompare(const Input& other, const Input& self)
		{
			// The bytes are copied out with memcpy, which lets the loop read them in memory order
			// without depending on how Input names or packs its fields.
			uint8 a[sizeof(Input)];
			uint8 b[sizeof(Input)];
			std::memcpy(a, &self, sizeof(Input));
			std::memcpy(b, &other, sizeof(Input));

			for (size_t i = 0; i < sizeof(Input); ++i)
			{
				// The first differing byte decides and later bytes no longer count. With bytes 1,
				// 5, 0, 0 for self and 1, 3, 9, 0 for other, the second byte gives 5 against 3 and
				// the result is 1, although the third byte is smaller.
				if (a[i] != b[i])
				{
					// The bytes are unsigned, so 200 sorts above 100. The sign is what opCmp
					// reports to the script: negative for self before other, positive for after.
					return ((a[i] < b[i]) ? -1 : 1);
				}
			}

			// Zero is reached just when all bytes match, which keeps opCmp in agreement with
			// InputEquals.
			return 0;
		}

		// ---- Keyboard and Mouse --------------------------------------------------------------

		CScriptArray* InputsOf(const Array<Input>& inputs)
		{
			// The string must name the array type exactly as the scripts know it, and must match
			// the return type in the declarations of both GetAllInputs functions, which hand the
			// result out as a handle.
			return detail::ToScriptArray("Array<Input>", inputs);
		}

		// Without an engine the conversion still runs, on an empty list, so a script can loop over
		// the result without a special case. MouseInputs does the same.
		CScriptArray* KeyboardInputs() { return InputsOf(HasEngine() ? Keyboard::GetAllInputs() : Array<Input>{}); }

		CScriptArray* MouseInputs() { return InputsOf(HasEngine() ? Mouse::GetAllInputs() : Array<Input>{}); }

		// Zero stands for a wheel that did not move in this frame; the horizontal wheel below uses
		// the same fallback.
		double MouseWheel() { return (HasEngine() ? Mouse::Wheel() : 0.0); }

		double MouseWheelH() { return (HasEngine() ? Mouse::WheelH() : 0.0); }

		// ---- XInput --------------------------------------------------------------------------

		// The component keeps four controllers; a higher number is a controller never connected.
		constexpr uint32 ControllerCount = 4;

		// Both motors start at 0.0, so a script that sets just one of them leaves the other still.
		void ConstructVibration(void* storage) { new (storage) XInputVibration{ 0.0, 0.0 }; }

		const XInput_impl& AbsentController()
		{
			// The index 4 is the first one past the valid range 0 to 3. The object is a
			// function-local static: it is built on first use and outlives the call, as it must
			// because the script receives a reference to it.
			static const XInput_impl absent{ ControllerCount };
			return absent;
		}

		// This is the call operator of the script's XInput object. The second parameter is that
		// object's address, which the calling convention passes but the lookup does not need.
		const XInput_impl& XInputOf(const uint64 index, const void*)
		{
			// The range is checked on the full 64-bit index, before the cast below. Narrowed
			// first, 4294967296 would become 0 and select the first controller; here it leads to
			// the absent one.
			if ((not HasEngine()) || (ControllerCount <= index))
			{
				return AbsentController();
			}

			return XInput(static_cast<uint32>(index));
		}

		// Lets a script make its own XInput_impl for a number, without going through XInputOf.
		// Such an object may carry an index of 4 or more, which is why the functions below check
		// playerIndex again.
		void ConstructXInput(const uint64 index, void* storage) { new (storage) XInput_impl{ static_cast<uint32>(index) }; }

		// Tests both conditions for a call into the XInput component: an active engine and a
		// playerIndex from 0 to 3. Index 3 passes, index 4 does not. Connection state and
		// vibration go through this check.
		[[nodiscard]]
		bool ReachesComponent(const XInput_impl& self) noexcept { return (HasEngine() && (self.playerIndex < ControllerCount)); }

		// Serves both isConnected and the implicit conversion to bool, so a script may write the
		// controller itself as a condition. An index out of range counts as not connected.
		bool XInputConnected(const XInput_impl& self) { return (ReachesComponent(self) && self.isConnected()); }

		// Turns the engine's optional direction into the script's generic optional, which needs
		// the script type of its content at run time. The four thumb functions below share it.
		CScriptOptional DirectionOf(const Optional<int32>& direction)
		{
			// The active context exists only while a script is running, so this function must be
			// called from script code. The declaration has to match the registered Optional type
			// and the return type of the thumb methods.
			asITypeInfo* type = asGetActiveContext()->GetEngine()->GetTypeInfoByDecl("Optional<int32>");

			if (direction)
			{
				return CScriptOptional{ &*direction, type };
			}

			// An empty optional still carries its type; it tells the script that there is no
			// direction, which differs from a direction of 0.
			return CScriptOptional{ type };
		}

		// The threshold stands before self because the object is passed last. Its default of 0.2
		// lives in the script declaration, not here, and the same holds for the three functions
		// that follow.
		CScriptOptional LeftThumbD4(const double threshold, const XInput_impl& self) { return DirectionOf(self.leftThumbD4(threshold)); }

		CScriptOptional LeftThumbD8(const double threshold, const XInput_impl& self) { return DirectionOf(self.leftThumbD8(threshold)); }

		CScriptOptional RightThumbD4(const double threshold, const XInput_impl& self) { return DirectionOf(self.rightThumbD4(threshold)); }

		CScriptOptional RightThumbD8(const double threshold, const XInput_impl& self) { return DirectionOf(self.rightThumbD8(threshold)); }

		// The method is const for the script because it changes the component's state and not the
		// XInput_impl. For a controller out of reach the request is dropped without an error.
		void SetVibration(const XInputVibration& vibration, const XInput_impl& self)
		{
			if (ReachesComponent(self))
			{
				self.setVibration(vibration);
			}
		}

		const XInputVibration& GetVibration(const XInput_impl& self)
		{
			// The script gets a reference, so the fallback must outlive the call; a local variable
			// would be gone by the time the script reads it.
			static const XInputVibration none{ 0.0, 0.0 };
			return (ReachesComponent(self) ? self.getVibration() : none);
		}

		// Stopping, pausing and resuming share the guard of SetVibration: out of reach they do
		// nothing, so a script can call them without asking for the connection first.
		void StopVibration(const XInput_impl& self)
		{
			if (ReachesComponent(self))
			{
				self.stopVibration();
			}
		}

		void PauseVibration(const XInput_impl& self)
		{
			if (ReachesComponent(self))
			{
				self.pauseVibration();
			}
		}

		void ResumeVibration(const XInput_impl& self)
		{
			if (ReachesComponent(self))
			{
				self.resumeVibration();
			}
		}

		// Gives the script's global XInput an address. The byte's value is never read, since
		// XInputOf ignores its object pointer.
		constexpr uint8 XInputTag = 0;
	}

	// Adds behaviours and methods to a type that must already be registered under the name Input;
	// the type itself is not declared here.
	void RegisterInput(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "Input";
		// Binds the type name and the calling convention in one place. A function passed through
		// it must take the object as its last parameter.
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(ConstructInput), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Input &in)", asFUNCTION(CopyConstructInput), asCALL_CDECL_OBJLAST);
		method("uint8 code() const", asFUNCTION(InputCode));
		method("uint8 playerIndex() const", asFUNCTION(InputPlayerIndex));
		method("String name() const", asFUNCTION(InputName));
		method("bool down() const", asFUNCTION(InputDown));
		method("bool pressed() const", asFUNCTION(InputPressed));
		method("bool up() const", asFUNCTION(InputUp));
		method("Duration pressedDuration() const", asFUNCTION(InputPressedDuration));
		method("uint32 asUint32() const", asFUNCTION(InputAsUint32));
		method("bool opEquals(const Input& in) const", asFUNCTION(InputEquals));
		method("int32 opCmp(const Input& in) const", asFUNCTION(InputCompare));
	}

	// The function goes into the namespace Keyboard while the key constants are global, so the
	// namespace must be reset before the first KEY line.
	void RegisterKeyboard(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("Keyboard");
		engine->RegisterGlobalFunction("Array<Input>@ GetAllInputs()", asFUNCTION(KeyboardInputs), asCALL_CDECL);
		engine->SetDefaultNamespace("");

// Registers a constant under its C++ name by turning the macro argument into text. The engine
// keeps the address and makes no copy, so the constant must outlive it. The const_cast only
// satisfies the void pointer parameter; the const in the declaration stops scripts from writing.
// The semicolon is part of the macro, so the lines below have none.
#define KEY(name) engine->RegisterGlobalProperty("const Input " #name, const_cast<Input*>(&name));
		KEY(KeyCancel)
		KEY(KeyBackspace)
		KEY(KeyTab)
		KEY(KeyClear)
		KEY(KeyEnter)
		KEY(KeyShift)
		KEY(KeyControl)
		KEY(KeyAlt)
		KEY(KeyPause)
		KEY(KeyEscape)
		KEY(KeySpace)
		KEY(KeyPageUp)
		KEY(KeyPageDown)
		KEY(KeyEnd)
		KEY(KeyHome)
		KEY(KeyLeft)
		KEY(KeyUp)
		KEY(KeyRight)
		KEY(KeyDown)
		KEY(KeyPrintScreen)
		KEY(KeyInsert)
		KEY(KeyDelete)
		KEY(Key0)
		KEY(Key1)
		KEY(Key2)
		KEY(Key3)
		KEY(Key4)
		KEY(Key5)
		KEY(Key6)
		KEY(Key7)
		KEY(Key8)
		KEY(Key9)
		KEY(KeyA)
		KEY(KeyB)
		KEY(KeyC)
		KEY(KeyD)
		KEY(KeyE)
		KEY(KeyF)
		KEY(KeyG)
		KEY(KeyH)
		KEY(KeyI)
		KEY(KeyJ)
		KEY(KeyK)
		KEY(KeyL)
		KEY(KeyM)
		KEY(KeyN)
		KEY(KeyO)
		KEY(KeyP)
		KEY(KeyQ)
		KEY(KeyR)
		KEY(KeyS)
		KEY(KeyT)
		KEY(KeyU)
		KEY(KeyV)
		KEY(KeyW)
		KEY(KeyX)
		KEY(KeyY)
		KEY(KeyZ)
		KEY(KeyNum0)
		KEY(KeyNum1)
		KEY(KeyNum2)
		KEY(KeyNum3)
		KEY(KeyNum4)
		KEY(KeyNum5)
		KEY(KeyNum6)
		KEY(KeyNum7)
		KEY(KeyNum8)
		KEY(KeyNum9)
		KEY(KeyNumMultiply)
		KEY(KeyNumAdd)
		KEY(KeyNumEnter)
		KEY(KeyNumSubtract)
		KEY(KeyNumDecimal)
		KEY(KeyNumDivide)
		KEY(KeyF1)
		KEY(KeyF2)
		KEY(KeyF3)
		KEY(KeyF4)
		KEY(KeyF5)
		KEY(KeyF6)
		KEY(KeyF7)
		KEY(KeyF8)
		KEY(KeyF9)
		KEY(KeyF10)
		KEY(KeyF11)
		KEY(KeyF12)
		KEY(KeyF13)
		KEY(KeyF14)
		KEY(KeyF15)
		KEY(KeyF16)
		KEY(KeyF17)
		KEY(KeyF18)
		KEY(KeyF19)
		KEY(KeyF20)
		KEY(KeyF21)
		KEY(KeyF22)
		KEY(KeyF23)
		KEY(KeyF24)
		KEY(KeyNumLock)
		KEY(KeyLShift)
		KEY(KeyRShift)
		KEY(KeyLControl)
		KEY(KeyRControl)
		KEY(KeyLAlt)
		KEY(KeyRAlt)
		KEY(KeyNextTrack)
		KEY(KeyPreviousTrack)
		KEY(KeyStopMedia)
		KEY(KeyPlayPauseMedia)
		KEY(KeyColon_JIS)
		KEY(KeySemicolon_US)
		KEY(KeySemicolon_JIS)
		KEY(KeyEqual_US)
		KEY(KeyComma)
		KEY(KeyMinus)
		KEY(KeyPeriod)
		KEY(KeySlash)
		KEY(KeyGraveAccent)
		KEY(KeyCommand)
		KEY(KeyLeftCommand)
		KEY(KeyRightCommand)
		KEY(KeyLBracket)
		KEY(KeyYen_JIS)
		KEY(KeyBackslash_US)
		KEY(KeyRBracket)
		KEY(KeyCaret_JIS)
		KEY(KeyApostrophe_US)
		KEY(KeyUnderscore_JIS)
#undef KEY
	}

	// Here the order is the reverse of RegisterKeyboard: the button constants are registered
	// first, in the global namespace, and the functions follow under Mouse.
	void RegisterMouse(asIScriptEngine* engine)
	{
		engine->RegisterGlobalProperty("const Input MouseL", const_cast<Input*>(&MouseL));
		engine->RegisterGlobalProperty("const Input MouseR", const_cast<Input*>(&MouseR));
		engine->RegisterGlobalProperty("const Input MouseM", const_cast<Input*>(&MouseM));
		engine->RegisterGlobalProperty("const Input MouseX1", const_cast<Input*>(&MouseX1));
		engine->RegisterGlobalProperty("const Input MouseX2", const_cast<Input*>(&MouseX2));
		engine->RegisterGlobalProperty("const Input MouseX3", const_cast<Input*>(&MouseX3));
		engine->RegisterGlobalProperty("const Input MouseX4", const_cast<Input*>(&MouseX4));
		engine->RegisterGlobalProperty("const Input MouseX5", const_cast<Input*>(&MouseX5));
		engine->SetDefaultNamespace("Mouse");
		engine->RegisterGlobalFunction("Array<Input>@ GetAllInputs()", asFUNCTION(MouseInputs), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Wheel()", asFUNCTION(MouseWheel), asCALL_CDECL);
		engine->RegisterGlobalFunction("double WheelH()", asFUNCTION(MouseWheelH), asCALL_CDECL);
		// The default namespace is a state of the engine that outlasts this function; left at
		// Mouse, later registrations would land there too.
		engine->SetDefaultNamespace("");
	}

	// The types XInputVibration, XInput_helper, XInput_impl and Input must be known to the engine
	// before this runs, because their names appear in the declarations below.
	void RegisterXInput(asIScriptEngine* engine)
	{
		engine->RegisterObjectProperty("XInputVibration", "double leftMotor", offsetof(XInputVibration, leftMotor));
		engine->RegisterObjectProperty("XInputVibration", "double rightMotor", offsetof(XInputVibration, rightMotor));
		engine->RegisterObjectBehaviour("XInputVibration", asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(ConstructVibration), asCALL_CDECL_OBJLAST);
		// With opCall on the helper type and one global object of it, a script writes XInput(0) as
		// C++ code does. The result is a const reference, so scripts can read the controller's
		// fields but not assign them.
		engine->RegisterObjectMethod("XInput_helper", "const XInput_impl& opCall(size_t) const", asFUNCTION(XInputOf), asCALL_CDECL_OBJLAST);
		engine->RegisterGlobalProperty("const XInput_helper XInput", const_cast<uint8*>(&XInputTag));

		constexpr const char* TypeName = "XInput_impl";
		// Properties are read straight from the object at the given offset, with no call and so no
		// ReachesComponent check. The declared type must match the C++ field in size and layout,
		// or the script would read the wrong bytes.
		engine->RegisterObjectProperty(TypeName, "uint32 playerIndex", offsetof(XInput_impl, playerIndex));
		engine->RegisterObjectProperty(TypeName, "Input buttonUp", offsetof(XInput_impl, buttonUp));
		engine->RegisterObjectProperty(TypeName, "Input buttonDown", offsetof(XInput_impl, buttonDown));
		engine->RegisterObjectProperty(TypeName, "Input buttonLeft", offsetof(XInput_impl, buttonLeft));
		engine->RegisterObjectProperty(TypeName, "Input buttonRight", offsetof(XInput_impl, buttonRight));
		engine->RegisterObjectProperty(TypeName, "Input buttonStart", offsetof(XInput_impl, buttonStart));
		engine->RegisterObjectProperty(TypeName, "Input buttonMenu", offsetof(XInput_impl, buttonMenu));
		engine->RegisterObjectProperty(TypeName, "Input buttonBack", offsetof(XInput_impl, buttonBack));
		engine->RegisterObjectProperty(TypeName, "Input buttonView", offsetof(XInput_impl, buttonView));
		engine->RegisterObjectProperty(TypeName, "Input buttonLThumb", offsetof(XInput_impl, buttonLThumb));
		engine->RegisterObjectProperty(TypeName, "Input buttonRThumb", offsetof(XInput_impl, buttonRThumb));
		engine->RegisterObjectProperty(TypeName, "Input buttonLB", offsetof(XInput_impl, buttonLB));
		engine->RegisterObjectProperty(TypeName, "Input buttonRB", offsetof(XInput_impl, buttonRB));
		engine->RegisterObjectProperty(TypeName, "Input buttonA", offsetof(XInput_impl, buttonA));
		engine->RegisterObjectProperty(TypeName, "Input buttonB", offsetof(XInput_impl, buttonB));
		engine->RegisterObjectProperty(TypeName, "Input buttonX", offsetof(XInput_impl, buttonX));
		engine->RegisterObjectProperty(TypeName, "Input buttonY", offsetof(XInput_impl, buttonY));
		engine->RegisterObjectProperty(TypeName, "double leftTrigger", offsetof(XInput_impl, leftTrigger));
		engine->RegisterObjectProperty(TypeName, "double rightTrigger", offsetof(XInput_impl, rightTrigger));
		engine->RegisterObjectProperty(TypeName, "double leftThumbX", offsetof(XInput_impl, leftThumbX));
		engine->RegisterObjectProperty(TypeName, "double leftThumbY", offsetof(XInput_impl, leftThumbY));
		engine->RegisterObjectProperty(TypeName, "double rightThumbX", offsetof(XInput_impl, rightThumbX));
		engine->RegisterObjectProperty(TypeName, "double rightThumbY", offsetof(XInput_impl, rightThumbY));
		// The keyword explicit keeps a plain number from turning into a controller unnoticed, for
		// instance as a function argument.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(size_t) explicit", asFUNCTION(ConstructXInput), asCALL_CDECL_OBJLAST);

		const auto method = [engine, TypeName](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		method("bool isConnected() const", asFUNCTION(XInputConnected));
		method("bool opImplConv() const", asFUNCTION(XInputConnected));
		// The default threshold is filled in where a script calls the method, so the C++ function
		// always receives a value.
		method("Optional<int32> leftThumbD4(double threshold = 0.2) const", asFUNCTION(LeftThumbD4));
		method("Optional<int32> leftThumbD8(double threshold = 0.2) const", asFUNCTION(LeftThumbD8));
		method("Optional<int32> rightThumbD4(double threshold = 0.2) const", asFUNCTION(RightThumbD4));
		method("Optional<int32> rightThumbD8(double threshold = 0.2) const", asFUNCTION(RightThumbD8));
		method("void setVibration(const XInputVibration& in) const", asFUNCTION(SetVibration));
		method("const XInputVibration& getVibration() const", asFUNCTION(GetVibration));
		method("void stopVibration() const", asFUNCTION(StopVibration));
		method("void pauseVibration() const", asFUNCTION(PauseVibration));
		method("void resumeVibration() const", asFUNCTION(ResumeVibration));
	}
}
