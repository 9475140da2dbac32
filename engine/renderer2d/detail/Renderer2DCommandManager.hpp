// Renderer2DCommandManager: one frame of 2D drawing as a flat list of commands for the replay.
//
// Every state is kept twice: its current value (what the program set last) and a history (the
// values already written out as commands this frame). Draws only grow a pending index count; a
// draw that follows a state change first writes the pending count and the changed states out, so
// consecutive draws that share all states become one Draw command, and a state set back to the
// value already recorded produces nothing. The list of each frame starts with a full set of state
// commands, so the replay begins from a known device state.
//
// The same manager serves every back end; only the replay differs.
#pragma once
#include <array>
#include <memory>
#include "base/Array.hpp"
#include "base/HashMap.hpp"
#include "base/Optional.hpp"
#include "geometry/Mat3x2.hpp"
#include "geometry/Rect.hpp"
#include "geometry/Vector4D.hpp"
#include "graphics/Texture.hpp"
#include "graphics/BlendState.hpp"
#include "graphics/RasterizerState.hpp"
#include "renderer2d/detail/Renderer2DCommand.hpp"
#include "graphics/SamplerState.hpp"
#include "renderer2d/Vertex2D.hpp"

namespace qrv
{
	/// Texture, shader and render-target ids of the recording; NoneID (all bits set) means none.
	inline constexpr uint64 NoneID = ~uint64{ 0 };

	/// The three distance-field constants of the text shaders.
	struct SDFParameters
	{
		Float4 param{ 0.5f, 0.5f, 0.0f, 0.0f };

		Float4 outlineColor{ 0.0f, 0.0f, 0.0f, 1.0f };

		Float4 shadowColor{ 0.0f, 0.0f, 0.0f, 0.5f };

		// Component by component; a NaN component is never equal.
		[[nodiscard]] friend constexpr bool operator ==(const SDFParameters&, const SDFParameters&) noexcept = default;
	};

	/// A custom constant buffer for one frame: its data lives in the manager's pool.
	struct ConstantBufferCommand
	{
		ShaderStage stage = ShaderStage::Vertex;

		uint32 slot = 0;

		uint32 offset = 0;

		uint32 vectorCount = 0;

		// The back end's buffer; kept alive until the manager is reset.
		std::shared_ptr<const void> buffer;
	};

	class Renderer2DCommandManager
	{
	public:

		static constexpr uint32 SlotCount = 8;

		// Runs the first per-frame reset, so the first frame starts with a full set of state commands.
		Renderer2DCommandManager();

		// ---- Recording -------------------------------------------------------------------------------

		// Inline: every shape ends here, and a draw like the one before only grows the pending count.
		void pushDraw(const Vertex2D::IndexType indexCount)
		{
			if (m_dirty)
			{
				flushStates();
			}

			m_pendingIndexCount += indexCount;
		}

		void pushDrawNull(uint32 vertexCount);

		void pushUpdateBuffers(uint32 batchIndex);

		void pushConstantBuffer(ShaderStage stage, uint32 slot, std::shared_ptr<const void> buffer, const float* data, uint32 vectorCount);

		void flushStates();

		void reset();

		// ---- States ----------------------------------------------------------------------------------

		void pushColorMul(const Float4& color);

		void pushColorAdd(const Float4& color);

		void pushBlendState(const BlendState& state);

		void pushRasterizerState(const RasterizerState& state);

		void pushVSSamplerState(const SamplerState& state, uint32 slot);

		void pushPSSamplerState(const SamplerState& state, uint32 slot);

		void pushScissorRect(const Rect& rect);

		void pushViewport(const Optional<Rect>& viewport);

		void pushSDFParameters(const SDFParameters& parameters);

		void pushInternalPSConstants(const Float4& constants);

		// NoneID: the scene buffer. The target stays alive until the reset.
		void pushRenderTarget(uint64 renderTargetID, std::shared_ptr<const Texture> target = nullptr);

		void pushEngineVS(uint64 shaderID);

		void pushEnginePS(uint64 shaderID);

		// As the engine forms, and the handle stays alive until the reset.
		void pushCustomVS(uint64 shaderID, std::shared_ptr<const void> handle);

		void pushCustomPS(uint64 shaderID, std::shared_ptr<const void> handle);

		void pushVSTexture(uint32 slot, const Texture& texture);

		void pushPSTexture(uint32 slot, const Texture& texture);

		void clearVSTexture(uint32 slot);

		void clearPSTexture(uint32 slot);

		void pushLocalTransform(const Mat3x2& local);

		void pushCameraTransform(const Mat3x2& camera);

		// ---- Current values --------------------------------------------------------------------------

		[[nodiscard]] const Float4& getColorMul() const noexcept { return m_current.colorMul; }

		[[nodiscard]] const Float4& getColorAdd() const noexcept { return m_current.colorAdd; }

		[[nodiscard]] const BlendState& getBlendState() const noexcept { return m_current.blend; }

		[[nodiscard]] const RasterizerState& getRasterizerState() const noexcept { return m_current.rasterizer; }

		[[nodiscard]] const SamplerState& getVSSamplerState(uint32 slot) const noexcept { return m_current.vsSamplers[slot]; }

		[[nodiscard]] const SamplerState& getPSSamplerState(uint32 slot) const noexcept { return m_current.psSamplers[slot]; }

		[[nodiscard]] const Rect& getScissorRect() const noexcept { return m_current.scissor; }

		[[nodiscard]] const Optional<Rect>& getViewport() const noexcept { return m_current.viewport; }

		[[nodiscard]] const SDFParameters& getSDFParameters() const noexcept { return m_current.sdf; }

		[[nodiscard]] const Float4& getInternalPSConstants() const noexcept { return m_current.internalPS; }

		[[nodiscard]] uint64 getRenderTarget() const noexcept { return m_current.renderTarget; }

		[[nodiscard]] uint64 getVS() const noexcept { return m_current.vs; }

		[[nodiscard]] uint64 getPS() const noexcept { return m_current.ps; }

		[[nodiscard]] uint64 getVSTextureID(uint32 slot) const noexcept { return m_current.vsTextures[slot]; }

		[[nodiscard]] uint64 getPSTextureID(uint32 slot) const noexcept { return m_current.psTextures[slot]; }

		[[nodiscard]] const Mat3x2& getLocalTransform() const noexcept { return m_localTransform; }

		[[nodiscard]] const Mat3x2& getCameraTransform() const noexcept { return m_cameraTransform; }

		[[nodiscard]] const Mat3x2& getCombinedTransform() const noexcept { return m_current.transform; }

		[[nodiscard]] float getMaxScaling() const noexcept { return m_maxScaling; }

		// ---- For the replay --------------------------------------------------------------------------

		[[nodiscard]] const Array<Renderer2DCommand>& getCommands() const noexcept { return m_commands; }

		[[nodiscard]] uint32 getDraw(uint32 index) const { return m_draws[index]; }

		[[nodiscard]] uint32 getNullDraw(uint32 index) const { return m_nullDraws[index]; }

		/// The indices of every recorded draw and the vertices of every draw without vertex buffers.
		[[nodiscard]] uint32 getDrawnVertexCount() const noexcept;

		[[nodiscard]] const Float4& getColorMul(uint32 index) const { return m_history.colorMul[index]; }

		[[nodiscard]] const Float4& getColorAdd(uint32 index) const { return m_history.colorAdd[index]; }

		[[nodiscard]] const BlendState& getBlendState(uint32 index) const { return m_history.blend[index]; }

		[[nodiscard]] const RasterizerState& getRasterizerState(uint32 index) const { return m_history.rasterizer[index]; }

		[[nodiscard]] const SamplerState& getVSSamplerState(uint32 slot, uint32 index) const { return m_history.vsSamplers[slot][index]; }

		[[nodiscard]] const SamplerState& getPSSamplerState(uint32 slot, uint32 index) const { return m_history.psSamplers[slot][index]; }

		[[nodiscard]] const Rect& getScissorRect(uint32 index) const { return m_history.scissor[index]; }

		[[nodiscard]] const Optional<Rect>& getViewport(uint32 index) const { return m_history.viewport[index]; }

		[[nodiscard]] const SDFParameters& getSDFParameters(uint32 index) const { return m_history.sdf[index]; }

		[[nodiscard]] const Float4& getInternalPSConstants(uint32 index) const { return m_history.internalPS[index]; }

		[[nodiscard]] uint64 getRenderTarget(uint32 index) const { return m_history.renderTarget[index]; }

		[[nodiscard]] uint64 getVS(uint32 index) const { return m_history.vs[index]; }

		[[nodiscard]] uint64 getPS(uint32 index) const { return m_history.ps[index]; }

		[[nodiscard]] const Mat3x2& getCombinedTransform(uint32 index) const { return m_history.transform[index]; }

		[[nodiscard]] uint64 getVSTextureID(uint32 slot, uint32 index) const { return m_history.vsTextures[slot][index]; }

		[[nodiscard]] uint64 getPSTextureID(uint32 slot, uint32 index) const { return m_history.psTextures[slot][index]; }

		// A texture named by this frame's commands; null when the id is not one of them.
		[[nodiscard]] const Texture* getTexture(uint64 textureID) const;

		// A render target named by this frame's commands; null when the id is not one of them.
		[[nodiscard]] const Texture* getRenderTargetTexture(uint64 renderTargetID) const;

		[[nodiscard]] const ConstantBufferCommand& getConstantBuffer(uint32 index) const { return m_constantBuffers[index]; }

		[[nodiscard]] const Float4* getConstantBufferData(uint32 offset) const { return (m_constantBufferData.data() + offset); }

		[[nodiscard]] uint64 dirtyMask() const noexcept { return m_dirty; }

	private:

		struct Values
		{
			Float4 colorMul{ 1.0f, 1.0f, 1.0f, 1.0f };
			Float4 colorAdd{ 0.0f, 0.0f, 0.0f, 0.0f };
			BlendState blend{};
			RasterizerState rasterizer{ RasterizerState::Default2D };
			std::array<SamplerState, SlotCount> vsSamplers{};
			std::array<SamplerState, SlotCount> psSamplers{};
			Rect scissor{ 0, 0, 0, 0 };
			Optional<Rect> viewport;
			SDFParameters sdf{};
			Float4 internalPS{ 0.0f, 0.0f, 0.0f, 0.0f };
			uint64 renderTarget = NoneID;
			uint64 vs = NoneID;
			uint64 ps = NoneID;
			Mat3x2 transform = Mat3x2::Identity();
			std::array<uint64, SlotCount> vsTextures;
			std::array<uint64, SlotCount> psTextures;
		};

		struct Histories
		{
			Array<Float4> colorMul;
			Array<Float4> colorAdd;
			Array<BlendState> blend;
			Array<RasterizerState> rasterizer;
			std::array<Array<SamplerState>, SlotCount> vsSamplers;
			std::array<Array<SamplerState>, SlotCount> psSamplers;
			Array<Rect> scissor;
			Array<Optional<Rect>> viewport;
			Array<SDFParameters> sdf;
			Array<Float4> internalPS;
			Array<uint64> renderTarget;
			Array<uint64> vs;
			Array<uint64> ps;
			Array<Mat3x2> transform;
			std::array<Array<uint64>, SlotCount> vsTextures;
			std::array<Array<uint64>, SlotCount> psTextures;
		};

		Array<Renderer2DCommand> m_commands;

		uint64 m_dirty = 0;

		Array<uint32> m_draws;

		Array<uint32> m_nullDraws;

		Histories m_history;

		Array<Float4> m_constantBufferData;

		Array<ConstantBufferCommand> m_constantBuffers;

		uint32 m_pendingIndexCount = 0;

		Values m_current;

		Mat3x2 m_localTransform = Mat3x2::Identity();

		Mat3x2 m_cameraTransform = Mat3x2::Identity();

		float m_maxScaling = 1.0f;

		// One table per stage: vertex and pixel shader ids are counted apart and overlap.
		HashMap<uint64, std::shared_ptr<const void>> m_keptVertexShaders;

		HashMap<uint64, std::shared_ptr<const void>> m_keptPixelShaders;

		HashMap<uint64, Texture> m_keptTextures;

		HashMap<uint64, std::shared_ptr<const Texture>> m_keptRenderTargets;

		template <class Type, class Equal>
		bool apply(Renderer2DCommandType type, Type& current, const Array<Type>& history, const Type& value, Equal equal);

		template <class Type>
		bool apply(Renderer2DCommandType type, Type& current, const Array<Type>& history, const Type& value);

		void setTransform(const Mat3x2& local, const Mat3x2& camera, bool localChanged);

		template <class Type>
		void write(Renderer2DCommandType type, Array<Type>& history, const Type& value);
	};
}
