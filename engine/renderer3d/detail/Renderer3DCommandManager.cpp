/*
 * Records a frame as commands while holding state changes back until something needs them. A
 * setter goes through push, which stores the value as current and sets or clears the state's dirty
 * bit. Draws, lines, batch updates and constant buffers run flushStates first where needed; it
 * emits the changed states in a fixed order and clears the bits. Between calls, a clear bit means
 * that the current value is the last recorded one. reset must wait until the replay is done,
 * because it drops the values and the kept objects before it opens the next list.
 */
#include "renderer3d/detail/Renderer3DCommandManager.hpp"

namespace qrv
{
	namespace
	{
		constexpr uint32 Code(const Renderer3DCommandType type) noexcept { return static_cast<uint32>(type); }

		constexpr BlendState Default3DBlend{ 0x220E262Eu };
		constexpr DepthStencilState Default3DDepth{ 0x00070101u };
		constexpr Float4 NoUVTransform{ 1, 1, 0, 0 };

		// Ordinary float equality: a NaN component never compares equal.
		template <class Type>
		[[nodiscard]] bool Equal(const Type& a, const Type& b) { return (a == b); }

		// Targets are compared by id, so two handles to one render texture count as no change. Two
		// empty optionals are equal, and the has_value test keeps id() from being reached when
		// just one is empty.
		[[nodiscard]] bool SameTarget(const Optional<RenderTexture>& a, const Optional<RenderTexture>& b)
		{
			if (a.has_value() != b.has_value())
			{
				return false;
			}

			return (not a) || (a->id() == b->id());
		}
	}

	// Gives every single state its starting value; the slot arrays follow in the body. The sun
	// direction is (1, 1, -2) divided by the square root of 6, a vector of length 1.
	Renderer3DCommandManager::Renderer3DCommandManager(const BackendOrder order)
		: m_order{ order }
		, m_blend{ Default3DBlend }
		, m_rasterizer{ RasterizerState{ RasterizerState::SolidCullBack } }
		, m_depthStencil{ Default3DDepth }
		, m_scissor{ Rect{ 0, 0, 0, 0 } }
		, m_viewport{ none }
		, m_renderTarget{ none }
		, m_inputLayout{ 0u }
		, m_vs{ NoneID }
		, m_ps{ NoneID }
		, m_camera{ Mat4x4::Identity() }
		, m_eye{ Float3{ 0, 0, 0 } }
		, m_local{ Mat4x4::Identity() }
		, m_uv{ NoUVTransform }
		, m_mesh{ NoneID }
		, m_ambient{ Float3{ 0.5f, 0.5f, 0.5f } }
		, m_sunDirection{ Float3{ 0.40824830532073975f, 0.40824830532073975f, -0.8164966106414795f } }
		, m_sunColor{ Float3{ 1, 1, 1 } }
	{
		// The arrays were built with default tracks. Each is replaced here so that the value reset
		// carries over is the intended starting one.
		for (uint32 slot = 0; slot < SamplerSlotCount; ++slot)
		{
			m_vsSamplers[slot] = Track<SamplerState>{ SamplerState{ SamplerState::RepeatAniso } };
			m_psSamplers[slot] = Track<SamplerState>{ SamplerState{ SamplerState::RepeatAniso } };
		}

		for (uint32 slot = 0; slot < TextureSlotCount; ++slot)
		{
			m_vsTextures[slot] = Track<uint64>{ NoneID };
			m_psTextures[slot] = Track<uint64>{ NoneID };
		}

		// reset reads the last value of each track and m_order, so both must be set by now. It
		// leaves the opening list of the first frame ready.
		reset();
	}

	// ---- The dirty-bit protocol ---------------------------------------------------------------------

	template <class Type, class EqualFn>
	bool Renderer3DCommandManager::push(const uint32 code, Track<Type>& track, const Type& value, EqualFn equal)
	{
		// A set bit means that current has moved away from the recorded value. With A recorded,
		// pushing B sets the bit; pushing A again clears it and no command results; pushing C
		// instead overwrites B, which is then never recorded.
		if (isDirty(code))
		{
			track.current = value;

			// Back to the recorded value: the pending change is undone.
			if (equal(value, track.values.back()))
			{
				m_dirty &= ~(uint64{ 1 } << code);
				return false;
			}

			return true;
		}

		// With the bit clear, current is also the last recorded value, so one comparison is
		// enough. A value with a NaN component fails it every time and is recorded again at the
		// next flush.
		if (equal(value, track.current))
		{
			return false;
		}

		track.current = value;
		setBit(code);
		return true;
	}

	template <class Type>
	void Renderer3DCommandManager::emit(const uint32 code, Track<Type>& track)
	{
		if (isDirty(code))
		{
			// The size before push_back is the new value's position. reset leaves one value, so
			// the first change of a frame gets index 1 and the second index 2. The bit stays set
			// here; flushStates clears them all at its end.
			m_commands.push_back({ static_cast<Renderer3DCommandType>(code), static_cast<uint32>(track.values.size()) });
			track.values.push_back(track.current);
		}
	}

	template <class Type>
	void Renderer3DCommandManager::restart(const uint32 code, Track<Type>& track)
	{
		// Index 0 is right only because reset has already cut the track to one value. Taking
		// current from it drops a change that was pushed but not flushed before the reset.
		m_commands.push_back({ static_cast<Renderer3DCommandType>(code), 0 });
		track.current = track.values.front();
	}

	// ---- Producers ----------------------------------------------------------------------------------

	void Renderer3DCommandManager::pushDraw(const uint32 startIndex, const uint32 indexCount, const PSPerMaterial& material, const uint32 materialCount)
	{
		// Changed states have to stand ahead of the draw in the list to apply to it. The mask
		// leaves out bit 0, the code of Null, which is no state.
		if ((m_dirty & ~uint64{ 1 }) != 0)
		{
			flushStates();
		}

		m_commands.push_back({ Renderer3DCommandType::Draw, static_cast<uint32>(m_draws.size()) });
		// Draws and materials grow together, one of each per call, so the command's single index
		// serves both arrays.
		m_draws.push_back({ startIndex, indexCount, materialCount });
		m_materials.push_back(material);
		// No value belongs to this bit. It makes the next pushDraw or pushLine3D run flushStates
		// if nothing has flushed before, which ends a run of lines there.
		setBit(Code(Renderer3DCommandType::Draw));
	}

	void Renderer3DCommandManager::pushLine3D(const uint32 indexCount)
	{
		// The pending lines belong to the states already recorded, so a change must close their
		// run before more are added. With no change between them, counts of 6 and 12 become one
		// DrawLine3D of 18.
		if ((m_dirty & ~uint64{ 1 }) != 0)
		{
			flushStates();
		}

		m_pendingLineIndexCount += indexCount;
	}

	void Renderer3DCommandManager::pushUpdateLine3DBuffers(const uint32 batchIndex)
	{
		// The flush has to come first: it puts the draw of the pending lines ahead of the next
		// batch's copy, so they are drawn with their own batch's range.
		flushStates();
		m_commands.push_back({ Renderer3DCommandType::UpdateLine3DBuffers, batchIndex });
	}

	void Renderer3DCommandManager::pushConstantBuffer(const ShaderStage stage, const uint32 slot, const ConstantBufferCore& buffer,
		const Float4* data, const uint32 numVectors)
	{
		// One dirty bit can stand for just one constant buffer, so an earlier one gets its command
		// here before another is added. Changed states are written out at the same time.
		flushStates();
		// The offset counts Float4s, not bytes: with 4 in the pool, 3 new vectors start at 4 and
		// the pool ends at 7. The data is copied, so the caller's array is not needed after the
		// call.
		const auto offset = static_cast<uint32>(m_constantBufferData.size());
		m_constantBufferData.insert(m_constantBufferData.end(), data, (data + numVectors));
		m_constantBuffers.push_back(ConstantBufferCommand3D{ stage, slot, offset, numVectors, buffer });
		setBit(Code(Renderer3DCommandType::SetConstBuffer));
	}

	void Renderer3DCommandManager::flushStates()
	{
		using enum Renderer3DCommandType;

		// Lines go out ahead of the states because they were pushed before the pending changes and
		// must be drawn under the old ones. This also has to precede the early return, since
		// pushLine3D sets no dirty bit.
		if (m_pendingLineIndexCount != 0)
		{
			m_commands.push_back({ DrawLine3D, static_cast<uint32>(m_lineIndexCounts.size()) });
			m_lineIndexCounts.push_back(m_pendingLineIndexCount);
			m_pendingLineIndexCount = 0;
		}

		if (m_dirty == 0)
		{
			return;
		}

		emit(Code(BlendState), m_blend);
		emit(Code(RasterizerState), m_rasterizer);
		emit(Code(DepthStencilState), m_depthStencil);

		// The codes of the slots follow one another, so vertex sampler slot 3 has code 7 + 3 = 10,
		// which is both its command type and its bit.
		for (uint32 slot = 0; slot < SamplerSlotCount; ++slot)
		{
			emit(Code(VSSamplerState0) + slot, m_vsSamplers[slot]);
		}

		for (uint32 slot = 0; slot < SamplerSlotCount; ++slot)
		{
			emit(Code(PSSamplerState0) + slot, m_psSamplers[slot]);
		}

		emit(Code(ScissorRect), m_scissor);
		emit(Code(Viewport), m_viewport);
		// Both back ends get InputLayout before SetRT here; their orders for these two differ only
		// in reset.
		emit(Code(InputLayout), m_inputLayout);
		emit(Code(SetRT), m_renderTarget);
		emit(Code(SetVS), m_vs);
		emit(Code(SetPS), m_ps);
		emit(Code(CameraTransform), m_camera);

		const auto emitConstantBuffer = [this]
			{
				if (isDirty(Code(SetConstBuffer)))
				{
					// The newest entry is the pending one, because pushConstantBuffer flushes
					// before it adds another.
					m_commands.push_back({ SetConstBuffer, static_cast<uint32>(m_constantBuffers.size() - 1) });
				}
			};

		if (m_order == BackendOrder::GL4)
		{
			emitConstantBuffer();
		}

		emit(Code(EyePosition), m_eye);
		emit(Code(ObjectTransform), m_local);
		emit(Code(UVTransform), m_uv);

		if (m_order == BackendOrder::D3D11)
		{
			emitConstantBuffer();
		}

		for (uint32 slot = 0; slot < TextureSlotCount; ++slot)
		{
			emit(Code(VSTexture0) + slot, m_vsTextures[slot]);
		}

		for (uint32 slot = 0; slot < TextureSlotCount; ++slot)
		{
			emit(Code(PSTexture0) + slot, m_psTextures[slot]);
		}

		emit(Code(SetMesh), m_mesh);
		emit(Code(GlobalAmbientColor), m_ambient);
		emit(Code(SunDirection), m_sunDirection);
		emit(Code(SunColor), m_sunColor);
		// Clears the Draw bit too, which has emitted nothing. From here each current value equals
		// the last one in its track.
		m_dirty = 0;
	}

	void Renderer3DCommandManager::reset()
	{
		using enum Renderer3DCommandType;

		m_commands.clear();
		m_dirty = 0;
		m_pendingLineIndexCount = 0;
		m_draws.clear();
		m_materials.clear();
		m_lineIndexCounts.clear();

		const auto keepLast = [](auto& track)
			{
				// The value is copied out before clear destroys it. It becomes value 0 of the new
				// frame, so these states carry on from what was last recorded.
				auto last = track.values.back();
				track.values.clear();
				track.values.push_back(std::move(last));
			};

		keepLast(m_blend);
		keepLast(m_rasterizer);
		keepLast(m_depthStencil);
		for (auto& track : m_vsSamplers) { keepLast(track); }
		for (auto& track : m_psSamplers) { keepLast(track); }
		keepLast(m_scissor);
		keepLast(m_viewport);
		keepLast(m_renderTarget);
		keepLast(m_inputLayout);
		keepLast(m_camera);
		keepLast(m_eye);
		keepLast(m_local);
		keepLast(m_ambient);
		keepLast(m_sunDirection);
		keepLast(m_sunColor);

		// Shader, texture and mesh ids do not carry over, because the maps that keep their objects
		// alive are emptied below; an id kept here would have nothing holding its object. The UV
		// transform also starts afresh.
		m_vs.values.assign(1, NoneID);
		m_ps.values.assign(1, NoneID);
		m_uv.values.assign(1, NoUVTransform);

		m_constantBufferData.clear();
		m_constantBuffers.clear();
		// Lets go of the objects the old commands named, some of which may be destroyed now, so
		// the old ids must no longer be in use.
		m_keepVS.clear();
		m_keepPS.clear();
		m_keepTextures.clear();
		m_keepMeshes.clear();

		// Line3DBatch announces only batches from 1 upward, when it cuts them. Batch 0 is there
		// from the start, so the list has to open with its copy.
		m_commands.push_back({ UpdateLine3DBuffers, 0 });
		restart(Code(BlendState), m_blend);
		restart(Code(RasterizerState), m_rasterizer);
		restart(Code(DepthStencilState), m_depthStencil);
		for (uint32 slot = 0; slot < SamplerSlotCount; ++slot) { restart(Code(VSSamplerState0) + slot, m_vsSamplers[slot]); }
		for (uint32 slot = 0; slot < SamplerSlotCount; ++slot) { restart(Code(PSSamplerState0) + slot, m_psSamplers[slot]); }
		restart(Code(ScissorRect), m_scissor);
		restart(Code(Viewport), m_viewport);

		if (m_order == BackendOrder::GL4)
		{
			restart(Code(SetRT), m_renderTarget);
			restart(Code(InputLayout), m_inputLayout);
		}
		else
		{
			restart(Code(InputLayout), m_inputLayout);
			restart(Code(SetRT), m_renderTarget);
		}

		restart(Code(SetVS), m_vs);
		restart(Code(SetPS), m_ps);
		restart(Code(CameraTransform), m_camera);
		restart(Code(EyePosition), m_eye);
		restart(Code(ObjectTransform), m_local);
		restart(Code(UVTransform), m_uv);

		for (uint32 slot = 0; slot < TextureSlotCount; ++slot)
		{
			m_vsTextures[slot].values.assign(1, NoneID);
			restart(Code(VSTexture0) + slot, m_vsTextures[slot]);
		}

		for (uint32 slot = 0; slot < TextureSlotCount; ++slot)
		{
			m_psTextures[slot].values.assign(1, NoneID);
			restart(Code(PSTexture0) + slot, m_psTextures[slot]);
		}

		m_mesh.values.assign(1, NoneID);
		restart(Code(SetMesh), m_mesh);
		restart(Code(GlobalAmbientColor), m_ambient);
		restart(Code(SunDirection), m_sunDirection);
		restart(Code(SunColor), m_sunColor);
	}

	// ---- State setters ------------------------------------------------------------------------------

	void Renderer3DCommandManager::pushBlendState(const BlendState& state)
	{
		push(Code(Renderer3DCommandType::BlendState), m_blend, state, Equal<BlendState>);
	}

	void Renderer3DCommandManager::pushRasterizerState(const RasterizerState& state)
	{
		push(Code(Renderer3DCommandType::RasterizerState), m_rasterizer, state, Equal<RasterizerState>);
	}

	void Renderer3DCommandManager::pushDepthStencilState(const DepthStencilState& state)
	{
		push(Code(Renderer3DCommandType::DepthStencilState), m_depthStencil, state, Equal<DepthStencilState>);
	}

	void Renderer3DCommandManager::pushVSSamplerState(const SamplerState& state, const uint32 slot)
	{
		push(Code(Renderer3DCommandType::VSSamplerState0) + slot, m_vsSamplers[slot], state, Equal<SamplerState>);
	}

	void Renderer3DCommandManager::pushPSSamplerState(const SamplerState& state, const uint32 slot)
	{
		push(Code(Renderer3DCommandType::PSSamplerState0) + slot, m_psSamplers[slot], state, Equal<SamplerState>);
	}

	void Renderer3DCommandManager::pushScissorRect(const Rect& rect)
	{
		push(Code(Renderer3DCommandType::ScissorRect), m_scissor, rect, Equal<Rect>);
	}

	void Renderer3DCommandManager::pushViewport(const Optional<Rect>& viewport)
	{
		push(Code(Renderer3DCommandType::Viewport), m_viewport, viewport, Equal<Optional<Rect>>);
	}

	void Renderer3DCommandManager::pushRenderTarget(const Optional<RenderTexture>& renderTarget)
	{
		// The track stores the RenderTexture itself, so a recorded target needs no map to keep it.
		push(Code(Renderer3DCommandType::SetRT), m_renderTarget, renderTarget, SameTarget);
	}

	void Renderer3DCommandManager::pushInputLayout(const uint32 layout)
	{
		push(Code(Renderer3DCommandType::InputLayout), m_inputLayout, layout, Equal<uint32>);
	}

	void Renderer3DCommandManager::pushEngineVS(const uint64 id)
	{
		// Only the id is recorded and nothing is kept, so the owner of an engine shader has to
		// hold it until the replay is over.
		push(Code(Renderer3DCommandType::SetVS), m_vs, id, Equal<uint64>);
	}

	void Renderer3DCommandManager::pushCustomVS(const VertexShader& vs)
	{
		// False means that the id is the last recorded one, so there is nothing new to keep. True
		// can come twice for one shader, and try_emplace then leaves the first entry in place.
		if (push(Code(Renderer3DCommandType::SetVS), m_vs, vs.id(), Equal<uint64>))
		{
			m_keepVS.try_emplace(vs.id(), vs);
		}
	}

	void Renderer3DCommandManager::pushEnginePS(const uint64 id)
	{
		push(Code(Renderer3DCommandType::SetPS), m_ps, id, Equal<uint64>);
	}

	void Renderer3DCommandManager::pushCustomPS(const PixelShader& ps)
	{
		if (push(Code(Renderer3DCommandType::SetPS), m_ps, ps.id(), Equal<uint64>))
		{
			m_keepPS.try_emplace(ps.id(), ps);
		}
	}

	void Renderer3DCommandManager::pushCameraTransform(const Mat4x4& matrix)
	{
		push(Code(Renderer3DCommandType::CameraTransform), m_camera, matrix, Equal<Mat4x4>);
	}

	void Renderer3DCommandManager::pushEyePosition(const Float3& position)
	{
		push(Code(Renderer3DCommandType::EyePosition), m_eye, position, Equal<Float3>);
	}

	void Renderer3DCommandManager::pushLocalTransform(const Mat4x4& matrix)
	{
		push(Code(Renderer3DCommandType::ObjectTransform), m_local, matrix, Equal<Mat4x4>);
	}

	void Renderer3DCommandManager::pushUVTransform(const Float4& uvTransform)
	{
		push(Code(Renderer3DCommandType::UVTransform), m_uv, uvTransform, Equal<Float4>);
	}

	void Renderer3DCommandManager::pushVSTexture(const uint32 slot, const Texture& texture)
	{
		// One map serves both stages and all slots. A texture replaced before a flush stays in it
		// until reset, which costs only its lifetime.
		if (push(Code(Renderer3DCommandType::VSTexture0) + slot, m_vsTextures[slot], texture.id(), Equal<uint64>))
		{
			m_keepTextures.try_emplace(texture.id(), texture);
		}
	}

	void Renderer3DCommandManager::clearVSTexture(const uint32 slot)
	{
		// NoneID is an ordinary value of the track, so clearing an empty slot records nothing, and
		// binding and clearing between two flushes cancels out.
		push(Code(Renderer3DCommandType::VSTexture0) + slot, m_vsTextures[slot], NoneID, Equal<uint64>);
	}

	void Renderer3DCommandManager::pushPSTexture(const uint32 slot, const Texture& texture)
	{
		if (push(Code(Renderer3DCommandType::PSTexture0) + slot, m_psTextures[slot], texture.id(), Equal<uint64>))
		{
			m_keepTextures.try_emplace(texture.id(), texture);
		}
	}

	void Renderer3DCommandManager::clearPSTexture(const uint32 slot)
	{
		push(Code(Renderer3DCommandType::PSTexture0) + slot, m_psTextures[slot], NoneID, Equal<uint64>);
	}

	void Renderer3DCommandManager::pushMesh(const Mesh& mesh)
	{
		// The track holds just the id; the copy of the Mesh in the map is what keeps it usable
		// until reset.
		if (push(Code(Renderer3DCommandType::SetMesh), m_mesh, mesh.id(), Equal<uint64>))
		{
			m_keepMeshes.try_emplace(mesh.id(), mesh);
		}
	}

	void Renderer3DCommandManager::clearMesh()
	{
		push(Code(Renderer3DCommandType::SetMesh), m_mesh, NoneID, Equal<uint64>);
	}

	void Renderer3DCommandManager::pushGlobalAmbientColor(const Float3& color)
	{
		push(Code(Renderer3DCommandType::GlobalAmbientColor), m_ambient, color, Equal<Float3>);
	}

	void Renderer3DCommandManager::pushSunDirection(const Float3& direction)
	{
		push(Code(Renderer3DCommandType::SunDirection), m_sunDirection, direction, Equal<Float3>);
	}

	void Renderer3DCommandManager::pushSunColor(const Float3& color)
	{
		push(Code(Renderer3DCommandType::SunColor), m_sunColor, color, Equal<Float3>);
	}

	std::array<uint64, Renderer3DCommandManager::TextureSlotCount> Renderer3DCommandManager::getCurrentVSTextures() const noexcept
	{
		// Read from current, so changes not yet flushed are included. A slot with no texture gives
		// NoneID.
		std::array<uint64, TextureSlotCount> ids{};
		for (uint32 slot = 0; slot < TextureSlotCount; ++slot) { ids[slot] = m_vsTextures[slot].current; }
		return ids;
	}

	std::array<uint64, Renderer3DCommandManager::TextureSlotCount> Renderer3DCommandManager::getCurrentPSTextures() const noexcept
	{
		std::array<uint64, TextureSlotCount> ids{};
		for (uint32 slot = 0; slot < TextureSlotCount; ++slot) { ids[slot] = m_psTextures[slot].current; }
		return ids;
	}
}
