// TriangleBuffer2D: ready-made vertices and triangles that draw a range of their triangles through
// the 2D renderer in one call, with or without a texture.
#pragma once
#include "base/Array.hpp"
#include "geometry/TriangleIndex.hpp"
#include "renderer2d/Vertex2D.hpp"

namespace qrv
{
	class Texture;

	/// Ready-made vertices and triangles that the 2D renderer draws in one call.
	struct TriangleBuffer2D
	{
		Array<Vertex2D> vertices; ///< The vertices.

		Array<TriangleIndex> indices; ///< The triangles, as indices into vertices.

		/// Draws triangleCount triangles from startTriangle on. The renderer gets the whole vertex array and the triangles from startTriangle on; a range
		/// past the end is cut, one starting past it draws nothing.
		void draw(size_t startTriangle, size_t triangleCount) const;

		/// Draws triangleCount triangles from startTriangle on, with the texture given.
		void draw(size_t startTriangle, size_t triangleCount, const Texture& texture) const;
	};
}
