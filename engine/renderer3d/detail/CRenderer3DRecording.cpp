/*
 * Records 3D drawing as commands during a frame and replays them in order at flush(). The public
 * setters and draw calls push into m_commandManager, while line vertices go to m_lineBatch.
 * replay() walks the commands, keeps shader constants in CPU-side copies, and uploads them just
 * before a draw; the device work is left to virtual hooks. A back end must call takeComponents()
 * during its init, and bind the constant buffers at the start of a replay. After a flush, the
 * command list, the line batch and the custom shaders are reset.
 */
#include "renderer3d/detail/CRenderer3DRecording.hpp"
#include "base/detail/ScopeExit.hpp"
#include "graphics/detail/IMorvaneShader.hpp"
#include "renderer3d/detail/IMorvaneMesh.hpp"

namespace qrv
{
	namespace
	{
		// Narrows the colour components to float and lays them out as the pixel shader's material
		// block. The texture flag becomes 1 or 0, since the block holds it as an integer.
		[[nodiscard]] PSPerMaterial ToPSPerMaterial(const Material3D& material) noexcept
		{
			PSPerMaterial result;
			result.g_ambientColor = Float3{ static_cast<float>(material.ambientColor.r), static_cast<float>(material.ambientColor.g), static_cast<float>(material.ambientColor.b) };
			result.g_hasTexture = (material.hasTexture ? 1u : 0u);
			result.g_diffuseColor = Float4{ static_cast<float>(material.diffuseColor.r), static_cast<float>(material.diffuseColor.g),
				static_cast<float>(material.diffuseColor.b), static_cast<float>(material.diffuseColor.a) };
			result.g_specularColor = Float3{ static_cast<float>(material.specularColor.r), static_cast<float>(material.specularColor.g), static_cast<float>(material.specularColor.b) };
			result.g_shininess = static_cast<float>(material.shininess);
			result.g_emissionColor = Float3{ static_cast<float>(material.emissionColor.r), static_cast<float>(material.emissionColor.g), static_cast<float>(material.emissionColor.b) };
			result.padding = 0;
			return result;
		}

	}

	CRenderer3DRecording::CRenderer3DRecording(const Renderer3DCommandManager::BackendOrder order, Line3DBatch& lineBatch)
		: m_vsPerView{ VSPerView{} }
		, m_vsPerObject{ VSPerObject{} }
		, m_vsPerMaterial{ VSPerMaterial{} }
		, m_psPerFrame{ PSPerFrame{} }
		, m_psPerView{ PSPerView{} }
		, m_psPerMaterial{ PSPerMaterial{} }
		, m_commandManager{ order }
		, m_lineBatch{ lineBatch } {}

	// The pointers are taken once and used at replay; the binding code tolerates null ones.
	void CRenderer3DRecording::takeComponents()
	{
		m_shader = MORVANE_ENGINE(Shader);
		m_mesh = MORVANE_ENGINE(Mesh);
	}

	// ---- Recording ----------------------------------------------------------------------------------

	void CRenderer3DRecording::recordMeshDraw(const uint32 startIndex, const uint32 indexCount, const Mesh& mesh, const Float4& uvTransform,
		const Texture* texture, const Material3D& material)
	{
		// A custom shader was pushed when it was set, so only the engine's own is pushed here.
		// Doing it per draw also brings the engine shader back after a custom one is removed.
		if (not m_customVS)
		{
			m_commandManager.pushEngineVS(m_standardVS ? m_standardVS->forwardID : NoneID);
		}

		if (not m_customPS)
		{
			m_commandManager.pushEnginePS(m_standardPS ? m_standardPS->forwardID : NoneID);
		}

		// Layout 0 is the mesh layout; addLine3D selects 1.
		m_commandManager.pushInputLayout(0);
		m_commandManager.pushMesh(mesh);
		m_commandManager.pushUVTransform(uvTransform);

		// Without a texture, slot 0 keeps what was bound before; the material's flag tells the
		// shader whether there is one to use.
		if (texture)
		{
			m_commandManager.pushPSTexture(0, *texture);
		}

		// One material goes with the draw, and replay() moves its material cursor on by that same
		// count.
		m_commandManager.pushDraw(startIndex, indexCount, ToPSPerMaterial(material), 1);
	}

	void CRenderer3DRecording::addMesh(const uint32 startIndex, const uint32 indexCount, const Mesh& mesh, const Material3D& material)
	{
		// Scale 1 and offset 0 leave the texture coordinates as they are.
		recordMeshDraw(startIndex, indexCount, mesh, Float4{ 1, 1, 0, 0 }, nullptr, material);
	}

	void CRenderer3DRecording::addTexturedMeshRegion(const uint32 startIndex, const uint32 indexCount, const Mesh& mesh, const TextureRegion& region, const Material3D& material)
	{
		const FloatRect& uv = region.uvRect;
		// The first two values scale the coordinates and the last two shift them. A region from
		// (0.25, 0) to (0.75, 0.5) gives {0.5, 0.5, 0.25, 0}, so a coordinate of 1 across lands on
		// 0.75.
		recordMeshDraw(startIndex, indexCount, mesh, Float4{ (uv.right - uv.left), (uv.bottom - uv.top), uv.left, uv.top }, &region.texture, material);
	}

	void CRenderer3DRecording::addTexturedMesh(const uint32 startIndex, const uint32 indexCount, const Mesh& mesh, const Texture& texture, const Material3D& material)
	{
		recordMeshDraw(startIndex, indexCount, mesh, Float4{ 1, 1, 0, 0 }, &texture, material);
	}

	void CRenderer3DRecording::addLine3D(const Float3& begin, const Float3& end, const Float4 (&colors)[2])
	{
		// Asks for room for two vertices and two indices. The command manager is passed along so
		// that the batch can record commands of its own.
		const Line3DBuffer buffer = m_lineBatch.requestBuffer(2, 2, m_commandManager);

		// No room means the line is dropped, before any state or draw is recorded for it.
		if (buffer.pVertex == nullptr)
		{
			return;
		}

		buffer.pVertex[0] = { Float4{ begin.x, begin.y, begin.z, 1.0f }, colors[0] };
		buffer.pVertex[1] = { Float4{ end.x, end.y, end.z, 1.0f }, colors[1] };
		// Indices count from the start of the batch, not of this line: with an offset of 6 the
		// line uses 6 and 7. The batch's place in the ring is added at draw time as the base
		// vertex.
		buffer.pIndex[0] = buffer.indexOffset;
		buffer.pIndex[1] = (buffer.indexOffset + 1);

		// The line draw rebinds the vertex input: the next mesh draw binds its mesh again.
		m_commandManager.clearMesh();
		m_commandManager.pushInputLayout(1);
		// The argument is the number of indices, not of lines.
		m_commandManager.pushLine3D(2);
	}

	// A stage other than Vertex reads the pixel sampler, and the setter below makes the same
	// choice.
	SamplerState CRenderer3DRecording::getSamplerState(const ShaderStage stage, const uint32 slot) const
	{
		return (stage == ShaderStage::Vertex) ? m_commandManager.getCurrentVSSamplerState(slot) : m_commandManager.getCurrentPSSamplerState(slot);
	}

	void CRenderer3DRecording::setSamplerState(const ShaderStage stage, const uint32 slot, const SamplerState& state)
	{
		if (stage == ShaderStage::Vertex)
		{
			m_commandManager.pushVSSamplerState(state, slot);
		}
		else
		{
			m_commandManager.pushPSSamplerState(state, slot);
		}
	}

	// An empty optional and a shader with id 0 both mean no custom shader. Nothing is pushed in
	// that case: the next mesh draw pushes the engine's shader because m_customVS is empty.
	void CRenderer3DRecording::setCustomVS(const Optional<VertexShader>& vs)
	{
		if (vs && (vs->id() != 0))
		{
			m_customVS = *vs;
			m_commandManager.pushCustomVS(*vs);
		}
		else
		{
			m_customVS.reset();
		}
	}

	// Follows the same rule as setCustomVS, for the pixel stage.
	void CRenderer3DRecording::setCustomPS(const Optional<PixelShader>& ps)
	{
		if (ps && (ps->id() != 0))
		{
			m_customPS = *ps;
			m_commandManager.pushCustomPS(*ps);
		}
		else
		{
			m_customPS.reset();
		}
	}

	// The two parts travel as separate commands because the matrix goes to the vertex shader's
	// block and the eye position to the pixel shader's.
	void CRenderer3DRecording::setCameraTransform(const Mat4x4& worldToProjected, const Float3& eyePosition)
	{
		m_commandManager.pushCameraTransform(worldToProjected);
		m_commandManager.pushEyePosition(eyePosition);
	}

	void CRenderer3DRecording::setVSTexture(const uint32 slot, const Optional<Texture>& texture)
	{
		if (texture)
		{
			m_commandManager.pushVSTexture(slot, *texture);
		}
		else
		{
			m_commandManager.clearVSTexture(slot);
		}
	}

	void CRenderer3DRecording::setPSTexture(const uint32 slot, const Optional<Texture>& texture)
	{
		if (texture)
		{
			m_commandManager.pushPSTexture(slot, *texture);
		}
		else
		{
			m_commandManager.clearPSTexture(slot);
		}
	}

	void CRenderer3DRecording::setRenderTarget(const Optional<RenderTexture>& renderTarget)
	{
		// A texture cannot be read and drawn to at once, so each slot of either stage that holds
		// the new target is emptied first. Returning to the scene needs no such search.
		if (renderTarget)
		{
			const uint64 id = renderTarget->id();
			bool cleared = false;
			const auto ps = m_commandManager.getCurrentPSTextures();
			const auto vs = m_commandManager.getCurrentVSTextures();

			for (uint32 slot = 0; slot < Renderer3DCommandManager::TextureSlotCount; ++slot)
			{
				if (ps[slot] == id)
				{
					m_commandManager.clearPSTexture(slot);
					cleared = true;
				}
			}

			for (uint32 slot = 0; slot < Renderer3DCommandManager::TextureSlotCount; ++slot)
			{
				if (vs[slot] == id)
				{
					m_commandManager.clearVSTexture(slot);
					cleared = true;
				}
			}

			if (cleared)
			{
				// Records the unbinding ahead of the target change below; in the other order the
				// texture would still be bound as an input when it becomes the target.
				m_commandManager.flushStates();
			}
		}

		m_commandManager.pushRenderTarget(renderTarget);
	}

	void CRenderer3DRecording::setConstantBuffer(const ShaderStage stage, const uint32 slot, const ConstantBufferCore& buffer, const float* data, const uint32 numVectors)
	{
		// numVectors counts groups of four floats, so data must hold four times as many values: 3
		// vectors need 12 floats.
		m_commandManager.pushConstantBuffer(stage, slot, buffer, reinterpret_cast<const Float4*>(data), numVectors);
	}

	// ---- Replay -------------------------------------------------------------------------------------

	void CRenderer3DRecording::bindVS(const uint64 id)
	{
		// NoneID leaves the shader that is already bound in place, as it does in bindPS.
		if (m_shader && (id != NoneID))
		{
			m_shader->setVS(id);
		}
	}

	void CRenderer3DRecording::bindPS(const uint64 id)
	{
		if (m_shader && (id != NoneID))
		{
			m_shader->setPS(id);
		}
	}

	void CRenderer3DRecording::bindConstantBuffers()
	{
		if (m_shader == nullptr)
		{
			return;
		}

		// The slot numbers are a contract with the shaders, which declare their blocks at the same
		// registers. The vertex and pixel stages have separate numbering, so slot 1 holds a
		// different buffer in each.
		m_shader->setConstantBufferVS(1, m_vsPerView.base());
		m_shader->setConstantBufferVS(2, m_vsPerObject.base());
		m_shader->setConstantBufferVS(3, m_vsPerMaterial.base());
		m_shader->setConstantBufferPS(0, m_psPerFrame.base());
		m_shader->setConstantBufferPS(1, m_psPerView.base());
		m_shader->setConstantBufferPS(3, m_psPerMaterial.base());
	}

	// Runs before each mesh or line draw, since replayed commands change only the CPU copies of
	// these blocks.
	void CRenderer3DRecording::uploadConstantBuffers()
	{
		m_vsPerView.update();
		m_vsPerObject.update();
		m_vsPerMaterial.update();
		m_psPerFrame.update();
		m_psPerView.update();
		m_psPerMaterial.update();
	}

	// Ends the frame's recording. With no draw or no device, the recorded commands are thrown away
	// unplayed.
	void CRenderer3DRecording::flush()
	{
		// The frame's reset runs however the replay is left.
		const detail::ScopeExit guard{ [this]
			{
				// Runs on an exception too, so a failed replay cannot leak commands into the next
				// frame. Custom shaders last for one flush and must be set again afterwards.
				m_lineBatch.reset();
				m_commandManager.reset();
				m_customVS.reset();
				m_customPS.reset();
			} };

		// Records state still pending, so it must come before the replay.
		m_commandManager.flushStates();

		if (m_commandManager.hasDraw() && hasDevice())
		{
			replay();
		}
	}

	// Walks the commands in recorded order. Each holds a type and an index into the list of values
	// for that type. Slot-based commands are handled first by range, the others by the switch.
	// State commands act at once or change a constant block, and a draw then uploads the blocks.
	void CRenderer3DRecording::replay()
	{
		using enum Renderer3DCommandType;

		const Renderer3DCommandManager& commands = m_commandManager;
		const Point sceneSize = getSceneSize();
		replayBegin(sceneSize);

		const uint64 forwardVS = (m_standardVS ? m_standardVS->forwardID : NoneID);
		const uint64 forwardPS = (m_standardPS ? m_standardPS->forwardID : NoneID);
		// Tracks the shaders chosen by the commands, so that a line draw, which binds its own
		// pair, can put them back.
		uint64 currentVS = forwardVS;
		uint64 currentPS = forwardPS;
		uint32 materialCursor = 0;
		uint32 lineStartIndex = 0;
		uint32 lineBaseVertex = 0;

		for (const Renderer3DCommand& command : commands.getCommands())
		{
			const uint32 code = static_cast<uint32>(command.type);
			const uint32 i = command.index;

			if ((code < 1) || (53 < code))
			{
				continue;
			}

			// Each slot has its own code, so the slot is the distance from the group's first code:
			// three past VSSamplerState0 is slot 3. The next group's first code ends the range, so
			// the enumeration must keep the groups contiguous and in this order.
			if ((code >= static_cast<uint32>(VSSamplerState0)) && (code < static_cast<uint32>(PSSamplerState0)))
			{
				const uint32 slot = (code - static_cast<uint32>(VSSamplerState0));
				replaySamplerState(ShaderStage::Vertex, slot, commands.getVSSamplerState(slot, i));
				continue;
			}

			if ((code >= static_cast<uint32>(PSSamplerState0)) && (code < static_cast<uint32>(ScissorRect)))
			{
				const uint32 slot = (code - static_cast<uint32>(PSSamplerState0));
				replaySamplerState(ShaderStage::Pixel, slot, commands.getPSSamplerState(slot, i));
				continue;
			}

			// Textures are coded the same way, with SetMesh directly after the last pixel slot.
			if ((code >= static_cast<uint32>(VSTexture0)) && (code < static_cast<uint32>(PSTexture0)))
			{
				const uint32 slot = (code - static_cast<uint32>(VSTexture0));
				replayTexture(ShaderStage::Vertex, slot, commands.getVSTexture(slot, i));
				continue;
			}

			if ((code >= static_cast<uint32>(PSTexture0)) && (code < static_cast<uint32>(SetMesh)))
			{
				const uint32 slot = (code - static_cast<uint32>(PSTexture0));
				replayTexture(ShaderStage::Pixel, slot, commands.getPSTexture(slot, i));
				continue;
			}

			switch (command.type)
			{
			case UpdateLine3DBuffers:
				{
					// Uploads one batch of lines and learns where it landed in the rings. The
					// following line draws start from there.
					const Line3DDrawRange range = m_lineBatch.updateBuffers(i);
					lineStartIndex = range.startIndex;
					lineBaseVertex = range.baseVertex;
					break;
				}
			case Draw:
				{
					const MeshDrawParams& draw = commands.getDraw(i);
					// Materials are stored in draw order, apart from the draw parameters. With one
					// material per draw, the third draw reads entry 2.
					m_psPerMaterial.get() = commands.getMaterial(materialCursor);
					uploadConstantBuffers();
					replayDraw(draw.indexCount, draw.startIndex);
					materialCursor += draw.materialCount;
					break;
				}
			case DrawLine3D:
				{
					const uint32 indexCount = commands.getLine3DIndexCount(i);
					// Replaces the bound mesh's buffers, which is why addLine3D makes the recorder
					// forget its current mesh.
					m_lineBatch.setBuffers();

					// Lines use the engine's line shaders, even while custom shaders are set.
					bindVS(m_standardVS ? m_standardVS->line3DID : NoneID);
					bindPS(m_standardPS ? m_standardPS->line3DID : NoneID);

					uploadConstantBuffers();
					replayDrawLines(indexCount, lineStartIndex, lineBaseVertex);
					// Further line draws from the same batch continue where this one ended: after
					// 4 indices from 0, the next starts at 4.
					lineStartIndex += indexCount;

					// The next mesh draw may carry no shader command if its shader has not
					// changed, so the earlier pair must be bound again here.
					bindVS(currentVS);
					bindPS(currentPS);

					break;
				}
			case BlendState:
				replayBlendState(commands.getBlendState(i));
				break;
			case RasterizerState:
				replayRasterizerState(commands.getRasterizerState(i));
				break;
			case DepthStencilState:
				replayDepthStencilState(commands.getDepthStencilState(i));
				break;
			case ScissorRect:
				replayScissorRect(commands.getScissorRect(i));
				break;
			case Viewport:
				{
					const Optional<Rect>& viewport = commands.getViewport(i);
					// An empty viewport stands for the whole scene, at the size read when the
					// replay began.
					replayViewport(viewport ? *viewport : Rect{ 0, 0, sceneSize.x, sceneSize.y });
					break;
				}
			case SetRT:
				replayRenderTarget(commands.getRenderTarget(i));
				break;
			case InputLayout:
				replayInputLayout(commands.getInputLayout(i));
				break;
			case SetVS:
				currentVS = commands.getVS(i);
				bindVS(currentVS);
				break;
			case SetPS:
				currentPS = commands.getPS(i);
				bindPS(currentPS);
				break;
			case CameraTransform:
				// Only the CPU copy changes here, and the same holds for the other transform, eye,
				// sun and ambient commands; the next draw uploads them.
				m_vsPerView.get().g_worldToProjected = toVSPerView(commands.getCameraTransform(i));
				break;
			case EyePosition:
				m_psPerView.get().g_eyePosition = commands.getEyePosition(i);
				break;
			case ObjectTransform:
				m_vsPerObject.get().g_localToWorld = toVSPerObject(commands.getLocalTransform(i));
				break;
			case UVTransform:
				m_vsPerMaterial.get().g_uvTransform = commands.getUVTransform(i);
				break;
			case SetConstBuffer:
				{
					const ConstantBufferCommand3D& buffer = commands.getConstantBuffer(i);

					// An empty buffer command is neither bound nor updated.
					if (buffer.numVectors != 0)
					{
						// The values were copied into shared storage while recording, and the
						// offset finds this command's part, so several updates of one buffer each
						// replay their own data.
						replayUserConstantBuffer(buffer);
						(void)buffer.buffer.updateVectors(reinterpret_cast<const float*>(commands.getConstantBufferData(buffer.offset)), buffer.numVectors);
					}

					break;
				}
			case SetMesh:
				// NoneID stands for no mesh, so the bound buffers are left alone.
				if (const uint64 mesh = commands.getMesh(i); (mesh != NoneID) && m_mesh)
				{
					m_mesh->bindMeshToContext(mesh);
				}
				break;
			case GlobalAmbientColor:
				m_psPerFrame.get().g_globalAmbientColor = commands.getGlobalAmbientColor(i);
				break;
			case SunDirection:
				m_psPerFrame.get().g_sunDirection = commands.getSunDirection(i);
				break;
			case SunColor:
				m_psPerFrame.get().g_sunColor = commands.getSunColor(i);
				break;
			default:
				break;
			}
		}

		replayEnd();
	}
}
