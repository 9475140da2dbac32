// The 3D command recording: the list a frame starts with, the dirty-bit protocol, merged line
// draws, constant-buffer records and what a reset keeps; the line batches' CPU side.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <limits>
#include "graphics/detail/IConstantBufferDetail.hpp"
#include "renderer3d/detail/Line3DBatch.hpp"
#include "renderer3d/detail/Renderer3DCommandManager.hpp"

using namespace qrv;
using Type = Renderer3DCommandType;
using Order = Renderer3DCommandManager::BackendOrder;

namespace
{
	// Drops the 50 commands every fresh or reset list opens with, so a test sees just what its own
	// calls recorded. The list must already hold those 50, or the start iterator would lie past
	// the end.
	[[nodiscard]] Array<Renderer3DCommand> FrameCommands(const Renderer3DCommandManager& manager)
	{
		const auto& all = manager.getCommands();
		return Array<Renderer3DCommand>(all.begin() + 50, all.end());
	}

	// Builds the type codes of the opening list: 4 + 16 + 2 + 2 + 6 + 20 = 50. Codes 2, 3 and 33
	// are left out, and the two orders differ only in which of 25 and 26 comes first.
	[[nodiscard]] Array<uint32> ExpectedResetCodes(const Order order)
	{
		Array<uint32> codes = { 1, 4, 5, 6 };
		for (uint32 c = 7; c <= 22; ++c) { codes.push_back(c); }
		codes.push_back(23);
		codes.push_back(24);
		if (order == Order::GL4) { codes.push_back(25); codes.push_back(26); }
		else { codes.push_back(26); codes.push_back(25); }
		for (uint32 c = 27; c <= 32; ++c) { codes.push_back(c); }
		for (uint32 c = 34; c <= 53; ++c) { codes.push_back(c); }
		return codes;
	}

	// A batch without a GPU: it records where each copy goes.
	class RecordingLine3DBatch final : public Line3DBatch
	{
	public:
		// One copy the batch asked for. The count is in vertices or indices, not bytes, and
		// discard tells whether the ring's old contents were given up first.
		struct Write
		{
			bool vertices;
			uint32 count;
			uint32 ringPos;
			bool discard;
		};

		// An upload that isn't empty adds two entries, vertices and then indices, so the tests
		// find an upload's vertex write at an even position or second from the end.
		Array<Write> writes;

		void setBuffers() override {}

	private:
		// The source pointer is ignored: these tests check where data goes, not what it holds.
		void writeVertices(const Line3DVertex*, uint32 count, uint32 ringPos, bool discard) override { writes.push_back({ true, count, ringPos, discard }); }

		void writeIndices(const uint32*, uint32 count, uint32 ringPos, bool discard) override { writes.push_back({ false, count, ringPos, discard }); }
	};

	// One material shared by the draws, so it never differs between them.
	const PSPerMaterial Material{};
}

TEST(Renderer3DCommandManager, AFreshListHoldsOneCommandPerStateInTheBackendsOrder)
{
	for (const Order order : { Order::GL4, Order::D3D11 })
	{
		const Renderer3DCommandManager manager{ order };
		const auto& commands = manager.getCommands();
		const Array<uint32> expected = ExpectedResetCodes(order);
		// Must stop the test on a mismatch, since the loop below indexes the expected codes with
		// the same counter.
		ASSERT_EQ(commands.size(), 50u);

		for (size_t i = 0; i < commands.size(); ++i)
		{
			EXPECT_EQ(static_cast<uint32>(commands[i].type), expected[i]) << i;
			// Each state keeps its own list of values, and the opening command points at entry 0,
			// the value the list starts with.
			EXPECT_EQ(commands[i].index, 0u);
		}

		EXPECT_FALSE(manager.hasDraw());
		EXPECT_EQ(manager.getCurrentBlendState().word, 0x220E262Eu);
		EXPECT_EQ(manager.getCurrentDepthStencilState().word, 0x00070101u);
		// A unit vector along (1, 1, -2): 1/√6 is about 0.408 and -2/√6 about -0.816. The
		// comparison is exact, so the digits matter.
		EXPECT_EQ(manager.getCurrentSunDirection(), (Float3{ 0.40824830532073975f, 0.40824830532073975f, -0.8164966106414795f }));
		EXPECT_EQ(manager.getCurrentPSSamplerState(3), SamplerState{ SamplerState::RepeatAniso });
		EXPECT_EQ(manager.getCurrentMesh(), NoneID);
	}
}

TEST(Renderer3DCommandManager, UndoneAndRepeatedChangesRecordNothing)
{
	Renderer3DCommandManager manager{ Order::GL4 };
	// Differs from the starting word 0x220E262E in the lowest bit alone, which is enough to count
	// as another state.
	const BlendState other{ 0x220E262Fu };

	manager.pushBlendState(other);
	manager.pushBlendState(other);
	// Going back to the value last recorded cancels the pending change, so the draw below finds
	// nothing to write.
	manager.pushBlendState(BlendState{ 0x220E262Eu });
	manager.pushDraw(0, 3, Material, 1);
	manager.pushDraw(3, 3, Material, 1);

	const auto frame = FrameCommands(manager);
	// Two commands for two draws: unlike lines, neighbouring mesh draws stay separate even when
	// their ranges touch.
	ASSERT_EQ(frame.size(), 2u);
	EXPECT_EQ(frame[0], (Renderer3DCommand{ Type::Draw, 0 }));
	EXPECT_EQ(frame[1], (Renderer3DCommand{ Type::Draw, 1 }));
	EXPECT_TRUE(manager.hasDraw());

	// A change is recorded at the next draw, with its value appended after the reset's.
	manager.pushBlendState(other);
	// The draw writes pending states ahead of itself, so the blend command lands at position 2 and
	// the draw at 3.
	manager.pushDraw(6, 3, Material, 1);
	const auto after = FrameCommands(manager);
	ASSERT_EQ(after.size(), 4u);
	EXPECT_EQ(after[2], (Renderer3DCommand{ Type::BlendState, 1 }));
	EXPECT_EQ(manager.getBlendState(1), other);
	EXPECT_EQ(manager.getDraw(2).startIndex, 6u);
}

TEST(Renderer3DCommandManager, LinesMergeUntilAStateChangesOrABatchOpens)
{
	Renderer3DCommandManager manager{ Order::GL4 };
	manager.pushLine3D(2);
	manager.pushLine3D(2);
	manager.pushLine3D(2);
	// Merged lines are held back until something commits them. Without this flush the list would
	// not show them yet.
	manager.flushStates();

	auto frame = FrameCommands(manager);
	ASSERT_EQ(frame.size(), 1u);
	EXPECT_EQ(frame[0], (Renderer3DCommand{ Type::DrawLine3D, 0 }));
	// Three pushes of 2 indices end up as one draw of 6.
	EXPECT_EQ(manager.getLine3DIndexCount(0), 6u);

	manager.pushLine3D(4);
	// Opening a batch has to commit the waiting 4 indices first. They belong to the batch before,
	// and replayed after the update they would read the new batch's buffers.
	manager.pushUpdateLine3DBuffers(7);
	frame = FrameCommands(manager);
	ASSERT_EQ(frame.size(), 3u);
	EXPECT_EQ(frame[1], (Renderer3DCommand{ Type::DrawLine3D, 1 }));
	EXPECT_EQ(frame[2], (Renderer3DCommand{ Type::UpdateLine3DBuffers, 7 }));

	// A mesh draw after lines finds the input layout changed and commits the lines first.
	manager.pushLine3D(2);
	manager.pushInputLayout(1);
	manager.pushDraw(0, 3, Material, 1);
	frame = FrameCommands(manager);
	ASSERT_EQ(frame.size(), 6u);
	EXPECT_EQ(frame[3].type, Type::DrawLine3D);
	EXPECT_EQ(frame[4], (Renderer3DCommand{ Type::InputLayout, 1 }));
	EXPECT_EQ(frame[5].type, Type::Draw);
}

TEST(Renderer3DCommandManager, ConstantBufferRecordsAndTheBackendOrder)
{
	for (const Order order : { Order::GL4, Order::D3D11 })
	{
		Renderer3DCommandManager manager{ order };
		const ConstantBufferCore buffer{ 32, nullptr };
		const Float4 data[3] = { { 1, 2, 3, 4 }, { 5, 6, 7, 8 }, { 9, 10, 11, 12 } };

		manager.pushConstantBuffer(ShaderStage::Pixel, 2, buffer, data, 2);
		manager.pushConstantBuffer(ShaderStage::Vertex, 1, buffer, (data + 2), 1);
		// A push of no vectors still makes a record, which the checks below find as record 2 with
		// a count of 0.
		manager.pushConstantBuffer(ShaderStage::Vertex, 1, buffer, data, 0);
		manager.pushEyePosition(Float3{ 1, 2, 3 });
		manager.flushStates();

		const auto frame = FrameCommands(manager);
		ASSERT_EQ(frame.size(), 4u);
		EXPECT_EQ(frame[0], (Renderer3DCommand{ Type::SetConstBuffer, 0 }));
		EXPECT_EQ(frame[1], (Renderer3DCommand{ Type::SetConstBuffer, 1 }));

		// The last record's command and the eye position: their order is the back end's.
		const Renderer3DCommand lastBuffer{ Type::SetConstBuffer, 2 };
		const Renderer3DCommand eye{ Type::EyePosition, 1 };
		// Only the last buffer record trades places with the eye position. The two earlier ones
		// come first in both orders.
		EXPECT_EQ(frame[2], ((order == Order::GL4) ? lastBuffer : eye));
		EXPECT_EQ(frame[3], ((order == Order::GL4) ? eye : lastBuffer));

		// Offsets count vectors in one shared array: record 0 took two, so record 1 starts at 2,
		// where data[2] with x = 9 was copied.
		EXPECT_EQ(manager.getConstantBuffer(1).offset, 2u);
		EXPECT_EQ(manager.getConstantBuffer(2).numVectors, 0u);
		EXPECT_EQ(manager.getConstantBufferData(2)->x, 9.0f);
		EXPECT_FALSE(manager.hasDraw());
	}
}

TEST(Renderer3DCommandManager, ResetKeepsStatesButNotShadersTexturesMeshOrUV)
{
	Renderer3DCommandManager manager{ Order::D3D11 };
	const SamplerState clamp{ SamplerState::ClampNearest };
	const SamplerState mirror{ SamplerState::MirrorLinear };

	manager.pushPSSamplerState(clamp, 1);
	manager.pushPSSamplerState(mirror, 4);
	manager.pushEngineVS(5);
	manager.pushUVTransform(Float4{ 2, 2, 0, 0 });
	manager.pushSunColor(Float3{ 0.25f, 0.5f, 1 });
	manager.flushStates();
	// The list shrinks back to its 50 opening commands, now carrying the kept states, while the UV
	// transform returns to (1, 1, 0, 0).
	manager.reset();

	EXPECT_EQ(manager.getCommands().size(), 50u);
	EXPECT_EQ(manager.getCurrentPSSamplerState(1), clamp);
	EXPECT_EQ(manager.getCurrentPSSamplerState(4), mirror);
	EXPECT_EQ(manager.getCurrentSunColor(), (Float3{ 0.25f, 0.5f, 1 }));
	EXPECT_EQ(manager.getCurrentUVTransform(), (Float4{ 1, 1, 0, 0 }));
	for (const uint64 id : manager.getCurrentVSTextures()) { EXPECT_EQ(id, NoneID); }

	// Each slot kept its own state: repeating it records nothing, another one records that slot.
	manager.pushPSSamplerState(clamp, 1);
	manager.pushPSSamplerState(clamp, 4);
	manager.flushStates();
	const auto frame = FrameCommands(manager);
	ASSERT_EQ(frame.size(), 1u);
	// Pixel sampler slots have consecutive codes from 15, so slot 4 is 19. Its value index is 1
	// because the reset put the kept mirror state at 0.
	EXPECT_EQ(frame[0], (Renderer3DCommand{ static_cast<Type>(15 + 4), 1 }));
}

TEST(Renderer3DCommandManager, NaNNeverEqualsAndRenderTargetsCompareByID)
{
	Renderer3DCommandManager manager{ Order::GL4 };
	const float nan = std::numeric_limits<float>::quiet_NaN();

	manager.pushSunDirection(Float3{ nan, 0, 0 });
	manager.flushStates();
	manager.pushSunDirection(Float3{ nan, 0, 0 });
	manager.flushStates();
	auto frame = FrameCommands(manager);
	ASSERT_EQ(frame.size(), 2u);
	// NaN compares unequal to itself, so the same push counts as a change each time: entry 0 is
	// the starting value, 1 the first push and 2 the repeat.
	EXPECT_EQ(frame[1], (Renderer3DCommand{ Type::SunDirection, 2 }));

	Mat4x4 m = Mat4x4::Identity();
	m.r[2].w = nan;
	manager.pushCameraTransform(m);
	manager.flushStates();
	manager.pushCameraTransform(m);
	manager.flushStates();
	// A single NaN element makes the whole matrix unequal, adding two more commands to the two
	// above.
	EXPECT_EQ(FrameCommands(manager).size(), 4u);
}

TEST(Line3DBatch, BatchesSplitAtTheRingSizeAndArraysDoubleToTheirLimit)
{
	Renderer3DCommandManager manager{ Order::GL4 };
	RecordingLine3DBatch batch;

	EXPECT_EQ(batch.requestBuffer(2, 2, manager).indexOffset, 0u);
	// The offset is the number of vertices already in the batch, which the caller adds to its own
	// indices.
	EXPECT_EQ(batch.requestBuffer(2, 2, manager).indexOffset, 2u);

	for (uint32 segment = 3; segment <= 2'048; ++segment) { (void)batch.requestBuffer(2, 2, manager); }
	// 2,048 segments of 2 vertices fill the array exactly. Growth waits for the request that no
	// longer fits.
	EXPECT_EQ(batch.vertexCapacity(), 4'096u);
	(void)batch.requestBuffer(2, 2, manager);
	EXPECT_EQ(batch.vertexCapacity(), 8'192u);

	for (uint32 segment = 2'050; segment <= 16'384; ++segment) { (void)batch.requestBuffer(2, 2, manager); }
	EXPECT_EQ(batch.indexCapacity(), 32'768u);
	(void)batch.requestBuffer(2, 2, manager);
	EXPECT_EQ(batch.indexCapacity(), 65'536u);

	// Brings the batch to 32,768 × 2 = 65,536 vertices, the most one batch takes, so there is
	// still only one.
	for (uint32 segment = 16'386; segment <= 32'768; ++segment) { (void)batch.requestBuffer(2, 2, manager); }
	EXPECT_EQ(batch.batches().size(), 1u);
	const size_t before = manager.getCommands().size();
	const Line3DBuffer opening = batch.requestBuffer(2, 2, manager);
	EXPECT_EQ(opening.indexOffset, 0u);
	ASSERT_EQ(batch.batches().size(), 2u);
	ASSERT_GT(manager.getCommands().size(), before);
	EXPECT_EQ(manager.getCommands().back(), (Renderer3DCommand{ Type::UpdateLine3DBuffers, 1 }));

	// Fills up to 2,097,152 × 2 = 4,194,304 vertices, or 64 full batches. The next request gets
	// null pointers and the array no longer grows.
	for (uint32 segment = 32'770; segment <= 2'097'152; ++segment)
	{
		ASSERT_NE(batch.requestBuffer(2, 2, manager).pVertex, nullptr) << segment;
	}

	const Line3DBuffer dropped = batch.requestBuffer(2, 2, manager);
	EXPECT_EQ(dropped.pVertex, nullptr);
	EXPECT_EQ(dropped.pIndex, nullptr);
	EXPECT_EQ(batch.vertexCapacity(), 4'194'304u);
}

// Both CPU arrays start on 32 bytes, however they grow: what each request hands out lies at its
// place past the array's start.
TEST(Line3DBatch, BothArraysStayAlignedTo32BytesAsTheyGrow)
{
	// Takes off the bytes handed out earlier to get back to the array's start, then gives its
	// distance past a multiple of 32.
	const auto misalignment = [](const void* p, const size_t before) { return ((reinterpret_cast<std::uintptr_t>(p) - before) % 32); };
	Renderer3DCommandManager manager{ Order::GL4 };
	RecordingLine3DBatch batch;
	size_t vertices = 0, indices = 0, vertexGrowths = 0, indexGrowths = 0;

	for (int request = 0; request < 8; ++request)
	{
		// Read before the request, because the request itself may grow the arrays.
		const size_t vertexCapacity = batch.vertexCapacity();
		const size_t indexCapacity = batch.indexCapacity();
		const Line3DBuffer buffer = batch.requestBuffer(4'096, 8'192, manager);
		ASSERT_NE(buffer.pIndex, nullptr);
		EXPECT_EQ(misalignment(buffer.pVertex, (vertices * sizeof(Line3DVertex))), 0u) << "request " << request;
		EXPECT_EQ(misalignment(buffer.pIndex, (indices * sizeof(uint32))), 0u) << "request " << request;
		vertices += 4'096;
		indices += 8'192;
		vertexGrowths += (vertexCapacity != batch.vertexCapacity());
		indexGrowths += (indexCapacity != batch.indexCapacity());
	}

	// Vertices go 4,096 to 8,192, 16,384 and 32,768. Indices total 65,536 and double once, from
	// 32,768.
	EXPECT_EQ(vertexGrowths, 3u);
	EXPECT_EQ(indexGrowths, 1u);
}

TEST(Line3DBatch, RingsAdvanceAcrossFramesAndWrapWithADiscard)
{
	Renderer3DCommandManager manager{ Order::GL4 };
	RecordingLine3DBatch batch;

	for (int frame = 0; frame < 2; ++frame)
	{
		for (int segment = 0; segment < 100; ++segment) { (void)batch.requestBuffer(2, 2, manager); }
		const Line3DDrawRange range = batch.updateBuffers(0);
		EXPECT_EQ(range.baseVertex, (frame * 200u));
		EXPECT_EQ(range.startIndex, (frame * 200u));
		EXPECT_EQ(range.indexCount, 200u);
		// Empties the CPU side but leaves the ring positions, so the second frame starts at 200.
		batch.reset();
	}

	EXPECT_FALSE(batch.writes[2].discard);
	EXPECT_EQ(batch.writes[2].ringPos, 200u);

	// 65,000 vertices written, then a batch of 1,000: it goes to position 0 after a discard.
	for (int segment = 0; segment < 32'300; ++segment) { (void)batch.requestBuffer(2, 2, manager); }
	(void)batch.updateBuffers(0);
	batch.reset();
	// 2 × 200 from the loop above plus 32,300 × 2 gives 65,000.
	EXPECT_EQ(batch.vertexWritePosition(), 65'000u);

	for (int segment = 0; segment < 500; ++segment) { (void)batch.requestBuffer(2, 2, manager); }
	const Line3DDrawRange wrapped = batch.updateBuffers(0);
	// 65,000 + 1,000 would pass the ring's end at 65,536, so the batch goes to the start whole
	// rather than being split.
	EXPECT_EQ(wrapped.baseVertex, 0u);
	EXPECT_TRUE(batch.writes[batch.writes.size() - 2].discard);
	EXPECT_EQ(batch.writes[batch.writes.size() - 2].ringPos, 0u);

	// An empty batch writes nothing and answers zeros.
	batch.reset();
	const size_t writes = batch.writes.size();
	const Line3DDrawRange empty = batch.updateBuffers(0);
	EXPECT_EQ(empty.baseVertex, 0u);
	EXPECT_EQ(empty.indexCount, 0u);
	EXPECT_EQ(batch.writes.size(), writes);
}
