// Script dynamic textures inside a running engine: filling an empty one makes it, fills of another
// size change nothing, sizes that are not positive give the empty texture, an image is never read
// as wider pixels than it has, and the members shared with Texture answer on it.
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include "ScriptScenes.hpp"
#include "support/EngineRunner.hpp"

using namespace qrv;

namespace
{
	// The fixture holds no state; it only carries the renderer, which the test hands to the engine
	// run through GetParam, so the same scripts are checked once per renderer.
	class ScriptDynamicTexture : public ::testing::TestWithParam<EngineOption::Renderer> {};

	TEST_P(ScriptDynamicTexture, FillsMakeReplaceAndRefuse)
	{
		// Declared outside the lambda because the answers are collected while the engine runs and
		// judged after it has ended.
		test::ScriptAnswers result;

		EXPECT_EQ(test::RunEngineWith([&]
			{
				// A function answers 1 for success; in otherSizesChangeNothing the other numbers
				// tell which step failed. The uint32 2147483648 is 2^31, which is negative once
				// read as int32, so it counts as a size that is not positive. The wide texture is
				// refused because a 4 by 4 image has 4 * 4 * 4 = 64 bytes while the float format
				// needs 4 * 4 * 16 = 256. In sharedMembers, releasing u leaves t intact, and the
				// later swap moves t's texture into v.
				result = test::CallEach(UR"(
						int32 emptyThenFilled()
						{
							DynamicTexture t;
							bool empty = t.isEmpty() && !t.fill(ColorF(1, 0, 0)) && !t.fillRegion(ColorF(1, 0, 0), Rect(0, 0, 1, 1));
							Image image(8, 4, Color(0, 255, 0));
							bool made = t.fill(image) && !t.isEmpty() && t.size() == Point(8, 4) && t.width() == 8;
							DynamicTexture none_;
							bool refused = !none_.fill(Image()) && none_.isEmpty();
							DynamicTexture copy(t);
							return (empty && made && refused && !copy.isEmpty() && copy.size() == t.size()) ? 1 : 0;
						}

						int32 otherSizesChangeNothing()
						{
							DynamicTexture t(8, 4, ColorF(0, 0, 1));
							Image small(4, 4);
							if (t.isEmpty()) { return 2; }
							if (t.fill(small) || t.fillRegion(small, Rect(0, 0, 2, 2)) || t.fillIfNotBusy(small)) { return 3; }
							if (!t.fill(Image(8, 4))) { return 4; }
							if (!t.fillRegion(Image(8, 4), Rect(2, 2, 3, 1))) { return 6; }
							return t.fill(ColorF(1, 1, 1)) ? 1 : 7;
						}

						int32 sizesThatAreNotPositive()
						{
							DynamicTexture a(0, 4);
							DynamicTexture b(uint32(2147483648), 1);
							DynamicTexture c(Point(-3, 3), ColorF(1, 1, 1));
							return (a.isEmpty() && b.isEmpty() && c.isEmpty()) ? 1 : 0;
						}

						int32 imagesAreReadAsTheirOwnPixels()
						{
							Image image(4, 4, Color(255, 0, 0));
							DynamicTexture wide(image, TextureFormat::R32G32B32A32_Float);
							DynamicTexture plain(image, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Mipped);
							DynamicTexture desc(image, TextureDesc::Unmipped);
							return (wide.isEmpty() && !plain.isEmpty() && plain.hasMipMap() && !desc.isEmpty() && !desc.hasMipMap()) ? 1 : 0;
						}

						int32 sharedMembers()
						{
							DynamicTexture t(Point(6, 2), ColorF(1, 1, 1));
							DynamicTexture u;
							u = t;
							TextureRegion r = t(0, 0, 3, 2);
							u.release();
							DynamicTexture v;
							v.swap(t);
							return (u.isEmpty() && t.isEmpty() && v.size() == Point(6, 2) && r.size == Float2(3, 2) && v.region() == Rect(0, 0, 6, 2)) ? 1 : 0;
						}
					)", { U"emptyThenFilled", U"otherSizesChangeNothing", U"sizesThatAreNotPositive", U"imagesAreReadAsTheirOwnPixels", U"sharedMembers" });
			}, GetParam()), 0);

		// The 5 matches the five names passed to CallEach above.
		test::ExpectEveryAnswerOne(result, 5u);
	}

	// TEST_P only defines a pattern; this line makes the actual tests, one per renderer listed,
	// named by RendererOptionName.
	INSTANTIATE_TEST_SUITE_P(Options, ScriptDynamicTexture,
		::testing::Values(EngineOption::Renderer::OpenGL, EngineOption::Renderer::Default), test::RendererOptionName);
}
