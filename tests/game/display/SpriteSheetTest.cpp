// The sprite sheet on the real texture component (OpenGL under X): the cell table from the sheet's
// size, the failed load, and what drawSprite hands the 2D renderer.
#include <gtest/gtest.h>
#include "core/Globals.hpp"
#include "core/Sprite.hpp"
#include "fakes/RecordingRenderer2D.hpp"
#include "game/support/GameSeams.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace qrv;
using namespace taldrin::test;

namespace
{
	SeamOptions OpenGL()
	{
		SeamOptions options;
		options.renderer = EngineOption::Renderer::OpenGL;
		return options;
	}

	[[nodiscard]] String WritePNG(const qrv::test::TemporaryDirectory& folder, const size_t width, const size_t height)
	{
		const String path = folder / Fmt(U"sheet{}x{}.png", width, height);
		Image image{ width, height, Color{ 200, 100, 50, 255 } };
		EXPECT_TRUE(image.save(path));
		return path;
	}
}

TEST(SpriteSheet, TheCellTableFollowsTheSheetSize)
{
	const qrv::test::TemporaryDirectory folder;
	const String big = WritePNG(folder, 256, 256);
	const String small = WritePNG(folder, 40, 20);

	RunWithSeams([&](Seams& seams)
		{
			loadSpriteSheet(big);
			ASSERT_EQ(spriteCells.size(), 256u);
			EXPECT_EQ(spriteCells[0], Vec2(0, 0));
			EXPECT_EQ(spriteCells[17], Vec2(16, 16));
			EXPECT_EQ(spriteCells[255], Vec2(240, 240));

			loadSpriteSheet(small);
			EXPECT_EQ(spriteCells, (Array<Vec2>{ { 0, 0 }, { 16, 0 } }));

			// The game's own sheets are 256 cells each.
			loadSpriteSheet(Resource(U"Asset/Sprite/Stage1.png"));
			EXPECT_EQ(spriteCells.size(), 256u);
			EXPECT_TRUE(seams.boxes.boxes().empty());
		}, OpenGL());
}

TEST(SpriteSheet, AMissingSheetShowsOneBoxAndTheGameGoesOn)
{
	RunWithSeams([](Seams& seams)
		{
			loadSpriteSheet(Resource(U"Asset/Sprite/Title.png"));
			loadSpriteSheet(U"/Asset/Sprite/Nope.png");

			EXPECT_EQ(seams.boxes.boxes(), (std::vector<MessageBoxRecord>{
				{ U"Error!", U"Failed to load file!'/Asset/Sprite/Nope.png'", MessageBoxStyle::Error } }));
			EXPECT_EQ(currentSpriteSheet(), U"/Asset/Sprite/Nope.png");

			// Whatever the null texture gives, no cell outside the table is ever read.
			const fakes::ScopedRenderer2D recording;
			const int32 outside = static_cast<int32>(spriteCells.size());
			for (const int32 cell : { -1, outside, (outside + 100), 255 })
			{
				if ((0 <= cell) && (cell < outside))
				{
					continue;
				}
				drawSprite(Vec2{ 10, 10 }, cell, false);
				drawSpriteAt(Vec2{ 10, 10 }, cell, true);
			}
			EXPECT_TRUE(recording.renderer.calls.empty());
			EXPECT_TRUE(System::Update());
		}, OpenGL());
}

TEST(SpriteSheet, DrawSpriteCutsMirrorsAndPlacesTheCell)
{
	RunWithSeams([](Seams&)
		{
			loadSpriteSheet(Resource(U"Asset/Sprite/Stage1.png"));
			const fakes::ScopedRenderer2D recording;

			drawSprite(Vec2{ 10, 10 }, 5, true);
			drawSpriteAt(Vec2{ 100, 50 }, 17, false);

			std::vector<fakes::RecordingRenderer2D::Call> quads;
			for (const auto& call : recording.renderer.calls)
			{
				if (call.op.starts_with("addTextured"))
				{
					quads.push_back(call);
				}
			}
			ASSERT_EQ(quads.size(), 2u);
			// Cell 5 lies at (80, 0): mirrored, its left texture edge is the cell's right one.
			EXPECT_EQ(quads[0].op, "addTexturedRect");
			EXPECT_EQ(quads[0].args, (std::vector<float>{ 10, 10, 26, 26, 96.0f / 256, 0, 80.0f / 256, 16.0f / 256 }));
			EXPECT_EQ(quads[0].colors, (std::vector<Float4>{ { 1, 1, 1, 1 } }));
			// Cell 17 at (16, 16), centred on the position.
			EXPECT_EQ(quads[1].args, (std::vector<float>{ 92, 42, 108, 58, 16.0f / 256, 16.0f / 256, 32.0f / 256, 32.0f / 256 }));
		}, OpenGL());
}

namespace
{
	struct SpriteCase
	{
		int32 cell;

		bool mirrored;

		bool centred;

		Vec2 pos;
	};

	void DrawCase(const SpriteCase& c)
	{
		if (c.centred)
		{
			drawSpriteAt(c.pos, c.cell, c.mirrored);
		}
		else
		{
			drawSprite(c.pos, c.cell, c.mirrored);
		}
	}

	[[nodiscard]] std::vector<fakes::RecordingRenderer2D::Call> TexturedQuads(const fakes::ScopedRenderer2D& recording)
	{
		std::vector<fakes::RecordingRenderer2D::Call> quads;
		for (const auto& call : recording.renderer.calls)
		{
			if (call.op.starts_with("addTextured"))
			{
				quads.push_back(call);
			}
		}
		return quads;
	}
}

TEST(SpriteSheet, ADrawPassCutsWhatSingleDrawsCutAndFollowsAReload)
{
	const qrv::test::TemporaryDirectory folder;
	const String small = WritePNG(folder, 40, 20);

	RunWithSeams([&](Seams&)
		{
			loadSpriteSheet(Resource(U"Asset/Sprite/Stage1.png"));
			const SpriteCase cases[] = {
				{ 5, true, false, { 10, 10 } },
				{ 17, false, true, { 100, 50 } },
				{ 255, true, true, { -3.5, 7.25 } },
				{ 0, false, false, { 0, 0 } },
				{ 300, false, false, { 1, 1 } },
			};

			std::vector<fakes::RecordingRenderer2D::Call> single;
			{
				const fakes::ScopedRenderer2D recording;
				for (const SpriteCase& c : cases)
				{
					DrawCase(c);
				}
				single = TexturedQuads(recording);
			}
			std::vector<fakes::RecordingRenderer2D::Call> inPass;
			{
				const fakes::ScopedRenderer2D recording;
				{
					const SpriteDrawPass outer;
					const SpriteDrawPass inner;
					for (const SpriteCase& c : cases)
					{
						DrawCase(c);
					}
				}
				inPass = TexturedQuads(recording);
			}
			ASSERT_EQ(single.size(), 4u);
			ASSERT_EQ(inPass.size(), single.size());
			for (size_t i = 0; i < single.size(); ++i)
			{
				EXPECT_EQ(inPass[i].op, single[i].op) << i;
				EXPECT_EQ(inPass[i].args, single[i].args) << i;
				EXPECT_EQ(inPass[i].colors, single[i].colors) << i;
			}

			// A sheet loaded while a pass is open is the one the pass's later sprites are cut from.
			const fakes::ScopedRenderer2D recording;
			{
				const SpriteDrawPass pass;
				drawSprite(Vec2{ 0, 0 }, 1, false);
				loadSpriteSheet(small);
				drawSprite(Vec2{ 0, 0 }, 1, false);
			}
			const auto quads = TexturedQuads(recording);
			ASSERT_EQ(quads.size(), 2u);
			EXPECT_EQ(quads[0].args, (std::vector<float>{ 0, 0, 16, 16, 16.0f / 256, 0, 32.0f / 256, 16.0f / 256 }));
			EXPECT_EQ(quads[1].args, (std::vector<float>{ 0, 0, 16, 16, static_cast<float>(16.0 / 40), 0, static_cast<float>(32.0 / 40),
				static_cast<float>(16.0 / 20) }));
		}, OpenGL());
}
