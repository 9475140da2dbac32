// GL4 meshes drawn for real (Mesa llvmpipe): two meshes whose index buffers must stay their own
// when one is refilled while the other's vertex array is bound.
#include <gtest/gtest.h>
#include <GL/glew.h>
#include <array>
#include "composition/detail/EngineComponents.hpp"
#include "support/EngineRunner.hpp"

using namespace qrv;

namespace
{
	constexpr GLsizei Width = 64;
	constexpr GLsizei Height = 32;

	// Passes vertices through unchanged as clip-space positions and paints covered fragments
	// opaque red, so the caller needs no matrices or uniforms. The vertex array being drawn must
	// supply positions at attribute location 0.
	[[nodiscard]] GLuint CompileProgram()
	{
		const char* vs = "#version 410\nlayout(location = 0) in vec3 Position;\nvoid main() { gl_Position = vec4(Position, 1.0); }\n";
		const char* fs = "#version 410\nout vec4 FragColor;\nvoid main() { FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n";
		const GLuint program = glCreateProgram();

		for (const auto& [type, source] : { std::pair{ GL_VERTEX_SHADER, vs }, std::pair{ GL_FRAGMENT_SHADER, fs } })
		{
			const GLuint shader = glCreateShader(type);
			glShaderSource(shader, 1, &source, nullptr);
			glCompileShader(shader);
			glAttachShader(program, shader);
			// GL only flags an attached shader for deletion, so it stays usable for the link below
			// and goes away with the program.
			glDeleteShader(shader);
		}

		glLinkProgram(program);
		return program;
	}

	// A quad over x0 .. x0 + 1 of clip space, full height: lower-left triangle first.
	[[nodiscard]] MeshData ClipQuad(const float x0)
	{
		// With x0 = -1 the quad spans x from -1 to 0, pixel columns 0 to 31; with x0 = 0 it spans
		// columns 32 to 63. Only the second triangle, 2 1 3, reaches the upper-right corner.
		return MeshData{ { Vertex3D{ { x0, -1, 0 }, {}, {} }, Vertex3D{ { x0 + 1, -1, 0 }, {}, {} },
			Vertex3D{ { x0, 1, 0 }, {}, {} }, Vertex3D{ { x0 + 1, 1, 0 }, {}, {} } }, { { 0, 1, 2 }, { 2, 1, 3 } } };
	}

	[[nodiscard]] bool IsRed(const std::array<uint8, 4>& pixel) { return (pixel[0] == 255) && (pixel[1] == 0); }
}

TEST(GL4MeshDraw, RefillingOneMeshLeavesTheBoundMeshsIndicesAlone)
{
	const int exitCode = test::RunEngineWith([]
		{
			IMorvaneMesh* meshes = MORVANE_ENGINE(Mesh);
			const MeshID left = meshes->createDynamic(ClipQuad(-1));
			const MeshID right = meshes->createDynamic(ClipQuad(0));
			ASSERT_NE(left, 0u);
			ASSERT_NE(right, 0u);

			GLuint texture = 0, frameBuffer = 0;
			glGenTextures(1, &texture);
			glBindTexture(GL_TEXTURE_2D, texture);
			glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width, Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
			glGenFramebuffers(1, &frameBuffer);
			glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
			glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
			ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

			const GLuint program = CompileProgram();
			glViewport(0, 0, Width, Height);
			// Any of these states left on by the engine could drop or alter pixels, so each is set
			// before the clear.
			glDisable(GL_CULL_FACE);
			glDisable(GL_DEPTH_TEST);
			glDisable(GL_SCISSOR_TEST);
			glDisable(GL_BLEND);
			glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
			glClearColor(0, 0, 0, 1);
			glClear(GL_COLOR_BUFFER_BIT);
			glUseProgram(program);

			// The right quad keeps only its lower-left triangle, written while the left quad's
			// vertex array is bound.
			meshes->bindMeshToContext(left);
			// In OpenGL the element buffer binding is part of the bound vertex array, so a plain
			// bind of the right mesh's index buffer here would redirect the left mesh to it. The
			// triangle is repeated to keep six indices.
			ASSERT_TRUE(meshes->fillIndices(right, { { 0, 1, 2 }, { 0, 1, 2 } }));

			meshes->bindMeshToContext(left);
			glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
			meshes->bindMeshToContext(right);
			glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);

			const auto read = [](const GLint x, const GLint y)
				{
					std::array<uint8, 4> pixel{};
					glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
					return pixel;
				};

			// Left quad whole (its upper-right corner included); right quad lower-left only.
			EXPECT_TRUE(IsRed(read(2, 2)));
			// Lost if the left mesh had picked up the right one's indices, since 0 1 2 stops at
			// the diagonal.
			EXPECT_TRUE(IsRed(read(29, 29)));
			EXPECT_TRUE(IsRed(read(34, 2)));
			// Still the clear colour, which proves that the refill reached the right mesh.
			EXPECT_FALSE(IsRed(read(61, 29)));

			glUseProgram(0);
			glBindVertexArray(0);
			glBindFramebuffer(GL_FRAMEBUFFER, 0);
			glDeleteProgram(program);
			glDeleteFramebuffers(1, &frameBuffer);
			glDeleteTextures(1, &texture);
			meshes->release(left);
			meshes->release(right);
		}, EngineOption::Renderer::OpenGL);
	EXPECT_EQ(exitCode, 0);
}
