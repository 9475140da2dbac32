// Renderer3DCommandManager: the 3D renderer's frame recording. Every state change and draw
// becomes an 8-byte command into one list, its value into an array of its own kind; changes that
// change nothing are dropped, consecutive line draws merge, and every shader, texture and mesh a
// command names is kept alive until the frame is reset. Written once for both back ends, which
// differ only in two orders (BackendOrder); only the replay is a back end's own.
#pragma once
#include <array>
#include "base/Array.hpp"
#include "base/HashMap.hpp"
#include "base/Optional.hpp"
#include "geometry/Rect.hpp"
#include "graphics/BlendState.hpp"
#include "graphics/PixelShader.hpp"
#include "graphics/RasterizerState.hpp"
#include "graphics/RenderTexture.hpp"
#include "graphics/SamplerState.hpp"
#include "graphics/Texture.hpp"
#include "graphics/VertexShader.hpp"
#include "renderer3d/Mesh.hpp"
#include "renderer3d/detail/Renderer3DCommand.hpp"

namespace qrv
{
	// Setters and producers fill the list, flushStates completes it, the indexed readers serve the
	// replay, and reset starts over. A command's index goes to the reader of its type; for
	// samplers and textures the slot is the type code minus the code of slot 0. Call flushStates
	// before reading the list, since the last lines and state changes are otherwise still held
	// back. References from the readers last only until the next recording call or reset, as the
	// arrays may move.
	class Renderer3DCommandManager
	{
	public:
		// Chosen at construction and read by flushStates and reset. It moves commands within the
		// list but changes neither their values nor their indices.
		enum class BackendOrder : uint8
		{
			/// SetConstBuffer before the eye position; SetRT before InputLayout at a reset.
			GL4,

			/// SetConstBuffer after the UV transform; InputLayout before SetRT at a reset.
			D3D11,
		};

		// Tied to the command codes: vertex slots take 7 to 14 and pixel slots 15 to 22, right up
		// to ScissorRect at 23. A larger count would make codes and dirty bits overlap.
		static constexpr uint32 SamplerSlotCount = 8;

		// Bound to the codes in the same way: 34 to 41 for the vertex stage, 42 to 49 for the
		// pixel stage, then SetMesh at 50.
		static constexpr uint32 TextureSlotCount = 8;

		explicit Renderer3DCommandManager(BackendOrder order);

		// ---- Producers -------------------------------------------------------------------------------

		void pushDraw(uint32 startIndex, uint32 indexCount, const PSPerMaterial& material, uint32 materialCount);

		// Call it after the requestBuffer that made room for these lines, because that call may
		// flush and open a new batch. The count reaches the list only at the next flush.
		void pushLine3D(uint32 indexCount);

		void pushUpdateLine3DBuffers(uint32 batchIndex);

		// Reads numVectors Float4s from data during the call. The command itself is written by the
		// next flush, ahead of the draw that follows.
		void pushConstantBuffer(ShaderStage stage, uint32 slot, const ConstantBufferCore& buffer, const Float4* data, uint32 numVectors);

		/// Turns the pending line count and every changed state into commands.
		void flushStates();

		/// Empties the frame and starts the next list with one command per state.
		void reset();

		// ---- State setters ---------------------------------------------------------------------------

		void pushBlendState(const BlendState& state);
		void pushRasterizerState(const RasterizerState& state);
		void pushDepthStencilState(const DepthStencilState& state);
		// The slot is not checked in any of the slot functions and must be below 8; a larger one
		// would reach past the array and hit another state's bit.
		void pushVSSamplerState(const SamplerState& state, uint32 slot);
		void pushPSSamplerState(const SamplerState& state, uint32 slot);
		void pushScissorRect(const Rect& rect);
		void pushViewport(const Optional<Rect>& viewport);
		// An empty optional is a value like any other and is recorded as a change when a target
		// was set before.
		void pushRenderTarget(const Optional<RenderTexture>& renderTarget);
		void pushInputLayout(uint32 layout);
		// Shares its track with pushCustomVS, so whichever is called last before a flush wins.
		void pushEngineVS(uint64 id);
		void pushCustomVS(const VertexShader& vs);
		void pushEnginePS(uint64 id);
		void pushCustomPS(const PixelShader& ps);
		void pushCameraTransform(const Mat4x4& matrix);
		void pushEyePosition(const Float3& position);
		void pushLocalTransform(const Mat4x4& matrix);
		void pushUVTransform(const Float4& uvTransform);
		void pushVSTexture(uint32 slot, const Texture& texture);
		void clearVSTexture(uint32 slot);
		void pushPSTexture(uint32 slot, const Texture& texture);
		void clearPSTexture(uint32 slot);
		void pushMesh(const Mesh& mesh);
		void clearMesh();
		void pushGlobalAmbientColor(const Float3& color);
		void pushSunDirection(const Float3& direction);
		void pushSunColor(const Float3& color);

		// ---- Readers (indices unchecked) -------------------------------------------------------------

		[[nodiscard]] const Array<Renderer3DCommand>& getCommands() const noexcept { return m_commands; }
		// Counts only line draws that are already in the list; lines still pending do not show
		// until flushStates has run.
		[[nodiscard]] bool hasDraw() const noexcept { return (not m_draws.isEmpty()) || (not m_lineIndexCounts.isEmpty()); }

		[[nodiscard]] const MeshDrawParams& getDraw(size_t i) const { return m_draws[i]; }
		[[nodiscard]] uint32 getLine3DIndexCount(size_t i) const { return m_lineIndexCounts[i]; }
		// Takes the index of the Draw command, the same as getDraw.
		[[nodiscard]] const PSPerMaterial& getMaterial(size_t i) const { return m_materials[i]; }
		// Value 0 is the one the frame began with; later ones follow in the order of their
		// commands.
		[[nodiscard]] const BlendState& getBlendState(size_t i) const { return m_blend.values[i]; }
		[[nodiscard]] const RasterizerState& getRasterizerState(size_t i) const { return m_rasterizer.values[i]; }
		[[nodiscard]] const DepthStencilState& getDepthStencilState(size_t i) const { return m_depthStencil.values[i]; }
		// For a command with code 10 the slot is 10 - 7 = 3. Each slot numbers its values
		// separately.
		[[nodiscard]] const SamplerState& getVSSamplerState(uint32 slot, size_t i) const { return m_vsSamplers[slot].values[i]; }
		[[nodiscard]] const SamplerState& getPSSamplerState(uint32 slot, size_t i) const { return m_psSamplers[slot].values[i]; }
		[[nodiscard]] const Rect& getScissorRect(size_t i) const { return m_scissor.values[i]; }
		[[nodiscard]] const Optional<Rect>& getViewport(size_t i) const { return m_viewport.values[i]; }
		[[nodiscard]] const Optional<RenderTexture>& getRenderTarget(size_t i) const { return m_renderTarget.values[i]; }
		[[nodiscard]] uint32 getInputLayout(size_t i) const { return m_inputLayout.values[i]; }
		[[nodiscard]] uint64 getVS(size_t i) const { return m_vs.values[i]; }
		[[nodiscard]] uint64 getPS(size_t i) const { return m_ps.values[i]; }
		[[nodiscard]] const Mat4x4& getCameraTransform(size_t i) const { return m_camera.values[i]; }
		[[nodiscard]] const Float3& getEyePosition(size_t i) const { return m_eye.values[i]; }
		[[nodiscard]] const Mat4x4& getLocalTransform(size_t i) const { return m_local.values[i]; }
		[[nodiscard]] const Float4& getUVTransform(size_t i) const { return m_uv.values[i]; }
		[[nodiscard]] const ConstantBufferCommand3D& getConstantBuffer(size_t i) const { return m_constantBuffers[i]; }
		// Takes the offset stored in the ConstantBufferCommand3D, not a command's index. The
		// pointer is good until the pool next grows or is reset.
		[[nodiscard]] const Float4* getConstantBufferData(size_t offset) const { return (m_constantBufferData.data() + offset); }
		[[nodiscard]] uint64 getVSTexture(uint32 slot, size_t i) const { return m_vsTextures[slot].values[i]; }
		// A command with code 45 means slot 45 - 42 = 3.
		[[nodiscard]] uint64 getPSTexture(uint32 slot, size_t i) const { return m_psTextures[slot].values[i]; }
		[[nodiscard]] uint64 getMesh(size_t i) const { return m_mesh.values[i]; }
		[[nodiscard]] const Float3& getGlobalAmbientColor(size_t i) const { return m_ambient.values[i]; }
		[[nodiscard]] const Float3& getSunDirection(size_t i) const { return m_sunDirection.values[i]; }
		[[nodiscard]] const Float3& getSunColor(size_t i) const { return m_sunColor.values[i]; }

		// ---- Current values --------------------------------------------------------------------------

		[[nodiscard]] const BlendState& getCurrentBlendState() const noexcept { return m_blend.current; }
		// The getCurrent functions give the value last set, even if no command holds it yet, and
		// after reset the value the new frame starts with.
		[[nodiscard]] const RasterizerState& getCurrentRasterizerState() const noexcept { return m_rasterizer.current; }
		[[nodiscard]] const DepthStencilState& getCurrentDepthStencilState() const noexcept { return m_depthStencil.current; }
		[[nodiscard]] const SamplerState& getCurrentVSSamplerState(uint32 slot) const { return m_vsSamplers[slot].current; }
		[[nodiscard]] const SamplerState& getCurrentPSSamplerState(uint32 slot) const { return m_psSamplers[slot].current; }
		[[nodiscard]] const Rect& getCurrentScissorRect() const noexcept { return m_scissor.current; }
		[[nodiscard]] const Optional<Rect>& getCurrentViewport() const noexcept { return m_viewport.current; }
		[[nodiscard]] const Optional<RenderTexture>& getCurrentRenderTarget() const noexcept { return m_renderTarget.current; }
		[[nodiscard]] const Mat4x4& getCurrentCameraTransform() const noexcept { return m_camera.current; }
		[[nodiscard]] const Float3& getCurrentEyePosition() const noexcept { return m_eye.current; }
		[[nodiscard]] const Mat4x4& getCurrentLocalTransform() const noexcept { return m_local.current; }
		[[nodiscard]] const Float4& getCurrentUVTransform() const noexcept { return m_uv.current; }
		[[nodiscard]] std::array<uint64, TextureSlotCount> getCurrentVSTextures() const noexcept;
		[[nodiscard]] std::array<uint64, TextureSlotCount> getCurrentPSTextures() const noexcept;
		[[nodiscard]] uint64 getCurrentMesh() const noexcept { return m_mesh.current; }
		[[nodiscard]] const Float3& getCurrentGlobalAmbientColor() const noexcept { return m_ambient.current; }
		[[nodiscard]] const Float3& getCurrentSunDirection() const noexcept { return m_sunDirection.current; }
		[[nodiscard]] const Float3& getCurrentSunColor() const noexcept { return m_sunColor.current; }

	private:
		// One state: its values in command order (never empty) and the value most recently set.
		template <class Type>
		struct Track
		{
			// The index in a command points into this array. At least one value must stay, as push
			// and reset both call back() on it.
			Array<Type> values;

			// May be ahead of values.back() while the state's dirty bit is set; emit then appends
			// it.
			Type current;

			// Lets std::array build its tracks before the constructor of the manager fills them.
			// The one default value keeps the array from being empty.
			Track()
				: values(1), current{} {}

			// Both members start equal, which matches a clear dirty bit.
			explicit Track(const Type& initial)
				: values{ initial }, current{ initial } {}
		};

		BackendOrder m_order;

		Array<Renderer3DCommand> m_commands;

		// Bit n stands for command code n. The highest code is 53, so 64 bits are enough; a code
		// of 64 or more would not fit.
		uint64 m_dirty = 0;

		// Indices of lines pushed since the last flush. They belong to the states recorded before
		// them, never to the ones now dirty.
		uint32 m_pendingLineIndexCount = 0;

		Array<MeshDrawParams> m_draws;

		Array<PSPerMaterial> m_materials;

		// One sum for each DrawLine3D command, which may cover many pushLine3D calls.
		Array<uint32> m_lineIndexCounts;

		Array<ConstantBufferCommand3D> m_constantBuffers;

		// The vectors of all constant buffers of the frame, end to end. Commands refer to them by
		// offset because growth may move the storage.
		Array<Float4> m_constantBufferData;

		Track<BlendState> m_blend;
		Track<RasterizerState> m_rasterizer;
		Track<DepthStencilState> m_depthStencil;
		std::array<Track<SamplerState>, SamplerSlotCount> m_vsSamplers;
		std::array<Track<SamplerState>, SamplerSlotCount> m_psSamplers;
		Track<Rect> m_scissor;
		Track<Optional<Rect>> m_viewport;
		// Holds the render textures themselves, and the last recorded one is carried over a reset,
		// so it lives on into the next frame.
		Track<Optional<RenderTexture>> m_renderTarget;
		Track<uint32> m_inputLayout;
		// Ids only for shaders, textures and the mesh; their lifetime rests on the maps below.
		Track<uint64> m_vs;
		Track<uint64> m_ps;
		Track<Mat4x4> m_camera;
		Track<Float3> m_eye;
		Track<Mat4x4> m_local;
		Track<Float4> m_uv;
		std::array<Track<uint64>, TextureSlotCount> m_vsTextures;
		std::array<Track<uint64>, TextureSlotCount> m_psTextures;
		Track<uint64> m_mesh;
		Track<Float3> m_ambient;
		Track<Float3> m_sunDirection;
		Track<Float3> m_sunColor;

		// The four maps hold one handle per id and are emptied together by reset, after which no
		// track still holds an old id.
		HashMap<uint64, VertexShader> m_keepVS;
		HashMap<uint64, PixelShader> m_keepPS;
		HashMap<uint64, Texture> m_keepTextures;
		HashMap<uint64, Mesh> m_keepMeshes;

		/// The dirty-bit protocol; true when the value differs from the last recorded one.
		template <class Type, class Equal>
		bool push(uint32 code, Track<Type>& track, const Type& value, Equal equal);

		// Appends the current value and its command if the state is dirty. It leaves the bit set,
		// so it must run just once per state in a flush.
		template <class Type>
		void emit(uint32 code, Track<Type>& track);

		// Writes the opening command of a state for a new frame, whether or not it changed. It is
		// for reset alone, as it assumes a track of one value.
		template <class Type>
		void restart(uint32 code, Track<Type>& track);

		// The 1 has to be 64 bits wide: codes such as SetConstBuffer at 33 lie beyond a 32-bit
		// shift.
		void setBit(uint32 code) noexcept { m_dirty |= (uint64{ 1 } << code); }

		[[nodiscard]] bool isDirty(uint32 code) const noexcept { return ((m_dirty >> code) & 1u) != 0; }
	};
}
