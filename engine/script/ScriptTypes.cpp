// RegisterTypes declares every object type of the script API up front, so that any declaration
// of any family may name any type whatever the order of the families, and RegisterYesNo the yes/no
// flag constants.
#include <angelscript.h>
#include <type_traits>
#include "audio/Audio.hpp"
#include "audio/AudioTypes.hpp"
#include "audio/Wave.hpp"
#include "base/Date.hpp"
#include "base/DateTime.hpp"
#include "base/Duration.hpp"
#include "base/INI.hpp"
#include "base/Stopwatch.hpp"
#include "base/TextReader.hpp"
#include "base/TextWriter.hpp"
#include "base/Timer.hpp"
#include "base/VariableSpeedStopwatch.hpp"
#include "core/input/Input.hpp"
#include "core/input/XInput.hpp"
#include "core/license/LicenseManager.hpp"
#include "font/TextEditState.hpp"
#include "font/DrawableText.hpp"
#include "graphics/Emoji.hpp"
#include "graphics/Icon.hpp"
#include "font/Font.hpp"
#include "font/TextStyle.hpp"
#include "geometry/Arg.hpp"
#include "geometry/Bezier2.hpp"
#include "geometry/Bezier3.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Circular.hpp"
#include "geometry/Color.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/Ellipse.hpp"
#include "geometry/FloatRect.hpp"
#include "geometry/HSV.hpp"
#include "geometry/Line.hpp"
#include "geometry/LineString.hpp"
#include "geometry/LineStyle.hpp"
#include "geometry/Mat3x2.hpp"
#include "geometry/Point.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/Shape2D.hpp"
#include "geometry/Spline2D.hpp"
#include "geometry/Triangle.hpp"
#include "geometry/TriangleIndex.hpp"
#include "geometry/Vector2D.hpp"
#include "geometry/Vector3D.hpp"
#include "geometry/Vector4D.hpp"
#include "graphics/DynamicTexture.hpp"
#include "graphics/Texture.hpp"
#include "graphics/TextureFormat.hpp"
#include "graphics/TextureRegion.hpp"
#include "graphics/TexturedCircle.hpp"
#include "graphics/TexturedQuad.hpp"
#include "graphics/TexturedRoundRect.hpp"
#include "image/Image.hpp"
#include "video/VideoTexture.hpp"
#include "renderer2d/Camera2D.hpp"
#include "renderer2d/ScopedState2D.hpp"
#include "script/detail/ScriptOptional.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// The measuring clocks exist only on the script side: each holds one 64-bit reading.
		namespace ScriptOnly
		{
			// Tells the script engine the name, size and passing rules of the object types, then
			// adds enum names and two typedefs, and in a second function the yes/no constants. No
			// members are attached here: functions such as RegisterTriangle do that afterwards and
			// depend on the names being known. The flags of each type describe its C++ class,
			// because the engine builds native calls from them and can't check them itself. The
			// assertions catch at compile time a listed type that can't be copied as bytes. Both
			// functions leave the engine in the global namespace.
			constexpr int MillisecClock = 8;
			// These sizes are written as numbers because there is no C++ class to take sizeof
			// from. The engine reserves exactly this much for a clock, so whatever constructs one
			// must fit in 8 bytes.
			constexpr int MicrosecClock = 8;
			constexpr int RDTSCClock = 8;
		}

		// A plain value is copied by its bytes and may travel in registers.
		template <class... Types>
		constexpr bool AllTriviallyCopyable = (std::is_trivially_copyable_v<Types> && ...);

		// The engine copies an asOBJ_POD value as raw memory and runs no copy constructor or
		// destructor. If a listed type gains either of its own, the build stops here instead of
		// the script side duplicating or dropping its contents unnoticed.
		static_assert(AllTriviallyCopyable<Arg::topLeft_<Vec2>, Arg::center_<Vec2>, Duration, Date, DateTime,
			Color, ColorF, HSV, Point, Circular, OffsetCircular, Float2, Vec2, Float3, Vec3, Float4, Vec4, Mat3x2, TriangleIndex, Bezier2, Bezier3,
			Line, Rect, RectF, Circle, Ellipse, Triangle, Quad, RoundRect, FloatRect, Input, TextureFormat, WaveSample>);

		// The registration below takes sizeof(String) and would follow any size, so the fixed
		// number is a separate condition: a build in which String isn't 32 bytes is refused.
		static_assert(sizeof(String) == 32);
	}

	// asOBJ_VALUE types are stored in place and need a real size, while asOBJ_REF types are
	// reached by handle and are given 0. The letters after asOBJ_APP_CLASS name what the C++ class
	// defines: C a constructor, D a destructor, A an assignment operator, K a copy constructor.
	// They decide how the compiler passes and returns the class, so they must change when the
	// class does.
	void RegisterTypes(asIScriptEngine* engine)
	{
		// Types registered from here until the namespace is reset become Arg::topLeft_ and so on
		// in scripts. Without the reset, String and all that follows would end up inside Arg too.
		engine->SetDefaultNamespace("Arg");
		// A value type needs a size above zero, so a tag with nothing to store is given one byte,
		// as C++ does for an empty class. It has no asOBJ_APP flag, which the engine needs only
		// for types that native functions take or return by value.
		engine->RegisterObjectType("topLeft_", 1, asOBJ_VALUE | asOBJ_POD);
		// The script name stands for one instance of the C++ template, so another argument type
		// would need a registration of its own. ALLFLOATS and ALLINTS say what kind of members a
		// class holds. On platforms such as 64-bit Linux, small classes travel in floating-point
		// or integer registers accordingly, and the wrong flag would make a native function read
		// the wrong ones.
		engine->RegisterObjectType("topLeft_Vec2", sizeof(Arg::topLeft_<Vec2>), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("center_", 1, asOBJ_VALUE | asOBJ_POD);
		engine->RegisterObjectType("center_Vec2", sizeof(Arg::center_<Vec2>), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("sampleRate_", 1, asOBJ_VALUE | asOBJ_POD);
		engine->RegisterObjectType("sampleRate_uint32", sizeof(uint32), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLINTS);
		engine->SetDefaultNamespace("");
		// Scripts see an object type, but C++ passes a character of 32 bits as a plain number.
		// asOBJ_APP_PRIMITIVE tells the engine to do the same, where a class flag could choose
		// another way of passing it.
		engine->RegisterObjectType("char32", 4, asOBJ_VALUE | asOBJ_POD | asOBJ_APP_PRIMITIVE);
		engine->RegisterObjectType("String", sizeof(String), asOBJ_VALUE | asOBJ_APP_CLASS_CDAK);
		engine->RegisterObjectType("None_t", 1, asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLINTS);
		// One C++ class stands behind Optional of any T, with the subtype known only at run time.
		// The size is therefore the same for every instance, and CScriptOptional can't hold a T of
		// arbitrary size as a typed member.
		engine->RegisterObjectType("Optional<class T>", sizeof(CScriptOptional), asOBJ_VALUE | asOBJ_TEMPLATE | asOBJ_APP_CLASS_CDAK);
		engine->RegisterObjectType("Duration", sizeof(Duration), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("Date", sizeof(Date), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLINTS);
		engine->RegisterObjectType("DateTime", sizeof(DateTime), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLINTS);
		// Without asOBJ_POD the engine expects a constructor and a destructor behaviour to be
		// registered before scripts are built. The single C is a separate matter: it says that the
		// C++ class has no destructor or copying of its own, which affects only how it is passed.
		engine->RegisterObjectType("Stopwatch", sizeof(Stopwatch), asOBJ_VALUE | asOBJ_APP_CLASS_C);
		engine->RegisterObjectType("VariableSpeedStopwatch", sizeof(VariableSpeedStopwatch), asOBJ_VALUE | asOBJ_APP_CLASS_C);
		engine->RegisterObjectType("Timer", sizeof(Timer), asOBJ_VALUE | asOBJ_APP_CLASS_C);
		engine->RegisterObjectType("MillisecClock", ScriptOnly::MillisecClock, asOBJ_VALUE | asOBJ_APP_CLASS_C);
		engine->RegisterObjectType("MicrosecClock", ScriptOnly::MicrosecClock, asOBJ_VALUE | asOBJ_APP_CLASS_C);
		engine->RegisterObjectType("RDTSCClock", ScriptOnly::RDTSCClock, asOBJ_VALUE | asOBJ_APP_CLASS_C);
		engine->RegisterObjectType("TextReader", sizeof(TextReader), asOBJ_VALUE | asOBJ_APP_CLASS_CDAK);
		// Size 0 is right for a reference type, since scripts hold a handle and never the object's
		// storage. In return the engine needs behaviours for counting those references.
		engine->RegisterObjectType("TextWriterBuffer", 0, asOBJ_REF);
		engine->RegisterObjectType("TextWriter", sizeof(TextWriter), asOBJ_VALUE | asOBJ_APP_CLASS_CDAK);
		// The A is absent here, unlike in the CDAK types around it: the flags declare a
		// constructor, a destructor and a copy constructor, but no assignment operator.
		engine->RegisterObjectType("INI", sizeof(INI), asOBJ_VALUE | asOBJ_APP_CLASS_CDK);
		engine->RegisterObjectType("Color", sizeof(Color), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLINTS);
		engine->RegisterObjectType("ColorF", sizeof(ColorF), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("HSV", sizeof(HSV), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("Point", sizeof(Point), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLINTS);
		engine->RegisterObjectType("Float2", sizeof(Float2), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("Vec2", sizeof(Vec2), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("Float3", sizeof(Float3), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("Vec3", sizeof(Vec3), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("Float4", sizeof(Float4), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("Vec4", sizeof(Vec4), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("Circular", sizeof(Circular), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("OffsetCircular", sizeof(OffsetCircular), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("Mat3x2", sizeof(Mat3x2), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("TriangleIndex", sizeof(TriangleIndex), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLINTS);
		engine->RegisterObjectType("Bezier2", sizeof(Bezier2), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("Bezier3", sizeof(Bezier3), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("Line", sizeof(Line), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("Rect", sizeof(Rect), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLINTS);
		engine->RegisterObjectType("RectF", sizeof(RectF), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("Circle", sizeof(Circle), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("Ellipse", sizeof(Ellipse), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("Triangle", sizeof(Triangle), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("Quad", sizeof(Quad), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("RoundRect", sizeof(RoundRect), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("Polygon", sizeof(Polygon), asOBJ_VALUE | asOBJ_APP_CLASS_CDAK);
		engine->RegisterObjectType("LineString", sizeof(LineString), asOBJ_VALUE | asOBJ_APP_CLASS_CDAK);
		engine->RegisterObjectType("Spline2D", sizeof(Spline2D), asOBJ_VALUE | asOBJ_APP_CLASS_CDAK);
		// This is asOBJ_APP_CLASS without the C, so the class is declared as having no
		// constructor, whereas LineStyle on the next line has one.
		engine->RegisterObjectType("LineStyleParameters", sizeof(LineStyleParameters), asOBJ_VALUE | asOBJ_APP_CLASS | asOBJ_APP_CLASS_ALLINTS);
		engine->RegisterObjectType("LineStyle", sizeof(LineStyle), asOBJ_VALUE | asOBJ_APP_CLASS_C);
		engine->RegisterObjectType("Shape2D", sizeof(Shape2D), asOBJ_VALUE | asOBJ_APP_CLASS_CDAK);
		engine->RegisterObjectType("FloatRect", sizeof(FloatRect), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("Input", sizeof(Input), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLINTS);
		engine->RegisterObjectType("Image", sizeof(Image), asOBJ_VALUE | asOBJ_APP_CLASS_CDAK);
		engine->RegisterObjectType("TextureFormat", sizeof(TextureFormat), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLINTS);
		engine->RegisterObjectType("Texture", sizeof(Texture), asOBJ_VALUE | asOBJ_APP_CLASS_CDAK);
		engine->RegisterObjectType("TextureRegion", sizeof(TextureRegion), asOBJ_VALUE | asOBJ_APP_CLASS_CDAK);
		engine->RegisterObjectType("TexturedQuad", sizeof(TexturedQuad), asOBJ_VALUE | asOBJ_APP_CLASS_CDAK);
		engine->RegisterObjectType("TexturedCircle", sizeof(TexturedCircle), asOBJ_VALUE | asOBJ_APP_CLASS_CDAK);
		engine->RegisterObjectType("TexturedRoundRect", sizeof(TexturedRoundRect), asOBJ_VALUE | asOBJ_APP_CLASS_CDAK);
		engine->RegisterObjectType("DynamicTexture", sizeof(DynamicTexture), asOBJ_VALUE | asOBJ_APP_CLASS_CDAK);
		engine->RegisterObjectType("VideoTexture", sizeof(VideoTexture), asOBJ_VALUE | asOBJ_APP_CLASS_CDAK);
		engine->RegisterObjectType("TextStyle", sizeof(TextStyle), asOBJ_VALUE | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("Font", sizeof(Font), asOBJ_VALUE | asOBJ_APP_CLASS_CDAK);
		engine->RegisterObjectType("DrawableText", sizeof(DrawableText), asOBJ_VALUE | asOBJ_APP_CLASS_CDAK);
		// A scoped reference type is created on the heap, but a script can't keep handles to it,
		// and the engine releases it when the variable's block ends. Its effect is thus bound to
		// that block. ScopedViewport2D gets the same lifetime as a value with a constructor and a
		// destructor.
		engine->RegisterObjectType("Transformer2D", 0, asOBJ_REF | asOBJ_SCOPED);
		engine->RegisterObjectType("ScopedViewport2D", sizeof(ScopedViewport2D), asOBJ_VALUE | asOBJ_APP_CLASS_CD);
		// The size is spelled out as nine doubles, 9 * 8 = 72 bytes, and not taken from a class.
		// Nothing updates it, so a parameter added or removed must be counted here by hand.
		engine->RegisterObjectType("Camera2DParameters", (9 * sizeof(double)), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("Camera2D", sizeof(Camera2D), asOBJ_VALUE | asOBJ_APP_CLASS_CDAK);
		engine->RegisterObjectType("Emoji", sizeof(Emoji), asOBJ_VALUE | asOBJ_APP_CLASS_CDAK);
		engine->RegisterObjectType("Icon", sizeof(Icon), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLINTS);
		engine->RegisterObjectType("WaveSample", sizeof(WaveSample), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("Wave", sizeof(Wave), asOBJ_VALUE | asOBJ_APP_CLASS_CDAK);
		engine->RegisterObjectType("AudioFileStreaming", sizeof(AudioFileStreaming), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLINTS);
		engine->RegisterObjectType("Audio", sizeof(Audio), asOBJ_VALUE | asOBJ_APP_CLASS_CDAK);
		engine->RegisterObjectType("PrintBuffer", 0, asOBJ_REF);
		engine->RegisterObjectType("Print_impl", 1, asOBJ_VALUE | asOBJ_POD);
		engine->RegisterObjectType("SayBuffer", 0, asOBJ_REF);
		engine->RegisterObjectType("Say_impl", 1, asOBJ_VALUE | asOBJ_POD);
		engine->RegisterObjectType("TextEditState", sizeof(TextEditState), asOBJ_VALUE | asOBJ_APP_CLASS_CDAK);
		engine->RegisterObjectType("LicenseInfo", sizeof(LicenseInfo), asOBJ_VALUE | asOBJ_APP_CLASS_CDAK);
		engine->RegisterObjectType("XInputVibration", sizeof(XInputVibration), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLFLOATS);
		engine->RegisterObjectType("XInput_helper", 1, asOBJ_VALUE | asOBJ_POD);
		engine->RegisterObjectType("XInput_impl", sizeof(XInput_impl), asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS);

		// Only the names of the enums are declared, which is enough for function declarations to
		// mention them. Their values are separate registrations.
		engine->RegisterEnum("TextEncoding");
		engine->RegisterEnum("OpenMode");
		engine->RegisterEnum("SpecialFolder");
		engine->RegisterEnum("CopyOption");
		engine->RegisterEnum("WindowStyle");
		engine->RegisterEnum("CursorStyle");
		engine->RegisterEnum("ResizeMode");
		engine->RegisterEnum("TextInputMode");
		engine->RegisterEnum("LanguageCode");
		engine->RegisterEnum("TextureDesc");
		engine->RegisterEnum("TexturePixelFormat");
		engine->RegisterEnum("FontStyle");
		engine->RegisterEnum("Typeface");
		engine->RegisterEnum("FontMethod");
		engine->RegisterEnum("ImageFormat");
		engine->RegisterEnum("AdaptiveThresholdMethod");
		engine->RegisterEnum("BorderType");
		engine->RegisterEnum("FloodFillConnectivity");
		engine->RegisterEnum("InterpolationAlgorithm");
		engine->RegisterEnum("AudioFormat");
		engine->RegisterEnum("GMInstrument");
		engine->RegisterEnum("PianoKey");
		engine->RegisterEnum("MixBus");
		engine->RegisterEnum("CameraControl");

		// This lets declarations such as p(size_t) in RegisterTriangle be parsed. The alias is
		// fixed at 64 bits, so it agrees with native functions only where the C++ size_t is that
		// wide.
		engine->RegisterTypedef("size_t", "uint64");
		// An alias isn't a type of its own: to scripts GlyphIndex and uint32 are the same, so two
		// overloads can't differ in that alone.
		engine->RegisterTypedef("GlyphIndex", "uint32");
	}

	// Makes each flag name a script namespace holding Yes and No, so a call can read
	// CloseRing::Yes where a bare true would say little. The constants are ordinary bools, so the
	// script compiler doesn't object when one flag's constant is passed for another. Default
	// arguments that name them, like that of Triangle's outline, need this to have run.
	void RegisterYesNo(asIScriptEngine* engine)
	{
		// The engine keeps the address of a global property, not its value. static makes both
		// bools last as long as the program; as ordinary locals they would be gone when this
		// function returns, and scripts would read dead stack memory.
		static constexpr bool Yes = true;
		static constexpr bool No = false;

		// The ten names give twenty properties, yet they all share the two bools above.
		for (const char* name : { "StartImmediately", "Centering", "CloseRing", "SkipValidation", "TransformCursor", "AllowScaleUp", "Loop", "InvertColor", "AllowHoles", "Antialiased" })
		{
			engine->SetDefaultNamespace(name);
			// RegisterGlobalProperty takes a pointer to non-const, hence the cast. The const in
			// the declaration must stay, as it is what keeps scripts from writing to a constexpr
			// object, which C++ leaves undefined.
			engine->RegisterGlobalProperty("const bool Yes", const_cast<bool*>(&Yes));
			engine->RegisterGlobalProperty("const bool No", const_cast<bool*>(&No));
			// The next pass sets its own namespace anyway; it is after the last one that this
			// matters, since later registrations would otherwise land in Antialiased.
			engine->SetDefaultNamespace("");
		}
	}
}
