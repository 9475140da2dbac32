// WindowStyle, the namespace Window, CursorStyle, the namespace Cursor, Graphics and Graphics2D.
// Each function is the engine function of the same name; the wrappers only widen the engine's 8-bit
// enumerations to the script's 32 and back.
#include <angelscript.h>
#include "core/window/Cursor.hpp"
#include "core/system/MonitorInfo.hpp"
#include "core/window/detail/IMorvaneCursor.hpp"
#include "core/window/detail/IMorvaneWindow.hpp"
#include "core/window/Window.hpp"
#include "graphics/Graphics.hpp"
#include "renderer2d/Graphics2D.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// ---- Window --------------------------------------------------------------------------

		void SetStyle(const uint32 style) { Window::SetStyle(static_cast<WindowStyle>(static_cast<uint8>(style))); }

		// The style is read as uint8 and then zero-extended, so the 32 bits handed to the script
		// hold just the enumerator's number, with no stray upper bits: a value of 2 reads back as
		// WindowStyle::Frameless.
		uint32 GetStyle() { return static_cast<uint8>(Window::GetStyle()); }

		// Window::SetPos takes either a Point or two integers, and asFUNCTION receives a bare name
		// that cannot choose between overloads. This wrapper and SetPosXY give each form a name of
		// its own to register.
		void SetPosPoint(const Point& pos) { Window::SetPos(pos); }

		void SetPosXY(const int32 x, const int32 y) { Window::SetPos(x, y); }

		// Resize means resizing by the virtual size.
		bool ResizeVirtualPoint(const Point size, const bool centering) { return Window::ResizeVirtual(size, Centering{ centering }); }

		// The script passes a plain bool, while the engine call takes a Centering, so the wrapper
		// builds one from the flag. The result of the engine call goes back to the script
		// unchanged.
		bool ResizeVirtualXY(const int32 width, const int32 height, const bool centering) { return Window::ResizeVirtual(width, height, Centering{ centering }); }

		bool ResizeActualPoint(const Point size, const bool centering) { return Window::ResizeActual(size, Centering{ centering }); }

		bool ResizeActualXY(const int32 width, const int32 height, const bool centering) { return Window::ResizeActual(width, height, Centering{ centering }); }

		void SetMinimumFrameBufferSize(const Point size) { Window::SetMinimumFrameBufferSize(size); }

		// The parameter is a fixed 64-bit integer so that the native signature keeps one width on
		// each platform; the cast then narrows it where size_t has 32 bits.
		void SetFullscreen(const bool fullscreen, const uint64 monitorIndex) { Window::SetFullscreen(fullscreen, static_cast<size_t>(monitorIndex)); }

		// ---- Cursor --------------------------------------------------------------------------

		void CursorSetPosXY(const int32 x, const int32 y) { Cursor::SetPos(x, y); }

		void CursorSetPosPoint(const Point pos) { Cursor::SetPos(pos); }

		// The inner cast keeps the low 8 bits and no range check follows, so 256 would arrive as
		// 0, the number shared by Arrow and Default.
		void SetDefaultStyle(const uint32 style) { Cursor::SetDefaultStyle(static_cast<CursorStyle>(static_cast<uint8>(style))); }

		void RequestStyle(const uint32 style) { Cursor::RequestStyle(static_cast<CursorStyle>(static_cast<uint8>(style))); }

		// ---- Graphics2D ----------------------------------------------------------------------

		void SetScissorRect(const Rect& rect) { Graphics2D::SetScissorRect(rect); }
	}

	// These numbers cross into the engine through the casts in SetStyle and GetStyle, so they have
	// to equal the values of the C++ enumeration. Only values are added here; the enum type
	// WindowStyle must already be registered.
	void RegisterWindowStyle(asIScriptEngine* engine)
	{
		engine->RegisterEnumValue("WindowStyle", "Fixed", 0);
		engine->RegisterEnumValue("WindowStyle", "Sizable", 1);
		engine->RegisterEnumValue("WindowStyle", "Frameless", 2);
	}

	void RegisterWindow(asIScriptEngine* engine)
	{
		// Fixes the calling convention for the whole block. AngelScript builds the native call
		// from the declaration text, so the text must agree with the C++ function in parameter
		// count, widths and return type.
		const auto function = [engine](const char* declaration, const asSFuncPtr& pointer)
			{
				engine->RegisterGlobalFunction(declaration, pointer, asCALL_CDECL);
			};

		// The default namespace is state of the engine, not of this function: whatever is
		// registered from here on becomes Window::something until the namespace is set back to the
		// global one at the end.
		engine->SetDefaultNamespace("Window");
		// The engine keeps the address, not a copy, so the constant must live as long as the
		// engine. The const_cast satisfies the void pointer parameter; the const in the
		// declaration is what stops scripts from writing to it.
		engine->RegisterGlobalProperty("const Point DefaultClientSize", const_cast<Point*>(&Window::DefaultClientSize));
		function("void SetTitle(const String& in)", asFUNCTION(Window::SetTitle));
		function("const String& GetTitle()", asFUNCTION(Window::GetTitle));
		function("void SetStyle(WindowStyle)", asFUNCTION(SetStyle));
		function("WindowStyle GetStyle()", asFUNCTION(GetStyle));
		function("void SetPos(const Point& in)", asFUNCTION(SetPosPoint));
		function("void SetPos(int32, int32)", asFUNCTION(SetPosXY));
		function("Point GetPos()", asFUNCTION(Window::GetPos));
		function("void Centering()", asFUNCTION(Window::Centering));
		function("void Maximize()", asFUNCTION(Window::Maximize));
		function("void Restore()", asFUNCTION(Window::Restore));
		function("void Minimize()", asFUNCTION(Window::Minimize));
		// Resize and ResizeVirtual share the same wrappers. The default argument is script source
		// that is compiled where a call leaves it out, so Centering::Yes must be known to the
		// engine by then.
		function("bool Resize(Point, bool centering = Centering::Yes)", asFUNCTION(ResizeVirtualPoint));
		function("bool Resize(int32, int32, bool centering = Centering::Yes)", asFUNCTION(ResizeVirtualXY));
		function("bool ResizeVirtual(Point, bool centering = Centering::Yes)", asFUNCTION(ResizeVirtualPoint));
		function("bool ResizeVirtual(int32, int32, bool centering = Centering::Yes)", asFUNCTION(ResizeVirtualXY));
		function("bool ResizeActual(Point, bool centering = Centering::Yes)", asFUNCTION(ResizeActualPoint));
		function("bool ResizeActual(int32, int32, bool centering = Centering::Yes)", asFUNCTION(ResizeActualXY));
		function("void SetMinimumFrameBufferSize(Point)", asFUNCTION(SetMinimumFrameBufferSize));
		// The default expression runs at each call that omits it, so the monitor is looked up at
		// that moment and not at registration.
		function("void SetFullscreen(bool, size_t monitorIndex = System::GetCurrentMonitorIndex())", asFUNCTION(SetFullscreen));
		function("void SetToggleFullscreenEnabled(bool enabled)", asFUNCTION(Window::SetToggleFullscreenEnabled));
		function("bool IsToggleFullscreenEnabled()", asFUNCTION(Window::IsToggleFullscreenEnabled));
		engine->SetDefaultNamespace("");
	}

	void RegisterCursorStyle(asIScriptEngine* engine)
	{
		// The position in this list is the registered value, for example Hand is 3 and Hidden is
		// 10. A name inserted in the middle shifts those after it away from the engine's numbers.
		constexpr const char* Names[] = { "Arrow", "IBeam", "Cross", "Hand", "NotAllowed", "ResizeUpDown", "ResizeLeftRight", "ResizeNWSE", "ResizeNESW", "ResizeAll", "Hidden" };

		for (int32 i = 0; i < static_cast<int32>(std::size(Names)); ++i)
		{
			engine->RegisterEnumValue("CursorStyle", Names[i], i);
		}

		// A second name for 0, so CursorStyle::Default and CursorStyle::Arrow compare equal in a
		// script.
		engine->RegisterEnumValue("CursorStyle", "Default", 0);
	}

	void RegisterCursor(asIScriptEngine* engine)
	{
		const auto function = [engine](const char* declaration, const asSFuncPtr& pointer)
			{
				engine->RegisterGlobalFunction(declaration, pointer, asCALL_CDECL);
			};

		// Functions that need no overload choice or enumeration cast are registered directly;
		// SetPos and the two style setters go through the wrappers above.
		engine->SetDefaultNamespace("Cursor");
		function("Point Pos()", asFUNCTION(Cursor::Pos));
		function("Vec2 PosF()", asFUNCTION(Cursor::PosF));
		function("Point PreviousPos()", asFUNCTION(Cursor::PreviousPos));
		function("Vec2 PreviousPosF()", asFUNCTION(Cursor::PreviousPosF));
		function("Point Delta()", asFUNCTION(Cursor::Delta));
		function("Vec2 DeltaF()", asFUNCTION(Cursor::DeltaF));
		function("Point PosRaw()", asFUNCTION(Cursor::PosRaw));
		function("Point PreviousPosRaw()", asFUNCTION(Cursor::PreviousPosRaw));
		function("Point DeltaRaw()", asFUNCTION(Cursor::DeltaRaw));
		function("Point ScreenPos()", asFUNCTION(Cursor::ScreenPos));
		function("Point ScreenPreviousPos()", asFUNCTION(Cursor::ScreenPreviousPos));
		function("Point ScreenDelta()", asFUNCTION(Cursor::ScreenDelta));
		function("void SetPos(int32, int32)", asFUNCTION(CursorSetPosXY));
		function("void SetPos(Point)", asFUNCTION(CursorSetPosPoint));
		function("bool OnClientRect()", asFUNCTION(Cursor::OnClientRect));
		function("bool IsClippedToWindow()", asFUNCTION(Cursor::IsClippedToWindow));
		function("void ClipToWindow(bool)", asFUNCTION(Cursor::ClipToWindow));
		function("void SetDefaultStyle(CursorStyle style)", asFUNCTION(SetDefaultStyle));
		function("void RequestStyle(CursorStyle style)", asFUNCTION(RequestStyle));
		engine->SetDefaultNamespace("");
	}

	void RegisterGraphics(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("Graphics");
		engine->RegisterGlobalFunction("void SetVSyncEnabled(bool)", asFUNCTION(Graphics::SetVSyncEnabled), asCALL_CDECL);
		engine->RegisterGlobalFunction("bool IsVSyncEnabled()", asFUNCTION(Graphics::IsVSyncEnabled), asCALL_CDECL);
		engine->SetDefaultNamespace("");
	}

	void RegisterGraphics2D(asIScriptEngine* engine)
	{
		const auto function = [engine](const char* declaration, const asSFuncPtr& pointer)
			{
				engine->RegisterGlobalFunction(declaration, pointer, asCALL_CDECL);
			};

		engine->SetDefaultNamespace("Graphics2D");
		function("Float4 GetColorMul()", asFUNCTION(Graphics2D::GetColorMul));
		function("Float4 GetColorAdd()", asFUNCTION(Graphics2D::GetColorAdd));
		function("void SetScissorRect(const Rect& in)", asFUNCTION(SetScissorRect));
		function("Rect GetScissorRect()", asFUNCTION(Graphics2D::GetScissorRect));
		// Declared as returning a reference, so the script reads through the address it gets; the
		// native function must return storage that outlives the call.
		function("const Mat3x2& GetLocalTransform()", asFUNCTION(Graphics2D::GetLocalTransform));
		function("const Mat3x2& GetCameraTransform()", asFUNCTION(Graphics2D::GetCameraTransform));
		function("float GetMaxScaling()", asFUNCTION(Graphics2D::GetMaxScaling));
		function("Point GetRenderTargetSize()", asFUNCTION(Graphics2D::GetRenderTargetSize));
		function("void Flush()", asFUNCTION(Graphics2D::Flush));
		engine->SetDefaultNamespace("");
	}
}
