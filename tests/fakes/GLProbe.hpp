// Direct looks at the current GL context for the display tests of the OpenGL back end, so the test
// code itself never sees GL's headers. Every call needs a current context.
#pragma once
#include <vector>
#include "base/Common.hpp"
#include "geometry/Color.hpp"
#include "geometry/Point.hpp"

namespace qrv::fakes::gl
{
	/// One pixel of the default framebuffer, (x, y) counted from its top-left corner.
	[[nodiscard]] Color ReadDefaultFramebufferPixel(int32 x, int32 y);

	/// A rectangle of the default framebuffer as RGBA bytes, its top row first.
	[[nodiscard]] std::vector<uint8> ReadDefaultFramebuffer(int32 x, int32 y, int32 width, int32 height);

	/// A whole framebuffer as stored (row 0 is its first row), resolved first through a single-sampled
	/// framebuffer of the probe's own, so a multisampled scene can be read too.
	[[nodiscard]] std::vector<Color> ReadFramebufferResolved(uint32 frameBuffer, Point size);

	/// Clears rows [top, top + height) of a framebuffer to a colour (row 0 is the scene's top row).
	void ClearFramebufferRows(uint32 frameBuffer, Point size, int32 top, int32 height, const Color& color);

	/// One texel of level 0 of a 2D texture, (x, y) in GL's own rows.
	[[nodiscard]] Color ReadTexel(uint32 texture, int32 x, int32 y);

	/// Draws 3 vertices with the two separable programs into a framebuffer of the given size, the
	/// texture on unit 0, blending off.
	void DrawWithPrograms(uint32 vertexProgram, uint32 pixelProgram, uint32 frameBuffer, Point size, uint32 texture);

	/// Binds a 2D texture to a texture unit.
	void BindTexture(uint32 unit, uint32 texture);

	[[nodiscard]] bool IsTexture(uint32 name);

	[[nodiscard]] bool IsFramebuffer(uint32 name);

	[[nodiscard]] bool IsSampler(uint32 name);

	[[nodiscard]] bool IsBuffer(uint32 name);

	[[nodiscard]] bool IsProgram(uint32 name);

	[[nodiscard]] bool IsVertexArray(uint32 name);

	/// GL_UNIFORM_BLOCK_BINDING of the named block of a program.
	[[nodiscard]] int32 UniformBlockBinding(uint32 program, const char* blockName);

	/// The integer value of a uniform (a sampler's texture unit).
	[[nodiscard]] int32 UniformInt(uint32 program, const char* name);

	/// The buffer bound at an indexed uniform-buffer binding point.
	[[nodiscard]] uint32 UniformBufferBinding(uint32 index);

	/// Queries of the current GL state the appliers set.
	[[nodiscard]] bool IsEnabled(uint32 capability);

	[[nodiscard]] int32 GetInteger(uint32 name);

	/// GL enum values the tests compare with.
	namespace Enum
	{
		inline constexpr uint32 Blend = 0x0BE2;
		inline constexpr uint32 ScissorTest = 0x0C11;
		inline constexpr uint32 CullFace = 0x0B44;
		inline constexpr uint32 CullFaceMode = 0x0B45;
		inline constexpr uint32 FrontFace = 0x0B46;
		inline constexpr uint32 BlendSrcRGB = 0x80C9;
		inline constexpr uint32 BlendDstRGB = 0x80C8;
		inline constexpr uint32 BlendSrcAlpha = 0x80CB;
		inline constexpr uint32 BlendDstAlpha = 0x80CA;
		inline constexpr uint32 BlendEquationRGB = 0x8009;
		inline constexpr uint32 SrcAlpha = 0x0302;
		inline constexpr uint32 OneMinusSrcAlpha = 0x0303;
		inline constexpr uint32 Zero = 0;
		inline constexpr uint32 One = 1;
		inline constexpr uint32 FuncAdd = 0x8006;
		inline constexpr uint32 Back = 0x0405;
		inline constexpr uint32 CW = 0x0900;
		inline constexpr uint32 SamplerBinding = 0x8919;
		inline constexpr uint32 ActiveTexture = 0x84E0;
		inline constexpr uint32 Texture0 = 0x84C0;
		inline constexpr uint32 ArrayBufferBinding = 0x8894;
		inline constexpr uint32 VertexArrayBinding = 0x85B5;
		inline constexpr uint32 ArrayBuffer = 0x8892;
		inline constexpr uint32 ElementArrayBuffer = 0x8893;
	}

	/// The sampler bound to a texture unit.
	[[nodiscard]] uint32 SamplerBoundToUnit(uint32 unit);

	/// Makes GL record an error (an invalid enum) `count` times.
	void ProvokeErrors(int32 count);

	/// Reads and drops every pending GL error; returns how many there were.
	size_t DrainErrors();

	/// While it lives, multisampled textures get no storage, as from a driver short of memory: a
	/// framebuffer over one is incomplete.
	class RefusedMultisampleStorage
	{
	public:
		RefusedMultisampleStorage();

		~RefusedMultisampleStorage();

		RefusedMultisampleStorage(const RefusedMultisampleStorage&) = delete;

		RefusedMultisampleStorage& operator=(const RefusedMultisampleStorage&) = delete;

	private:
		void* m_real;
	};

	/// While it lives, a store of exactly `size` bytes asked for a buffer bound to `target` is not
	/// given, as from a driver short of memory (the buffer keeps the store it had); every other store
	/// is made. One at a time.
	class RefusedBufferStore
	{
	public:
		RefusedBufferStore(uint32 target, int64 size);

		~RefusedBufferStore();

		RefusedBufferStore(const RefusedBufferStore&) = delete;

		RefusedBufferStore& operator=(const RefusedBufferStore&) = delete;
	};
}
