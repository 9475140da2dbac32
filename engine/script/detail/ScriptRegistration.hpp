// The registration of the engine API with a script engine: one function per family, called once
// each by CScript::init in the order of ScriptRegistrations(). AngelScript numbers the object types
// in registration order and the script value formatter relies on those numbers, so the order is
// fixed: Array and Grid first, then RegisterTypes declares every other type before any family
// registers members. Each function makes its engine calls one after another and looks at no result;
// a refused declaration reaches the host's message callback.
#pragma once
#include <span>
#include "base/Common.hpp"

namespace AngelScript
{
	// A forward declaration is enough, since the functions below only pass the pointer on. Users
	// of this header need not include angelscript.h; a file that calls the engine, such as
	// ScriptOptional.cpp, includes it itself.
	class asIScriptEngine;
}

namespace qrv
{
	// The functions from here to RegisterDialog share one signature, which lets each be stored in
	// ScriptRegistration::function. The position of a declaration in this list has no effect at
	// run time; the calls follow the table behind ScriptRegistrations(). A new family therefore
	// needs a definition, a declaration here and an entry in that table.
	void RegisterArray(AngelScript::asIScriptEngine* engine);
	// A type registered between Array and Grid would move Grid from second to third place and
	// shift the number of each type after it, which the value formatter would then misread.
	void RegisterGrid(AngelScript::asIScriptEngine* engine);
	// Because this declares the types without waiting for their families, a member signature may
	// name a type whose own family runs later. Array and Grid run before it, so their declarations
	// cannot name the types it adds.
	void RegisterTypes(AngelScript::asIScriptEngine* engine);
	void RegisterYesNo(AngelScript::asIScriptEngine* engine);
	void RegisterNamedParameters(AngelScript::asIScriptEngine* engine);
	void RegisterUtility(AngelScript::asIScriptEngine* engine);
	void RegisterChar(AngelScript::asIScriptEngine* engine);
	void RegisterString(AngelScript::asIScriptEngine* engine);
	// Adds the constructor of None_t and the constants none and unspecified, but does not declare
	// the type. It depends on RegisterTypes having run, or the engine would refuse all three
	// calls.
	void RegisterNone(AngelScript::asIScriptEngine* engine);
	// Attaches members to the template Optional<T>, which must already be declared. Several
	// signatures take None_t, so that type must exist too, but the constants from RegisterNone are
	// not needed here.
	void RegisterOptional(AngelScript::asIScriptEngine* engine);
	void RegisterFloatTests(AngelScript::asIScriptEngine* engine);
	void RegisterBitCast(AngelScript::asIScriptEngine* engine);
	void RegisterParse(AngelScript::asIScriptEngine* engine);
	void RegisterDuration(AngelScript::asIScriptEngine* engine);
	void RegisterDate(AngelScript::asIScriptEngine* engine);
	void RegisterDateTime(AngelScript::asIScriptEngine* engine);
	void RegisterTime(AngelScript::asIScriptEngine* engine);
	void RegisterStopwatch(AngelScript::asIScriptEngine* engine);
	void RegisterVariableSpeedStopwatch(AngelScript::asIScriptEngine* engine);
	void RegisterTimer(AngelScript::asIScriptEngine* engine);
	void RegisterProfiler(AngelScript::asIScriptEngine* engine);
	void RegisterMillisecClock(AngelScript::asIScriptEngine* engine);
	void RegisterMicrosecClock(AngelScript::asIScriptEngine* engine);
	void RegisterRDTSCClock(AngelScript::asIScriptEngine* engine);
	void RegisterTextEncoding(AngelScript::asIScriptEngine* engine);
	void RegisterOpenMode(AngelScript::asIScriptEngine* engine);
	void RegisterTextReader(AngelScript::asIScriptEngine* engine);
	void RegisterTextWriter(AngelScript::asIScriptEngine* engine);
	void RegisterINI(AngelScript::asIScriptEngine* engine);
	void RegisterSpecialFolder(AngelScript::asIScriptEngine* engine);
	void RegisterCopyOption(AngelScript::asIScriptEngine* engine);
	void RegisterFileSystem(AngelScript::asIScriptEngine* engine);
	void RegisterResource(AngelScript::asIScriptEngine* engine);
	void RegisterMathConstants(AngelScript::asIScriptEngine* engine);
	// Some scalar functions come from ScriptMath.hpp and are bound under more than one name.
	// Changing ScriptSquare, for example, changes Math::Square and EaseInQuad together.
	void RegisterMath(AngelScript::asIScriptEngine* engine);
	// The functions shared through ScriptMath.hpp do not clamp their argument: EaseInQuad gives
	// 0.25 for 0.5 and 2.25 for 1.5, while EaseInLinear returns either value as it is.
	void RegisterEasing(AngelScript::asIScriptEngine* engine);
	void RegisterPeriodic(AngelScript::asIScriptEngine* engine);
	void RegisterIsPrime(AngelScript::asIScriptEngine* engine);
	void RegisterColor(AngelScript::asIScriptEngine* engine);
	void RegisterColorF(AngelScript::asIScriptEngine* engine);
	void RegisterHSV(AngelScript::asIScriptEngine* engine);
	void RegisterPalette(AngelScript::asIScriptEngine* engine);
	// The paint and overwrite members of Point and of the other shapes are not added by the
	// shapes' own families but by RegisterShapePainting, which runs as part of RegisterImage. Look
	// there when such a member has to change.
	void RegisterPoint(AngelScript::asIScriptEngine* engine);
	void RegisterVec2(AngelScript::asIScriptEngine* engine);
	void RegisterFloat2(AngelScript::asIScriptEngine* engine);
	void RegisterVec3(AngelScript::asIScriptEngine* engine);
	void RegisterFloat3(AngelScript::asIScriptEngine* engine);
	void RegisterVec4(AngelScript::asIScriptEngine* engine);
	void RegisterFloat4(AngelScript::asIScriptEngine* engine);
	void RegisterCircular(AngelScript::asIScriptEngine* engine);
	void RegisterOffsetCircular(AngelScript::asIScriptEngine* engine);
	void RegisterMat3x2(AngelScript::asIScriptEngine* engine);
	void RegisterTriangleIndex(AngelScript::asIScriptEngine* engine);
	void RegisterBezier2(AngelScript::asIScriptEngine* engine);
	void RegisterBezier3(AngelScript::asIScriptEngine* engine);
	void RegisterLine(AngelScript::asIScriptEngine* engine);
	void RegisterRect(AngelScript::asIScriptEngine* engine);
	void RegisterRectF(AngelScript::asIScriptEngine* engine);
	void RegisterCircle(AngelScript::asIScriptEngine* engine);
	void RegisterEllipse(AngelScript::asIScriptEngine* engine);
	void RegisterTriangle(AngelScript::asIScriptEngine* engine);
	void RegisterQuad(AngelScript::asIScriptEngine* engine);
	void RegisterRoundRect(AngelScript::asIScriptEngine* engine);
	void RegisterPolygon(AngelScript::asIScriptEngine* engine);
	void RegisterLineString(AngelScript::asIScriptEngine* engine);
	void RegisterSpline2D(AngelScript::asIScriptEngine* engine);
	void RegisterLineStyleParameters(AngelScript::asIScriptEngine* engine);
	void RegisterLineStyle(AngelScript::asIScriptEngine* engine);
	void RegisterShape2D(AngelScript::asIScriptEngine* engine);
	void RegisterFloatRect(AngelScript::asIScriptEngine* engine);
	void RegisterInterpolation(AngelScript::asIScriptEngine* engine);
	void RegisterInput(AngelScript::asIScriptEngine* engine);
	void RegisterKeyboard(AngelScript::asIScriptEngine* engine);
	void RegisterMouse(AngelScript::asIScriptEngine* engine);
	void RegisterXInput(AngelScript::asIScriptEngine* engine);
	void RegisterImageFormat(AngelScript::asIScriptEngine* engine);
	// Also calls the four functions of ScriptImageMembers.hpp, in the order they are declared
	// there. Those have no place in the table: an entry of their own would register the same
	// declarations twice, and the engine refuses duplicates.
	void RegisterImage(AngelScript::asIScriptEngine* engine);
	void RegisterTexturePixelFormat(AngelScript::asIScriptEngine* engine);
	void RegisterTextureFormat(AngelScript::asIScriptEngine* engine);
	void RegisterTextureDesc(AngelScript::asIScriptEngine* engine);
	void RegisterTexture(AngelScript::asIScriptEngine* engine);
	void RegisterTextureRegion(AngelScript::asIScriptEngine* engine);
	void RegisterTexturedQuad(AngelScript::asIScriptEngine* engine);
	void RegisterTexturedCircle(AngelScript::asIScriptEngine* engine);
	void RegisterTexturedRoundRect(AngelScript::asIScriptEngine* engine);
	void RegisterDynamicTexture(AngelScript::asIScriptEngine* engine);
	void RegisterVideoTexture(AngelScript::asIScriptEngine* engine);
	void RegisterFontStyle(AngelScript::asIScriptEngine* engine);
	void RegisterTypeface(AngelScript::asIScriptEngine* engine);
	void RegisterFontMethod(AngelScript::asIScriptEngine* engine);
	void RegisterTextStyle(AngelScript::asIScriptEngine* engine);
	void RegisterFont(AngelScript::asIScriptEngine* engine);
	// As with the shapes, painting a DrawableText into an image is registered during
	// RegisterImage.
	void RegisterDrawableText(AngelScript::asIScriptEngine* engine);
	void RegisterTransformer2D(AngelScript::asIScriptEngine* engine);
	void RegisterScopedViewport2D(AngelScript::asIScriptEngine* engine);
	void RegisterCamera2DParameters(AngelScript::asIScriptEngine* engine);
	void RegisterCameraControl(AngelScript::asIScriptEngine* engine);
	void RegisterCamera2D(AngelScript::asIScriptEngine* engine);
	void RegisterEmoji(AngelScript::asIScriptEngine* engine);
	void RegisterIcon(AngelScript::asIScriptEngine* engine);
	void RegisterAudioFormat(AngelScript::asIScriptEngine* engine);
	void RegisterGMInstrument(AngelScript::asIScriptEngine* engine);
	void RegisterPianoKey(AngelScript::asIScriptEngine* engine);
	void RegisterWaveSample(AngelScript::asIScriptEngine* engine);
	void RegisterWave(AngelScript::asIScriptEngine* engine);
	void RegisterMixBus(AngelScript::asIScriptEngine* engine);
	void RegisterAudio(AngelScript::asIScriptEngine* engine);
	void RegisterGlobalAudio(AngelScript::asIScriptEngine* engine);
	void RegisterRandom(AngelScript::asIScriptEngine* engine);
	void RegisterPrint(AngelScript::asIScriptEngine* engine);
	void RegisterPutText(AngelScript::asIScriptEngine* engine);
	void RegisterThreading(AngelScript::asIScriptEngine* engine);
	void RegisterUserAction(AngelScript::asIScriptEngine* engine);
	void RegisterSystem(AngelScript::asIScriptEngine* engine);
	void RegisterWindowStyle(AngelScript::asIScriptEngine* engine);
	void RegisterWindow(AngelScript::asIScriptEngine* engine);
	void RegisterMonitor(AngelScript::asIScriptEngine* engine);
	void RegisterCursorStyle(AngelScript::asIScriptEngine* engine);
	void RegisterCursor(AngelScript::asIScriptEngine* engine);
	void RegisterGraphics(AngelScript::asIScriptEngine* engine);
	void RegisterGraphics2D(AngelScript::asIScriptEngine* engine);
	void RegisterResizeMode(AngelScript::asIScriptEngine* engine);
	void RegisterScene(AngelScript::asIScriptEngine* engine);
	void RegisterTextInputMode(AngelScript::asIScriptEngine* engine);
	void RegisterTextInput(AngelScript::asIScriptEngine* engine);
	void RegisterTextEditState(AngelScript::asIScriptEngine* engine);
	void RegisterLicenseInfo(AngelScript::asIScriptEngine* engine);
	void RegisterLicenseManager(AngelScript::asIScriptEngine* engine);
	void RegisterSimpleGUI(AngelScript::asIScriptEngine* engine);
	void RegisterLanguageCode(AngelScript::asIScriptEngine* engine);
	void RegisterTextToSpeech(AngelScript::asIScriptEngine* engine);
	void RegisterSay(AngelScript::asIScriptEngine* engine);
	void RegisterDialog(AngelScript::asIScriptEngine* engine);

	// One step of the setup. Entries are handed out through a span, which owns nothing, so the
	// array behind it has to outlive whoever walks it.
	struct ScriptRegistration
	{
		// Not owned by the entry, so it has to point to text that lasts as long as the table, such
		// as a string literal.
		const char* name;

		// A plain function pointer carries no state, so a registration works only with the engine
		// it is given and what it can reach globally. With no return value, a caller walking the
		// table cannot tell from the call whether a declaration was refused.
		void (*function)(AngelScript::asIScriptEngine*);
	};

	/// The 133 registration functions in the order CScript::init calls them.
	[[nodiscard]]
	std::span<const ScriptRegistration> ScriptRegistrations() noexcept;

	/// Sets a new script engine up as the script component's is: its four engine properties, then
	/// every registration in the order of ScriptRegistrations(). The builder's check builds a module
	/// in an engine made so.
	void SetUpScriptEngine(AngelScript::asIScriptEngine* engine);
}
