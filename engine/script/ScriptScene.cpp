// ResizeMode and the namespace Scene: its size and resize mode, background and letterbox colours,
// the clamped delta time, the scene time (the periodic functions' default) and the frame count.
#include <angelscript.h>
#include "core/scene/Scene.hpp"
#include "graphics/detail/IMorvaneRenderer.hpp"
#include "graphics/SceneBuffer.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// Puts the native scene functions into the script namespace Scene, together with constants
		// for its default settings. Calls go straight to the native function or through a small
		// wrapper where an overload must be chosen or an enum converted. The constants sit at
		// namespace scope because the engine keeps their addresses, not copies, and reads them
		// whenever a script does.
		constexpr Point DefaultSceneSize{ 800, 600 };

		// Held as uint32 because a script enum value takes four bytes, and the engine reads that
		// many from the registered address.
		constexpr uint32 DefaultResizeMode = static_cast<uint32>(ResizeMode::Virtual);

		constexpr ColorF DefaultBackgroundColor = detail::DefaultBackgroundColor;

		constexpr ColorF DefaultLetterBoxColor = detail::DefaultLetterboxColor;

		// In seconds, the unit SetMaxDeltaTime takes; 0.1 is the length of one frame at 10 frames
		// per second.
		constexpr double DefaultMaxDeltaTime = 0.1;

		// Resize is overloaded, so its bare name gives asFUNCTION no single address; each overload
		// gets a wrapper with a name of its own.
		void ResizePoint(const Point size) { Scene::Resize(size); }

		void ResizeXY(const int32 width, const int32 height) { Scene::Resize(width, height); }

		// Narrows the script's 32-bit value to a byte before the enum cast, so 2 stays 2.
		void SetResizeMode(const uint32 mode) { Scene::SetResizeMode(static_cast<ResizeMode>(static_cast<uint8>(mode))); }

		// Widens through uint8, so the upper three bytes that the script reads are zero.
		uint32 GetResizeMode() { return static_cast<uint8>(Scene::GetResizeMode()); }

		void SetBackground(const ColorF& color) { Scene::SetBackground(color); }

		void SetLetterbox(const ColorF& color) { Scene::SetLetterbox(color); }

		void SetMaxDeltaTime(const double seconds) { Scene::SetMaxDeltaTime(seconds); }

		Vec2 ClientToScene(const Vec2 pos) { return Scene::ClientToScene(pos); }
	}

	void RegisterResizeMode(asIScriptEngine* engine)
	{
		// These numbers must equal the C++ enumerators, since the wrappers cast between the two
		// without a lookup table.
		engine->RegisterEnumValue("ResizeMode", "Actual", 0);
		engine->RegisterEnumValue("ResizeMode", "Virtual", 1);
		engine->RegisterEnumValue("ResizeMode", "Keep", 2);
	}

	void RegisterScene(asIScriptEngine* engine)
	{
		const auto function = [engine](const char* declaration, const asSFuncPtr& pointer)
			{
				engine->RegisterGlobalFunction(declaration, pointer, asCALL_CDECL);
			};

		// Everything registered from here on lands in Scene, until the empty name at the end
		// restores the global namespace for later registrations.
		engine->SetDefaultNamespace("Scene");
		// The engine takes a non-const pointer, hence the const_cast. The const in the declaration
		// is what stops scripts from writing to a constexpr object.
		engine->RegisterGlobalProperty("const Point DefaultSceneSize", const_cast<Point*>(&DefaultSceneSize));
		engine->RegisterGlobalProperty("const ResizeMode DefaultResizeMode", const_cast<uint32*>(&DefaultResizeMode));
		engine->RegisterGlobalProperty("const ColorF DefaultBackgroundColor", const_cast<ColorF*>(&DefaultBackgroundColor));
		engine->RegisterGlobalProperty("const ColorF DefaultLetterBoxColor", const_cast<ColorF*>(&DefaultLetterBoxColor));
		engine->RegisterGlobalProperty("const double DefaultMaxDeltaTime", const_cast<double*>(&DefaultMaxDeltaTime));
		function("void Resize(Point)", asFUNCTION(ResizePoint));
		function("void Resize(int32, int32)", asFUNCTION(ResizeXY));
		function("Point Size()", asFUNCTION(Scene::Size));
		function("int32 Width()", asFUNCTION(Scene::Width));
		function("int32 Height()", asFUNCTION(Scene::Height));
		function("Point Center()", asFUNCTION(Scene::Center));
		function("Vec2 CenterF()", asFUNCTION(Scene::CenterF));
		// The first Rect is the global type, the second the function's name inside Scene.
		function("Rect Rect()", asFUNCTION(Scene::Rect));
		function("void SetResizeMode(ResizeMode)", asFUNCTION(SetResizeMode));
		function("ResizeMode GetResizeMode()", asFUNCTION(GetResizeMode));
		function("void SetBackground(const ColorF& in)", asFUNCTION(SetBackground));
		function("const ColorF& GetBackground()", asFUNCTION(Scene::GetBackground));
		function("void SetLetterbox(const ColorF& in)", asFUNCTION(SetLetterbox));
		function("const ColorF& GetLetterBox()", asFUNCTION(Scene::GetLetterBox));
		function("void SetMaxDeltaTime(double)", asFUNCTION(SetMaxDeltaTime));
		function("double GetMaxDeltaTime()", asFUNCTION(Scene::GetMaxDeltaTime));
		function("double DeltaTime()", asFUNCTION(Scene::DeltaTime));
		function("double Time()", asFUNCTION(Scene::Time));
		function("int32 FrameCount()", asFUNCTION(Scene::FrameCount));
		function("Vec2 ClientToScene(Vec2)", asFUNCTION(ClientToScene));
		engine->SetDefaultNamespace("");
	}
}
