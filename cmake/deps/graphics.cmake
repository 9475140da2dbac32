# engine/graphics and engine/platform/gl: the OpenGL 4 back end (GLEW over the SDL2 GL context).
morvane_find_package(OpenGL libgl-dev COMPONENTS OpenGL)
morvane_find_package(GLEW libglew-dev)
list(APPEND MORVANE_PRIVATE_LIBS GLEW::GLEW OpenGL::GL)
