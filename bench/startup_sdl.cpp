// The floor bench_startup measures the engine against: a plain SDL2 + OpenGL program, without the
// engine, that opens a window of the engine's default size with an OpenGL 4.1 core context,
// presents 31 cleared frames with vsync off, and ends. It writes the same "<name> <nanoseconds>"
// stamps as bench_startup_program when BENCH_STAMP_FD names an open descriptor: "main" on entry,
// "frame" after its first present and "return" before it returns.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include "StartupStamp.hpp"
#include <SDL.h>
#include <SDL_opengl.h>

namespace
{
}

int main(int, char**)
{
	bench::Stamp("main");

	if (SDL_Init(SDL_INIT_VIDEO) != 0)
	{
		std::fprintf(stderr, "bench_startup_sdl: SDL_Init: %s\n", SDL_GetError());
		return 1;
	}

	SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
	SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
	SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
	SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

	SDL_Window* window = SDL_CreateWindow("bench_startup_sdl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
		800, 600, (SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN));
	SDL_GLContext context = (window ? SDL_GL_CreateContext(window) : nullptr);

	if (not context)
	{
		std::fprintf(stderr, "bench_startup_sdl: %s\n", SDL_GetError());
		SDL_Quit();
		return 1;
	}

	SDL_GL_SetSwapInterval(0);

	for (int frame = 0; frame < 31; ++frame)
	{
		SDL_Event event;

		while (SDL_PollEvent(&event))
		{
		}

		glClearColor(0.3f, 0.5f, 0.8f, 1.0f);
		glClear(GL_COLOR_BUFFER_BIT);
		SDL_GL_SwapWindow(window);

		if (frame == 0)
		{
			bench::Stamp("frame");
		}
	}

	SDL_GL_DeleteContext(context);
	SDL_DestroyWindow(window);
	SDL_Quit();
	bench::Stamp("return");
	return 0;
}
