#include "graphics/ConstantBufferCore.hpp"
#include <algorithm>
#include "graphics/detail/GraphicsFactories.hpp"
#include "graphics/detail/IConstantBufferDetail.hpp"
#include "kernel/EngineInstance.hpp"

namespace qrv
{
	namespace
	{
		// Every option that selects the OpenGL 4 components also gets OpenGL buffers, so that the
		// GL renderers never bind a buffer of another back end.
		[[nodiscard]]
		std::unique_ptr<IConstantBufferDetail> MakeDetail(const size_t size)
		{
			switch (detail::BackendOf(detail::GetRendererOption()))
			{
			case GraphicsBackend::D3D11:
				return detail::CreateConstantBufferDetail_D3D11(size);
			case GraphicsBackend::GL4:
				return detail::CreateConstantBufferDetail_GL4(size);
			default:
				return detail::CreateConstantBufferDetail_Null();
			}
		}
	}

	ConstantBufferCore::ConstantBufferCore(const size_t size)
		: m_detail{ MakeDetail(size) }
		, m_size{ size } {}

	ConstantBufferCore::ConstantBufferCore(const size_t size, std::unique_ptr<IConstantBufferDetail>&& detail)
		: m_detail{ std::move(detail) }
		, m_size{ size } {}

	// An update reaches the device through the engine's renderer: on another thread once the
	// engine's teardown has begun, it is refused.
	bool ConstantBufferCore::update(const void* data, const size_t size) const
	{
		const detail::EngineCall call;
		return (call && m_detail->update(data, size));
	}

	bool ConstantBufferCore::updateVectors(const float* data, const uint32 numVectors) const
	{
		return update(data, std::min<size_t>((static_cast<size_t>(numVectors) * 16), m_size));
	}
}
