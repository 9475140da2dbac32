// The font pixel shaders are built with the engine: one that cannot be created stops the start.
#include <gtest/gtest.h>
#include <algorithm>
#include <Morvane.hpp>
#include "font/detail/CFont.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"

using namespace qrv;

TEST(FontShaders, EveryOneLoadsAndOneThatFailsIsAnEngineError)
{
	// Created before the engine starts and outliving it, so the message logged during the run can
	// still be searched afterwards.
	test::LogCapture log;
	bool allLoaded = false;
	String error;

	const int exitCode = test::RunEngineWith([&]
		{
			const auto shaders = CFont::LoadShaders(CFont::CreateShader);
			allLoaded = std::none_of(shaders->begin(), shaders->end(), [](const PixelShader& shader) { return shader.isEmpty(); });

			try
			{
				(void)CFont::LoadShaders([](const String& name)
					{
						// LoadShaders takes the creating function as a parameter, so a single
						// shader can be made to fail while the others are created as usual.
						return (name == U"msdffont_shadow") ? PixelShader{} : CFont::CreateShader(name);
					});
			}
			catch (const EngineError& e)
			{
				// Copied out for the check after the run; if nothing were thrown, the string would
				// stay empty and that check would fail.
				error = e.what();
			}
		}, EngineOption::Renderer::OpenGL);

	EXPECT_EQ(exitCode, 0);
	EXPECT_TRUE(allLoaded);
	EXPECT_EQ(error, U"CFont::init(): Failed to load font shaders");
	EXPECT_TRUE(log.contains(LogLevel::Error, U"✖ Font pixel shader `msdffont_shadow` could not be created"));
}
