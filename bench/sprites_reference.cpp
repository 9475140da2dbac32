// The sprite benchmark's reference: the same workload as bench_sprites written by hand against
// OpenGL 4.1 core, without the engine. One mapped buffer, 4 vertices and 6 indices per sprite, one
// draw per frame, straight into the window. Tells what llvmpipe itself costs on this machine, so the
// engine's numbers can be read against it.
//
// usage: bench_sprites_reference [options] [N...]
//   --scene 1  draw into a single-sampled 864x480 texture, then that texture into the window
//   --scene 4  draw into a 4x multisampled buffer, resolve it, then draw the result into the window
//   --depth    ask for a 24-bit depth and 8-bit stencil buffer in the window
//   --sampler  sample through a sampler object set up as the engine's point sampler
//   --add      add a colour offset from a uniform block, as the engine's textured shader does
//   --blend2   keep the destination's alpha, as the engine's default blend state does
//   --quads    a compatibility context drawing GL_QUADS (4 vertices per sprite, no indices)
//   --fixed    as --quads, through the fixed-function pipeline instead of shaders
//   --premul   blend as premultiplied alpha (one, one minus source alpha)
//   --mask     keep the destination's alpha by leaving it out of the colour writes, the same
//              factors blending all four channels
//   --vertex32 the engine's 32-byte vertex: the colour as four floats instead of four bytes
//   --batches  the engine's batches: the geometry written into CPU arrays with 16-bit indices, cut
//              into batches of at most 65,535 vertices, each batch copied by a map into ring
//              buffers that hold one batch and drawn with its base vertex
// With --vertex32 --batches --scene 4 the program draws the engine's frame the engine's way, by hand:
// its main thread's CPU is what the engine thread's would be without the engine's own work.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <vector>
#include <GL/glew.h>
#include <SDL.h>
#include "SpriteWorkload.hpp"

namespace
{
	constexpr int Width = bench::SceneWidth;

	constexpr int Height = bench::SceneHeight;

	struct Vertex
	{
		float x, y, u, v;

		unsigned char r, g, b, a;
	};

	struct Vertex32
	{
		float x, y, u, v;

		float r, g, b, a;
	};

	// A sprite's two triangles over its four vertices (top-left, top-right, bottom-left, bottom-right).
	constexpr unsigned short QuadIndices[6] = { 0, 1, 2, 2, 1, 3 };

	constexpr size_t BatchVertices = 65535;

	constexpr size_t BatchIndices = 262144;

	// One sprite's four vertices, in the order of the index pattern (or of GL_QUADS).
	template <class V>
	V* WriteSprite(V* vertices, const bench::Sprite& s, const bool quads)
	{
		constexpr auto one = []
			{
				if constexpr (sizeof(V) == sizeof(Vertex)) { return static_cast<unsigned char>(255); }
				else { return 1.0f; }
			}();
		const float u1 = s.u + bench::CellUV, v1 = s.v + bench::CellUV;
		*vertices++ = { s.x, s.y, s.u, s.v, one, one, one, one };
		*vertices++ = { s.x + 16, s.y, u1, s.v, one, one, one, one };

		if (quads)
		{
			*vertices++ = { s.x + 16, s.y + 16, u1, v1, one, one, one, one };
			*vertices++ = { s.x, s.y + 16, s.u, v1, one, one, one, one };
		}
		else
		{
			*vertices++ = { s.x, s.y + 16, s.u, v1, one, one, one, one };
			*vertices++ = { s.x + 16, s.y + 16, u1, v1, one, one, one, one };
		}

		return vertices;
	}

	// Copies bytes to a ring position by a map: behind the data the GPU may still read, or over the
	// whole store, given up, when the ring restarts.
	void UploadRange(const GLenum target, const void* data, const size_t bytes, const size_t offset, const bool discard)
	{
		const GLbitfield access = (discard ? (GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT)
			: (GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT));

		if (void* p = glMapBufferRange(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), access))
		{
			std::memcpy(p, data, bytes);
			glUnmapBuffer(target);
		}
	}

	const char* VertexSource = R"(#version 410
layout(location = 0) in vec2 Position;
layout(location = 1) in vec2 UV;
layout(location = 2) in vec4 Color;
out vec2 vUV;
out vec4 vColor;
uniform vec2 Scale;
void main()
{
	gl_Position = vec4(Position * Scale + vec2(-1.0, 1.0), 0.0, 1.0);
	vUV = UV;
	vColor = Color;
})";

	const char* FragmentSource = R"(#version 410
in vec2 vUV;
in vec4 vColor;
uniform sampler2D Sheet;
out vec4 FragColor;
void main()
{
	FragColor = texture(Sheet, vUV) * vColor;
})";

	const char* AddFragmentSource = R"(#version 410
in vec2 vUV;
in vec4 vColor;
uniform sampler2D Sheet;
layout(std140) uniform Constants
{
	vec4 g_colorAdd;
};
out vec4 FragColor;
void main()
{
	FragColor = texture(Sheet, vUV) * vColor + g_colorAdd;
})";

	const char* BlitVertexSource = R"(#version 410
out vec2 vUV;
void main()
{
	vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
	vUV = vec2(p.x, p.y) * 0.5;
	gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
})";

	const char* BlitFragmentSource = R"(#version 410
in vec2 vUV;
uniform sampler2D Scene;
out vec4 FragColor;
void main()
{
	FragColor = texture(Scene, vUV);
})";

	GLuint Compile(const GLenum type, const char* source)
	{
		const GLuint shader = glCreateShader(type);
		glShaderSource(shader, 1, &source, nullptr);
		glCompileShader(shader);
		return shader;
	}

	GLuint Link(const char* vs, const char* fs)
	{
		const GLuint program = glCreateProgram();
		glAttachShader(program, Compile(GL_VERTEX_SHADER, vs));
		glAttachShader(program, Compile(GL_FRAGMENT_SHADER, fs));
		glLinkProgram(program);
		GLint linked = 0;
		glGetProgramiv(program, GL_LINK_STATUS, &linked);

		if (not linked)
		{
			std::fprintf(stderr, "link failed\n");
			std::exit(1);
		}

		return program;
	}
}

int main(int argc, char** argv)
{
	mallopt(M_TRIM_THRESHOLD, (256 << 20));

	int sceneSamples = 0;
	bool depth = false, samplerObject = false, colorAdd = false, keepAlpha = false, quads = false, fixedFunction = false, premultiplied = false, maskAlpha = false;
	bool vertex32 = false, batches = false;
	std::vector<size_t> counts;

	for (int i = 1; i < argc; ++i)
	{
		if ((std::strcmp(argv[i], "--scene") == 0) && ((i + 1) < argc))
		{
			sceneSamples = std::atoi(argv[++i]);
		}
		else if (std::strcmp(argv[i], "--depth") == 0)
		{
			depth = true;
		}
		else if (std::strcmp(argv[i], "--sampler") == 0)
		{
			samplerObject = true;
		}
		else if (std::strcmp(argv[i], "--add") == 0)
		{
			colorAdd = true;
		}
		else if (std::strcmp(argv[i], "--blend2") == 0)
		{
			keepAlpha = true;
		}
		else if (std::strcmp(argv[i], "--quads") == 0)
		{
			quads = true;
		}
		else if (std::strcmp(argv[i], "--mask") == 0)
		{
			maskAlpha = true;
		}
		else if (std::strcmp(argv[i], "--premul") == 0)
		{
			premultiplied = true;
		}
		else if (std::strcmp(argv[i], "--fixed") == 0)
		{
			quads = fixedFunction = true;
		}
		else if (std::strcmp(argv[i], "--vertex32") == 0)
		{
			vertex32 = true;
		}
		else if (std::strcmp(argv[i], "--batches") == 0)
		{
			batches = true;
		}
		else
		{
			counts.push_back(static_cast<size_t>(std::strtoull(argv[i], nullptr, 10)));
		}
	}

	if (counts.empty())
	{
		counts = { 1000, 10000, 100000 };
	}

	if (batches && quads)
	{
		std::fprintf(stderr, "--batches draws indexed triangles: it goes with neither --quads nor --fixed\n");
		return 1;
	}

	if (SDL_Init(SDL_INIT_VIDEO) != 0)
	{
		return 1;
	}

	SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
	SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
	SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, (quads ? SDL_GL_CONTEXT_PROFILE_COMPATIBILITY : SDL_GL_CONTEXT_PROFILE_CORE));
	SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, (depth ? 24 : 0));
	SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, (depth ? 8 : 0));
	SDL_Window* window = SDL_CreateWindow("sprites", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Width, Height, SDL_WINDOW_OPENGL);
	SDL_GLContext context = (window ? SDL_GL_CreateContext(window) : nullptr);

	if (not context)
	{
		std::fprintf(stderr, "no OpenGL 4.1 context\n");
		return 1;
	}

	SDL_GL_SetSwapInterval(0);
	glewExperimental = GL_TRUE;
	glewInit();
	glGetError();

	const qrv::Image sheetImage = bench::MakeSheet();
	GLuint sheet = 0;
	glGenTextures(1, &sheet);
	glBindTexture(GL_TEXTURE_2D, sheet);
	glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, sheetImage.dataAsUint8());
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);

	// The optional scene buffer and its single-sampled resolve target.
	GLuint sceneFramebuffer = 0, sceneTexture = 0, resolvedFramebuffer = 0, resolvedTexture = 0;

	if (sceneSamples != 0)
	{
		glGenFramebuffers(1, &sceneFramebuffer);
		glGenTextures(1, &sceneTexture);
		glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);

		if (sceneSamples == 1)
		{
			glBindTexture(GL_TEXTURE_2D, sceneTexture);
			glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width, Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
			glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
			glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
			glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneTexture, 0);
			resolvedTexture = sceneTexture;
		}
		else
		{
			glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, sceneTexture);
			glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, sceneSamples, GL_RGBA8, Width, Height, GL_FALSE);
			glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, sceneTexture, 0);
			glGenFramebuffers(1, &resolvedFramebuffer);
			glGenTextures(1, &resolvedTexture);
			glBindFramebuffer(GL_FRAMEBUFFER, resolvedFramebuffer);
			glBindTexture(GL_TEXTURE_2D, resolvedTexture);
			glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width, Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
			glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
			glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
			glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolvedTexture, 0);
		}

		glBindFramebuffer(GL_FRAMEBUFFER, 0);
	}

	const GLuint program = Link(VertexSource, (colorAdd ? AddFragmentSource : FragmentSource));

	if (colorAdd)
	{
		const float zero[4] = {};
		GLuint ubo = 0;
		glGenBuffers(1, &ubo);
		glBindBuffer(GL_UNIFORM_BUFFER, ubo);
		glBufferData(GL_UNIFORM_BUFFER, sizeof(zero), zero, GL_DYNAMIC_DRAW);
		glUniformBlockBinding(program, glGetUniformBlockIndex(program, "Constants"), 1);
		glBindBufferBase(GL_UNIFORM_BUFFER, 1, ubo);
	}

	GLuint sampler = 0;

	if (samplerObject)
	{
		glGenSamplers(1, &sampler);
		glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
		glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
		glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
		glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
		glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY, 1.0f);
		glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, -1000.0f);
		glSamplerParameterf(sampler, GL_TEXTURE_MAX_LOD, 1000.0f);
		glBindSampler(0, sampler);
	}
	const GLuint blitProgram = Link(BlitVertexSource, BlitFragmentSource);
	GLuint emptyVAO = 0;
	glGenVertexArrays(1, &emptyVAO);

	const size_t maxCount = *std::max_element(counts.begin(), counts.end());
	const size_t vertexSize = (vertex32 ? sizeof(Vertex32) : sizeof(Vertex));
	GLuint vao = 0, vbo = 0, ibo = 0;
	glGenVertexArrays(1, &vao);
	glBindVertexArray(vao);
	glGenBuffers(1, &vbo);
	glBindBuffer(GL_ARRAY_BUFFER, vbo);
	glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>((batches ? BatchVertices : (maxCount * 4)) * vertexSize), nullptr, (batches ? GL_DYNAMIC_DRAW : GL_STREAM_DRAW));
	glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(vertexSize), reinterpret_cast<void*>(0));
	glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(vertexSize), reinterpret_cast<void*>(8));

	if (vertex32)
	{
		glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(vertexSize), reinterpret_cast<void*>(16));
	}
	else
	{
		glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, static_cast<GLsizei>(vertexSize), reinterpret_cast<void*>(16));
	}

	glEnableVertexAttribArray(0);
	glEnableVertexAttribArray(1);
	glEnableVertexAttribArray(2);

	std::vector<unsigned int> indices(batches ? 0 : (maxCount * 6));

	for (size_t i = 0; i < (indices.size() / 6); ++i)
	{
		const unsigned int base = static_cast<unsigned int>(i * 4);
		for (size_t n = 0; n < 6; ++n)
		{
			indices[i * 6 + n] = (base + QuadIndices[n]);
		}
	}

	glGenBuffers(1, &ibo);
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);

	if (batches)
	{
		glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(BatchIndices * sizeof(unsigned short)), nullptr, GL_DYNAMIC_DRAW);
	}
	else
	{
		glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned int)), indices.data(), GL_STATIC_DRAW);
	}

	// The CPU side of --batches: the frame's vertices and 16-bit indices, and per batch its counts.
	struct Batch
	{
		size_t vertexCount = 0, indexCount = 0;
	};

	std::vector<unsigned char> cpuVertices(batches ? (maxCount * 4 * vertexSize) : 0);
	std::vector<unsigned short> cpuIndices(batches ? (maxCount * 6) : 0);
	std::vector<Batch> frameBatches;
	size_t vertexRingPos = 0, indexRingPos = 0;

	glUseProgram(program);
	glUniform2f(glGetUniformLocation(program, "Scale"), 2.0f / Width, -2.0f / Height);
	glUniform1i(glGetUniformLocation(program, "Sheet"), 0);
	glEnable(GL_BLEND);

	if (premultiplied)
	{
		glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
	}
	else if (keepAlpha)
	{
		glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
	}
	else
	{
		glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	}

	for (const size_t count : counts)
	{
		std::vector<bench::Sprite> sprites = bench::MakeSprites(count);
		std::vector<double> times, ends, endCpu;
		auto last = std::chrono::steady_clock::now();
		double cpuStart = 0.0, mainCpuStart = 0.0;

		for (int frame = 0; frame < (bench::WarmUpFrames + bench::MeasuredFrames()); ++frame)
		{
			if (frame == (bench::WarmUpFrames + 1))
			{
				cpuStart = bench::CPUMilliseconds();
				mainCpuStart = bench::CPUMilliseconds(true);
			}

			SDL_Event event;

			while (SDL_PollEvent(&event))
			{
			}

			glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
			glViewport(0, 0, Width, Height);
			glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
			glClear(GL_COLOR_BUFFER_BIT | (depth ? (GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT) : 0));

			glBindBuffer(GL_ARRAY_BUFFER, vbo);

			const auto writeAll = [&](auto* vertices)
				{
					for (bench::Sprite& s : sprites)
					{
						bench::Step(s);
						vertices = WriteSprite(vertices, s, quads);
					}
				};

			// The batches' geometry: a new batch whenever a sprite's vertices or indices would
			// not fit the current one, each index counted from its batch's first vertex.
			const auto writeBatches = [&](auto* vertices)
				{
					unsigned short* out = cpuIndices.data();
					frameBatches.assign(1, Batch{});

					for (bench::Sprite& s : sprites)
					{
						bench::Step(s);

						if ((BatchVertices < (frameBatches.back().vertexCount + 4)) || (BatchIndices < (frameBatches.back().indexCount + 6)))
						{
							frameBatches.emplace_back();
						}

						Batch& batch = frameBatches.back();
						const auto base = static_cast<unsigned short>(batch.vertexCount);
						vertices = WriteSprite(vertices, s, false);

						for (const unsigned short n : QuadIndices)
						{
							*out++ = static_cast<unsigned short>(base + n);
						}

						batch.vertexCount += 4;
						batch.indexCount += 6;
					}
				};

			if (batches)
			{
				if (vertex32)
				{
					writeBatches(reinterpret_cast<Vertex32*>(cpuVertices.data()));
				}
				else
				{
					writeBatches(reinterpret_cast<Vertex*>(cpuVertices.data()));
				}
			}
			else
			{
				void* mapped = glMapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * 4 * vertexSize), (GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));

				if (vertex32)
				{
					writeAll(static_cast<Vertex32*>(mapped));
				}
				else
				{
					writeAll(static_cast<Vertex*>(mapped));
				}

				glUnmapBuffer(GL_ARRAY_BUFFER);
			}

			// The end of the frame once its geometry is written: the draw (the engine's replay),
			// the scene into the window and the swap.
			const auto endStart = std::chrono::steady_clock::now();
			const double endCpuStart = bench::ThreadCPUMilliseconds();

			if (fixedFunction)
			{
				glUseProgram(0);
				glBindVertexArray(0);
				glMatrixMode(GL_PROJECTION);
				glLoadIdentity();
				glOrtho(0, Width, Height, 0, -1, 1);
				glMatrixMode(GL_MODELVIEW);
				glLoadIdentity();
				glEnable(GL_TEXTURE_2D);
				glEnableClientState(GL_VERTEX_ARRAY);
				glEnableClientState(GL_TEXTURE_COORD_ARRAY);
				glEnableClientState(GL_COLOR_ARRAY);
				glVertexPointer(2, GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(0));
				glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(8));
				glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), reinterpret_cast<void*>(16));
			}
			else
			{
				glUseProgram(program);
				glBindVertexArray(vao);
			}

			glActiveTexture(GL_TEXTURE0);
			glBindTexture(GL_TEXTURE_2D, sheet);
			glBindSampler(0, sampler);
			glEnable(GL_BLEND);
			glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, (maskAlpha ? GL_FALSE : GL_TRUE));

			if (batches)
			{
				size_t firstVertex = 0, firstIndex = 0;

				for (const Batch& batch : frameBatches)
				{
					const bool vertexWrap = (BatchVertices < (vertexRingPos + batch.vertexCount));
					vertexRingPos = (vertexWrap ? 0 : vertexRingPos);
					UploadRange(GL_ARRAY_BUFFER, (cpuVertices.data() + firstVertex * vertexSize), (batch.vertexCount * vertexSize), (vertexRingPos * vertexSize), vertexWrap);
					const bool indexWrap = (BatchIndices < (indexRingPos + batch.indexCount));
					indexRingPos = (indexWrap ? 0 : indexRingPos);
					UploadRange(GL_ELEMENT_ARRAY_BUFFER, (cpuIndices.data() + firstIndex), (batch.indexCount * sizeof(unsigned short)), (indexRingPos * sizeof(unsigned short)), indexWrap);
					glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_SHORT,
						reinterpret_cast<const void*>(indexRingPos * sizeof(unsigned short)), static_cast<GLint>(vertexRingPos));
					firstVertex += batch.vertexCount;
					firstIndex += batch.indexCount;
					vertexRingPos += batch.vertexCount;
					indexRingPos += batch.indexCount;
				}
			}
			else if (quads)
			{
				glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(count * 4));
			}
			else
			{
				glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT, nullptr);
			}

			glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);


			if (sceneSamples != 0)
			{
				if (sceneSamples > 1)
				{
					glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFramebuffer);
					glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFramebuffer);
					glBlitFramebuffer(0, 0, Width, Height, 0, 0, Width, Height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
				}

				glBindFramebuffer(GL_FRAMEBUFFER, 0);
				glDisable(GL_BLEND);
				glUseProgram(blitProgram);
				glBindVertexArray(emptyVAO);
				glBindTexture(GL_TEXTURE_2D, resolvedTexture);
				glBindSampler(0, 0);
				glDrawArrays(GL_TRIANGLES, 0, 3);
			}

			SDL_GL_SwapWindow(window);
			const double endCpuEnd = bench::ThreadCPUMilliseconds();
			const auto now = std::chrono::steady_clock::now();

			if (bench::WarmUpFrames < frame)
			{
				times.push_back(std::chrono::duration<double, std::milli>(now - last).count());
				ends.push_back(std::chrono::duration<double, std::milli>(now - endStart).count());
				endCpu.push_back(endCpuEnd - endCpuStart);
			}

			last = now;
		}

		const double frameCount = static_cast<double>(std::max<size_t>(times.size(), 1));
		const double ms = bench::Median(std::move(times));
		const double cpu = ((bench::CPUMilliseconds() - cpuStart) / frameCount);
		const double mainCpu = ((bench::CPUMilliseconds(true) - mainCpuStart) / frameCount);
		const double endMs = bench::Median(std::move(ends));
		const double endCpuMs = bench::Median(std::move(endCpu));
		std::printf("N = %7zu: median %8.3f ms per frame, %8.1f frames per second, %8.3f ms from the written geometry to the swap's return (main-thread CPU %.3f), CPU %.3f ms per frame (main thread %.3f)\n",
			count, ms, (1000.0 / ms), endMs, endCpuMs, cpu, mainCpu);
		std::fflush(stdout);
	}

	SDL_GL_DeleteContext(context);
	SDL_DestroyWindow(window);
	SDL_Quit();
	return 0;
}
