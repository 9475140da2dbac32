// Helpers shared by the vertex builders' source files.
#pragma once
#include <cmath>
#include "renderer2d/detail/Vertex2DBuilder.hpp"

namespace qrv::Vertex2DBuilder::detail
{
	inline constexpr float Pi = 3.14159265358979f;

	inline constexpr float TwoPi = 6.28318530717959f;

	inline constexpr uint32 MaxRequest = 0xFFFF;

	// Where a piece of a shape is written: its first vertex and index, and the batch's vertex
	// number of its first vertex.
	struct Writer
	{
		Vertex2D* v = nullptr;

		IndexType* i = nullptr;

		IndexType base = 0;

		// The same allocation, after `vertexCount` vertices and `indexCount` indices.
		[[nodiscard]] Writer after(const uint32 vertexCount, const uint32 indexCount) const noexcept
		{
			return{ (v + vertexCount), (i + indexCount), static_cast<IndexType>(base + vertexCount) };
		}

		void index(const uint32 n, const uint32 local) noexcept
		{
			i[n] = static_cast<IndexType>(base + local);
		}
	};

	// One request for counts totalled in 32 bits; nothing when a count does not fit 16 bits.
	[[nodiscard]] inline bool Request(const BufferCreator& bufferCreator, const uint32 vertexCount, const uint32 indexCount, Writer& writer)
	{
		if ((MaxRequest < vertexCount) || (MaxRequest < indexCount) || (indexCount == 0))
		{
			return false;
		}

		const Vertex2DBufferPointer p = bufferCreator(static_cast<IndexType>(vertexCount), static_cast<IndexType>(indexCount));

		if (not p.pVertex)
		{
			return false;
		}

		writer = Writer{ p.pVertex, p.pIndex, p.indexOffset };
		return true;
	}

	// The cell pattern from local vertex `first`.
	inline void WriteCell(Writer& w, const uint32 at, const uint32 first) noexcept
	{
		for (uint32 n = 0; n < 6; ++n)
		{
			w.index(at + n, first + CellIndices[n]);
		}
	}

	[[nodiscard]] inline Float4 Lerp(const Float4& a, const Float4& b, const float f) noexcept
	{
		return{ a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f, a.w + (b.w - a.w) * f };
	}

	// ---- Pieces shared by several builders ------------------------------------------------------------

	// Points of a pie and of an arc band.
	[[nodiscard]] uint16 PieQuality(float r, float angle, float maxScaling) noexcept;

	// A pie of `n` rim points: n + 1 vertices, 3n - 3 indices. angle already clamped and not 0.
	void WritePie(Writer w, uint16 n, const Float2& center, float r, float startAngle, float angle, const Float4& innerColor, const Float4& outerColor);
}
