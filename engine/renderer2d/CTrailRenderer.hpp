// CTrailRenderer: builds a trail's strip into reusable arrays (512 vertices and 510 triangles at
// most, their index pattern and second texture coordinates written only when they grow) and draws
// it with one addVertices or addTexturedVertices call.
#pragma once
#include "base/Array.hpp"
#include "geometry/TriangleIndex.hpp"
#include "renderer2d/IMorvaneTrailRenderer.hpp"
#include "renderer2d/Vertex2D.hpp"

namespace qrv
{
	class CTrailRenderer final : public IMorvaneTrailRenderer
	{
	public:

		void drawTextured(const Trail& trail, const Texture* texture) override;

		void draw(const Trail& trail) override;

		[[nodiscard]] const Array<Vertex2D>& vertices() const noexcept { return m_vertices; }

		[[nodiscard]] const Array<TriangleIndex>& indices() const noexcept { return m_indices; }

	private:

		Array<Vertex2D> m_vertices;

		Array<TriangleIndex> m_indices;

		void grow(size_t vertexCount);

		void build(const Trail& trail);
	};
}
