// The 2D renderer's scoped state and its camera for scripts: Transformer2D (a scoped reference: the
// script's variable holds the transform for exactly its own lifetime), ScopedViewport2D, the
// CameraControl bits, the script record Camera2DParameters (the eight tuning values and the control
// value it was made for) and Camera2D built in place in the script value.
#include <angelscript.h>
#include <memory>
#include <new>
#include "base/Optional.hpp"
#include "geometry/Mat3x2.hpp"
#include "geometry/Rect.hpp"
#include "renderer2d/Camera2D.hpp"
#include "renderer2d/Graphics2D.hpp"
#include "renderer2d/ScopedState2D.hpp"
#include "script/detail/ScriptOptional.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		/// What a script's Transformer2D handle points at: the engine transformer, or nothing for
		/// the empty factory.
		struct TransformerHolder
		{
			// Null after the empty factory. Otherwise nothing in this file copies the pointer, so
			// deleting the holder also destroys the transformer.
			std::shared_ptr<Transformer2D> transformer;
		};

		// Casts the number without a lookup, so the values registered for the script enum Target
		// must stay equal to those of Transformer2D::Target.
		[[nodiscard]]
		Transformer2D::Target ToTarget(const int32 target) noexcept
		{
			return static_cast<Transformer2D::Target>(static_cast<uint8>(target));
		}

		// The arguments are forwarded unchanged, so their types choose the Transformer2D
		// constructor. The holder is returned as a raw pointer that the script's handle then owns;
		// the release behaviour registered in RegisterTransformer2D is what deletes it.
		template <class... Args>
		[[nodiscard]]
		TransformerHolder* MakeTransformer(Args&&... args)
		{
			auto* holder = new TransformerHolder{};
			holder->transformer = std::make_shared<Transformer2D>(std::forward<Args>(args)...);
			return holder;
		}

		/// The native side of a None_t argument: its one byte.
		struct NoneArgument
		{
			uint8 unused;
		};

		/// The rectangle a script's Optional<Rect> holds, if any.
		[[nodiscard]]
		Optional<Rect> ToOptionalRect(const CScriptOptional& viewport)
		{
			// The presence test must come first, as the last line dereferences the value.
			if (not viewport.has_value())
			{
				return none;
			}

			// The const_cast is there to call value() on a const optional; the rectangle is only
			// read and then copied into the result. The cast to Rect relies on the caller: the one
			// constructor that uses this function is declared with Optional<Rect>.
			return *static_cast<const Rect*>(const_cast<CScriptOptional&>(viewport).value());
		}

		/// The script's Camera2DParameters: the eight tuning values, then the control value.
		struct ParameterRecord
		{
			// The order of the fields matters, because ToRecord fills the record by position.
			double minScale;
			double maxScale;
			double scaleSmoothTime;
			double positionSmoothTime;
			double wheelScaleFactor;
			double grabSpeedFactor;
			double controlScaleFactor;
			double controlSpeedFactor;
			// Kept so that FromRecord can ask for the same preset again. It is stored as a double
			// to keep the record uniform, which is exact for such small whole numbers, and it is
			// not registered as a property, so scripts have no name for it.
			double cameraControl;
		};

		// Guards the layout of nine doubles without padding. Adding a field stops the build here,
		// as a reminder that the script type and both conversions must follow.
		static_assert(sizeof(ParameterRecord) == (9 * sizeof(double)));

		// Takes the numbers of the engine's preset and notes which preset it was. The key tests
		// themselves are not in the record; the control value stands in for them. ToRecord(12)
		// holds the eight numbers of preset 12 and, last, 12.0.
		[[nodiscard]]
		ParameterRecord ToRecord(const int32 control)
		{
			// The script enum is 32 bits wide and is narrowed to a byte. The registered bits add
			// up to 15 at most, so every combination of them fits.
			const Camera2DParameters parameters = Camera2DParameters::Make(static_cast<CameraControl>(static_cast<uint8>(control)));
			return ParameterRecord{ parameters.minScale, parameters.maxScale, parameters.scaleSmoothTime, parameters.positionSmoothTime,
				parameters.wheelScaleFactor, parameters.grabSpeedFactor, parameters.controlScaleFactor, parameters.controlSpeedFactor,
				static_cast<double>(control) };
		}

		/// The key tests of the record's preset, the numbers of the record.
		[[nodiscard]]
		Camera2DParameters FromRecord(const ParameterRecord& record)
		{
			// Undoes the conversion made in ToRecord: 12.0 becomes 12 and selects preset 12. This
			// has to come before the assignments below, since it fills the whole structure,
			// numbers included.
			Camera2DParameters parameters = Camera2DParameters::Make(static_cast<CameraControl>(static_cast<uint8>(static_cast<int32>(record.cameraControl))));
			// From here on the preset's numbers give way to those of the record, which the script
			// may have changed. What is not assigned, such as the key tests, stays as the preset
			// made it.
			parameters.minScale = record.minScale;
			parameters.maxScale = record.maxScale;
			parameters.scaleSmoothTime = record.scaleSmoothTime;
			parameters.positionSmoothTime = record.positionSmoothTime;
			parameters.wheelScaleFactor = record.wheelScaleFactor;
			parameters.grabSpeedFactor = record.grabSpeedFactor;
			parameters.controlScaleFactor = record.controlScaleFactor;
			parameters.controlSpeedFactor = record.controlSpeedFactor;
			return parameters;
		}
	}

	// Scripts handle this type through factories and a release function, with no reference
	// counting: one factory call is matched by one release. Camera2D and Mat3x2 must already be
	// registered, because the declarations below use them.
	void RegisterTransformer2D(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "Transformer2D";

		// Puts the enum inside the type's name, so scripts write Transformer2D::Target::PushLocal.
		// The namespace is set back before the factories are registered.
		engine->SetDefaultNamespace(TypeName);
		engine->RegisterEnum("Target");
		// These four numbers reach the engine through the cast in ToTarget, so they can't be
		// renumbered on the script side alone.
		engine->RegisterEnumValue("Target", "PushLocal", 0);
		engine->RegisterEnumValue("Target", "PushCamera", 1);
		engine->RegisterEnumValue("Target", "SetLocal", 2);
		engine->RegisterEnumValue("Target", "SetCamera", 3);
		engine->SetDefaultNamespace("");

		// Gives a holder without a transformer: the variable exists, but no transform has been
		// applied. The release function needs no special case, as deleting a holder with a null
		// pointer is fine.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_FACTORY, "Transformer2D@ f()", asFunctionPtr(+[] { return new TransformerHolder{}; }), asCALL_CDECL);
		// With a target alone the cursor follows as well.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_FACTORY, "Transformer2D@ f(const Mat3x2& in, Transformer2D::Target)", asFunctionPtr(+[](const Mat3x2& transform, const int32 target)
			{
				return MakeTransformer(transform, TransformCursor::Yes, ToTarget(target));
			}), asCALL_CDECL);
		// With the matrix alone, the defaults apply: the cursor is not transformed and the target
		// is PushLocal. This differs from the overload with a matrix and a target, which passes
		// TransformCursor::Yes.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_FACTORY, "Transformer2D@ f(const Mat3x2& in, bool transformCursor = TransformCursor::No, Transformer2D::Target target = Transformer2D::Target::PushLocal) explicit", asFunctionPtr(+[](const Mat3x2& transform, const bool transformCursor, const int32 target)
			{
				// Wraps the script's bool in TransformCursor, so that the native constructor
				// taking a cursor option is chosen.
				return MakeTransformer(transform, TransformCursor{ transformCursor }, ToTarget(target));
			}), asCALL_CDECL);
		// Takes a separate matrix for the cursor, for cases where it should not follow the drawing
		// transform.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_FACTORY, "Transformer2D@ f(const Mat3x2& in, const Mat3x2& in, Transformer2D::Target target = Transformer2D::Target::PushLocal)", asFunctionPtr(+[](const Mat3x2& transform, const Mat3x2& cursorTransform, const int32 target)
			{
				return MakeTransformer(transform, cursorTransform, ToTarget(target));
			}), asCALL_CDECL);
		// Called once, when the variable ends: the engine transformer restores what it changed.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_RELEASE, "void f()", asFunctionPtr(+[](TransformerHolder* self) { delete self; }), asCALL_CDECL_OBJLAST);

		// Registered here and not with the other camera methods, because its return type
		// Transformer2D must be known as well. The result is a new holder under the same ownership
		// rule as those from the factories.
		engine->RegisterObjectMethod("Camera2D", "Transformer2D@ createTransformer() const", asFunctionPtr(+[](const Camera2D& camera)
			{
				// The matrix is worked out once, for the size the render target has at the time of
				// the call. The target is PushCamera, unlike the factories' default of PushLocal.
				return MakeTransformer(camera.getMat3x2(Graphics2D::GetRenderTargetSize()), TransformCursor::Yes, Transformer2D::Target::PushCamera);
			}), asCALL_CDECL_OBJLAST);
	}

	// Unlike Transformer2D this is a value type: the native object is built inside the script
	// variable with placement new, so there is no holder and nothing to delete. The constructors
	// differ only in how the rectangle is given.
	void RegisterScopedViewport2D(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "ScopedViewport2D";
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		// The convention passes the memory to build in after the script arguments, so self is the
		// last parameter of each constructor below.
		const auto construct = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, declaration, function, Construct);
			};

		construct("void f()", asFunctionPtr(+[](ScopedViewport2D* self) noexcept { new (self) ScopedViewport2D{}; }));
		// Accepts an optional that may be empty; ToOptionalRect turns it into the engine's own
		// Optional<Rect>. The explicit keeps scripts from converting one unasked.
		construct("void f(const Optional<Rect>& in) explicit", asFunctionPtr(+[](const CScriptOptional& viewport, ScopedViewport2D* self) { new (self) ScopedViewport2D{ ToOptionalRect(viewport) }; }));
		construct("void f(const Rect& in) explicit", asFunctionPtr(+[](const Rect& viewport, ScopedViewport2D* self) { new (self) ScopedViewport2D{ viewport }; }));
		// Lets a script pass none directly. The result is the same as with an empty
		// Optional<Rect>: the engine receives an optional without a rectangle.
		construct("void f(None_t) explicit", asFunctionPtr(+[](const NoneArgument, ScopedViewport2D* self) { new (self) ScopedViewport2D{ Optional<Rect>{} }; }));
		construct("void f(int32, int32, int32, int32)", asFunctionPtr(+[](const int32 x, const int32 y, const int32 w, const int32 h, ScopedViewport2D* self) { new (self) ScopedViewport2D{ x, y, w, h }; }));
		// This overload and the next two let either half of the rectangle be a Point: position,
		// size, or both.
		construct("void f(const Point& in, int32, int32)", asFunctionPtr(+[](const Point& pos, const int32 w, const int32 h, ScopedViewport2D* self) { new (self) ScopedViewport2D{ pos, w, h }; }));
		construct("void f(int32, int32, const Point& in)", asFunctionPtr(+[](const int32 x, const int32 y, const Point& size, ScopedViewport2D* self) { new (self) ScopedViewport2D{ x, y, size }; }));
		construct("void f(const Point& in, const Point& in)", asFunctionPtr(+[](const Point& pos, const Point& size, ScopedViewport2D* self) { new (self) ScopedViewport2D{ pos, size }; }));
		// Runs when the script variable ends, which is what closes the scope of the viewport. Only
		// the object is destroyed; its memory belongs to the script engine.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFunctionPtr(+[](ScopedViewport2D* self) { self->~ScopedViewport2D(); }), Construct);
	}

	// The script type is the plain ParameterRecord, not the engine's Camera2DParameters. It holds
	// nothing but doubles, so no destructor is registered.
	void RegisterCamera2DParameters(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "Camera2DParameters";
		// The offsets refer to ParameterRecord. Naming the engine's structure here instead would
		// make scripts read and write the wrong bytes.
		engine->RegisterObjectProperty(TypeName, "double minScale", asOFFSET(ParameterRecord, minScale));
		engine->RegisterObjectProperty(TypeName, "double maxScale", asOFFSET(ParameterRecord, maxScale));
		engine->RegisterObjectProperty(TypeName, "double scaleSmoothTime", asOFFSET(ParameterRecord, scaleSmoothTime));
		engine->RegisterObjectProperty(TypeName, "double positionSmoothTime", asOFFSET(ParameterRecord, positionSmoothTime));
		engine->RegisterObjectProperty(TypeName, "double wheelScaleFactor", asOFFSET(ParameterRecord, wheelScaleFactor));
		engine->RegisterObjectProperty(TypeName, "double grabSpeedFactor", asOFFSET(ParameterRecord, grabSpeedFactor));
		engine->RegisterObjectProperty(TypeName, "double controlScaleFactor", asOFFSET(ParameterRecord, controlScaleFactor));
		engine->RegisterObjectProperty(TypeName, "double controlSpeedFactor", asOFFSET(ParameterRecord, controlSpeedFactor));
		// 15 is 1 + 2 + 4 + 8, all four control bits, so a default-constructed record equals the
		// one from Default().
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFunctionPtr(+[](ParameterRecord* self) { new (self) ParameterRecord{ ToRecord(15) }; }), asCALL_CDECL_OBJLAST);

		// Puts the functions under the type's name, so a script calls
		// Camera2DParameters::Make(...).
		engine->SetDefaultNamespace(TypeName);
		engine->RegisterGlobalFunction("Camera2DParameters Make(CameraControl)", asFunctionPtr(+[](const int32 control) { return ToRecord(control); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("Camera2DParameters Default()", asFunctionPtr(+[] { return ToRecord(15); }), asCALL_CDECL);
		// 12 is 4 + 8, the bits RightClick and Wheel.
		engine->RegisterGlobalFunction("Camera2DParameters MouseOnly()", asFunctionPtr(+[] { return ToRecord(12); }), asCALL_CDECL);
		// 3 is 1 + 2, the bits WASDKeys and UpDownKeys.
		engine->RegisterGlobalFunction("Camera2DParameters KeyboardOnly()", asFunctionPtr(+[] { return ToRecord(3); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("Camera2DParameters NoControl()", asFunctionPtr(+[] { return ToRecord(0); }), asCALL_CDECL);
		engine->SetDefaultNamespace("");
	}

	// The first five entries are nothing and the four single bits; the last three are sums of
	// them: 1 + 2 = 3, 4 + 8 = 12 and 3 + 12 = 15. The numbers are cast straight to the engine's
	// CameraControl, so both sides must use the same bits. The enum type must be registered before
	// this runs.
	void RegisterCameraControl(asIScriptEngine* engine)
	{
		engine->RegisterEnumValue("CameraControl", "None_", 0);
		engine->RegisterEnumValue("CameraControl", "WASDKeys", 1);
		engine->RegisterEnumValue("CameraControl", "UpDownKeys", 2);
		engine->RegisterEnumValue("CameraControl", "RightClick", 4);
		engine->RegisterEnumValue("CameraControl", "Wheel", 8);
		engine->RegisterEnumValue("CameraControl", "Keyboard", 3);
		engine->RegisterEnumValue("CameraControl", "Mouse", 12);
		engine->RegisterEnumValue("CameraControl", "Default", 15);
	}

	// The camera is built in the script variable's own memory. The type names Camera2DParameters,
	// CameraControl, Vec2, Point, RectF and Mat3x2 must be known beforehand, since the
	// declarations use them.
	void RegisterCamera2D(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "Camera2D";
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFunctionPtr(+[](Camera2D* self) { new (self) Camera2D{}; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Camera2D& in) explicit", asFunctionPtr(+[](const Camera2D& other, Camera2D* self) { new (self) Camera2D{ other }; }), Construct);
		// Only the center is required. With the defaults, scale is 1.0 and all controls are on,
		// which corresponds to the control value 15.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(Vec2 center, double scale = 1.0, CameraControl cameraControl = CameraControl::Default) explicit", asFunctionPtr(+[](const Vec2 center, const double scale, const int32 control, Camera2D* self)
			{
				new (self) Camera2D{ center, scale, static_cast<CameraControl>(static_cast<uint8>(control)) };
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(Vec2 center, double scale, const Camera2DParameters& in)", asFunctionPtr(+[](const Vec2 center, const double scale, const ParameterRecord& record, Camera2D* self)
			{
				// The record is turned back into engine parameters here. A record from MouseOnly()
				// whose maxScale the script set to 8 gives a camera with the key tests of preset
				// 12 and a maxScale of 8.
				new (self) Camera2D{ center, scale, FromRecord(record) };
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFunctionPtr(+[](Camera2D* self) noexcept { self->~Camera2D(); }), Construct);

		method("Camera2D& opAssign(const Camera2D& in)", asFunctionPtr(+[](const Camera2D& other, Camera2D& s) -> Camera2D& { return (s = other); }));
		method("void setCenter(Vec2)", asFunctionPtr(+[](const Vec2 center, Camera2D& s) noexcept { s.setCenter(center); }));
		// Returns a reference, not a copy, so it must not be used after the camera has ended. The
		// same applies to getTargetCenter.
		method("const Vec2& getCenter() const", asFunctionPtr(+[](const Camera2D& s) noexcept -> const Vec2& { return s.getCenter(); }));
		method("void setScale(double)", asFunctionPtr(+[](const double scale, Camera2D& s) noexcept { s.setScale(scale); }));
		method("double getScale() const", asFunctionPtr(+[](const Camera2D& s) noexcept { return s.getScale(); }));
		// The default is a script expression evaluated at each call that leaves the size out, so
		// the region follows a render target that changes size.
		method("RectF getRegion(Point renderTargetSize = Graphics2D::GetRenderTargetSize()) const", asFunctionPtr(+[](const Point size, const Camera2D& s) noexcept { return s.getRegion(size); }));
		method("Mat3x2 getMat3x2(Point renderTargetSize = Graphics2D::GetRenderTargetSize()) const", asFunctionPtr(+[](const Point size, const Camera2D& s) noexcept { return s.getMat3x2(size); }));
		method("void setTargetCenter(Vec2)", asFunctionPtr(+[](const Vec2 center, Camera2D& s) noexcept { s.setTargetCenter(center); }));
		method("const Vec2& getTargetCenter() const", asFunctionPtr(+[](const Camera2D& s) noexcept -> const Vec2& { return s.getTargetCenter(); }));
		method("void setTargetScale(double)", asFunctionPtr(+[](const double scale, Camera2D& s) noexcept { s.setTargetScale(scale); }));
		method("double getTargetScale() const", asFunctionPtr(+[](const Camera2D& s) noexcept { return s.getTargetScale(); }));
		method("void jumpTo(Vec2 center, double scale)", asFunctionPtr(+[](const Vec2 center, const double scale, Camera2D& s) noexcept { s.jumpTo(center, scale); }));
		// Both defaults are evaluated anew at each call, so update() without arguments uses the
		// current frame time and render target size. The size is a Point elsewhere in these
		// declarations, so the script must be able to convert a Point to a Vec2.
		method("void update(double deltaTime = Scene::DeltaTime(), Vec2 sceneSize = Graphics2D::GetRenderTargetSize())", asFunctionPtr(+[](const double deltaTime, const Vec2 sceneSize, Camera2D& s)
			{
				s.update(deltaTime, sceneSize);
			}));
		method("void draw(const ColorF& in color = Palette::White) const", asFunctionPtr(+[](const ColorF& color, const Camera2D& s) { s.draw(color); }));
	}
}
