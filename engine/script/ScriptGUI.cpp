// Text input, the text-box state, the licence list and the simple GUI for scripts: this frame's
// typed characters and composition, TextEditState with the engine's own fields, LicenseInfo and
// the LicenseManager functions, and the SimpleGUI widgets, whose "unspecified" overloads let the
// engine size the widget itself.
#include <angelscript.h>
#include <new>
#include "base/Optional.hpp"
#include "core/input/detail/IMorvaneTextInput.hpp"
#include "core/license/LicenseManager.hpp"
#include "font/SimpleGUI.hpp"
#include "font/TextEditState.hpp"
#include "script/detail/ScriptArray.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		/// The native side of a None_t argument: its one byte.
		struct NoneArgument
		{
			// No lambda reads this. A None_t argument serves to select the overload, and the
			// lambda then passes the engine's own none.
			uint8 unused;
		};

		/// The script's label list as the engine's: as many empty strings, each then assigned.
		[[nodiscard]]
		Array<String> ToStrings(const CScriptArray& labels)
		{
			// Sized up front so that the loop can assign by index. An empty script array gives an
			// empty list, as the loop then does not run.
			Array<String> strings(labels.size());

			for (uint32 i = 0; i < labels.size(); ++i)
			{
				// The script array returns its elements as untyped pointers. The cast is right
				// because ToStrings is used only for parameters declared as Array<String>; an
				// array of another element type would be misread. Each string is copied, so the
				// script's array stays unchanged.
				strings[i] = *static_cast<const String*>(labels[i]);
			}

			return strings;
		}
	}

	void RegisterTextInputMode(asIScriptEngine* engine)
	{
		// The values come from the engine's constants, not from positions in the table, so the
		// entries can be reordered freely. A mode added to the engine has to be added here by
		// name.
		constexpr std::pair<const char*, uint32> Modes[] = {
			{ "DenyControl", TextInputMode::DenyControl }, { "AllowEnter", TextInputMode::AllowEnter }, { "AllowTab", TextInputMode::AllowTab },
			{ "AllowBackSpace", TextInputMode::AllowBackSpace }, { "AllowDelete", TextInputMode::AllowDelete }, { "AllowEnterTab", TextInputMode::AllowEnterTab },
			{ "AllowEnterBackSpace", TextInputMode::AllowEnterBackSpace }, { "AllowEnterBackSpaceDelete", TextInputMode::AllowEnterBackSpaceDelete },
			{ "AllowTabBackSpace", TextInputMode::AllowTabBackSpace }, { "AllowTabBackSpaceDelete", TextInputMode::AllowTabBackSpaceDelete },
			{ "AllowBackSpaceDelete", TextInputMode::AllowBackSpaceDelete }, { "AllowEnterTabBackSpace", TextInputMode::AllowEnterTabBackSpace },
			{ "AllowEnterTabBackSpaceDelete", TextInputMode::AllowEnterTabBackSpaceDelete }, { "Default", TextInputMode::Default },
		};

		for (const auto& [name, value] : Modes)
		{
			engine->RegisterEnumValue("TextInputMode", name, static_cast<int>(value));
		}
	}

	void RegisterTextInput(asIScriptEngine* engine)
	{
		// Puts the functions below under TextInput:: in scripts; the reset at the end keeps later
		// registrations out of it.
		engine->SetDefaultNamespace("TextInput");
		engine->RegisterGlobalFunction("String GetRawInput()", asFunctionPtr(+[] { return TextInput::GetRawInput(); }), asCALL_CDECL);
		// The text is edited in place through the inout reference, and the script gets back the
		// size_t the engine returns. The mode is passed as its full 32-bit value, without the
		// narrowing to a byte that the font enums go through.
		engine->RegisterGlobalFunction("size_t UpdateText(String& inout, size_t, TextInputMode mode = TextInputMode::Default)", asFunctionPtr(+[](String& text, const size_t cursor, const uint32 mode)
			{
				return TextInput::UpdateText(text, cursor, mode);
			}), asCALL_CDECL);
		// The form without a cursor also changes the text in place, but it has no result.
		engine->RegisterGlobalFunction("void UpdateText(String& inout, TextInputMode mode = TextInputMode::Default)", asFunctionPtr(+[](String& text, const uint32 mode)
			{
				TextInput::UpdateText(text, mode);
			}), asCALL_CDECL);
		engine->RegisterGlobalFunction("String GetEditingText()", asFunctionPtr(+[] { return TextInput::GetEditingText(); }), asCALL_CDECL);
		engine->SetDefaultNamespace("");
	}

	void RegisterTextEditState(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "TextEditState";
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		using T = TextEditState;

		// The offsets give scripts the native fields themselves, so what a widget writes into the
		// state, such as textChanged, can be read straight after the call. String and Stopwatch
		// have to be registered before these lines.
		engine->RegisterObjectProperty(TypeName, "String text", asOFFSET(T, text));
		engine->RegisterObjectProperty(TypeName, "size_t cursorPos", asOFFSET(T, cursorPos));
		engine->RegisterObjectProperty(TypeName, "bool active", asOFFSET(T, active));
		engine->RegisterObjectProperty(TypeName, "bool textChanged", asOFFSET(T, textChanged));
		engine->RegisterObjectProperty(TypeName, "bool tabKey", asOFFSET(T, tabKey));
		engine->RegisterObjectProperty(TypeName, "bool enterKey", asOFFSET(T, enterKey));
		engine->RegisterObjectProperty(TypeName, "Stopwatch leftPressStopwatch", asOFFSET(T, leftPressStopwatch));
		engine->RegisterObjectProperty(TypeName, "Stopwatch rightPressStopwatch", asOFFSET(T, rightPressStopwatch));
		engine->RegisterObjectProperty(TypeName, "Stopwatch cursorStopwatch", asOFFSET(T, cursorStopwatch));
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFunctionPtr(+[](T* self) noexcept { new (self) T{}; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const TextEditState& in)", asFunctionPtr(+[](const T& other, T* self) { new (self) T{ other }; }), Construct);
		// Being explicit, this constructor is not used for silent conversions: a script has to
		// write TextEditState("abc") and cannot pass a bare String where a state is expected.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const String& in) explicit", asFunctionPtr(+[](const String& text, T* self) { new (self) T{ text }; }), Construct);
		// The state holds a String, so its destructor has to be run; the storage itself belongs to
		// the script engine.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFunctionPtr(+[](T* self) noexcept { self->~T(); }), Construct);
		engine->RegisterObjectMethod(TypeName, "void clear()", asFunctionPtr(+[](T& s) noexcept { s.clear(); }), asCALL_CDECL_OBJLAST);
	}

	void RegisterLicenseInfo(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "LicenseInfo";
		// A script starts from an empty LicenseInfo and fills in these three strings, as no
		// constructor takes the texts.
		engine->RegisterObjectProperty(TypeName, "String title", asOFFSET(LicenseInfo, title));
		engine->RegisterObjectProperty(TypeName, "String copyright", asOFFSET(LicenseInfo, copyright));
		engine->RegisterObjectProperty(TypeName, "String text", asOFFSET(LicenseInfo, text));
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFunctionPtr(+[](LicenseInfo* self) noexcept { new (self) LicenseInfo{}; }), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFunctionPtr(+[](LicenseInfo* self) noexcept { self->~LicenseInfo(); }), asCALL_CDECL_OBJLAST);
	}

	void RegisterLicenseManager(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("LicenseManager");
		// The application name is a separate argument and is not one of the fields of LicenseInfo.
		engine->RegisterGlobalFunction("void SetApplicationLicense(const String& in, const LicenseInfo& in)", asFunctionPtr(+[](const String& name, const LicenseInfo& license)
			{
				LicenseManager::SetApplicationLicense(name, license);
			}), asCALL_CDECL);
		engine->RegisterGlobalFunction("void AddLicense(const LicenseInfo& in)", asFunctionPtr(+[](const LicenseInfo& license) { LicenseManager::AddLicense(license); }), asCALL_CDECL);
		// The two trigger functions and ShowInBrowser take no arguments and return nothing, so a
		// script gets no result from them.
		engine->RegisterGlobalFunction("void EnableDefaultTrigger()", asFunctionPtr(+[] { LicenseManager::EnableDefaultTrigger(); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("void DisableDefaultTrigger()", asFunctionPtr(+[] { LicenseManager::DisableDefaultTrigger(); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("void ShowInBrowser()", asFunctionPtr(+[] { LicenseManager::ShowInBrowser(); }), asCALL_CDECL);
		engine->SetDefaultNamespace("");
	}

	void RegisterSimpleGUI(asIScriptEngine* engine)
	{
		// These are free functions, so there is no object parameter, and the native side receives
		// exactly the declared arguments in their order.
		const auto function = [engine](const char* declaration, const asSFuncPtr& native)
			{
				engine->RegisterGlobalFunction(declaration, native, asCALL_CDECL);
			};
		using NA = NoneArgument;

		// Placed before the first registration so that scripts call the widgets as
		// SimpleGUI::Button and so on.
		engine->SetDefaultNamespace("SimpleGUI");
		function("RectF HeadlineRegion(const String& in, const Vec2& in, double width)", asFunctionPtr(+[](const String& label, const Vec2& pos, const double width)
			{
				return SimpleGUI::HeadlineRegion(label, pos, width);
			}));
		// The width in the form above has no default, so HeadlineRegion(label, pos) can match only
		// this one, and none reaches the engine. Giving both forms a default would make that short
		// call ambiguous.
		function("RectF HeadlineRegion(const String& in, const Vec2& in, None_t = unspecified)", asFunctionPtr(+[](const String& label, const Vec2& pos, const NA)
			{
				return SimpleGUI::HeadlineRegion(label, pos, none);
			}));
		function("void Headline(const String& in, const Vec2& in, double width, bool enabled = true)", asFunctionPtr(+[](const String& label, const Vec2& pos, const double width, const bool enabled)
			{
				SimpleGUI::Headline(label, pos, width, enabled);
			}));
		// The flag comes after the width, so disabling a headline of automatic width means naming
		// the placeholder: Headline(label, pos, unspecified, false).
		function("void Headline(const String& in, const Vec2& in, None_t = unspecified, bool enabled = true)", asFunctionPtr(+[](const String& label, const Vec2& pos, const NA, const bool enabled)
			{
				SimpleGUI::Headline(label, pos, none, enabled);
			}));
		// The engine's bool goes back to the script directly; nothing is remembered here between
		// calls.
		function("bool Button(const String& in, const Vec2& in, double width, bool enabled = true)", asFunctionPtr(+[](const String& label, const Vec2& pos, const double width, const bool enabled)
			{
				return SimpleGUI::Button(label, pos, width, enabled);
			}));
		function("bool Button(const String& in, const Vec2& in, None_t = unspecified, bool enabled = true)", asFunctionPtr(+[](const String& label, const Vec2& pos, const NA, const bool enabled)
			{
				return SimpleGUI::Button(label, pos, none, enabled);
			}));
		// The value is a reference, so the engine's slider works on the script's own variable.
		// This short form passes no limits and leaves the range to the engine.
		function("bool Slider(double& inout value, const Vec2& in pos, double sliderWidth = 120.0, bool enabled = true)", asFunctionPtr(+[](double& value, const Vec2& pos, const double sliderWidth, const bool enabled)
			{
				return SimpleGUI::Slider(value, pos, sliderWidth, enabled);
			}));
		// The limits stand between the value and the position, in the order min, max. They are
		// passed on unchecked.
		function("bool Slider(double& inout value, double min, double max, const Vec2& in pos, double sliderWidth = 120.0, bool enabled = true)", asFunctionPtr(+[](double& value, const double min, const double max, const Vec2& pos, const double sliderWidth, const bool enabled)
			{
				return SimpleGUI::Slider(value, min, max, pos, sliderWidth, enabled);
			}));
		// With a label, the width of the label comes before that of the slider. In Slider(label,
		// v, pos, 200) the 200 is therefore the label width; a wider slider needs both, as in
		// Slider(label, v, pos, 80, 200).
		function("bool Slider(const String& in, double& inout value, const Vec2& in pos, double labelWidth = 80.0, double sliderWidth = 120.0, bool enabled = true)", asFunctionPtr(+[](const String& label, double& value, const Vec2& pos, const double labelWidth, const double sliderWidth, const bool enabled)
			{
				return SimpleGUI::Slider(label, value, pos, labelWidth, sliderWidth, enabled);
			}));
		function("bool Slider(const String& in, double& inout value, double min, double max, const Vec2& in pos, double labelWidth = 80.0, double sliderWidth = 120.0, bool enabled = true)", asFunctionPtr(+[](const String& label, double& value, const double min, const double max, const Vec2& pos, const double labelWidth, const double sliderWidth, const bool enabled)
			{
				return SimpleGUI::Slider(label, value, min, max, pos, labelWidth, sliderWidth, enabled);
			}));
		// Here the size argument is a height. The vertical slider has forms with and without
		// limits, but none with a label.
		function("bool VerticalSlider(double& inout value, const Vec2& in pos, double sliderHeight = 120.0, bool enabled = true)", asFunctionPtr(+[](double& value, const Vec2& pos, const double sliderHeight, const bool enabled)
			{
				return SimpleGUI::VerticalSlider(value, pos, sliderHeight, enabled);
			}));
		function("bool VerticalSlider(double& inout value, double min, double max, const Vec2& in pos, double sliderHeight = 120.0, bool enabled = true)", asFunctionPtr(+[](double& value, const double min, const double max, const Vec2& pos, const double sliderHeight, const bool enabled)
			{
				return SimpleGUI::VerticalSlider(value, min, max, pos, sliderHeight, enabled);
			}));
		// The checked state stays in the script's variable and is passed by reference, ahead of
		// the label.
		function("bool CheckBox(bool& inout, const String& in, const Vec2& in, double width, bool enabled = true)", asFunctionPtr(+[](bool& checked, const String& label, const Vec2& pos, const double width, const bool enabled)
			{
				return SimpleGUI::CheckBox(checked, label, pos, width, enabled);
			}));
		function("bool CheckBox(bool& inout, const String& in, const Vec2& in, None_t = unspecified, bool enabled = true)", asFunctionPtr(+[](bool& checked, const String& label, const Vec2& pos, const NA, const bool enabled)
			{
				return SimpleGUI::CheckBox(checked, label, pos, none, enabled);
			}));
		// The label list is converted anew on each call, so drawing the widget every frame copies
		// all the strings every frame. The converted list is a temporary that lives until the
		// engine call has returned. The selected index is the script's own variable, passed by
		// reference.
		function("bool RadioButtons(size_t& inout, const Array<String>& in, const Vec2& in, double width, bool enabled = true)", asFunctionPtr(+[](size_t& index, const CScriptArray& labels, const Vec2& pos, const double width, const bool enabled)
			{
				return SimpleGUI::RadioButtons(index, ToStrings(labels), pos, width, enabled);
			}));
		function("bool RadioButtons(size_t& inout, const Array<String>& in, const Vec2& in, None_t = unspecified, bool enabled = true)", asFunctionPtr(+[](size_t& index, const CScriptArray& labels, const Vec2& pos, const NA, const bool enabled)
			{
				return SimpleGUI::RadioButtons(index, ToStrings(labels), pos, none, enabled);
			}));
		// Takes the same arguments as RadioButtons and converts the labels in the same way; only
		// the engine function differs.
		function("bool HorizontalRadioButtons(size_t& inout, const Array<String>& in, const Vec2& in, double width, bool enabled = true)", asFunctionPtr(+[](size_t& index, const CScriptArray& labels, const Vec2& pos, const double width, const bool enabled)
			{
				return SimpleGUI::HorizontalRadioButtons(index, ToStrings(labels), pos, width, enabled);
			}));
		function("bool HorizontalRadioButtons(size_t& inout, const Array<String>& in, const Vec2& in, None_t = unspecified, bool enabled = true)", asFunctionPtr(+[](size_t& index, const CScriptArray& labels, const Vec2& pos, const NA, const bool enabled)
			{
				return SimpleGUI::HorizontalRadioButtons(index, ToStrings(labels), pos, none, enabled);
			}));
		// Setting a character limit requires an explicit width, because neither of the two has a
		// default in this form.
		function("bool TextBox(TextEditState& inout, const Vec2&in, double width, size_t, bool enabled = true)", asFunctionPtr(+[](TextEditState& state, const Vec2& pos, const double width, const size_t maxChars, const bool enabled)
			{
				return SimpleGUI::TextBox(state, pos, width, maxChars, enabled);
			}));
		// TextBox(state, pos) ends up here with a width of 200. The placeholder stands for the
		// character limit, not for the width as in the other widgets, so the engine receives none
		// as the maximum.
		function("bool TextBox(TextEditState& inout, const Vec2&in, double width = 200.0, None_t = unspecified, bool enabled = true)", asFunctionPtr(+[](TextEditState& state, const Vec2& pos, const double width, const NA, const bool enabled)
			{
				return SimpleGUI::TextBox(state, pos, width, none, enabled);
			}));
		// The colour is kept by the script as HSV and passed by reference, so the picker works on
		// that variable.
		function("bool ColorPicker(HSV& inout, const Vec2& in, bool enabled = true)", asFunctionPtr(+[](HSV& hsv, const Vec2& pos, const bool enabled)
			{
				return SimpleGUI::ColorPicker(hsv, pos, enabled);
			}));
		// Returns the engine to the global namespace, so registrations made after this function
		// are not placed under SimpleGUI.
		engine->SetDefaultNamespace("");
	}
}
