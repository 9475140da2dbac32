// Vertex2D and the allocator protocol through which the vertex builders obtain space in the frame's
// vertex batch.
#pragma once
#include <cstddef>
#include <functional>
#include "base/Common.hpp"
#include "geometry/Vector2D.hpp"
#include "geometry/Vector4D.hpp"

namespace qrv
{
	/// The 2D vertex, a GPU format: position, texture coordinate, straight RGBA colour; 32 bytes.
	struct Vertex2D
	{
		/// The index type of 2D batches.
		using IndexType = uint16;

		Float2 pos; ///< Position.

		Float2 tex; ///< Texture coordinate.

		Float4 color; ///< Straight RGBA colour.
	};

	static_assert(sizeof(Vertex2D) == 32);
	static_assert(offsetof(Vertex2D, tex) == 8);
	static_assert(offsetof(Vertex2D, color) == 16);

	/// The space granted for one shape; pVertex is null when the request was refused.
	struct Vertex2DBufferPointer
	{
		Vertex2D* pVertex = nullptr; ///< Where the shape's vertices go.

		Vertex2D::IndexType* pIndex = nullptr; ///< Where the shape's indices go.

		/// Vertices the current batch held before this request; every index written adds it.
		Vertex2D::IndexType indexOffset = 0;
	};

	/// (vertexCount, indexCount) -> space in the current batch.
	using Vertex2DBufferAllocator = std::function<Vertex2DBufferPointer(Vertex2D::IndexType, Vertex2D::IndexType)>;

	/// Which stage a slot belongs to: 0 vertex, anything else pixel.
	enum class ShaderStage : uint8
	{
		Vertex = 0, ///< The vertex stage.
		Pixel = 1, ///< The pixel stage.
	};
}
