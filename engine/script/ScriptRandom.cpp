// Random numbers, colours, points and vectors for scripts, all drawn from the calling thread's
// generator (so Reseed makes a script's sequence repeatable, shared with the engine's own draws).
//
// Integer ranges draw with the engine's range methods (Abseil's uniform integer arithmetic in the
// type's own width); real ranges are absl::Uniform with the interval tag of the function's name.
// An integer range that holds no value gives its minimum without drawing; a real one gives it when
// Abseil finds the range empty or its width not finite.
#include <angelscript.h>
#include <cmath>
#include <limits>
#include <numbers>
#include <type_traits>
#include <absl/random/distributions.h>
#include "base/Duration.hpp"
#include "base/Random.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Color.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/HSV.hpp"
#include "geometry/Line.hpp"
#include "geometry/Point.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/Triangle.hpp"
#include "geometry/Vector2D.hpp"
#include "geometry/Vector3D.hpp"
#include "geometry/Vector4D.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		constexpr double Pi = 3.141592653589793;

		constexpr double TwoPi = 6.283185307179586;

		// ---- Integers ------------------------------------------------------------------------

		/// [lo, lo + width] of an integer type.
		template <class Int>
		Int DrawInRange(const Int lo, const std::make_unsigned_t<Int> width)
		{
			using Unsigned = std::make_unsigned_t<Int>;
			// Held by reference: drawing from a copy would leave the thread's generator where it
			// was, and the next call would repeat the same numbers.
			SFMTEngine64& engine = GetThreadRandomEngine();

			if constexpr (sizeof(Int) == 1)
			{
				// The 8-bit and 16-bit branches hand lo to the range itself, so the result needs
				// no offset added afterwards.
				return RandomInt8InRange(RandomIntRange<Int>{ lo, width }, engine);
			}
			else if constexpr (sizeof(Int) == 2)
			{
				return RandomInt16InRange(RandomIntRange<Int>{ lo, width }, engine);
			}
			else if constexpr (sizeof(Int) == 8)
			{
				// Draws an offset from 0 to width and adds it to lo in unsigned arithmetic, where
				// passing the signed limit is well defined. With lo -5, width 10 and offset 7 the
				// sum wraps round to 2.
				const int64 offset = RandomInt64InRange(RandomIntRange<int64>{ 0, static_cast<uint64>(width) }, engine);
				return static_cast<Int>(static_cast<Unsigned>(static_cast<Unsigned>(lo) + static_cast<Unsigned>(offset)));
			}
			else
			{
				// Same scheme as the 64-bit branch, in 32 bits: for the range -3 to 3 the width is
				// 6, and an offset of 4 gives 1.
				const uint32 offset = RandomUInt32InRange(RandomIntRange<uint32>{ 0, static_cast<uint32>(width) }, engine);
				return static_cast<Int>(static_cast<Unsigned>(static_cast<Unsigned>(lo) + static_cast<Unsigned>(offset)));
			}
		}

		/// [lo, hi]; lo when hi is below lo.
		template <class Int>
		Int DrawClosed(const Int lo, const Int hi)
		{
			using Unsigned = std::make_unsigned_t<Int>;
			(void)GetThreadRandomEngine();

			// The check has to come before the subtraction: for lo 5 and hi 3 the 32-bit unsigned
			// width would wrap to 4294967294 and the draw would cover nearly the whole type.
			if (hi < lo)
			{
				return lo;
			}

			// The subtraction is unsigned because hi - lo can exceed the signed type, as it does
			// from the lowest int32 to the highest. The outer cast undoes the promotion of small
			// types to int: for int8 -3 to 3 it turns 3 - 253 = -250 into 6.
			return DrawInRange<Int>(lo, static_cast<Unsigned>(static_cast<Unsigned>(hi) - static_cast<Unsigned>(lo)));
		}

		// Gives the closed draw the two-argument signature that RegisterFamily expects; both ends
		// can come up.
		template <class Int>
		Int RandomClosedInt(const Int min, const Int max) { return DrawClosed<Int>(min, max); }

		template <class Int>
		Int RandomOpenInt(const Int min, const Int max)
		{
			// An open range needs at least one value strictly between its ends: 3 to 4 has none
			// and gives 3, while 3 to 5 gives 4. Testing max <= min first means max - 1 is
			// computed only when max is above min, so it cannot pass the lower limit of the type.
			if ((max <= min) || (max - 1 == min))
			{
				(void)GetThreadRandomEngine();
				return min;
			}

			return DrawClosed<Int>(static_cast<Int>(min + 1), static_cast<Int>(max - 1));
		}

		template <class Int>
		Int RandomClosedOpenInt(const Int min, const Int max)
		{
			// Equal ends leave nothing in a half-open range. Past this check max is above min, so
			// the max - 1 below cannot wrap: 0 to 10 becomes the closed range 0 to 9.
			if (max <= min)
			{
				(void)GetThreadRandomEngine();
				return min;
			}

			return DrawClosed<Int>(min, static_cast<Int>(max - 1));
		}

		template <class Int>
		Int RandomOpenClosedInt(const Int min, const Int max)
		{
			// The mirror case: min is left out and max can come up, so 0 to 10 becomes 1 to 10.
			// The check also guarantees that min + 1 does not pass the upper limit of the type.
			if (max <= min)
			{
				(void)GetThreadRandomEngine();
				return min;
			}

			return DrawClosed<Int>(static_cast<Int>(min + 1), max);
		}

		/// [0, max]; 0 for a negative max.
		template <class Int>
		Int RandomUpTo(const Int max)
		{
			// The sign test is compiled for signed types only, since an unsigned max can never be
			// below 0.
			if constexpr (std::is_signed_v<Int>)
			{
				if (max < 0)
				{
					(void)GetThreadRandomEngine();
					return 0;
				}
			}

			return DrawClosed<Int>(0, max);
		}

		/// Every value of the type: one draw.
		template <class Int>
		Int RandomFull()
		{
			// The closed tag is needed for the signed form, as a half-open range would never
			// return the type's largest value.
			if constexpr (std::is_signed_v<Int>)
			{
				// Abseil has no bound-less form for a signed type: its whole range, closed.
				return absl::Uniform<Int>(absl::IntervalClosed, GetThreadRandomEngine(), std::numeric_limits<Int>::lowest(), std::numeric_limits<Int>::max());
			}
			else
			{
				return absl::Uniform<Int>(GetThreadRandomEngine());
			}
		}

		// ---- Reals ---------------------------------------------------------------------------

		/// absl::Uniform over the calling thread's engine; `min` without a draw when the range is
		/// reversed or its width not finite, or when the tag leaves nothing of it.
		template <class Real, class Tag>
		Real UniformReal(const Tag tag, const Real min, const Real max)
		{
			SFMTEngine64& engine = GetThreadRandomEngine();

			// The width as given: a closed end would otherwise move an infinite bound to the largest
			// finite value and draw from there.
			if ((not (min <= max)) || (not std::isfinite(max - min)))
			{
				// Written as not (min <= max), the test also catches a NaN at either end, which
				// max < min would let through. The width can be infinite even for finite ends:
				// -1.7e308 to 1.7e308 overflows a double. When min itself is NaN or infinite, that
				// value is what the caller gets.
				return min;
			}

			return absl::Uniform<Real>(tag, engine, min, max);
		}

		/// [a, b)
		template <class Real>
		Real DrawReal(const Real a, const Real b) { return UniformReal(absl::IntervalClosedOpen, a, b); }

		// Together with the three functions below this fixes the interval tag in the function's
		// type, so that each can be registered by address.
		template <class Real>
		Real RandomClosedOpenReal(const Real min, const Real max) { return UniformReal(absl::IntervalClosedOpen, min, max); }

		template <class Real>
		Real RandomClosedReal(const Real min, const Real max) { return UniformReal(absl::IntervalClosed, min, max); }

		template <class Real>
		Real RandomOpenReal(const Real min, const Real max) { return UniformReal(absl::IntervalOpen, min, max); }

		template <class Real>
		Real RandomOpenClosedReal(const Real min, const Real max) { return UniformReal(absl::IntervalOpenClosed, min, max); }

		/// [0, max); 0 for a negative, infinite or NaN max.
		template <class Real>
		Real RandomRealUpTo(const Real max) { return UniformReal(absl::IntervalClosedOpen, Real{ 0 }, max); }

		// Takes one draw whatever p is, so the sequence advances by the same amount for every p. A
		// NaN p compares false and gives false.
		bool RandomBool(const double p) { return (p > Random()); }

		// Works on the duration's count as a double and leaves max itself out; a negative max
		// gives a zero duration.
		Duration RandomDuration(const Duration& max) { return Duration{ RandomRealUpTo<double>(max.count()) }; }

		// Includes min but not max, and returns min when the two are reversed.
		Duration RandomDurationBetween(const Duration& min, const Duration& max) { return Duration{ DrawReal<double>(min.count(), max.count()) }; }

		// ---- Colours -------------------------------------------------------------------------

		double Closed(const Vec2& range) { return RandomClosedReal<double>(range.x, range.y); }

		// Like Closed, this reads a Vec2 as a range, x the lower end and y the upper, but it
		// leaves the upper end out.
		double ClosedOpen(const Vec2& range) { return DrawReal<double>(range.x, range.y); }

		// Draws with both ends included, in 32 bits, and then narrows. Only the low 8 bits
		// survive, so a drawn 300 would come out as 300 - 256 = 44; ranges within 0 to 255 pass
		// unchanged.
		uint8 Channel(const Point& range)
		{
			return static_cast<uint8>(DrawClosed<uint32>(static_cast<uint32>(range.x), static_cast<uint32>(range.y)));
		}

		// 360 degrees is left out because it is the same hue as 0.
		Color RandomColor() { return HueToColor(DrawReal<double>(0.0, 360.0)); }

		Color RandomColorIn(const Point& r, const Point& g, const Point& b)
		{
			// Blue is drawn first and red last, each in its own statement. Drawing inside the
			// braces would go left to right and start with red, which changes the colours a script
			// gets after a given Reseed.
			const uint8 blue = Channel(b);
			const uint8 green = Channel(g);
			const uint8 red = Channel(r);
			return Color{ red, green, blue, 255 };
		}

		ColorF RandomColorF() { return HueToColorF(DrawReal<double>(0.0, 360.0)); }

		ColorF RandomColorFIn(const Vec2& r, const Vec2& g, const Vec2& b)
		{
			// Keeps the blue, green, red order of RandomColorIn, but with the upper end of each
			// range left out.
			const double blue = ClosedOpen(b);
			const double green = ClosedOpen(g);
			const double red = ClosedOpen(r);
			return ColorF{ red, green, blue, 1.0 };
		}

		// Only the hue is random; saturation, value and alpha stay at 1.
		HSV RandomHSV() { return HSV{ DrawReal<double>(0.0, 360.0), 1.0, 1.0, 1.0 }; }

		HSV RandomHSVIn(const Vec2& h, const Vec2& s, const Vec2& v)
		{
			// The draws run backwards through the components here too: value, saturation, then
			// hue. Reordering them alters reseeded results.
			const double value = ClosedOpen(v);
			const double saturation = ClosedOpen(s);
			const double hue = ClosedOpen(h);
			return HSV{ hue, saturation, value, 1.0 };
		}

		// ---- Points and vectors --------------------------------------------------------------

		Point RandomPointIn(const Point& xRange, const Point& yRange)
		{
			// x is drawn before y, and both ends of each range can come up. A reversed range gives
			// its x member, the lower end as stated.
			const int32 x = DrawClosed<int32>(xRange.x, xRange.y);
			const int32 y = DrawClosed<int32>(yRange.x, yRange.y);
			return Point{ x, y };
		}

		/// [start, start + length - 1], the end taken in 32-bit arithmetic that wraps around.
		int32 Coordinate(const int32 start, const int32 length)
		{
			// A zero or negative length has no last position to draw up to, and length - 1 cast to
			// unsigned would become a huge width.
			if (length <= 0)
			{
				(void)GetThreadRandomEngine();
				return start;
			}

			// Goes straight to DrawInRange with a width, since comparing start with a computed end
			// would fail once that end wraps. Start 10 and length 5 give 10 to 14; start
			// 2147483646 with length 4 can reach an offset of 3, which wraps to -2147483647.
			return DrawInRange<int32>(start, static_cast<uint32>(length - 1));
		}

		// The right and bottom edges are left out: a rectangle at 0, 0 of size 10 by 5 yields x
		// from 0 to 9 and y from 0 to 4. A side without positive length pins its coordinate to the
		// rectangle's own.
		Point RandomPointInRect(const Rect& rect)
		{
			const int32 x = Coordinate(rect.x, rect.w);
			const int32 y = Coordinate(rect.y, rect.h);
			return Point{ x, y };
		}

		// Unlike a rectangle's size, the two limits are themselves possible results: 9 and 4 give
		// ten values of x and five of y.
		Point RandomPointUpTo(const int32 xMax, const int32 yMax)
		{
			const int32 x = RandomUpTo<int32>(xMax);
			const int32 y = RandomUpTo<int32>(yMax);
			return Point{ x, y };
		}

		// One angle is drawn and turned into a point on the unit circle. A full turn is excluded,
		// as it would be the same direction as 0.
		Vec2 RandomUnitVec2()
		{
			const double t = DrawReal<double>(0.0, TwoPi);
			return Vec2{ std::cos(t), std::sin(t) };
		}

		Vec2 RandomVec2OfLength(const double length)
		{
			const double t = DrawReal<double>(0.0, TwoPi);
			// The length only multiplies the direction: 0 gives the zero vector and a negative
			// length points the opposite way. The angle is drawn in either case, so the sequence
			// advances regardless.
			return Vec2{ (std::cos(t) * length), (std::sin(t) * length) };
		}

		// x is passed through unchanged and costs no draw; only y is random, with both ends of its
		// range included.
		Vec2 RandomVec2XY(const double x, const Vec2& yRange) { return Vec2{ x, Closed(yRange) }; }

		Vec2 RandomVec2YX(const Vec2& xRange, const double y) { return Vec2{ Closed(xRange), y }; }

		Vec2 RandomVec2Ranges(const Vec2& xRange, const Vec2& yRange)
		{
			const double x = Closed(xRange);
			const double y = Closed(yRange);
			return Vec2{ x, y };
		}

		Vec2 RandomVec2UpTo(const double xMax, const double yMax)
		{
			// A negative limit gives 0 for that axis without a draw and leaves the other axis
			// unaffected.
			const double x = RandomClosedReal<double>(0.0, xMax);
			const double y = RandomClosedReal<double>(0.0, yMax);
			return Vec2{ x, y };
		}

		Vec2 RandomVec2OnLine(const Line& line)
		{
			// A single t serves both coordinates, which keeps the point on the segment, and the
			// closed range lets both end points come up. From 2 to 10, t = 0.25 gives 8 * 0.25 + 2
			// = 4.
			const double t = RandomClosedReal<double>(0.0, 1.0);
			return Vec2{ ((line.end.x - line.begin.x) * t + line.begin.x), ((line.end.y - line.begin.y) * t + line.begin.y) };
		}

		Vec2 RandomVec2InCircle(const Circle& circle)
		{
			// The square root spreads points evenly by area. A draw of 0.25 gives half the radius,
			// and the disc of half the radius holds a quarter of the area; without the root,
			// points would crowd at the centre.
			const double radius = (std::sqrt(Random()) * circle.r);
			const double t = DrawReal<double>(0.0, TwoPi);
			return Vec2{ (std::cos(t) * radius + circle.center.x), (std::sin(t) * radius + circle.center.y) };
		}

		Vec2 RandomVec2InRect(const RectF& rect)
		{
			// The far edges are left out, and a zero or negative size returns the rectangle's own
			// x or y, because the range is then empty or reversed.
			const double x = DrawReal<double>(rect.x, (rect.x + rect.w));
			const double y = DrawReal<double>(rect.y, (rect.y + rect.h));
			return Vec2{ x, y };
		}

		Vec2 PointInTriangle(const Vec2& p0, const Vec2& p1, const Vec2& p2)
		{
			double u = Random();
			double v = Random();

			// u and v span the parallelogram on the two edges that leave p0. A sum above 1 lies in
			// the half beyond the triangle, and mirroring brings it back: 0.8 and 0.6 become 0.2
			// and 0.4. This keeps the spread even without drawing again.
			if ((u + v) > 1.0)
			{
				u = (1.0 - u);
				v = (1.0 - v);
			}

			return Vec2{ (((p1.x - p0.x) * u + p0.x) + (p2.x - p0.x) * v), (((p1.y - p0.y) * u + p0.y) + (p2.y - p0.y) * v) };
		}

		Vec2 RandomVec2InTriangle(const Triangle& triangle) { return PointInTriangle(triangle.p0, triangle.p1, triangle.p2); }

		Vec2 RandomVec2InQuad(const Quad& quad)
		{
			const Vec2 &p0 = quad.p0, &p1 = quad.p1, &p2 = quad.p2, &p3 = quad.p3;
			// The quad is cut along the diagonal from p1 to p3. a0 is the area of p0, p1, p3 and
			// a1 that of p3, p1, p2; abs makes the result independent of the winding order.
			const double a0 = (std::abs((p0.x - p3.x) * (p1.y - p0.y) - (p0.x - p1.x) * (p3.y - p0.y)) * 0.5);
			const double a1 = (std::abs((p3.x - p2.x) * (p1.y - p3.y) - (p3.x - p1.x) * (p2.y - p3.y)) * 0.5);

			// Weights without a positive finite sum (both areas 0, or an infinite corner) would
			// leave the distribution dividing by it: equal chances instead.
			const bool weighable = ((0.0 < (a0 + a1)) && std::isfinite(a0 + a1));
			DiscreteDistribution choice = (weighable ? DiscreteDistribution{ a0, a1 } : DiscreteDistribution{ 1.0, 1.0 });
			// Choosing a triangle in proportion to its area spreads points evenly over a convex
			// quad. For (0,0), (4,0), (2,2), (0,2) the areas are 4 and 2, so the first triangle is
			// taken two times out of three.
			const size_t index = choice(GetThreadRandomEngine());

			// The index has to match the order of the weights: 0 belongs to a0. The two draws for
			// the point follow the one for the choice.
			return ((index == 0) ? PointInTriangle(p0, p1, p3) : PointInTriangle(p3, p1, p2));
		}

		Vec3 RandomUnitVec3()
		{
			// a is the angle from the z axis and b the turn around it. The length comes out as 1
			// because the x and y parts share the factor sin(a), while z is cos(a).
			const double a = DrawReal<double>(0.0, Pi);
			const double b = DrawReal<double>(0.0, TwoPi);
			return Vec3{ (std::cos(b) * std::sin(a)), (std::sin(b) * std::sin(a)), std::cos(a) };
		}

		Vec3 RandomVec3InsideUnitSphere()
		{
			// Draws points in the cube from -1 to 1 until one falls inside the ball. The ball
			// fills about 52% of the cube, so roughly two rounds are usual, and the number of
			// draws differs from call to call.
			for (;;)
			{
				const double x = (2.0 * Random() - 1.0);
				const double y = (2.0 * Random() - 1.0);
				const double z = (2.0 * Random() - 1.0);

				// The comparison is strict, so points on the surface itself are rejected.
				if ((x * x + y * y + z * z) < 1.0)
				{
					return Vec3{ x, y, z };
				}
			}
		}

		Vec3 RandomVec3OfLength(const double length)
		{
			// Scales a unit vector, so a negative length reverses the direction and 0 gives the
			// zero vector.
			const Vec3 v = RandomUnitVec3();
			return Vec3{ (v.x * length), (v.y * length), (v.z * length) };
		}

		// Here and in the next two functions one coordinate is drawn from a closed range and the
		// other two pass through untouched.
		Vec3 RandomVec3XYz(const double x, const double y, const Vec2& z) { return Vec3{ x, y, Closed(z) }; }

		Vec3 RandomVec3XyZ(const double x, const Vec2& y, const double z) { return Vec3{ x, Closed(y), z }; }

		Vec3 RandomVec3xYZ(const Vec2& x, const double y, const double z) { return Vec3{ Closed(x), y, z }; }

		Vec3 RandomVec3Xyz(const double x, const Vec2& yRange, const Vec2& zRange)
		{
			// With two ranges the draws are separate statements in x, y, z order, skipping the
			// fixed coordinate. The neighbouring functions keep that order, so reseeded results
			// depend on it.
			const double y = Closed(yRange);
			const double z = Closed(zRange);
			return Vec3{ x, y, z };
		}

		Vec3 RandomVec3xYz(const Vec2& xRange, const double y, const Vec2& zRange)
		{
			const double x = Closed(xRange);
			const double z = Closed(zRange);
			return Vec3{ x, y, z };
		}

		Vec3 RandomVec3xyZ(const Vec2& xRange, const Vec2& yRange, const double z)
		{
			const double x = Closed(xRange);
			const double y = Closed(yRange);
			return Vec3{ x, y, z };
		}

		Vec3 RandomVec3Ranges(const Vec2& xRange, const Vec2& yRange, const Vec2& zRange)
		{
			const double x = Closed(xRange);
			const double y = Closed(yRange);
			const double z = Closed(zRange);
			return Vec3{ x, y, z };
		}

		/// Closed [0, max]; 0 for a negative max.
		double UpToClosed(const double max) { return RandomClosedReal<double>(0.0, max); }

		Vec3 RandomVec3UpTo(const double xMax, const double yMax, const double zMax)
		{
			// Each axis is limited independently: a negative maximum gives 0 there and takes no
			// draw, so later axes then receive earlier numbers of the sequence.
			const double x = UpToClosed(xMax);
			const double y = UpToClosed(yMax);
			const double z = UpToClosed(zMax);
			return Vec3{ x, y, z };
		}

		Vec4 RandomVec4Ranges(const Vec2& xRange, const Vec2& yRange, const Vec2& zRange, const Vec2& wRange)
		{
			// w is drawn last, after x, y and z, each from a closed range.
			const double x = Closed(xRange);
			const double y = Closed(yRange);
			const double z = Closed(zRange);
			const double w = Closed(wRange);
			return Vec4{ x, y, z, w };
		}

		Vec4 RandomVec4UpTo(const double xMax, const double yMax, const double zMax, const double wMax)
		{
			const double x = UpToClosed(xMax);
			const double y = UpToClosed(yMax);
			const double z = UpToClosed(zMax);
			const double w = UpToClosed(wMax);
			return Vec4{ x, y, z, w };
		}

		// Random is called in this file both without arguments and with two, so wrappers with one
		// fixed signature give the registration an unambiguous address.
		double RandomCanonical() { return Random(); }

		int32 RandomInt32Closed(const int32 min, const int32 max) { return Random(min, max); }

		// After a reseed, results repeat only if the same calls follow in the same order, since
		// every draw on this thread advances the one generator.
		void ReseedThread(const uint64 seed) { Reseed(seed); }

		template <class Type>
		void RegisterFamily(asIScriptEngine* engine, const char* family, const char* type, Type (*function)(Type, Type))
		{
			const std::string name{ type };
			// One type name fills the result and both parameters: RandomOpen with uint8 becomes
			// "uint8 RandomOpen(uint8, uint8)". The name has to describe Type exactly, as the
			// compiler does not link the two. The temporary string lives until the registration
			// call returns.
			engine->RegisterGlobalFunction((name + " " + family + "(" + name + ", " + name + ")").c_str(), asFUNCTION(function), asCALL_CDECL);
		}

		template <class Function>
		void RegisterEachType(asIScriptEngine* engine, const char* family, Function&& byType)
		{
			(void)engine;
			(void)family;
			// The C++ type cannot be deduced from a string argument, so it is passed as an
			// explicit template argument next to the matching script name. float and double are
			// not covered and are registered separately by the callers.
			byType.template operator()<uint8>("uint8");
			byType.template operator()<uint16>("uint16");
			byType.template operator()<uint32>("uint32");
			byType.template operator()<uint64>("uint64");
			byType.template operator()<int8>("int8");
			byType.template operator()<int16>("int16");
			byType.template operator()<int32>("int32");
			byType.template operator()<int64>("int64");
		}
	}

	// Duration, Color, Vec2 and the other types named in the declarations have to be registered
	// with the engine beforehand, because AngelScript resolves them while parsing each string.
	void RegisterRandom(asIScriptEngine* engine)
	{
		const auto function = [engine](const char* declaration, const asSFuncPtr& pointer)
			{
				engine->RegisterGlobalFunction(declaration, pointer, asCALL_CDECL);
			};

		function("void Reseed(uint64)", asFUNCTION(ReseedThread));
		function("double Random()", asFUNCTION(RandomCanonical));

		// Random(min, max) of every integer type (the int32 one is the engine's), then the reals.
		RegisterEachType(engine, "Random", [engine]<class Int>(const char* type) {
			if constexpr (std::is_same_v<Int, int32>)
			{
				RegisterFamily<int32>(engine, "Random", type, &RandomInt32Closed);
			}
			else
			{
				RegisterFamily<Int>(engine, "Random", type, &RandomClosedInt<Int>);
			}
		});
		// For reals Random(min, max) leaves max out, whereas the integer overloads above can
		// return it.
		RegisterFamily<float>(engine, "Random", "float", &RandomClosedOpenReal<float>);
		RegisterFamily<double>(engine, "Random", "double", &RandomClosedOpenReal<double>);

		RegisterEachType(engine, "Random", [engine]<class Int>(const char* type) {
			const std::string name{ type };
			// An integer Random(max) includes max, so Random(10) has eleven possible results. The
			// float and double forms that follow stop short of max.
			engine->RegisterGlobalFunction((name + " Random(" + name + ")").c_str(), asFUNCTION(RandomUpTo<Int>), asCALL_CDECL);
		});
		function("float Random(float)", asFUNCTION(RandomRealUpTo<float>));
		function("double Random(double)", asFUNCTION(RandomRealUpTo<double>));

		RegisterEachType(engine, "RandomOpen", [engine]<class Int>(const char* type) { RegisterFamily<Int>(engine, "RandomOpen", type, &RandomOpenInt<Int>); });
		RegisterFamily<float>(engine, "RandomOpen", "float", &RandomOpenReal<float>);
		RegisterFamily<double>(engine, "RandomOpen", "double", &RandomOpenReal<double>);

		RegisterEachType(engine, "RandomClosed", [engine]<class Int>(const char* type) { RegisterFamily<Int>(engine, "RandomClosed", type, &RandomClosedInt<Int>); });
		RegisterFamily<float>(engine, "RandomClosed", "float", &RandomClosedReal<float>);
		RegisterFamily<double>(engine, "RandomClosed", "double", &RandomClosedReal<double>);

		RegisterEachType(engine, "RandomOpenClosed", [engine]<class Int>(const char* type) { RegisterFamily<Int>(engine, "RandomOpenClosed", type, &RandomOpenClosedInt<Int>); });
		RegisterFamily<float>(engine, "RandomOpenClosed", "float", &RandomOpenClosedReal<float>);
		RegisterFamily<double>(engine, "RandomOpenClosed", "double", &RandomOpenClosedReal<double>);

		RegisterEachType(engine, "RandomClosedOpen", [engine]<class Int>(const char* type) { RegisterFamily<Int>(engine, "RandomClosedOpen", type, &RandomClosedOpenInt<Int>); });
		RegisterFamily<float>(engine, "RandomClosedOpen", "float", &RandomClosedOpenReal<float>);
		RegisterFamily<double>(engine, "RandomClosedOpen", "double", &RandomClosedOpenReal<double>);

		// The default of 0.5 lives in the declaration and is filled in by the script compiler;
		// RandomBool itself has no default.
		function("bool RandomBool(double p = 0.5)", asFUNCTION(RandomBool));
		function("uint8 RandomUint8()", asFUNCTION(RandomFull<uint8>));
		function("uint16 RandomUint16()", asFUNCTION(RandomFull<uint16>));
		function("uint32 RandomUint32()", asFUNCTION(RandomFull<uint32>));
		function("uint64 RandomUint64()", asFUNCTION(RandomFull<uint64>));
		function("int8 RandomInt8()", asFUNCTION(RandomFull<int8>));
		function("int16 RandomInt16()", asFUNCTION(RandomFull<int16>));
		function("int32 RandomInt32()", asFUNCTION(RandomFull<int32>));
		function("int64 RandomInt64()", asFUNCTION(RandomFull<int64>));
		function("Duration Random(const Duration& in)", asFUNCTION(RandomDuration));
		function("Duration Random(const Duration& in, const Duration& in)", asFUNCTION(RandomDurationBetween));

		function("Color RandomColor()", asFUNCTION(RandomColor));
		function("Color RandomColor(const Point& in rMinMax, const Point& in gMinMax, const Point& in bMinMax)", asFUNCTION(RandomColorIn));
		function("ColorF RandomColorF()", asFUNCTION(RandomColorF));
		function("ColorF RandomColorF(const Vec2& in rMinMax, const Vec2& in gMinMax, const Vec2& in bMinMax)", asFUNCTION(RandomColorFIn));
		function("HSV RandomHSV()", asFUNCTION(RandomHSV));
		function("HSV RandomHSV(const Vec2& in hMinMax, const Vec2& in sMinMax, const Vec2& in vMinMax)", asFUNCTION(RandomHSVIn));
		function("Point RandomPoint(const Point& in xMinMax, const Point& in yMinMax)", asFUNCTION(RandomPointIn));
		function("Point RandomPoint(const Rect& in)", asFUNCTION(RandomPointInRect));
		// The overload taking a Rect leaves out the far edges, while this one includes both
		// limits.
		function("Point RandomPoint(int32 xMax, int32 yMax)", asFUNCTION(RandomPointUpTo));
		function("Vec2 RandomVec2()", asFUNCTION(RandomUnitVec2));
		function("Vec2 RandomVec2(double)", asFUNCTION(RandomVec2OfLength));
		function("Vec2 RandomVec2(double, const Vec2& in yMinMax)", asFUNCTION(RandomVec2XY));
		function("Vec2 RandomVec2(const Vec2& in xMinMax, double)", asFUNCTION(RandomVec2YX));
		function("Vec2 RandomVec2(const Vec2& in xMinMax, const Vec2& in yMinMax)", asFUNCTION(RandomVec2Ranges));
		// Both limits can be reached here, unlike the single-number Random(double), which excludes
		// its maximum.
		function("Vec2 RandomVec2(double, double)", asFUNCTION(RandomVec2UpTo));
		function("Vec2 RandomVec2(const Line& in)", asFUNCTION(RandomVec2OnLine));
		function("Vec2 RandomVec2(const Circle& in)", asFUNCTION(RandomVec2InCircle));
		function("Vec2 RandomVec2(const RectF& in)", asFUNCTION(RandomVec2InRect));
		function("Vec2 RandomVec2(const Triangle& in)", asFUNCTION(RandomVec2InTriangle));
		function("Vec2 RandomVec2(const Quad& in)", asFUNCTION(RandomVec2InQuad));
		function("Vec3 RandomVec3()", asFUNCTION(RandomUnitVec3));
		// Registers the same function as RandomVec3() under a second name, so a change to
		// RandomUnitVec3 affects both.
		function("Vec3 RandomVec3onUnitSphere()", asFUNCTION(RandomUnitVec3));
		function("Vec3 RandomVec3insideUnitSphere()", asFUNCTION(RandomVec3InsideUnitSphere));
		function("Vec3 RandomVec3(double)", asFUNCTION(RandomVec3OfLength));
		function("Vec3 RandomVec3(double, double, const Vec2& in zMinMax)", asFUNCTION(RandomVec3XYz));
		function("Vec3 RandomVec3(double, const Vec2& in yMinMax, double)", asFUNCTION(RandomVec3XyZ));
		function("Vec3 RandomVec3(const Vec2& in xMinMax, double, double)", asFUNCTION(RandomVec3xYZ));
		function("Vec3 RandomVec3(double, const Vec2& in yMinMax, const Vec2& in zMinMax)", asFUNCTION(RandomVec3Xyz));
		function("Vec3 RandomVec3(const Vec2& in xMinMax, double, const Vec2& in zMinMax)", asFUNCTION(RandomVec3xYz));
		function("Vec3 RandomVec3(const Vec2& in xMinMax, const Vec2& in yMinMax, double)", asFUNCTION(RandomVec3xyZ));
		function("Vec3 RandomVec3(const Vec2& in xMinMax, const Vec2& in yMinMax, const Vec2& in zMinMax)", asFUNCTION(RandomVec3Ranges));
		function("Vec3 RandomVec3(double, double, double)", asFUNCTION(RandomVec3UpTo));
		function("Vec4 RandomVec4(const Vec2& in xMinMax, const Vec2& in yMinMax, const Vec2& in zMinMax, const Vec2& in wMinMax)", asFUNCTION(RandomVec4Ranges));
		function("Vec4 RandomVec4(double, double, double, double)", asFUNCTION(RandomVec4UpTo));
	}
}
