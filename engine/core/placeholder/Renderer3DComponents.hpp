// The 3D renderer's interface, reduced to what start-up calls, until engine/renderer3d builds it.
#pragma once
#include "base/StringView.hpp"
#include "core/EngineInstance.hpp"

namespace qrv
{
	/// The 3D renderer (slot 11).
	class IMorvaneRenderer3D : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneRenderer3D> Create();

		virtual ~IMorvaneRenderer3D() = default;

		virtual void init() = 0;
	};
}
