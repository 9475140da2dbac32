// Drawing one image into another: overwrite copies rows, paint blends through one of three kernels,
// stamp blends and raises the destination alpha. Every operation clips to the destination first.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <immintrin.h>
#include "base/SystemInfo.hpp"
#include "image/Image.hpp"
#include "image/detail/PaintKernel.hpp"

namespace qrv
{
	namespace detail
	{
		namespace
		{
			// -1: nothing forced.
			std::atomic<int32> g_forcedKernel{ -1 };

			// GetCPUInfo() may throw and this function is noexcept, so an escaping exception would
			// end the program. The catch turns a failed query into the scalar kernel, which needs
			// no CPU feature.
			[[nodiscard]] PaintKernel Detect() noexcept
			{
				try
				{
					const CPUInfo cpu = GetCPUInfo();
					return cpu.hasSSE41 ? PaintKernel::SSE41 : (cpu.hasSSSE3 ? PaintKernel::SSSE3 : PaintKernel::Scalar);
				}
				catch (...)
				{
					return PaintKernel::Scalar;
				}
			}
		}

		// The function-local static runs Detect() on the first call only, and its initialisation
		// is thread-safe, so later calls just read the stored result.
		PaintKernel DetectedPaintKernel() noexcept
		{
			static const PaintKernel kernel = Detect();
			return kernel;
		}

		// A forced kernel can lower the choice but never raise it above what was detected. Forcing
		// SSE41 on a CPU where SSSE3 was detected yields SSSE3, so no unsupported instruction
		// runs. The comparison is numeric, so the PaintKernel values must grow with the
		// instruction set each one needs.
		PaintKernel ActivePaintKernel() noexcept
		{
			const PaintKernel detected = DetectedPaintKernel();
			// Relaxed order is enough because the atomic guards no other data; a reader needs only
			// some whole value of it.
			const int32 forced = g_forcedKernel.load(std::memory_order_relaxed);
			if ((forced < 0) || (static_cast<int32>(detected) < forced))
			{
				return detected;
			}
			return static_cast<PaintKernel>(forced);
		}

		void ForcePaintKernel(const PaintKernel kernel) noexcept
		{
			g_forcedKernel.store(static_cast<int32>(kernel), std::memory_order_relaxed);
		}

		// Restores the negative sentinel, which ActivePaintKernel() reads as no override.
		void ClearForcedPaintKernel() noexcept
		{
			g_forcedKernel.store(-1, std::memory_order_relaxed);
		}
	}

	namespace
	{
		// The part of the source that lands in the destination.
		struct Placement
		{
			// Top-left corner of the visible part, in destination pixels; never negative after a
			// successful Place().
			int32 dstX;
			int32 dstY;
			// The same corner in source pixels; nonzero only when the source hangs over the left
			// or top edge.
			int32 srcX;
			int32 srcY;
			// Both extents are at least 1 after a successful Place(), and the rectangle fits
			// inside both images, so the row loops need no bounds checks of their own.
			int32 width;
			int32 height;
		};

		// Clips the source rectangle placed at (x, y) against the destination. On false, p is left
		// unwritten and the caller must do nothing. Coordinates are 64-bit so that x + width
		// cannot overflow for positions near the int32 limits.
		[[nodiscard]] bool Place(const Image& src, const Image& dst, const int64 x, const int64 y, Placement& p) noexcept
		{
			// Drawing an image into itself is a no-op. The loops would otherwise read pixels they
			// had already changed, and memcpy in OverwriteInto() must not get overlapping ranges.
			if ((&src == &dst) || src.isEmpty() || dst.isEmpty())
			{
				return false;
			}

			const int64 x0 = std::max<int64>(x, 0);
			const int64 x1 = std::min<int64>(dst.width(), x + src.width());
			const int64 y0 = std::max<int64>(y, 0);
			const int64 y1 = std::min<int64>(dst.height(), y + src.height());
			// A source wholly outside, or only touching an edge, leaves an empty interval here.
			if ((x1 <= x0) || (y1 <= y0))
			{
				return false;
			}

			// With x = -3, a source 10 wide and a destination 5 wide, x0 is 0 and x1 is min(5, 7)
			// = 5, so five pixels are taken starting at source column 3.
			p = Placement{ static_cast<int32>(x0), static_cast<int32>(y0), static_cast<int32>(std::max<int64>(-x, 0)),
				static_cast<int32>(std::max<int64>(-y, 0)), static_cast<int32>(x1 - x0), static_cast<int32>(y1 - y0) };
			return true;
		}

		// The half width is rounded down: a source 5 wide centred on x = 10 starts at 8 and covers
		// 8 to 12, while one 4 wide also starts at 8 and covers 8 to 11. Widening x first keeps
		// the subtraction from overflowing.
		[[nodiscard]] int64 CentredX(const Image& src, const int32 x) noexcept { return (int64{ x } - (src.width() / 2)); }

		[[nodiscard]] int64 CentredY(const Image& src, const int32 y) noexcept { return (int64{ y } - (src.height() / 2)); }

		// The four cases of a tint, decided once per call.
		enum class TintCase
		{
			OpaqueWhite,
			TranslucentWhite,
			Translucent,
			Opaque,
		};

		// Opaque tints drop the tint alpha from the formula and white tints drop the colour
		// product, so each case divides by the smallest power of 255 it needs. A tint alpha of 0
		// counts as translucent.
		[[nodiscard]] TintCase CaseOf(const Color& tint) noexcept
		{
			const bool white = ((tint.r == 255) && (tint.g == 255) && (tint.b == 255));
			if (tint.a == 255)
			{
				return (white ? TintCase::OpaqueWhite : TintCase::Opaque);
			}
			return (white ? TintCase::TranslucentWhite : TintCase::Translucent);
		}

		// ---- The scalar kernel (exact integer arithmetic) ----------------------------------------

		void PaintScalarOpaqueWhite(const Color* s, Color* d, const int32 n) noexcept
		{
			for (int32 i = 0; i < n; ++i)
			{
				const uint32 sa = s[i].a;
				if (sa == 255)
				{
					d[i].r = s[i].r;
					d[i].g = s[i].g;
					d[i].b = s[i].b;
				}
				else
				{
					d[i].r = static_cast<uint8>((d[i].r * (255 - sa) + s[i].r * sa) / 255);
					d[i].g = static_cast<uint8>((d[i].g * (255 - sa) + s[i].g * sa) / 255);
					d[i].b = static_cast<uint8>((d[i].b * (255 - sa) + s[i].b * sa) / 255);
				}
			}
		}

		// Channels are reached by index from the address of r, so r, g and b must be consecutive
		// bytes in Color. The loop stops at three channels, which keeps the destination alpha.
		void PaintScalar(const Color* s, Color* d, const int32 n, const Color& c, const TintCase tintCase) noexcept
		{
			if (tintCase == TintCase::OpaqueWhite)
			{
				PaintScalarOpaqueWhite(s, d, n);
				return;
			}

			for (int32 i = 0; i < n; ++i)
			{
				const uint64 sa = s[i].a;
				uint8* dc = &d[i].r;
				const uint8* sc = &s[i].r;
				const uint8* cc = &c.r;

				for (int32 k = 0; k < 3; ++k)
				{
					const uint64 S = sc[k];
					const uint64 D = dc[k];
					const uint64 C = cc[k];
					uint64 v;
					switch (tintCase)
					{
					case TintCase::TranslucentWhite:
					{
						// t is the combined opacity on a scale of 0 to 65025 (255 * 255). With sa
						// = 255, a tint alpha of 128, S = 200 and D = 100, t is 32640 and the
						// result is 9766500 / 65025 = 150.
						const uint64 t = (sa * c.a);
						v = (S * t + D * (65025 - t)) / 65025;
						break;
					}
					case TintCase::Translucent:
					{
						const uint64 t = (sa * c.a);
						// The tint colour adds a third factor of 255, so the destination term is
						// multiplied by 255 to match and the divisor is 255 cubed. With t = 32640,
						// S = 200, C = 128 and D = 100 this gives 1661401500 / 16581375 = 100.
						v = (t * S * C + D * (65025 - t) * 255) / 16581375;
						break;
					}
					default:
						// Reached only for an opaque, non-white tint. At sa = 255 the destination
						// term vanishes and both branches give the same value, so the first is a
						// shortcut: S = 200 and C = 128 give 25600 / 255 = 100.
						v = ((sa == 255) ? ((S * C) / 255) : ((C * S * sa + D * (255 - sa) * 255) / 65025));
						break;
					}
					dc[k] = static_cast<uint8>(v);
				}
			}
		}

		// ---- The vector kernels ------------------------------------------------------------------
		// One pixel per iteration, four channels in one register. Every integer product and sum of
		// cases 1, 2 and 4 is below 2^24, so single precision holds them exactly; case 3 is formed in
		// single precision as it stands. The alpha lane is computed and then replaced by the
		// destination's own alpha.

		constexpr float Inv255 = (1.0f / 255.0f);
		// 65025 is 255 squared, the scale of two multiplied 8-bit factors; the next constant is
		// for three.
		constexpr float Inv65025 = (1.0f / 65025.0f);
		constexpr float Inv16581375 = (1.0f / 16581375.0f);

		// memcpy reads the four bytes as one integer without breaking aliasing or alignment rules.
		[[nodiscard]] uint32 Load(const Color& c) noexcept
		{
			uint32 v;
			std::memcpy(&v, &c, 4);
			return v;
		}

		// Takes colour from the blend and the top byte from the original pixel. On little-endian
		// x86 the top byte is the fourth in memory, so alpha must be the last member of Color.
		void Store(Color& c, const uint32 blended, const uint32 original) noexcept
		{
			const uint32 v = ((blended & 0x00FFFFFFu) | (original & 0xFF000000u));
			std::memcpy(&c, &v, 4);
		}

		// A shuffle index of -1 writes a zero byte, so each channel is zero-extended into its own
		// 32-bit lane before the conversion to float.
		__attribute__((target("ssse3"))) inline __m128 ExpandSSSE3(const uint32 v) noexcept
		{
			const __m128i spread = _mm_setr_epi8(0, -1, -1, -1, 1, -1, -1, -1, 2, -1, -1, -1, 3, -1, -1, -1);
			return _mm_cvtepi32_ps(_mm_shuffle_epi8(_mm_cvtsi32_si128(static_cast<int32>(v)), spread));
		}

		// Rounds each lane to an integer and gathers the lowest bytes. Nothing saturates here, so
		// the colour lanes must already round to 0 to 255; the blends ensure this because they are
		// weighted means.
		__attribute__((target("ssse3"))) inline uint32 PackSSSE3(const __m128 v) noexcept
		{
			const __m128i gather = _mm_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
			return static_cast<uint32>(_mm_cvtsi128_si32(_mm_shuffle_epi8(_mm_cvtps_epi32(v), gather)));
		}

		__attribute__((target("sse4.1"))) inline __m128 ExpandSSE41(const uint32 v) noexcept
		{
			return _mm_cvtepi32_ps(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int32>(v))));
		}

		// Narrows 32 to 16 to 8 bits with unsigned saturation, unlike the SSSE3 version, which
		// simply keeps the low bytes.
		__attribute__((target("sse4.1"))) inline uint32 PackSSE41(const __m128 v) noexcept
		{
			const __m128i words = _mm_packus_epi32(_mm_cvtps_epi32(v), _mm_setzero_si128());
			return static_cast<uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(words, _mm_setzero_si128())));
		}

		// Cases 2 to 4 (and case 1 of the SSE4.1 kernel); Expand and Pack differ between the kernels.
		// The case is chosen once, outside the pixel loop.
#define MORVANE_PAINT_VECTOR_LOOP(Expand, Pack, Blend)                                                                  \
		for (int32 i = 0; i < n; ++i)                                                                                    \
		{                                                                                                                \
			const uint32 dv = Load(d[i]);                                                                                \
			const __m128 S = Expand(Load(s[i]));                                                                         \
			const __m128 D = Expand(dv);                                                                                 \
			const __m128 sa = _mm_shuffle_ps(S, S, _MM_SHUFFLE(3, 3, 3, 3));                                             \
			Store(d[i], Pack(Blend), dv);                                                                                \
		}

// Expects s, d, n, tint and tintCase in the enclosing function. The formulas match the scalar
// ones, but the conversion in Pack rounds to nearest under the default rounding mode, where the
// integer division truncates. Results can therefore differ by one: D = 100, S = 200 and sa = 129
// give 38400 / 255 = 150.59, which is 151 here and 150 in the scalar code.
#define MORVANE_PAINT_VECTOR_BODY(Expand, Pack)                                                                          \
		const __m128 c = Expand(Load(tint));                                                                             \
		const __m128 ca = _mm_set1_ps(static_cast<float>(tint.a));                                                        \
		const __m128 k255 = _mm_set1_ps(255.0f);                                                                         \
		const __m128 k65025 = _mm_set1_ps(65025.0f);                                                                     \
		switch (tintCase)                                                                                                \
		{                                                                                                                \
		case TintCase::OpaqueWhite:                                                                                      \
			MORVANE_PAINT_VECTOR_LOOP(Expand, Pack,                                                                      \
				_mm_mul_ps(_mm_add_ps(_mm_mul_ps(D, _mm_sub_ps(k255, sa)), _mm_mul_ps(S, sa)), _mm_set1_ps(Inv255)))     \
			break;                                                                                                       \
		case TintCase::TranslucentWhite:                                                                                 \
			MORVANE_PAINT_VECTOR_LOOP(Expand, Pack,                                                                      \
				_mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(k65025, _mm_mul_ps(sa, ca)), D), _mm_mul_ps(_mm_mul_ps(sa, ca), S)), _mm_set1_ps(Inv65025))) \
			break;                                                                                                       \
		case TintCase::Translucent:                                                                                      \
			MORVANE_PAINT_VECTOR_LOOP(Expand, Pack,                                                                      \
				_mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_mul_ps(D, k255), _mm_sub_ps(k65025, _mm_mul_ps(sa, ca))),          \
					_mm_mul_ps(_mm_mul_ps(S, c), _mm_mul_ps(sa, ca))), _mm_set1_ps(Inv16581375)))                         \
			break;                                                                                                       \
		default:                                                                                                         \
			MORVANE_PAINT_VECTOR_LOOP(Expand, Pack,                                                                      \
				_mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_mul_ps(k255, D), _mm_sub_ps(k255, sa)), _mm_mul_ps(_mm_mul_ps(c, S), sa)), _mm_set1_ps(Inv65025))) \
			break;                                                                                                       \
		}

		// The target attribute enables SSSE3 for this function alone, so it may run only on a CPU
		// that has it; PaintInto() ensures that through ActivePaintKernel(). An opaque white tint
		// goes to the scalar loop and so truncates as that does.
		__attribute__((target("ssse3"))) void PaintSSSE3(const Color* s, Color* d, const int32 n, const Color& tint, const TintCase tintCase) noexcept
		{
			if (tintCase == TintCase::OpaqueWhite)
			{
				PaintScalarOpaqueWhite(s, d, n);
				return;
			}
			MORVANE_PAINT_VECTOR_BODY(ExpandSSSE3, PackSSSE3)
		}

		// Needs SSE4.1 at run time. All four cases are vectorised, so an opaque white tint is
		// rounded to nearest here.
		__attribute__((target("sse4.1"))) void PaintSSE41(const Color* s, Color* d, const int32 n, const Color& tint, const TintCase tintCase) noexcept
		{
			MORVANE_PAINT_VECTOR_BODY(ExpandSSE41, PackSSE41)
		}

#undef MORVANE_PAINT_VECTOR_BODY
#undef MORVANE_PAINT_VECTOR_LOOP

		void PaintInto(const Image& src, Image& dst, const int64 x, const int64 y, const Color& tint)
		{
			Placement p;
			if (!Place(src, dst, x, y, p))
			{
				return;
			}

			const TintCase tintCase = CaseOf(tint);
			// Read once per call, so all rows use the same kernel even if another thread forces a
			// different one meanwhile.
			const detail::PaintKernel kernel = detail::ActivePaintKernel();
			for (int32 row = 0; row < p.height; ++row)
			{
				// The same row offset is added to both origins, which keeps the source and
				// destination rows paired after clipping.
				const Color* s = src[static_cast<size_t>(p.srcY + row)] + p.srcX;
				Color* d = dst[static_cast<size_t>(p.dstY + row)] + p.dstX;
				switch (kernel)
				{
				case detail::PaintKernel::SSE41:
					PaintSSE41(s, d, p.width, tint, tintCase);
					break;
				case detail::PaintKernel::SSSE3:
					PaintSSSE3(s, d, p.width, tint, tintCase);
					break;
				default:
					PaintScalar(s, d, p.width, tint, tintCase);
					break;
				}
			}
		}

		// Works in integers whatever kernel is active, so ForcePaintKernel() has no effect on it.
		// Unlike PaintInto() it also writes alpha, as the larger of the applied opacity and the
		// existing alpha, so a stamp never lowers it.
		void StampInto(const Image& src, Image& dst, const int64 x, const int64 y, const Color& tint)
		{
			Placement p;
			if (!Place(src, dst, x, y, p))
			{
				return;
			}

			const TintCase tintCase = CaseOf(tint);
			const uint64 ca = tint.a;
			for (int32 row = 0; row < p.height; ++row)
			{
				const Color* sp = src[static_cast<size_t>(p.srcY + row)] + p.srcX;
				Color* dp = dst[static_cast<size_t>(p.dstY + row)] + p.dstX;
				for (int32 i = 0; i < p.width; ++i)
				{
					const Color& S = sp[i];
					Color& D = dp[i];
					const uint64 sa = S.a;
					// Copied before any write, because D refers to the pixel being changed and the
					// old alpha is still needed after the colour loop.
					const uint64 da = D.a;
					const uint8* sc = &S.r;
					const uint8* cc = &tint.r;
					uint8* dc = &D.r;

					switch (tintCase)
					{
					case TintCase::OpaqueWhite:
						if ((sa != 255) && (da != 0))
						{
							for (int32 k = 0; k < 3; ++k)
							{
								dc[k] = static_cast<uint8>((dc[k] * (255 - sa) + sc[k] * sa) / 255);
							}
							D.a = static_cast<uint8>(std::max(sa, da));
						}
						else
						{
							// With an opaque source nothing of the destination remains, and with a
							// fully transparent destination its colour should not mix in. Copying
							// the whole pixel also gives the right alpha, since max(sa, da) equals
							// sa in both situations.
							D = S;
						}
						break;
					case TintCase::TranslucentWhite:
					{
						const uint64 t = (sa * ca);
						for (int32 k = 0; k < 3; ++k)
						{
							// A fully transparent destination takes the source colour unblended,
							// and the opacity goes into the alpha alone.
							dc[k] = ((da != 0) ? static_cast<uint8>((dc[k] * (65025 - t) + t * sc[k]) / 65025) : sc[k]);
						}
						// Dividing by 255 brings t back to the 8-bit range: sa = 128 and ca = 128
						// give 16384 / 255 = 64. A destination alpha of 50 rises to 64, and one of
						// 200 stays.
						D.a = static_cast<uint8>((da != 0) ? std::max(t / 255, da) : (t / 255));
						break;
					}
					case TintCase::Translucent:
					{
						const uint64 t = (sa * ca);
						for (int32 k = 0; k < 3; ++k)
						{
							dc[k] = static_cast<uint8>((t * sc[k] * cc[k] + dc[k] * (65025 - t) * 255) / 16581375);
						}
						D.a = static_cast<uint8>(std::max(t / 255, da));
						break;
					}
					default:
						for (int32 k = 0; k < 3; ++k)
						{
							// The destination term carries an extra 255 to match the tint product.
							// With sa = 128, S = 200, C = 128 and D = 0 the result is 3276800 /
							// 65025 = 50.
							dc[k] = static_cast<uint8>((sa == 255) ? ((uint64{ sc[k] } * cc[k]) / 255)
								: ((uint64{ cc[k] } * sc[k] * sa + dc[k] * (255 - sa) * 255) / 65025));
						}
						D.a = static_cast<uint8>(std::max(sa, da));
						break;
					}
				}
			}
		}

		// Replaces all four channels, alpha included, with no blending. The rows cannot overlap
		// within one image because Place() rejects a source that is also the destination.
		void OverwriteInto(const Image& src, Image& dst, const int64 x, const int64 y)
		{
			Placement p;
			if (!Place(src, dst, x, y, p))
			{
				return;
			}

			for (int32 row = 0; row < p.height; ++row)
			{
				std::memcpy(dst[static_cast<size_t>(p.dstY + row)] + p.dstX, src[static_cast<size_t>(p.srcY + row)] + p.srcX,
					static_cast<size_t>(p.width) * sizeof(Color));
			}
		}
	}

	void Image::overwrite(Image& dst, const int32 x, const int32 y) const { OverwriteInto(*this, dst, x, y); }

	void Image::overwrite(Image& dst, const Point pos) const { OverwriteInto(*this, dst, pos.x, pos.y); }

	// The position names the centre, not the top-left corner; the result may be negative, and
	// Place() then clips it.
	void Image::overwriteAt(Image& dst, const int32 x, const int32 y) const { OverwriteInto(*this, dst, CentredX(*this, x), CentredY(*this, y)); }

	void Image::overwriteAt(Image& dst, const Point pos) const { overwriteAt(dst, pos.x, pos.y); }

	// The int32 coordinates widen to int64 here, ahead of the arithmetic in Place().
	void Image::paint(Image& dst, const int32 x, const int32 y, const Color& tint) const { PaintInto(*this, dst, x, y, tint); }

	void Image::paint(Image& dst, const Point& pos, const Color& tint) const { PaintInto(*this, dst, pos.x, pos.y, tint); }

	void Image::paintAt(Image& dst, const int32 x, const int32 y, const Color& tint) const
	{
		PaintInto(*this, dst, CentredX(*this, x), CentredY(*this, y), tint);
	}

	void Image::paintAt(Image& dst, const Point& pos, const Color& tint) const { paintAt(dst, pos.x, pos.y, tint); }

	void Image::stamp(Image& dst, const int32 x, const int32 y, const Color& tint) const { StampInto(*this, dst, x, y, tint); }

	void Image::stamp(Image& dst, const Point& pos, const Color& tint) const { StampInto(*this, dst, pos.x, pos.y, tint); }

	// Centres exactly as paintAt() does, so both cover the same pixels for the same position.
	void Image::stampAt(Image& dst, const int32 x, const int32 y, const Color& tint) const
	{
		StampInto(*this, dst, CentredX(*this, x), CentredY(*this, y), tint);
	}

	void Image::stampAt(Image& dst, const Point& pos, const Color& tint) const { stampAt(dst, pos.x, pos.y, tint); }
}
