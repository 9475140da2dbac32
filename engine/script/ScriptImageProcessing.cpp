// The image processing of Image for scripts: colour operations, mirroring and quarter turns,
// thresholds, mosaic and spread, the OpenCV filters, morphology, flood fill, resampling and fitting,
// borders and warps, each verb changing the image and its past participle returning a changed copy;
// the alpha and gray outlines as a Polygon; and the values of the four option enumerations.
//
// Script enumerations are 32 bits wide and the engine's options one byte: an option passes its low
// byte on, and the engine treats a value it does not know as its default (BorderType::Reflect_101,
// a 4-neighbour fill, the mean threshold, Lanczos resampling), so a script that casts a stray
// integer to an option gets a defined result.
#include <angelscript.h>
#include "geometry/Color.hpp"
#include "geometry/Mat3x2.hpp"
#include "geometry/Point.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Quad.hpp"
#include "image/Image.hpp"
#include "script/detail/ScriptImageMembers.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		template <class Option>
		[[nodiscard]]
		constexpr Option OptionOf(const int32 value) noexcept
		{
			return static_cast<Option>(static_cast<uint8>(value));
		}

		[[nodiscard]]
		constexpr BorderType Border(const int32 value) noexcept { return OptionOf<BorderType>(value); }

		[[nodiscard]]
		constexpr InterpolationAlgorithm Interpolation(const int32 value) noexcept { return OptionOf<InterpolationAlgorithm>(value); }

		/// Registers the values of an enumeration, in the order given.
		template <size_t N>
		void EnumValues(asIScriptEngine* engine, const char* type, const char* const (&names)[N], const int (&values)[N])
		{
			for (size_t i = 0; i < N; ++i)
			{
				engine->RegisterEnumValue(type, names[i], values[i]);
			}
		}
	}

	void RegisterImageProcessing(asIScriptEngine* engine)
	{
		using I = Image;
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod("Image", declaration, function, asCALL_CDECL_OBJLAST);
			};

		// ---- Colours, mirroring and quarter turns -----------------------------------------------

		method("Image& negate()", asFunctionPtr(+[](I& s) noexcept -> I& { return s.negate(); }));
		method("Image negated() const", asFunctionPtr(+[](const I& s) { return s.negated(); }));
		method("Image& grayscale()", asFunctionPtr(+[](I& s) noexcept -> I& { return s.grayscale(); }));
		method("Image grayscaled() const", asFunctionPtr(+[](const I& s) { return s.grayscaled(); }));
		method("Image& sepia()", asFunctionPtr(+[](I& s) noexcept -> I& { return s.sepia(); }));
		method("Image sepiaed() const", asFunctionPtr(+[](const I& s) { return s.sepiaed(); }));
		method("Image& posterize(int32)", asFunctionPtr(+[](const int32 level, I& s) noexcept -> I& { return s.posterize(level); }));
		method("Image posterized(int32) const", asFunctionPtr(+[](const int32 level, const I& s) { return s.posterized(level); }));
		method("Image& brighten(int32)", asFunctionPtr(+[](const int32 level, I& s) noexcept -> I& { return s.brighten(level); }));
		method("Image brightened(int32) const", asFunctionPtr(+[](const int32 level, const I& s) { return s.brightened(level); }));
		method("Image& mirror()", asFunctionPtr(+[](I& s) noexcept -> I& { return s.mirror(); }));
		method("Image mirrored() const", asFunctionPtr(+[](const I& s) { return s.mirrored(); }));
		method("Image& flip()", asFunctionPtr(+[](I& s) noexcept -> I& { return s.flip(); }));
		method("Image flipped() const", asFunctionPtr(+[](const I& s) { return s.flipped(); }));
		method("Image& rotate90()", asFunctionPtr(+[](I& s) -> I& { return s.rotate90(); }));
		method("Image rotated90() const", asFunctionPtr(+[](const I& s) { return s.rotated90(); }));
		method("Image& rotate180()", asFunctionPtr(+[](I& s) noexcept -> I& { return s.rotate180(); }));
		method("Image rotated180() const", asFunctionPtr(+[](const I& s) { return s.rotated180(); }));
		method("Image& rotate270()", asFunctionPtr(+[](I& s) -> I& { return s.rotate270(); }));
		method("Image rotated270() const", asFunctionPtr(+[](const I& s) { return s.rotated270(); }));
		method("Image& gammaCorrect(double)", asFunctionPtr(+[](const double gamma, I& s) noexcept -> I& { return s.gammaCorrect(gamma); }));
		method("Image gammaCorrected(double) const", asFunctionPtr(+[](const double gamma, const I& s) { return s.gammaCorrected(gamma); }));

		// ---- Thresholds ----------------------------------------------------------------------------

		method("Image& threshold(uint8, bool invertColor = InvertColor::No)", asFunctionPtr(+[](const uint8 value, const bool invert, I& s) noexcept -> I&
			{
				return s.threshold(value, InvertColor{ invert });
			}));
		method("Image thresholded(uint8, bool invertColor = InvertColor::No) const", asFunctionPtr(+[](const uint8 value, const bool invert, const I& s)
			{
				return s.thresholded(value, InvertColor{ invert });
			}));
		method("Image& threshold_Otsu(bool invertColor = InvertColor::No)", asFunctionPtr(+[](const bool invert, I& s) -> I& { return s.threshold_Otsu(InvertColor{ invert }); }));
		method("Image thresholded_Otsu(bool invertColor = InvertColor::No) const", asFunctionPtr(+[](const bool invert, const I& s) { return s.thresholded_Otsu(InvertColor{ invert }); }));
		method("Image& adaptiveThreshold(AdaptiveThresholdMethod method, int32 blockSize, double c, bool invertColor = InvertColor::No)",
			asFunctionPtr(+[](const int32 option, const int32 blockSize, const double c, const bool invert, I& s) -> I&
			{
				return s.adaptiveThreshold(OptionOf<AdaptiveThresholdMethod>(option), blockSize, c, InvertColor{ invert });
			}));
		method("Image adaptiveThresholded(AdaptiveThresholdMethod method, int32 blockSize, double c, bool invertColor = InvertColor::No) const",
			asFunctionPtr(+[](const int32 option, const int32 blockSize, const double c, const bool invert, const I& s)
			{
				return s.adaptiveThresholded(OptionOf<AdaptiveThresholdMethod>(option), blockSize, c, InvertColor{ invert });
			}));

		// ---- Mosaic and spread ---------------------------------------------------------------------

		method("Image& mosaic(int32)", asFunctionPtr(+[](const int32 size, I& s) -> I& { return s.mosaic(size); }));
		method("Image& mosaic(int32, int32)", asFunctionPtr(+[](const int32 h, const int32 v, I& s) -> I& { return s.mosaic(h, v); }));
		method("Image mosaiced(int32) const", asFunctionPtr(+[](const int32 size, const I& s) { return s.mosaiced(size); }));
		method("Image mosaiced(int32, int32) const", asFunctionPtr(+[](const int32 h, const int32 v, const I& s) { return s.mosaiced(h, v); }));
		method("Image& spread(int32)", asFunctionPtr(+[](const int32 size, I& s) -> I& { return s.spread(size); }));
		method("Image& spread(int32, int32)", asFunctionPtr(+[](const int32 h, const int32 v, I& s) -> I& { return s.spread(h, v); }));
		method("Image spreaded(int32) const", asFunctionPtr(+[](const int32 size, const I& s) { return s.spreaded(size); }));
		method("Image spreaded(int32, int32) const", asFunctionPtr(+[](const int32 h, const int32 v, const I& s) { return s.spreaded(h, v); }));

		// ---- Filters -------------------------------------------------------------------------------

		method("Image& blur(int32, BorderType borderType = BorderType::Reflect_101)", asFunctionPtr(+[](const int32 k, const int32 border, I& s) -> I& { return s.blur(k, Border(border)); }));
		method("Image& blur(int32, int32, BorderType borderType = BorderType::Reflect_101)", asFunctionPtr(+[](const int32 kx, const int32 ky, const int32 border, I& s) -> I&
			{
				return s.blur(kx, ky, Border(border));
			}));
		method("Image blurred(int32, BorderType borderType = BorderType::Reflect_101) const", asFunctionPtr(+[](const int32 k, const int32 border, const I& s) { return s.blurred(k, Border(border)); }));
		method("Image blurred(int32, int32, BorderType borderType = BorderType::Reflect_101) const", asFunctionPtr(+[](const int32 kx, const int32 ky, const int32 border, const I& s)
			{
				return s.blurred(kx, ky, Border(border));
			}));
		method("Image& medianBlur(int32)", asFunctionPtr(+[](const int32 k, I& s) -> I& { return s.medianBlur(k); }));
		method("Image medianBlurred(int32) const", asFunctionPtr(+[](const int32 k, const I& s) { return s.medianBlurred(k); }));
		method("Image& gaussianBlur(int32, BorderType borderType = BorderType::Reflect_101)", asFunctionPtr(+[](const int32 k, const int32 border, I& s) -> I&
			{
				return s.gaussianBlur(k, Border(border));
			}));
		method("Image& gaussianBlur(int32, int32, BorderType borderType = BorderType::Reflect_101)", asFunctionPtr(+[](const int32 kx, const int32 ky, const int32 border, I& s) -> I&
			{
				return s.gaussianBlur(kx, ky, Border(border));
			}));
		method("Image gaussianBlurred(int32, BorderType borderType = BorderType::Reflect_101) const", asFunctionPtr(+[](const int32 k, const int32 border, const I& s)
			{
				return s.gaussianBlurred(k, Border(border));
			}));
		method("Image gaussianBlurred(int32, int32, BorderType borderType = BorderType::Reflect_101) const", asFunctionPtr(+[](const int32 kx, const int32 ky, const int32 border, const I& s)
			{
				return s.gaussianBlurred(kx, ky, Border(border));
			}));
		method("Image& bilateralFilter(int32 d, double sigmaColor, double sigmaSpace, BorderType borderType = BorderType::Reflect_101)",
			asFunctionPtr(+[](const int32 d, const double sigmaColor, const double sigmaSpace, const int32 border, I& s) -> I&
			{
				return s.bilateralFilter(d, sigmaColor, sigmaSpace, Border(border));
			}));
		method("Image bilateralFiltered(int32 d, double sigmaColor, double sigmaSpace, BorderType borderType = BorderType::Reflect_101) const",
			asFunctionPtr(+[](const int32 d, const double sigmaColor, const double sigmaSpace, const int32 border, const I& s)
			{
				return s.bilateralFiltered(d, sigmaColor, sigmaSpace, Border(border));
			}));

		// ---- Morphology and flood fill -------------------------------------------------------------

		method("Image& dilate(int32 iterations = 1)", asFunctionPtr(+[](const int32 iterations, I& s) -> I& { return s.dilate(iterations); }));
		method("Image dilated(int32 iterations = 1) const", asFunctionPtr(+[](const int32 iterations, const I& s) { return s.dilated(iterations); }));
		method("Image& erode(int32 iterations = 1)", asFunctionPtr(+[](const int32 iterations, I& s) -> I& { return s.erode(iterations); }));
		method("Image eroded(int32 iterations = 1) const", asFunctionPtr(+[](const int32 iterations, const I& s) { return s.eroded(iterations); }));
		method("Image& floodFill(const Point& in, const Color& in, FloodFillConnectivity connectivity = FloodFillConnectivity::Value4, int32 lowerDifference = 0, int32 upperDifference = 0)",
			asFunctionPtr(+[](const Point& pos, const Color& color, const int32 connectivity, const int32 lower, const int32 upper, I& s) -> I&
			{
				return s.floodFill(pos, color, OptionOf<FloodFillConnectivity>(connectivity), lower, upper);
			}));
		method("Image floodFilled(const Point& in, const Color& in, FloodFillConnectivity connectivity = FloodFillConnectivity::Value4, int32 lowerDifference = 0, int32 upperDifference = 0) const",
			asFunctionPtr(+[](const Point& pos, const Color& color, const int32 connectivity, const int32 lower, const int32 upper, const I& s)
			{
				return s.floodFilled(pos, color, OptionOf<FloodFillConnectivity>(connectivity), lower, upper);
			}));

		// ---- Resampling and fitting ----------------------------------------------------------------

		method("Image& scale(int32 width, int32 height, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto)",
			asFunctionPtr(+[](const int32 w, const int32 h, const int32 interpolation, I& s) -> I& { return s.scale(w, h, Interpolation(interpolation)); }));
		method("Image scaled(int32 width, int32 height, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto) const",
			asFunctionPtr(+[](const int32 w, const int32 h, const int32 interpolation, const I& s) { return s.scaled(w, h, Interpolation(interpolation)); }));
		method("Image& scale(const Point& in, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto)",
			asFunctionPtr(+[](const Point& size, const int32 interpolation, I& s) -> I& { return s.scale(size, Interpolation(interpolation)); }));
		method("Image scaled(const Point& in, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto) const",
			asFunctionPtr(+[](const Point& size, const int32 interpolation, const I& s) { return s.scaled(size, Interpolation(interpolation)); }));
		method("Image& scale(double scaling, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto)",
			asFunctionPtr(+[](const double scaling, const int32 interpolation, I& s) -> I& { return s.scale(scaling, Interpolation(interpolation)); }));
		method("Image scaled(double scaling, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto) const",
			asFunctionPtr(+[](const double scaling, const int32 interpolation, const I& s) { return s.scaled(scaling, Interpolation(interpolation)); }));
		method("Image& fit(int32 width, int32 height, bool allowScaleUp = AllowScaleUp::Yes, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto)",
			asFunctionPtr(+[](const int32 w, const int32 h, const bool scaleUp, const int32 interpolation, I& s) -> I&
			{
				return s.fit(w, h, AllowScaleUp{ scaleUp }, Interpolation(interpolation));
			}));
		method("Image fitted(int32 width, int32 height, bool allowScaleUp = AllowScaleUp::Yes, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto) const",
			asFunctionPtr(+[](const int32 w, const int32 h, const bool scaleUp, const int32 interpolation, const I& s)
			{
				return s.fitted(w, h, AllowScaleUp{ scaleUp }, Interpolation(interpolation));
			}));
		method("Image& fit(const Point& in, bool allowScaleUp = AllowScaleUp::Yes, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto)",
			asFunctionPtr(+[](const Point& size, const bool scaleUp, const int32 interpolation, I& s) -> I&
			{
				return s.fit(size, AllowScaleUp{ scaleUp }, Interpolation(interpolation));
			}));
		method("Image fitted(const Point& in, bool allowScaleUp = AllowScaleUp::Yes, InterpolationAlgorithm interpolation = InterpolationAlgorithm::Auto) const",
			asFunctionPtr(+[](const Point& size, const bool scaleUp, const int32 interpolation, const I& s)
			{
				return s.fitted(size, AllowScaleUp{ scaleUp }, Interpolation(interpolation));
			}));

		// ---- Borders and warps ---------------------------------------------------------------------

		method("Image& border(int32, const Color& in = Palette::White)", asFunctionPtr(+[](const int32 thickness, const Color& color, I& s) -> I& { return s.border(thickness, color); }));
		method("Image bordered(int32, const Color& in = Palette::White) const", asFunctionPtr(+[](const int32 thickness, const Color& color, const I& s) { return s.bordered(thickness, color); }));
		method("Image& border(int32 top, int32 right, int32 bottom, int32 left, const Color& in = Palette::White)",
			asFunctionPtr(+[](const int32 top, const int32 right, const int32 bottom, const int32 left, const Color& color, I& s) -> I&
			{
				return s.border(top, right, bottom, left, color);
			}));
		method("Image bordered(int32 top, int32 right, int32 bottom, int32 left, const Color& in = Palette::White) const",
			asFunctionPtr(+[](const int32 top, const int32 right, const int32 bottom, const int32 left, const Color& color, const I& s)
			{
				return s.bordered(top, right, bottom, left, color);
			}));
		method("Image warpAffine(const Mat3x2& in, const Color& in = Color(0, 0)) const", asFunctionPtr(+[](const Mat3x2& mat, const Color& background, const I& s)
			{
				return s.warpAffine(mat, background);
			}));
		method("Image rotated(double, const Color& in = Color(0, 0)) const", asFunctionPtr(+[](const double angle, const Color& background, const I& s) { return s.rotated(angle, background); }));
		method("Image warpPerspective(const Quad& in, const Color& in = Color(0, 0)) const", asFunctionPtr(+[](const Quad& quad, const Color& background, const I& s)
			{
				return s.warpPerspective(quad, background);
			}));
	}

	void RegisterImageOutlinesAndOptions(asIScriptEngine* engine)
	{
		using I = Image;
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod("Image", declaration, function, asCALL_CDECL_OBJLAST);
			};

		method("Polygon alphaToPolygon(uint32 threshold = 160, bool allowHoles = AllowHoles::Yes) const", asFunctionPtr(+[](const uint32 threshold, const bool holes, const I& s)
			{
				return s.alphaToPolygon(threshold, AllowHoles{ holes });
			}));
		method("Polygon alphaToPolygonCentered(uint32 threshold = 160, bool allowHoles = AllowHoles::Yes) const", asFunctionPtr(+[](const uint32 threshold, const bool holes, const I& s)
			{
				return s.alphaToPolygonCentered(threshold, AllowHoles{ holes });
			}));
		method("Polygon grayscaleToPolygon(uint32 threshold = 160, bool allowHoles = AllowHoles::Yes) const", asFunctionPtr(+[](const uint32 threshold, const bool holes, const I& s)
			{
				return s.grayscaleToPolygon(threshold, AllowHoles{ holes });
			}));
		method("Polygon grayscaleToPolygonCentered(uint32 threshold = 160, bool allowHoles = AllowHoles::Yes) const", asFunctionPtr(+[](const uint32 threshold, const bool holes, const I& s)
			{
				return s.grayscaleToPolygonCentered(threshold, AllowHoles{ holes });
			}));

		EnumValues(engine, "AdaptiveThresholdMethod", { "Mean", "Gaussian" }, { 0, 1 });
		EnumValues(engine, "BorderType", { "Replicate", "Reflect", "Reflect_101" }, { 0, 1, 2 });
		EnumValues(engine, "FloodFillConnectivity", { "Value4", "Value8" }, { 4, 8 });
		EnumValues(engine, "InterpolationAlgorithm", { "Nearest", "Linear", "Cubic", "Area", "Lanczos", "Auto" }, { 0, 1, 2, 3, 4, 5 });
	}
}
