// A vertex batch and command manager behind a builder allocator, which counts its requests.
#pragma once
#include <vector>
#include "renderer2d/detail/Renderer2DCommandManager.hpp"
#include "renderer2d/detail/Vertex2DBatch.hpp"
#include "renderer2d/detail/Vertex2DBuilder.hpp"

namespace qrv::testing2d
{
	struct BuilderFixture
	{
		Renderer2DCommandManager manager;

		Vertex2DBatch batch;

		size_t requests = 0;

		uint32 firstVertex = 0;

		uint32 firstIndex = 0;

		// The lambda captures this, so a copied or moved fixture would still write to the original
		// one. The start positions are read before the request, because requestBuffer advances
		// them.
		Vertex2DBufferAllocator allocator = [this](uint16 v, uint16 i)
			{
				++requests;
				firstVertex = batch.vertexWritePos();
				firstIndex = batch.indexWritePos();
				return batch.requestBuffer(v, i, manager);
			};

		[[nodiscard]] uint32 vertexCount() const { return batch.vertexWritePos(); }

		[[nodiscard]] const Vertex2D& vertex(uint32 k) const { return batch.vertices()[k]; }

		// Copies the range so tests can compare it by value; from + count must stay within the
		// indices already written.
		[[nodiscard]] std::vector<uint16> indices(uint32 from, uint32 count) const
		{
			return std::vector<uint16>(batch.indices() + from, batch.indices() + from + count);
		}
	};
}
