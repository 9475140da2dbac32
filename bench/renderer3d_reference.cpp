// The 3D benchmark's reference: the frame of bench_renderer3d (10,000 draws of one box mesh with
// their own transform and material, 100,000 line segments) written by hand against OpenGL 4.1 core,
// without the engine: one program per kind, two uniform blocks rewritten per box, the lines in one
// buffer written once a frame and drawn in one call, straight into an 864x480 window.
//
// usage: bench_renderer3d_reference [boxes [segments]]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <GL/glew.h>
#include <SDL.h>

namespace
{
	// Opens an SDL window with an OpenGL 4.1 core context, uploads one box mesh, then times frames
	// that draw every box with its own call and all lines with a single call. Each frame fills
	// uniform and line buffers from the CPU, and both programs read their matrices from the same
	// buffer at binding 0, so it is rewritten between boxes and lines. Samples are wall times from
	// event polling to the return of the swap, and their median is printed at the end.
	constexpr int Width = 864;
	constexpr int Height = 480;
	constexpr int WarmUpFrames = 10;
	constexpr int MeasuredFrames = 100;

	// With the vector on the left, each result component is the dot product with one group of four
	// floats in memory, so a translation sits in the fourth float of each group. The box scale
	// also stretches vNormal, which the fragment shader's normalize undoes.
	const char* MeshVS = R"(#version 410
layout(location = 0) in vec3 Position;
layout(location = 1) in vec3 Normal;
layout(std140) uniform PerObject { mat4 world; mat4 viewProjection; };
out vec3 vNormal;
void main() { vec4 w = vec4(Position, 1.0) * world; gl_Position = w * viewProjection; vNormal = Normal * mat3(world); })";

	const char* MeshFS = R"(#version 410
layout(std140) uniform PerMaterial { vec4 diffuse; vec4 sun; };
in vec3 vNormal;
out vec4 FragColor;
void main() { vec3 n = normalize(vNormal); FragColor = vec4((0.5 + max(dot(n, sun.xyz), 0.0)) * diffuse.rgb, diffuse.a); })";

	const char* LineVS = R"(#version 410
layout(location = 0) in vec4 Position;
layout(location = 1) in vec4 Color;
layout(std140) uniform PerObject { mat4 world; mat4 viewProjection; };
out vec4 vColor;
void main() { gl_Position = (Position * world) * viewProjection; vColor = Color; })";

	const char* LineFS = R"(#version 410
in vec4 vColor;
out vec4 FragColor;
void main() { FragColor = vColor; })";

	GLuint Program(const char* vs, const char* fs)
	{
		const GLuint program = glCreateProgram();
		for (const auto& [type, source] : { std::pair{ GL_VERTEX_SHADER, vs }, std::pair{ GL_FRAGMENT_SHADER, fs } })
		{
			const GLuint shader = glCreateShader(type);
			glShaderSource(shader, 1, &source, nullptr);
			glCompileShader(shader);
			glAttachShader(program, shader);
			// Deletion is only flagged here: an attached shader lives on as long as the program
			// holds it, so linking still works.
			glDeleteShader(shader);
		}
		glLinkProgram(program);
		return program;
	}

	struct Mat4
	{
		float m[16];
	};
}

int main(int argc, char** argv)
{
	// An argument that is not a number reads as 0, which skips that loop and with it the division
	// by side or segments.
	const size_t boxes = ((argc > 1) ? std::strtoull(argv[1], nullptr, 10) : 10'000);
	const size_t segments = ((argc > 2) ? std::strtoull(argv[2], nullptr, 10) : 100'000);

	if (SDL_Init(SDL_INIT_VIDEO) != 0)
	{
		return 1;
	}

	// These attributes take effect only if set before the window and context are created.
	SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
	SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
	SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
	SDL_Window* window = SDL_CreateWindow("renderer3d", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Width, Height, SDL_WINDOW_OPENGL);
	SDL_GLContext context = (window ? SDL_GL_CreateContext(window) : nullptr);

	// Catches a failed window as well, since context stays null then.
	if (context == nullptr)
	{
		return 1;
	}

	SDL_GL_SetSwapInterval(0);
	// Makes GLEW load entry points that a core context does not advertise through the old
	// extension string. glewInit needs the context to be current, which its creation has done.
	glewExperimental = GL_TRUE;
	glewInit();

	const GLuint meshProgram = Program(MeshVS, MeshFS);
	const GLuint lineProgram = Program(LineVS, LineFS);
	glUniformBlockBinding(meshProgram, glGetUniformBlockIndex(meshProgram, "PerObject"), 0);
	glUniformBlockBinding(meshProgram, glGetUniformBlockIndex(meshProgram, "PerMaterial"), 1);
	glUniformBlockBinding(lineProgram, glGetUniformBlockIndex(lineProgram, "PerObject"), 0);

	// The unit box: 24 vertices (position, normal), 36 indices.
	const float faces[6][3] = { { 0, 0, -1 }, { 1, 0, 0 }, { 0, 0, 1 }, { 0, 1, 0 }, { -1, 0, 0 }, { 0, -1, 0 } };
	std::vector<float> vertices;
	std::vector<unsigned> indices;
	// Corners are not shared between faces because each face needs its own normal. A corner is
	// half the normal plus or minus half of the in-plane axes u and v: for k = 0, c = 0 this gives
	// (0.5, 0.5, -0.5).
	for (unsigned k = 0; k < 6; ++k)
	{
		const float* n = faces[k];
		const float u[3] = { n[1] + n[2], 0, n[0] }, v[3] = { 0, (n[1] == 0) ? 1.0f : 0.0f, n[1] };
		for (int c = 0; c < 4; ++c)
		{
			const float su = ((c & 1) ? 0.5f : -0.5f), sv = ((c & 2) ? -0.5f : 0.5f);
			for (int a = 0; a < 3; ++a) { vertices.push_back(n[a] * 0.5f + u[a] * su + v[a] * sv); }
			for (int a = 0; a < 3; ++a) { vertices.push_back(n[a]); }
		}
		// Two triangles share the edge between corners 1 and 2; face 2 yields 8, 9, 10, 10, 9, 11.
		for (const unsigned i : { 0u, 1u, 2u, 2u, 1u, 3u }) { indices.push_back(4 * k + i); }
	}

	GLuint vao[2], buffers[5];
	glGenVertexArrays(2, vao);
	glGenBuffers(5, buffers);
	glBindVertexArray(vao[0]);
	glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
	glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * 4), vertices.data(), GL_STATIC_DRAW);
	glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
	glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(12));
	glEnableVertexAttribArray(0);
	glEnableVertexAttribArray(1);
	// The index buffer binding is stored in the bound vertex array, so vao[0] must still be bound
	// here.
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
	glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), GL_STATIC_DRAW);

	glBindVertexArray(vao[1]);
	glBindBuffer(GL_ARRAY_BUFFER, buffers[2]);
	// The vertex array remembers the buffer's name, not its storage, so the lines can get their
	// data later, in every frame.
	glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 32, nullptr);
	glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<const void*>(16));
	glEnableVertexAttribArray(0);
	glEnableVertexAttribArray(1);
	glBindVertexArray(0);

	glBindBuffer(GL_UNIFORM_BUFFER, buffers[3]);
	// 128 bytes hold two 4x4 float matrices, and the 32 below hold two vec4, matching the std140
	// blocks.
	glBufferData(GL_UNIFORM_BUFFER, 128, nullptr, GL_DYNAMIC_DRAW);
	glBindBuffer(GL_UNIFORM_BUFFER, buffers[4]);
	glBufferData(GL_UNIFORM_BUFFER, 32, nullptr, GL_DYNAMIC_DRAW);
	glBindBufferBase(GL_UNIFORM_BUFFER, 0, buffers[3]);
	glBindBufferBase(GL_UNIFORM_BUFFER, 1, buffers[4]);

	// The camera of bench_renderer3d, stored for a column-major read of its rows.
	const float camera[16] = { 0.02f, 0, 0, 0, 0, 0.01f, 0.02f, 0, 0, 0.0005f, 0.001f, 0.5f, 0, 0, 0, 1 };
	// The diffuse colour comes first, then the sun direction, in the order of PerMaterial.
	const float material[8] = { 1, 1, 1, 1, 0.408f, 0.408f, -0.816f, 0 };
	const size_t side = static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(boxes))));
	std::vector<float> lines(segments * 16);
	std::vector<double> times;
	glViewport(0, 0, Width, Height);
	glEnable(GL_CULL_FACE);

	for (int frame = 0; frame < (WarmUpFrames + MeasuredFrames); ++frame)
	{
		const auto start = std::chrono::steady_clock::now();
		SDL_Event event;
		while (SDL_PollEvent(&event)) {}
		glClearColor(0.2f, 0.3f, 0.4f, 1);
		glClear(GL_COLOR_BUFFER_BIT);

		glUseProgram(meshProgram);
		glBindVertexArray(vao[0]);
		for (size_t i = 0; i < boxes; ++i)
		{
			// Lays the boxes on a square grid: with 10,000 boxes side is 100, so box 250 is in
			// column 50, row 2, at x = 0, z = -48.
			const float x = ((static_cast<float>(i % side) / side) * 100 - 50);
			const float z = ((static_cast<float>(i / side) / side) * 100 - 50);
			// The scale cycles through 0.5 to 0.8 and shifts with the frame, so the matrices
			// differ from one frame to the next.
			const float s = (0.5f + 0.1f * static_cast<float>((i + frame) % 4));
			float perObject[32] = { s, 0, 0, x, 0, s, 0, 0, 0, 0, s, z, 0, 0, 0, 1 };
			std::copy(camera, camera + 16, perObject + 16);
			glBindBuffer(GL_UNIFORM_BUFFER, buffers[3]);
			glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(perObject), perObject);
			// The material bytes never change, but writing them for every box keeps two uniform
			// updates per draw in the measured cost.
			glBindBuffer(GL_UNIFORM_BUFFER, buffers[4]);
			glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(material), material);
			glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_INT, nullptr);
		}

		for (size_t i = 0; i < segments; ++i)
		{
			const float t = static_cast<float>(i) / segments;
			// Two vertices of position and colour, 16 floats in all. With 100,000 segments, number
			// 50,000 runs from (0, 0, -50) to (1, 1, 50).
			const float segment[16] = { t * 100 - 50, 0, -50, 1, 1, 1, 1, 1, t * 100 - 49, 1, 50, 1, 0.5f, 0.5f, 1, 1 };
			std::copy(segment, segment + 16, lines.data() + i * 16);
		}

		glUseProgram(lineProgram);
		// The line positions are already in world space, so their world matrix is the identity.
		float identity[32] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
		std::copy(camera, camera + 16, identity + 16);
		glBindBuffer(GL_UNIFORM_BUFFER, buffers[3]);
		glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(identity), identity);
		glBindVertexArray(vao[1]);
		glBindBuffer(GL_ARRAY_BUFFER, buffers[2]);
		// Specifying the whole store anew lets the driver supply fresh memory instead of waiting
		// for the previous frame's draw to finish reading.
		glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lines.size() * 4), lines.data(), GL_STREAM_DRAW);
		glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(segments * 2));

		SDL_GL_SwapWindow(window);
		const auto end = std::chrono::steady_clock::now();
		if (WarmUpFrames <= frame)
		{
			times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
		}
	}

	std::sort(times.begin(), times.end());
	// With 100 samples this is element 50 of the sorted times, the upper of the two middle values.
	std::printf("hand-written OpenGL      %zu boxes, %zu segments: median %8.3f ms per frame\n", boxes, segments, times[times.size() / 2]);
	SDL_GL_DeleteContext(context);
	SDL_DestroyWindow(window);
	SDL_Quit();
	return 0;
}
