// The constant blocks every 2D shader reads: "VSConstants2D" (vertex slot 0) and "PSConstants2D"
// (pixel slot 0), laid out as the HLSL and GLSL sources declare them, and the replay of the commands
// that only change them. Each back end uploads them its own way.
#pragma once
#include "geometry/Vector4D.hpp"
#include "renderer2d/Renderer2DCommandManager.hpp"

namespace qrv::detail
{
	struct VSConstants2D
	{
		Float4 transform[2]{ { 0, 0, 0, 0 }, { 0, 0, 0, 0 } };
		Float4 colorMul{ 1, 1, 1, 1 };
	};

	struct PSConstants2D
	{
		Float4 colorAdd{ 0, 0, 0, 0 };
		Float4 sdfParam{ 0.5f, 0.5f, 0, 0 };
		Float4 sdfOutlineColor{ 0, 0, 0, 1 };
		Float4 sdfShadowColor{ 0, 0, 0, 0.5f };
		Float4 internal{ 0, 0, 0, 0 };
	};

	static_assert(sizeof(VSConstants2D) == 48);
	static_assert(sizeof(PSConstants2D) == 80);

	/// Replays a command that only changes the constant blocks into a back end's blocks (each with
	/// `data` and a `dirty` flag); returns false for every other command. The transform is not one of
	/// them: its screen matrix and y direction belong to the back end.
	template <class VSBlock, class PSBlock>
	bool ReplayConstantCommand(const Renderer2DCommand& command, const Renderer2DCommandManager& m, VSBlock& vs, PSBlock& ps)
	{
		switch (command.type)
		{
		case Renderer2DCommandType::ColorMul:
			vs.data.colorMul = m.getColorMul(command.index);
			vs.dirty = true;
			return true;
		case Renderer2DCommandType::ColorAdd:
			ps.data.colorAdd = m.getColorAdd(command.index);
			ps.dirty = true;
			return true;
		case Renderer2DCommandType::SDFParams:
			{
				const SDFParameters& sdf = m.getSDFParameters(command.index);
				ps.data.sdfParam = sdf.param;
				ps.data.sdfOutlineColor = sdf.outlineColor;
				ps.data.sdfShadowColor = sdf.shadowColor;
				ps.dirty = true;
				return true;
			}
		case Renderer2DCommandType::InternalPSConstants:
			ps.data.internal = m.getInternalPSConstants(command.index);
			ps.dirty = true;
			return true;
		default:
			return false;
		}
	}
}
