// The CPU-side bitmap Image for scripts, built in place in the script value: construction (sized,
// filled, decoded from a file or resource, combined with an alpha file), copying, the size and
// storage queries, pixel access checked against the pixel array, filling, resizing, clipping and
// saving; and the ImageFormat enum. RegisterImage goes on with the processing, painting and outline
// methods and the painting members of the shapes (detail/ScriptImageMembers.hpp).
//
// Pixel access checks only the linear index y * width + x against the pixel count, as the engine
// lays rows out; an index outside raises "Image::operator[]: Index out of bounds" in the script.
#include <angelscript.h>
#include <new>
#include "graphics/Emoji.hpp"
#include "graphics/Icon.hpp"
#include "geometry/Color.hpp"
#include "geometry/Point.hpp"
#include "geometry/Rect.hpp"
#include "image/Image.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptImageMembers.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		/// A script size: its low 32 bits as the engine reads a side (above the largest side, or a
		/// negative number so narrowed, gives the empty image).
		[[nodiscard]]
		size_t Side(const size_t value) noexcept
		{
			// Example: 4294967312 (2^32 + 16) becomes 16, while -1, which arrives as the largest
			// size_t, becomes 4294967295.
			return static_cast<size_t>(static_cast<uint32>(value));
		}

		/// What a refused access refers to once the script exception is set: the script never reads
		/// it, since the exception ends the expression.
		Color g_outOfBounds;

		// Has to return a reference even when there is no pixel to refer to, hence the stand-by
		// Color. Setting the exception doesn't leave this function; the script stops after the
		// call has returned.
		[[nodiscard]]
		Color& OutOfBounds() noexcept
		{
			// Null when no script is running on this thread; then nothing is raised and the caller
			// just receives the stand-by colour.
			if (asIScriptContext* context = asGetActiveContext())
			{
				context->SetException("Image::operator[]: Index out of bounds");
			}

			// Reset on each refusal, so that nothing written through an earlier reference is
			// carried over to the next one.
			g_outOfBounds = Color{ 0, 0, 0, 0 };
			return g_outOfBounds;
		}

		// The one place where an index is compared with the image; both opIndex forms end here,
		// each after working out its linear index in its own way.
		[[nodiscard]]
		Color& PixelAt(Image& image, const uint64 index) noexcept
		{
			// The sides are multiplied as unsigned numbers, since signed overflow would be
			// undefined. A 640 x 480 image has 307200 pixels, so 307199 is the last index
			// accepted.
			const uint64 count = static_cast<uint32>(static_cast<uint32>(image.width()) * static_cast<uint32>(image.height()));

			if ((count <= index) || (image.isEmpty()))
			{
				return OutOfBounds();
			}

			return image.data()[index];
		}

		// The product is taken in 64 bits, so a large y can't wrap round to a valid index. A
		// column beyond the width runs on into the next row: at width 10, x = 12 and y = 0 give
		// index 12, the pixel (2, 1).
		[[nodiscard]]
		Color& ByCoordinates(const uint32 x, const uint32 y, Image& image) noexcept
		{
			return PixelAt(image, (static_cast<uint64>(y) * static_cast<uint64>(static_cast<uint32>(image.width())) + x));
		}

		/// width * y + x wrapping as 32-bit numbers do, then read signed: a negative index is out.
		[[nodiscard]]
		Color& ByPoint(const Point& pos, Image& image) noexcept
		{
			// At width 10, the point (-1, 1) gives 10 - 1 = 9, the last pixel of row 0, and is
			// accepted; (-1, 0) gives -1 and is refused.
			const uint32 wrapped = (static_cast<uint32>(image.width()) * static_cast<uint32>(pos.y) + static_cast<uint32>(pos.x));
			// Widening through int64 keeps the sign, so -1 turns into the largest uint64, above
			// any pixel count. The order of the casts matters: going from uint32 straight to
			// uint64 would drop the sign.
			return PixelAt(image, static_cast<uint64>(static_cast<int64>(static_cast<int32>(wrapped))));
		}
	}

	void RegisterImageFormat(asIScriptEngine* engine)
	{
		// The position in this list is the enum's value: Unknown is 0, PNG is 2, SVG is 11.
		// Image.save casts that number straight to the C++ ImageFormat, so the order must agree
		// with it; a name inserted in the middle shifts those after it.
		constexpr const char* Names[] = { "Unknown", "DDS", "PNG", "JPEG", "JPEG2000", "BMP", "WebP", "GIF", "TIFF", "TGA", "PPM", "SVG" };

		for (int i = 0; i < static_cast<int>(std::size(Names)); ++i)
		{
			engine->RegisterEnumValue("ImageFormat", Names[i], i);
		}

		// A second name for 0, the same value as Unknown; it is the default format of Image.save.
		engine->RegisterEnumValue("ImageFormat", "Unspecified", 0);
	}

	// Needs the types in the declarations below to be registered first, among them Color, Point,
	// Rect, Emoji, Icon and ImageFormat.
	void RegisterImage(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "Image";
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		// Constructors are behaviours rather than methods in AngelScript, so they need a helper of
		// their own beside method below.
		const auto construct = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, declaration, function, Construct);
			};
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		// The unary + turns a lambda without captures into a plain function pointer, which is what
		// asFunctionPtr can take. Such a lambda can't use engine or any other local variable.
		construct("void f()", asFunctionPtr(+[](Image* self) noexcept { new (self) Image{}; }));
		construct("void f(const Image& in)", asFunctionPtr(+[](const Image& other, Image* self) { new (self) Image{ other }; }));
		// One number gives a square. It is explicit so that an integer is not silently turned into
		// an image where one is expected.
		construct("void f(size_t size) explicit", asFunctionPtr(+[](const size_t size, Image* self) { new (self) Image{ Side(size), Side(size) }; }));
		construct("void f(size_t size, const Color& in)", asFunctionPtr(+[](const size_t size, const Color& color, Image* self) { new (self) Image{ Side(size), Side(size), color }; }));
		// The Point goes to Image as it is; Side applies only to the size_t forms.
		construct("void f(const Point& in) explicit", asFunctionPtr(+[](const Point& size, Image* self) { new (self) Image{ size }; }));
		construct("void f(const Point& in, const Color& in)", asFunctionPtr(+[](const Point& size, const Color& color, Image* self) { new (self) Image{ size, color }; }));
		construct("void f(size_t w, size_t h)", asFunctionPtr(+[](const size_t w, const size_t h, Image* self) { new (self) Image{ Side(w), Side(h) }; }));
		construct("void f(size_t w, size_t h, const Color& in)", asFunctionPtr(+[](const size_t w, const size_t h, const Color& color, Image* self) { new (self) Image{ Side(w), Side(h), color }; }));
		// Explicit, so that passing a String where an Image is expected doesn't open a file
		// unnoticed.
		construct("void f(const String& in) explicit", asFunctionPtr(+[](const String& path, Image* self) { new (self) Image{ FilePath{ path } }; }));
		// Both arguments are strings, so only their order tells them apart: the colour file first,
		// the alpha file second.
		construct("void f(const String& in, const String& in)", asFunctionPtr(+[](const String& rgbPath, const String& alphaPath, Image* self)
			{
				new (self) Image{ FilePath{ rgbPath }, FilePath{ alphaPath } };
			}));
		construct("void f(const Color& in, const String& in)", asFunctionPtr(+[](const Color& rgb, const String& alphaPath, Image* self) { new (self) Image{ rgb, FilePath{ alphaPath } }; }));
		construct("void f(const Emoji& in) explicit", asFunctionPtr(+[](const Emoji& emoji, Image* self) { new (self) Image{ emoji }; }));
		construct("void f(const Icon& in, int32)", asFunctionPtr(+[](const Icon& icon, const int32 size, Image* self) { new (self) Image{ icon, size }; }));
		// Ends the object in place and leaves its memory to AngelScript; without it the destructor
		// of Image would never run for script values.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFunctionPtr(+[](Image* self) noexcept { self->~Image(); }), Construct);

		// The written return type is needed: a lambda without it would deduce Image and return a
		// copy instead of the assigned object.
		method("Image& opAssign(const Image& in)", asFunctionPtr(+[](const Image& other, Image& s) -> Image& { return (s = other); }));
		method("int32 width() const", asFunctionPtr(+[](const Image& s) noexcept { return s.width(); }));
		method("int32 height() const", asFunctionPtr(+[](const Image& s) noexcept { return s.height(); }));
		method("Point size() const", asFunctionPtr(+[](const Image& s) noexcept { return Point{ s.width(), s.height() }; }));
		method("uint32 stride() const", asFunctionPtr(+[](const Image& s) noexcept { return s.stride(); }));
		method("uint32 num_pixels() const", asFunctionPtr(+[](const Image& s) noexcept { return s.num_pixels(); }));
		method("size_t size_bytes() const", asFunctionPtr(+[](const Image& s) noexcept { return s.size_bytes(); }));
		method("bool isEmpty() const", asFunctionPtr(+[](const Image& s) noexcept { return s.isEmpty(); }));
		method("bool opImplConv() const", asFunctionPtr(+[](const Image& s) noexcept { return (not s.isEmpty()); }));
		method("void shrink_to_fit()", asFunctionPtr(+[](Image& s) { s.shrink_to_fit(); }));
		method("void clear()", asFunctionPtr(+[](Image& s) noexcept { s.clear(); }));
		method("void release()", asFunctionPtr(+[](Image& s) { s.release(); }));
		// With inout the function works on the caller's own variable, so both images change.
		method("void swap(Image& inout)", asFunctionPtr(+[](Image& other, Image& s) noexcept { s.swap(other); }));
		method("Image cloned() const", asFunctionPtr(+[](const Image& s) { return s.cloned(); }));
		// One C++ function serves this and the const form below. Only the declared return type
		// differs: const Color& keeps a script from writing to the pixels of a const image.
		method("Color& opIndex(uint32 x, uint32 y)", asFunctionPtr(&ByCoordinates));
		method("const Color& opIndex(uint32 x, uint32 y) const", asFunctionPtr(&ByCoordinates));
		method("Color& opIndex(const Point& in)", asFunctionPtr(&ByPoint));
		method("const Color& opIndex(const Point& in) const", asFunctionPtr(&ByPoint));
		method("void fill(Color)", asFunctionPtr(+[](const Color color, Image& s) noexcept { s.fill(color); }));
		method("void resize(size_t x, size_t y)", asFunctionPtr(+[](const size_t w, const size_t h, Image& s) { s.resize(w, h); }));
		method("void resize(Point)", asFunctionPtr(+[](const Point size, Image& s) { s.resize(size); }));
		method("void resize(size_t x, size_t y, const Color& in)", asFunctionPtr(+[](const size_t w, const size_t h, const Color& color, Image& s) { s.resize(w, h, color); }));
		method("void resize(Point, Color)", asFunctionPtr(+[](const Point size, const Color color, Image& s) { s.resize(size, color); }));
		method("void resizeRows(size_t, Color)", asFunctionPtr(+[](const size_t rows, const Color color, Image& s) { s.resizeRows(rows, color); }));
		// The five clipped forms differ only in how position and size are passed. They leave the
		// source untouched and return a new Image.
		method("Image clipped(const Rect& in) const", asFunctionPtr(+[](const Rect& rect, const Image& s) { return s.clipped(rect); }));
		method("Image clipped(int32 x, int32 y, int32 w, int32 h) const", asFunctionPtr(+[](const int32 x, const int32 y, const int32 w, const int32 h, const Image& s) { return s.clipped(x, y, w, h); }));
		method("Image clipped(const Point& in pos, int32 w, int32 h) const", asFunctionPtr(+[](const Point& pos, const int32 w, const int32 h, const Image& s) { return s.clipped(pos, w, h); }));
		method("Image clipped(int32 x, int32 y, const Point& in size) const", asFunctionPtr(+[](const int32 x, const int32 y, const Point& size, const Image& s) { return s.clipped(x, y, size); }));
		method("Image clipped(const Point& in pos, const Point& in size) const", asFunctionPtr(+[](const Point& pos, const Point& size, const Image& s) { return s.clipped(pos, size); }));
		method("Image squareClipped() const", asFunctionPtr(+[](const Image& s) { return s.squareClipped(); }));
		// Returns the same image by reference, so that further calls can be chained on it.
		method("Image& RGBAtoBGRA()", asFunctionPtr(+[](Image& s) noexcept -> Image& { return s.RGBAtoBGRA(); }));
		// A script enum value arrives as a 32-bit integer, hence the int32 parameter. The
		// registered values 0 to 11 fit the uint8 it is narrowed to before the cast to
		// ImageFormat.
		method("bool save(const String& in, ImageFormat format = ImageFormat::Unspecified) const", asFunctionPtr(+[](const String& path, const int32 format, const Image& s)
			{
				return s.save(FilePath{ path }, static_cast<ImageFormat>(static_cast<uint8>(format)));
			}));
		method("bool saveWithDialog() const", asFunctionPtr(+[](const Image& s) { return s.saveWithDialog(); }));

		// These calls add further members to Image, and the last one adds painting members to the
		// shapes, so Point, Line, Rect and the others must be registered types before
		// RegisterImage runs.
		RegisterImageProcessing(engine);
		RegisterImagePainting(engine);
		RegisterImageOutlinesAndOptions(engine);
		RegisterShapePainting(engine);
	}
}
