// Mat4x4: a 4 x 4 float matrix of four rows, for the 3D camera and local transforms. Row-vector
// convention: a point p transforms as p x M, the translation sits in the fourth row.
#pragma once
#include "geometry/Vector4D.hpp"

namespace qrv
{
	/// A 4 x 4 float matrix of four rows for 3D transforms; a point p transforms as p x M.
	struct alignas(16) Mat4x4
	{
		Float4 r[4]; ///< The rows; the translation is the fourth.

		/// The identity matrix.
		[[nodiscard]] static constexpr Mat4x4 Identity() noexcept
		{
			return{ { Float4{ 1, 0, 0, 0 }, Float4{ 0, 1, 0, 0 }, Float4{ 0, 0, 1, 0 }, Float4{ 0, 0, 0, 1 } } };
		}

		/// Every element compared as a float (a NaN equals nothing).
		[[nodiscard]] friend constexpr bool operator==(const Mat4x4& a, const Mat4x4& b) noexcept
		{
			for (int i = 0; i < 4; ++i)
			{
				if ((a.r[i].x != b.r[i].x) || (a.r[i].y != b.r[i].y) || (a.r[i].z != b.r[i].z) || (a.r[i].w != b.r[i].w))
				{
					return false;
				}
			}

			return true;
		}

		/// The transposed matrix.
		[[nodiscard]] constexpr Mat4x4 transposed() const noexcept
		{
			return{ { Float4{ r[0].x, r[1].x, r[2].x, r[3].x }, Float4{ r[0].y, r[1].y, r[2].y, r[3].y },
				Float4{ r[0].z, r[1].z, r[2].z, r[3].z }, Float4{ r[0].w, r[1].w, r[2].w, r[3].w } } };
		}

		/// this x other.
		[[nodiscard]] constexpr Mat4x4 operator*(const Mat4x4& other) const noexcept
		{
			Mat4x4 result{};

			for (int i = 0; i < 4; ++i)
			{
				const Float4& a = r[i];
				result.r[i] = other.r[0] * a.x + other.r[1] * a.y + other.r[2] * a.z + other.r[3] * a.w;
			}

			return result;
		}
	};

	static_assert(sizeof(Mat4x4) == 64);
}
