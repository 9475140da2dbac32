// The sprite sheet on the real texture component (OpenGL under X): the cell table from the sheet's
// size, the failed load, and what drawSprite hands the 2D renderer.
#include <gtest/gtest.h>
#include "composition/detail/EngineComponents.hpp"
#include "core/Globals.hpp"
#include "core/Sprite.hpp"
#include "fakes/RecordingRenderer2D.hpp"
#include "game/support/GameSeams.hpp"
#include "support/EngineRunner.hpp"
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

			// At fractional positions the whole cell is drawn.
			drawSprite(Vec2{ 10.5, 10 }, 5, true);
			drawSpriteAt(Vec2{ 100, 50.25 }, 17, false);
			// At whole pixels only the cell's visible box: cell 5 leaves its right column empty,
			// cell 17 its two top and two bottom rows, the gauge fill 198 shows one column of six
			// pixels, and cell 255 shows nothing.
			drawSprite(Vec2{ 10, 10 }, 5, true);
			drawSpriteAt(Vec2{ 100, 50 }, 17, false);
			drawSprite(Vec2{ 65, 184 }, 198, false);
			drawSprite(Vec2{ 65, 184 }, 255, false);

			std::vector<fakes::RecordingRenderer2D::Call> quads;
			for (const auto& call : recording.renderer.calls)
			{
				if (call.op.starts_with("addTextured"))
				{
					quads.push_back(call);
				}
			}
			ASSERT_EQ(quads.size(), 5u);
			// Cell 5 lies at (80, 0): mirrored, its left texture edge is the cell's right one.
			EXPECT_EQ(quads[0].op, "addTexturedRect");
			EXPECT_EQ(quads[0].args, (std::vector<float>{ 10.5f, 10, 26.5f, 26, 96.0f / 256, 0, 80.0f / 256, 16.0f / 256 }));
			EXPECT_EQ(quads[0].colors, (std::vector<Float4>{ { 1, 1, 1, 1 } }));
			// Cell 17 at (16, 16), centred on the position.
			EXPECT_EQ(quads[1].args, (std::vector<float>{ 92, 42.25f, 108, 58.25f, 16.0f / 256, 16.0f / 256, 32.0f / 256, 32.0f / 256 }));
			// Mirrored, the empty column is on the left.
			EXPECT_EQ(quads[2].args, (std::vector<float>{ 11, 10, 26, 26, 95.0f / 256, 0, 80.0f / 256, 16.0f / 256 }));
			EXPECT_EQ(quads[3].args, (std::vector<float>{ 92, 44, 108, 56, 16.0f / 256, 18.0f / 256, 32.0f / 256, 30.0f / 256 }));
			// Cell 198 lies at (96, 192).
			EXPECT_EQ(quads[4].args, (std::vector<float>{ 65, 189, 66, 195, 96.0f / 256, 197.0f / 256, 97.0f / 256, 203.0f / 256 }));
		}, OpenGL());
}

// What the visible boxes must never change: the picture. Every cell of the sheet, overlapping its
// neighbours, mirrored or not, centred or not, at whole-pixel and fractional positions, and the
// gauge's run of one-column copies, drawn by drawSprite and drawn as whole cells, on the real
// renderer (multisampled scene, resolved by the capture).
TEST(SpriteSheet, VisibleBoxesDrawThePictureTheWholeCellsDraw)
{
	// The seams' draw log would take the 2D renderer over: the engine alone, sized as the game's.
	const int exitCode = qrv::test::RunEngineWith([]
		{
			Scene::Resize(432, 240);
			(void)System::Update();
			loadSpriteSheet(Resource(U"Asset/Sprite/Stage1.png"));

			struct Placed
			{
				int32 cell;

				bool mirrored;

				bool centred;

				Vec2 pos;
			};
			std::vector<Placed> sprites;
			for (int32 k = 0; k < 256; ++k)
			{
				// 13 pixels apart, so neighbours overlap; every seventh one off the pixel grid.
				const double fraction = ((k % 7) == 0) ? 0.375 : 0.0;
				sprites.push_back({ k, ((k % 2) == 1), ((k % 4) == 3), Vec2{ (8 + 13 * (k % 32) + fraction), static_cast<double>(8 + 13 * (k / 32) + (k % 3)) } });
			}
			for (int32 i = 0; i < 69; ++i)
			{
				sprites.push_back({ 198, false, false, Vec2{ static_cast<double>(65 + i), 184 } });
			}
			// Across the scene's edges and just off them: an opaque cell and one with empty margins.
			const double xs[] = { -16, -15.75, -15, -14.5, -1, 0, 416, 423.5, 431, 431.25, 432 };
			const double ys[] = { -16, -15.75, -15, -14.5, -1, 0, 224, 231.5, 239, 239.25, 240 };
			for (size_t k = 0; k < std::size(xs); ++k)
			{
				const double along = (20.0 + 17.0 * static_cast<double>(k));
				for (const int32 cell : { 141, 17 })
				{
					sprites.push_back({ cell, ((k % 2) == 0), false, Vec2{ xs[k], along } });
					sprites.push_back({ cell, ((k % 2) == 1), false, Vec2{ (along + 40), ys[k] } });
				}
			}

			const auto capture = [](const auto& drawAll)
			{
				drawAll();
				MORVANE_ENGINE(Renderer)->flush();
				MORVANE_ENGINE(Renderer)->captureScreenshot();
				const Image scene = MORVANE_ENGINE(Renderer)->getScreenCapture();
				EXPECT_TRUE(System::Update());
				return scene;
			};
			const Image whole = capture([&]
				{
					const TextureAsset sheet{ U"VelSprite" };
					const ScopedRenderStates2D sampler{ SamplerState::ClampNearest };
					for (const Placed& s : sprites)
					{
						const TextureRegion region = sheet(spriteCells[static_cast<size_t>(s.cell)], 16, 16).mirrored(s.mirrored);
						s.centred ? region.drawAt(s.pos) : region.draw(s.pos);
					}
				});
			const Image boxes = capture([&]
				{
					for (const Placed& s : sprites)
					{
						s.centred ? drawSpriteAt(s.pos, s.cell, s.mirrored) : drawSprite(s.pos, s.cell, s.mirrored);
					}
				});

			ASSERT_EQ(boxes.size(), whole.size());
			size_t differing = 0;
			size_t drawn = 0;
			const Color background = whole(0, 0);
			for (int32 y = 0; y < whole.height(); ++y)
			{
				for (int32 x = 0; x < whole.width(); ++x)
				{
					differing += (boxes(x, y) != whole(x, y));
					drawn += (whole(x, y) != background);
				}
			}
			EXPECT_EQ(differing, 0u);
			EXPECT_GT(drawn, 15000u);
		}, EngineOption::Renderer::OpenGL);
	EXPECT_EQ(exitCode, 0);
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
