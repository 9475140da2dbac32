/*
 * Checks how Vertex2DBatch hands out room for vertices and indices, opens new batches, grows its
 * CPU arrays and places uploads in the rings. A request returns write pointers and the offset to
 * add to its indices; when the current batch is full it also puts an update command into the
 * command manager, so each request has to come before the draw that uses it. updateBuffers then
 * uploads one batch and reports where it landed. reset starts a new frame but keeps the grown
 * arrays and the ring positions.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>
#include "renderer2d/detail/Renderer2DCommandManager.hpp"
#include "renderer2d/detail/Vertex2DBatch.hpp"

using namespace qrv;
using T = Renderer2DCommandType;

namespace
{
	// Records where every upload lands in the rings.
	class RecordingBatch final : public Vertex2DBatch
	{
	public:

		// One upload: the number of elements, where in the ring it starts, and whether the ring's
		// old contents are discarded because it restarts.
		struct Upload { uint32 count; uint32 ringPos; bool discard; };

		std::vector<Upload> vertexUploads;

		std::vector<Upload> indexUploads;

	protected:

		void uploadVertices(const Vertex2D*, uint32 count, uint32 ringPos, bool discard) override { vertexUploads.push_back({ count, ringPos, discard }); }

		void uploadIndices(const Vertex2D::IndexType*, uint32 count, uint32 ringPos, bool discard) override { indexUploads.push_back({ count, ringPos, discard }); }
	};

	std::vector<Renderer2DCommand> Tail(const Renderer2DCommandManager& m)
	{
		const auto& c = m.getCommands();
		// Skips the 46 commands that come before the first draw in the test below. The manager
		// must hold at least that many, or the start iterator would lie past the end.
		return std::vector<Renderer2DCommand>(c.begin() + 46, c.end());
	}
}

TEST(Vertex2DBatch, FullBatchesOpenNewOnesWithTheirOwnUpdate)
{
	Renderer2DCommandManager m;
	Vertex2DBatch batch;

	for (int i = 0; i < 3; ++i)
	{
		// Two requests of 65535 vertices cannot share a batch, so each one opens its own and its
		// index offset starts at 0 again.
		const Vertex2DBufferPointer p = batch.requestBuffer(65535, 6, m);
		ASSERT_NE(p.pVertex, nullptr);
		EXPECT_EQ(p.indexOffset, 0);
		m.pushDraw(6);
	}

	m.flushStates();
	// The update for a new batch must stand between the draw of the old batch and its own, or that
	// draw would use the wrong buffers.
	EXPECT_EQ(Tail(m), (std::vector<Renderer2DCommand>{
		{ T::Draw, 0 }, { T::UpdateBuffers, 1 }, { T::Draw, 1 }, { T::UpdateBuffers, 2 }, { T::Draw, 2 } }));
	EXPECT_EQ(batch.batchCount(), 3u);

	// Exactly full stays in the batch; the next vertex offset continues.
	Vertex2DBatch b2;
	Renderer2DCommandManager m2;
	EXPECT_EQ(b2.requestBuffer(65000, 3, m2).indexOffset, 0);
	// 65000 + 535 = 65535 is still allowed; one vertex more opens the second batch.
	EXPECT_EQ(b2.requestBuffer(535, 3, m2).indexOffset, 65000);
	EXPECT_EQ(b2.batchCount(), 1u);
	EXPECT_EQ(b2.requestBuffer(1, 3, m2).indexOffset, 0);
	EXPECT_EQ(b2.batchCount(), 2u);
}

TEST(Vertex2DBatch, RequestsThatExactlyFillTheArraysKeepThemAndTheNextGrowsThemKeepingTheirContents)
{
	struct Case
	{
		const char* name;
		uint16 vertices;
		uint16 indices;
		uint32 requests;
	};

	// Each case fills one array to exactly its first size.
	const Case cases[] = {
		{ "the vertex array", 4, 6, (Vertex2DBatch::InitialVertexCount / 4) },
		{ "the index array", 1, 32, (Vertex2DBatch::InitialIndexCount / 32) },
	};

	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Renderer2DCommandManager m;
		Vertex2DBatch batch;
		const Vertex2DBufferPointer first = batch.requestBuffer(c.vertices, c.indices, m);
		ASSERT_NE(first.pVertex, nullptr);
		// Marks in the first elements show whether growing copies the contents. They are read back
		// through the batch, because the pointers of an earlier request may no longer point into
		// the array once it has grown.
		first.pVertex->pos = { 12.5f, -3.0f };
		first.pIndex[0] = 7;

		for (uint32 n = 1; n < c.requests; ++n)
		{
			ASSERT_NE(batch.requestBuffer(c.vertices, c.indices, m).pVertex, nullptr);
		}

		EXPECT_EQ(batch.vertexArraySize(), Vertex2DBatch::InitialVertexCount);
		EXPECT_EQ(batch.indexArraySize(), Vertex2DBatch::InitialIndexCount);
		EXPECT_EQ(batch.vertices(), first.pVertex);

		const Vertex2DBufferPointer next = batch.requestBuffer(c.vertices, c.indices, m);
		ASSERT_NE(next.pVertex, nullptr);
		EXPECT_EQ((next.pVertex - batch.vertices()), (c.requests * c.vertices));
		EXPECT_EQ((next.pIndex - batch.indices()), (c.requests * c.indices));
		EXPECT_EQ(next.indexOffset, (c.requests * c.vertices));
		// The sum rises by the first size of the filled array, as it does when that array doubles
		// and the other stays.
		EXPECT_EQ((batch.vertexArraySize() + batch.indexArraySize()), (Vertex2DBatch::InitialVertexCount + Vertex2DBatch::InitialIndexCount
			+ ((c.vertices == 4) ? Vertex2DBatch::InitialVertexCount : Vertex2DBatch::InitialIndexCount)));
		EXPECT_EQ(batch.vertices()[0].pos, (Float2{ 12.5f, -3.0f }));
		EXPECT_EQ(batch.indices()[0], 7);
		EXPECT_EQ(batch.batchCount(), 1u);
	}
}

TEST(Vertex2DBatch, FrameLimitServesExactlyFourMillionVertices)
{
	Renderer2DCommandManager m;
	Vertex2DBatch batch;
	uint32 total = 0;

	while (total < Vertex2DBatch::MaxFrameVertexCount)
	{
		// A request counts its vertices in 16 bits, so the limit is reached in steps: 64 requests
		// of 65535 make 4194240, and a last one takes the remaining 64.
		const uint32 n = std::min<uint32>(65535, (Vertex2DBatch::MaxFrameVertexCount - total));
		ASSERT_NE(batch.requestBuffer(static_cast<uint16>(n), 0, m).pVertex, nullptr);
		total += n;
	}

	EXPECT_EQ(batch.vertexWritePos(), 4194304u);
	const size_t batches = batch.batchCount();
	const size_t commands = m.getCommands().size();
	// A refused request returns null pointers and must change nothing: write position, batches and
	// commands are compared with their values from before.
	const Vertex2DBufferPointer refused = batch.requestBuffer(1, 0, m);
	EXPECT_EQ(refused.pVertex, nullptr);
	EXPECT_EQ(refused.pIndex, nullptr);
	EXPECT_EQ(refused.indexOffset, 0);
	EXPECT_EQ(batch.vertexWritePos(), 4194304u);
	EXPECT_EQ(batch.batchCount(), batches);
	EXPECT_EQ(m.getCommands().size(), commands);

	const size_t grown = batch.vertexArraySize();
	batch.reset();
	// reset returns to the start of the arrays without shrinking them, so a later frame of the
	// same size need not grow them again.
	EXPECT_EQ(batch.vertexArraySize(), grown);
	const Vertex2DBufferPointer again = batch.requestBuffer(4, 6, m);
	EXPECT_EQ(again.indexOffset, 0);
	EXPECT_EQ(again.pVertex, batch.vertices());
}

TEST(Vertex2DBatch, RingsRestartOnlyWhenABatchDoesNotFit)
{
	Renderer2DCommandManager m;
	RecordingBatch batch;
	// No indices in the first batch, so its update reports 0 of them and makes no index upload;
	// the single one recorded below belongs to the second batch.
	ASSERT_NE(batch.requestBuffer(65535, 0, m).pVertex, nullptr);
	ASSERT_NE(batch.requestBuffer(10, 12, m).pVertex, nullptr);

	const Vertex2DBatch::BatchInfo first = batch.updateBuffers(0);
	EXPECT_EQ(first.indexCount, 0u);
	EXPECT_EQ(first.startIndex, 0u);
	EXPECT_EQ(first.baseVertex, 0u);
	const Vertex2DBatch::BatchInfo second = batch.updateBuffers(1);
	EXPECT_EQ(second.baseVertex, 0u);
	EXPECT_EQ(second.indexCount, 12u);

	ASSERT_EQ(batch.vertexUploads.size(), 2u);
	EXPECT_FALSE(batch.vertexUploads[0].discard);
	// The 10 vertices do not fit behind the 65535, so the vertex ring restarts at 0 with a
	// discard, while the index ring has no reason to.
	EXPECT_TRUE(batch.vertexUploads[1].discard);
	ASSERT_EQ(batch.indexUploads.size(), 1u);
	EXPECT_FALSE(batch.indexUploads[0].discard);

	// The rings keep running across frames.
	batch.reset();
	ASSERT_NE(batch.requestBuffer(4, 6, m).pVertex, nullptr);
	const Vertex2DBatch::BatchInfo next = batch.updateBuffers(0);
	// The new frame's data goes behind the 10 vertices and 12 indices of the second batch,
	// although its own batch numbers start at 0.
	EXPECT_EQ(next.baseVertex, 10u);
	EXPECT_EQ(next.startIndex, 12u);
}

// Both CPU arrays start on a 32-byte boundary when made and after each time they grow, so every
// vertex handed out starts on one too.
TEST(Vertex2DBatch, BothArraysStayAlignedTo32BytesAsTheyGrow)
{
	const auto misalignment = [](const void* p) { return (reinterpret_cast<std::uintptr_t>(p) % 32); };
	Renderer2DCommandManager m;
	Vertex2DBatch batch;
	EXPECT_EQ(misalignment(batch.vertices()), 0u);
	EXPECT_EQ(misalignment(batch.indices()), 0u);
	size_t vertexSize = batch.vertexArraySize();
	size_t indexSize = batch.indexArraySize();
	int vertexGrowths = 0, indexGrowths = 0;

	for (int request = 0; request < 8; ++request)
	{
		const Vertex2DBufferPointer p = batch.requestBuffer(65535, 65535, m);
		ASSERT_NE(p.pVertex, nullptr);
		// The index pointer of a request is not checked: 65535 is odd, so later ones need not fall
		// on a boundary.
		EXPECT_EQ(misalignment(p.pVertex), 0u) << "request " << request;
		EXPECT_EQ(misalignment(batch.vertices()), 0u) << "request " << request;
		EXPECT_EQ(misalignment(batch.indices()), 0u) << "request " << request;
		// Adds 1 when the size changed during this request, however far it grew.
		vertexGrowths += (vertexSize != batch.vertexArraySize());
		indexGrowths += (indexSize != batch.indexArraySize());
		vertexSize = batch.vertexArraySize();
		indexSize = batch.indexArraySize();
	}

	// Eight requests come to 524280 elements per array, reached in four growths, so an array does
	// not grow with every request.
	EXPECT_EQ(vertexGrowths, 4);
	EXPECT_EQ(indexGrowths, 4);
}
