/*
 * Both draw overloads clip the requested range to the triangles held, then hand the arrays to the
 * current renderer, and do nothing when the range is empty or there is no renderer.
 */
#include "renderer2d/TriangleBuffer2D.hpp"
#include "renderer2d/detail/Renderer2DAccess.hpp"
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"

namespace qrv
{
	namespace
	{
		// The triangle count left after clipping the range to the buffer; 0 when nothing is drawn.
		[[nodiscard]] size_t ClippedCount(const size_t triangles, const size_t start, const size_t count) noexcept
		{
			// This test also keeps the subtraction below from wrapping round. With 10 triangles,
			// start 8 and count 5, 2 are left.
			if (triangles <= start)
			{
				return 0;
			}

			return std::min(count, (triangles - start));
		}
	}

	void TriangleBuffer2D::draw(const size_t startTriangle, const size_t triangleCount) const
	{
		const size_t count = ClippedCount(indices.size(), startTriangle, triangleCount);
		IMorvaneRenderer2D* const renderer = detail::GetRenderer2D();

		if ((count == 0) || (not renderer))
		{
			return;
		}

		// A count above 0 means startTriangle lies inside the array, so the pointer sum is valid.
		renderer->addVertices(vertices.data(), vertices.size(), (indices.data() + startTriangle), count);
	}

	void TriangleBuffer2D::draw(const size_t startTriangle, const size_t triangleCount, const Texture& texture) const
	{
		const size_t count = ClippedCount(indices.size(), startTriangle, triangleCount);
		IMorvaneRenderer2D* const renderer = detail::GetRenderer2D();

		// The same guard as in the untextured draw; the texture is not used when it fails.
		if ((count == 0) || (not renderer))
		{
			return;
		}

		renderer->addTexturedVertices(texture, vertices.data(), vertices.size(), (indices.data() + startTriangle), count);
	}
}
