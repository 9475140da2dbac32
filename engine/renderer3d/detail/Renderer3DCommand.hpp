// The 3D command list's records: an 8-byte command (a type code and the index of its value in the
// type's value array) and the values of the mesh-draw and constant-buffer commands.
#pragma once
#include "base/Common.hpp"
#include "graphics/ConstantBufferCore.hpp"
#include "renderer2d/detail/Renderer2DCommandManager.hpp"
#include "renderer3d/detail/Renderer3DConstants.hpp"

namespace qrv
{
	/// The code of every state is also the number of its dirty bit.
	enum class Renderer3DCommandType : uint32
	{
		Null = 0,
		UpdateLine3DBuffers = 1,
		Draw = 2,
		DrawLine3D = 3,
		BlendState = 4,
		RasterizerState = 5,
		DepthStencilState = 6,
		VSSamplerState0 = 7,
		PSSamplerState0 = 15,
		ScissorRect = 23,
		Viewport = 24,
		SetRT = 25,
		InputLayout = 26,
		SetVS = 27,
		SetPS = 28,
		CameraTransform = 29,
		EyePosition = 30,
		ObjectTransform = 31,
		UVTransform = 32,
		SetConstBuffer = 33,
		VSTexture0 = 34,
		PSTexture0 = 42,
		SetMesh = 50,
		GlobalAmbientColor = 51,
		SunDirection = 52,
		SunColor = 53,
	};

	struct Renderer3DCommand
	{
		Renderer3DCommandType type = Renderer3DCommandType::Null;

		/// The value's position in its array; the batch number for UpdateLine3DBuffers.
		uint32 index = 0;

		[[nodiscard]] friend constexpr bool operator==(const Renderer3DCommand&, const Renderer3DCommand&) noexcept = default;
	};

	static_assert(sizeof(Renderer3DCommand) == 8);

	struct MeshDrawParams
	{
		uint32 startIndex = 0;

		uint32 indexCount = 0;

		uint32 materialCount = 0;
	};

	struct ConstantBufferCommand3D
	{
		ShaderStage stage = ShaderStage::Vertex;

		uint32 slot = 0;

		/// The first Float4 in the data pool.
		uint32 offset = 0;

		uint32 numVectors = 0;

		/// Shares the buffer's GPU side until the frame is reset.
		ConstantBufferCore buffer;
	};
}
