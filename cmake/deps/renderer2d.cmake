# engine/renderer2d: the OpenGL 4 2D back end (GLEW over the SDL2 GL context).
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(GLEW REQUIRED)
list(APPEND MORVANE_PRIVATE_LIBS GLEW::GLEW OpenGL::GL)
