/*
 * Tests the static drawing interface and the scope types built on it against an installed
 * renderer. Calls go through Graphics2D to whichever renderer is set, and the tests read the
 * result back through Graphics2D or from the recording renderer's command manager. The scope types
 * save a value, set a new one and put the old one back when they end, so the renderer has to be
 * installed before them and removed after them. One test uses the headless renderer, which ignores
 * what is set.
 */
#include <gtest/gtest.h>
#include "renderer2d/detail/Renderer2DAccess.hpp"
#include "renderer2d/null/CRenderer2D_Null.hpp"
#include "renderer2d/Graphics2D.hpp"
#include "renderer2d/detail/CRenderer2DRecording.hpp"
#include "renderer2d/ScopedState2D.hpp"

using namespace qrv;

namespace
{
	// Owns a renderer and makes it the current one for its own lifetime. Declare it before any
	// scope object in a test: the destructors of those objects still talk to the renderer.
	template <class Renderer>
	struct Installed
	{
		Renderer renderer;

		Installed() { detail::SetRenderer2D(&renderer); }

		// The body of a destructor runs before the members are destroyed, so the global pointer is
		// cleared while the renderer still exists.
		~Installed() { detail::SetRenderer2D(nullptr); }
	};
}

TEST(Graphics2D, SamplerSlotsBeyondSevenNeverReachTheRenderer)
{
	Installed<CRenderer2DRecording> r;
	r.renderer.setSamplerState(ShaderStage::Pixel, 7, SamplerState{ SamplerState::RepeatNearest });
	EXPECT_EQ(Graphics2D::GetSamplerState(ShaderStage::Pixel, 7), SamplerState{ SamplerState::RepeatNearest });
	// Slot 7 is the last one, and reading past it gives the default sampler.
	EXPECT_EQ(Graphics2D::GetSamplerState(ShaderStage::Pixel, 8), SamplerState{ SamplerState::ClampLinear });
	Graphics2D::SetSamplerState(ShaderStage::Pixel, 8, SamplerState{ SamplerState::MirrorLinear });
	// The one bit set comes from slot 7 above. Had the write to slot 8 got through, the mask would
	// differ.
	EXPECT_EQ(r.renderer.getCommandManager().dirtyMask(), (uint64{ 1 } << 24));
}

TEST(Graphics2D, SDFParametersAreMappedAndMSDFParametersAreNot)
{
	Installed<CRenderer2DRecording> r;
	const auto& m = r.renderer.getCommandManager();
	Graphics2D::SetSDFParameters({ 0, 1, 2, 3 }, { 0, 0, 0, 1 }, { 0, 0, 0, 0.5f });
	// The first two parameters are mapped into a narrower range, 0 to 0.25 and 1 to 0.75; the last
	// two are stored as given.
	EXPECT_EQ(m.getSDFParameters().param, (Float4{ 0.25f, 0.75f, 2, 3 }));
	Graphics2D::SetMSDFParameters({ 0, 1, 2, 3 }, { 1, 0, 0, 1 }, { 0, 0, 0, 0.5f });
	// Both setters write to the same parameters, so this call replaces the mapped values with the
	// plain ones.
	EXPECT_EQ(m.getSDFParameters().param, (Float4{ 0, 1, 2, 3 }));
	EXPECT_EQ(m.getSDFParameters().outlineColor, (Float4{ 1, 0, 0, 1 }));
}

TEST(Transformer2D, NestedPushesMultiplyAndRestoreExactly)
{
	Installed<CRenderer2DRecording> r;
	const Mat3x2 previous = Mat3x2::Translate(5, 0);
	Graphics2D::SetLocalTransform(previous);
	const Mat3x2 outer = Mat3x2::Scale(2.0f);
	const Mat3x2 inner = Mat3x2::Translate(1, 1);
	{
		const Transformer2D a{ outer };
		{
			const Transformer2D b{ inner };
			// The innermost transform comes first in the product. For (0, 0) that means a move to
			// (1, 1), a doubling to (2, 2) and then the shift by 5 to (7, 2).
			EXPECT_EQ(Graphics2D::GetLocalTransform(), (inner * outer * previous));
			EXPECT_EQ(Graphics2D::GetLocalTransform().transformPoint(Float2{ 0, 0 }), (Float2{ 7, 2 }));
		}
		EXPECT_EQ(Graphics2D::GetLocalTransform(), (outer * previous));
	}
	// The comparison is exact, which holds when the old matrix is saved and set again; undoing the
	// product with an inverse could leave rounding errors.
	EXPECT_EQ(Graphics2D::GetLocalTransform(), previous);

	{
		// This target replaces the camera transform and leaves the local one alone. The maximum
		// scaling takes in both, and the translation by 5 adds nothing to it.
		const Transformer2D camera{ Mat3x2::Scale(3.0f), Transformer2D::Target::SetCamera };
		EXPECT_EQ(Graphics2D::GetCameraTransform(), Mat3x2::Scale(3.0f));
		EXPECT_EQ(Graphics2D::GetLocalTransform(), previous);
		EXPECT_FLOAT_EQ(Graphics2D::GetMaxScaling(), 3.0f);
	}
	EXPECT_EQ(Graphics2D::GetCameraTransform(), Mat3x2::Identity());
}

TEST(ScopedState2D, ScopesSetAndRestoreTheirState)
{
	Installed<CRenderer2DRecording> r;
	{
		const ScopedColorMul2D mul{ 0.5, 1.0 };
		// The first argument goes to red, green and blue, the second to alpha.
		EXPECT_EQ(Graphics2D::GetColorMul(), (Float4{ 0.5f, 0.5f, 0.5f, 1.0f }));
		const ScopedColorAdd2D add{ ColorF{ 0.25, 0, 0, 0 } };
		EXPECT_EQ(Graphics2D::GetColorAdd(), (Float4{ 0.25f, 0, 0, 0 }));
		const ScopedViewport2D viewport{ 10, 20, 100, 50 };
		EXPECT_EQ(Graphics2D::GetViewport(), (Optional<Rect>{ Rect{ 10, 20, 100, 50 } }));
		const ScopedRenderStates2D states{ BlendState{}.withEnable(false), RasterizerState{ RasterizerState::WireframeCullNone }, SamplerState{ SamplerState::ClampNearest } };
		EXPECT_FALSE(Graphics2D::GetBlendState().enabled());
		// The sampler given to the scope lands in slot 0 of the pixel stage.
		EXPECT_EQ(Graphics2D::GetSamplerState(ShaderStage::Pixel, 0), SamplerState{ SamplerState::ClampNearest });
	}
	EXPECT_EQ(Graphics2D::GetColorMul(), (Float4{ 1, 1, 1, 1 }));
	EXPECT_EQ(Graphics2D::GetColorAdd(), (Float4{ 0, 0, 0, 0 }));
	EXPECT_FALSE(Graphics2D::GetViewport().has_value());
	EXPECT_TRUE(Graphics2D::GetBlendState().enabled());
	EXPECT_EQ(Graphics2D::GetRasterizerState(), RasterizerState{ RasterizerState::Default2D });
	EXPECT_EQ(Graphics2D::GetSamplerState(ShaderStage::Pixel, 0), SamplerState{ SamplerState::ClampLinear });

	// A change made and undone before any draw records nothing.
	r.renderer.addRect({ 0, 0, 1, 1 }, { 1, 1, 1, 1 });
	r.renderer.getCommandManager().flushStates();
	// The head takes 46 commands and the rectangle 3. A larger count would mean that one of the
	// scopes above had left a state command behind.
	EXPECT_EQ(r.renderer.getCommandManager().getCommands().size(), (46u + 3u));
}

TEST(ScopedState2D, UnderTheHeadlessRendererScopesRestoreTheDefaults)
{
	Installed<CRenderer2D_Null> r;
	{
		const ScopedColorMul2D mul{ 0.5, 1.0 };
		// The set is ignored, so the scope reads the default at its start and writes the default
		// back at its end.
		EXPECT_EQ(Graphics2D::GetColorMul(), (Float4{ 1, 1, 1, 1 }));
	}
	EXPECT_EQ(Graphics2D::GetColorMul(), (Float4{ 1, 1, 1, 1 }));
	EXPECT_EQ(Graphics2D::GetMaxScaling(), 1.0f);
}

TEST(Graphics2D, ConstantBufferOfABlockRecordsTheWholeBlock)
{
	struct Block
	{
		Float4 a, b, c;
	};

	Installed<CRenderer2DRecording> r;
	const ConstantBuffer<Block> buffer{ Block{ { 1, 2, 3, 4 }, { 5, 6, 7, 8 }, { 9, 10, 11, 12 } } };
	Graphics2D::SetConstantBuffer(ShaderStage::Vertex, 2, buffer);
	const auto& m = r.renderer.getCommandManager();
	// Three Float4 members make three vectors. The vector at offset + 2 is therefore c, which
	// shows that the copy reaches the end of the block.
	ASSERT_EQ(m.getConstantBuffer(0).vectorCount, 3u);
	EXPECT_EQ(m.getConstantBuffer(0).stage, ShaderStage::Vertex);
	EXPECT_EQ(m.getConstantBuffer(0).slot, 2u);
	EXPECT_EQ(*m.getConstantBufferData(m.getConstantBuffer(0).offset + 2), (Float4{ 9, 10, 11, 12 }));

	// Through the core, a count larger than the buffer is cut to the buffer's size.
	const float data[16] = {};
	// The array holds all four vectors asked for, so the cut to 3 can only come from the size of
	// the buffer.
	Graphics2D::SetConstantBuffer(ShaderStage::Pixel, 1, buffer.base(), data, 4);
	EXPECT_EQ(m.getConstantBuffer(1).vectorCount, 3u);
}
