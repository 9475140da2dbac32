# engine/platform/d3d11: the Direct3D 11 layer replays onto OpenGL 4.5 through GLEW; its compiler
# takes HLSL through glslang to SPIR-V and SPIRV-Cross to GLSL. glslang's package needs Threads
# found first (MorvaneDependencies.cmake does).
morvane_find_package(OpenGL libgl-dev COMPONENTS OpenGL)
morvane_find_package(GLEW libglew-dev)
morvane_find_package(glslang glslang-dev CONFIG)
morvane_find_package(spirv_cross_core libspirv-cross-c-shared-dev CONFIG)
morvane_find_package(spirv_cross_glsl libspirv-cross-c-shared-dev CONFIG)
set(MORVANE_HLSL_COMPILER_LIBS glslang::glslang glslang::SPIRV glslang::glslang-default-resource-limits
    spirv-cross-glsl spirv-cross-core)
list(APPEND MORVANE_PRIVATE_LIBS GLEW::GLEW OpenGL::GL ${MORVANE_HLSL_COMPILER_LIBS})
