// CTrailRenderer: builds a trail's strip into reusable arrays (512 vertices and 510 triangles at
// most, their index pattern and second texture coordinates written only when they grow) and draws
// it with one addVertices or addTexturedVertices call.
#pragma once
#include "renderer2d/detail/IMorvaneTrailRenderer.hpp"
#include "renderer2d/TriangleBuffer2D.hpp"

namespace qrv
{
	class CTrailRenderer final : public IMorvaneTrailRenderer
	{
	public:

		void drawTextured(const Trail& trail, const Texture* texture) override;

		void draw(const Trail& trail) override;

		[[nodiscard]] const Array<Vertex2D>& vertices() const noexcept { return m_buffer.vertices; }

		[[nodiscard]] const Array<TriangleIndex>& indices() const noexcept { return m_buffer.indices; }

	private:

		TriangleBuffer2D m_buffer;

		void grow(size_t vertexCount);

		void build(const Trail& trail);
	};
}
