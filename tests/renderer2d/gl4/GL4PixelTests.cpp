#include <gtest/gtest.h>
#include "renderer2d/gl4/CRenderer2D_GL4.hpp"
#include "fakes/GLTestContext.hpp"

using namespace qrv;

namespace
{
	struct GL4Fixture : ::testing::Test
	{
		fakes::GLTestContext context{ Point{ 320, 240 } };

		std::unique_ptr<CRenderer2D_GL4> renderer;

		void SetUp() override
		{
			ASSERT_TRUE(context.isValid()) << "no OpenGL 4.1 context (run under xvfb-run)";
			renderer = std::make_unique<CRenderer2D_GL4>(context);
			renderer->init();
		}

		void TearDown() override
		{
			renderer.reset();
		}

		Image frame()
		{
			renderer->flush();
			context.finish();
			return context.readScene();
		}

		static void ExpectRGB(const Image& image, int32 x, int32 y, uint8 r, uint8 g, uint8 b)
		{
			const Color c = image(x, y);
			EXPECT_EQ(c.r, r) << "(" << x << ", " << y << ")";
			EXPECT_EQ(c.g, g) << "(" << x << ", " << y << ")";
			EXPECT_EQ(c.b, b) << "(" << x << ", " << y << ")";
		}
	};
}

TEST_F(GL4Fixture, TextureLandsTopRowFirst)
{
	Image pixels(2, 2);
	pixels(0, 0) = Color{ 255, 0, 0, 255 };
	pixels(1, 0) = Color{ 0, 255, 0, 255 };
	pixels(0, 1) = Color{ 0, 0, 255, 255 };
	pixels(1, 1) = Color{ 255, 255, 255, 255 };
	const Texture texture = context.createTexture(pixels);
	renderer->setSamplerState(ShaderStage::Pixel, 0, SamplerState{ SamplerState::ClampNearest });
	renderer->addTexturedRect(texture, { 4, 4, 6, 6 }, { 0, 0, 1, 1 }, { 1, 1, 1, 1 });
	const Image image = frame();
	ExpectRGB(image, 4, 4, 255, 0, 0);
	ExpectRGB(image, 5, 4, 0, 255, 0);
	ExpectRGB(image, 4, 5, 0, 0, 255);
	ExpectRGB(image, 5, 5, 255, 255, 255);
	ExpectRGB(image, 6, 6, 0, 0, 0);
}

TEST_F(GL4Fixture, ColorAddIsAddedAfterShading)
{
	renderer->setColorAdd({ 0, 0, 1, 0 });
	renderer->addRect({ 10, 10, 20, 20 }, { 1, 0, 0, 1 });
	const Image image = frame();
	ExpectRGB(image, 15, 15, 255, 0, 255);
	ExpectRGB(image, 9, 9, 0, 0, 0);
}

TEST_F(GL4Fixture, ViewportConfinesTheScene)
{
	renderer->setViewport(Rect{ 100, 50, 200, 100 });
	renderer->addRect({ 0, 0, 10, 10 }, { 1, 1, 1, 1 });
	const Image image = frame();
	ExpectRGB(image, 100, 50, 255, 255, 255);
	ExpectRGB(image, 109, 59, 255, 255, 255);
	ExpectRGB(image, 110, 60, 0, 0, 0);
	ExpectRGB(image, 99, 49, 0, 0, 0);
	ExpectRGB(image, 5, 5, 0, 0, 0);
}

TEST_F(GL4Fixture, StatisticsCountDrawsOfTheReplayAndTheCopy)
{
	renderer->resetStat();
	renderer->flush();
	EXPECT_EQ(renderer->getStat().drawCalls, 0u);

	const Texture texture = context.createTexture(Image(4, 4, Color{ 255, 255, 255, 255 }));
	renderer->addTexturedRect(texture, { 0, 0, 4, 4 }, { 0, 0, 1, 1 }, { 1, 1, 1, 1 });
	renderer->addTexturedRect(texture, { 4, 0, 8, 4 }, { 0, 0, 1, 1 }, { 1, 1, 1, 1 });
	renderer->flush();
	EXPECT_EQ(renderer->getStat().drawCalls, 1u);
	EXPECT_EQ(renderer->getStat().triangleCount, 4u);

	renderer->drawFullScreenTriangle(false);
	EXPECT_EQ(renderer->getStat().drawCalls, 2u);
	EXPECT_EQ(renderer->getStat().triangleCount, 5u);
}

TEST_F(GL4Fixture, ShapesBatchesAndShadowsReachTheScene)
{
	// More than one vertex batch in a frame: 20,000 rects need 80,000 vertices.
	for (int32 i = 0; i < 20000; ++i)
	{
		const float x = static_cast<float>(i % 300);
		renderer->addRect({ x, 100, x + 1, 101 }, { 0, 1, 0, 1 });
	}

	renderer->addCircle({ 50, 50 }, 20, { 1, 1, 1, 1 }, { 1, 1, 1, 1 });
	renderer->addRectShadow({ 200, 20, 260, 60 }, 8.0f, { 1, 1, 1, 1 }, true);
	const Image image = frame();
	ExpectRGB(image, 150, 100, 0, 255, 0);
	ExpectRGB(image, 50, 50, 255, 255, 255);
	// The shadow's covered middle samples the box-shadow texture's centre, filtered.
	EXPECT_GE(image(230, 40).r, 250);
	EXPECT_EQ(image(230, 75).r, 0);
	EXPECT_EQ(image(50, 75).r, 0);
}
