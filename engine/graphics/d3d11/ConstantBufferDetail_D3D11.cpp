#include "graphics/d3d11/ConstantBufferDetail_D3D11.hpp"
#include <algorithm>
#include <cstring>
#include "kernel/EngineInstance.hpp"
#include "graphics/detail/IMorvaneRenderer.hpp"
#include "graphics/d3d11/CRenderer_D3D11.hpp"
#include "graphics/detail/OwnerThreadQueue.hpp"

namespace qrv
{
	using namespace d3d11;

	namespace
	{
		CRenderer_D3D11* Renderer()
		{
			return (EngineInstance::IsActive() ? dynamic_cast<CRenderer_D3D11*>(MORVANE_ENGINE(Renderer)) : nullptr);
		}
	}

	ID3D11Buffer* ConstantBufferDetail_D3D11::getBuffer()
	{
		if (!m_buffer)
		{
			CRenderer_D3D11* renderer = Renderer();
			if (renderer == nullptr)
			{
				return nullptr;
			}
			D3D11_BUFFER_DESC desc;
			desc.ByteWidth = static_cast<UINT>((m_size + 15) / 16 * 16);
			desc.Usage = D3D11_USAGE_DYNAMIC;
			desc.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
			desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
			if (FAILED(renderer->getDevice()->CreateBuffer(&desc, nullptr, m_buffer.ReleaseAndGetAddressOf())))
			{
				return nullptr;
			}
		}
		return m_buffer.Get();
	}

	bool ConstantBufferDetail_D3D11::update(const void* data, const size_t size)
	{
		// The immediate context is the engine thread's; the buffer itself goes wherever its last
		// reference does (the layer has the engine thread delete it).
		if (detail::OwnerThreadQueue* const queue = detail::EngineOwnerThreadQueue(); not detail::OnOwnerThread(queue))
		{
			return detail::RunOnOwner(queue, false, [&] { return update(data, size); });
		}

		ID3D11Buffer* buffer = getBuffer();
		CRenderer_D3D11* renderer = Renderer();
		if ((buffer == nullptr) || (renderer == nullptr))
		{
			return false;
		}
		ID3D11DeviceContext* context = renderer->getContext();
		D3D11_MAPPED_SUBRESOURCE mapped;
		if (FAILED(context->Map(buffer, 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped)))
		{
			return false;
		}
		std::memcpy(mapped.pData, data, std::min(size, m_size));
		context->Unmap(buffer, 0);
		return true;
	}
}
