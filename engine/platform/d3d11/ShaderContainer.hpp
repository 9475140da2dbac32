// The layer's "compiled bytecode": the 4 bytes "DXBC", then the translated GLSL and the input
// signature. Little-endian:
//   "DXBC" | u32 format version (1) | u32 stage (0 vertex, 1 pixel) | u32 GLSL length | GLSL bytes
//   | u32 input count | per input: u32 location, u32 semantic index, u32 name length, name bytes
// The GLSL carries its own bindings: vertex-stage constant buffer b<s> at uniform binding s, pixel
// stage at s + 12; pixel-stage texture t<s> at texture unit s, vertex stage at s + 8 (PixelTextureUnit,
// VertexTextureUnit).
#pragma once
#include <optional>
#include <string>
#include <vector>
#include "base/Common.hpp"

namespace qrv::d3d11
{
	enum class ShaderStageKind : uint32
	{
		Vertex = 0,
		Pixel = 1,
	};

	struct ShaderInput
	{
		/// Upper-case semantic name without its index ("POSITION", "TEXCOORD").
		std::string semanticName;
		uint32 semanticIndex = 0;
		uint32 location = 0;
	};

	struct ShaderContainer
	{
		ShaderStageKind stage = ShaderStageKind::Vertex;
		std::string glsl;
		std::vector<ShaderInput> inputs;

		[[nodiscard]] std::vector<uint8> serialize() const;

		/// Nothing when the bytes are not a whole container of this format.
		[[nodiscard]] static std::optional<ShaderContainer> Parse(const void* data, size_t size);
	};

	inline constexpr uint32 VertexTextureUnitOffset = 8;
	inline constexpr uint32 PixelUniformBindingOffset = 12;

	/// The texture unit of a pixel-stage texture slot: s for 0 to 7, then from 16 on.
	[[nodiscard]] constexpr uint32 PixelTextureUnit(const uint32 slot) noexcept
	{
		return ((slot < 8) ? slot : (slot + 8));
	}

	/// The texture unit of a vertex-stage texture slot: s + 8 for 0 to 7, then from 24 on.
	[[nodiscard]] constexpr uint32 VertexTextureUnit(const uint32 slot) noexcept
	{
		return ((slot < 8) ? (slot + VertexTextureUnitOffset) : (slot + 16));
	}
}
