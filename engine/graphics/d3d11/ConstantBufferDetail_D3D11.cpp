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

	ConstantBufferDetail_D3D11::~ConstantBufferDetail_D3D11()
	{
		// The layer has the engine thread delete it when this is another thread. Once the engine's
		// teardown has begun, another thread leaves the buffer to the context: the layer's way to the
		// engine thread may be going at that moment.
		if (ID3D11Buffer* const buffer = m_buffer.load(std::memory_order_acquire))
		{
			if (const detail::EngineCall call; call)
			{
				buffer->Release();
			}
		}
	}

	ID3D11Buffer* ConstantBufferDetail_D3D11::getBuffer()
	{
		if (ID3D11Buffer* const made = m_buffer.load(std::memory_order_acquire))
		{
			return made;
		}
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
		ComPtr<ID3D11Buffer> buffer;
		if (FAILED(renderer->getDevice()->CreateBuffer(&desc, nullptr, buffer.ReleaseAndGetAddressOf())))
		{
			return nullptr;
		}
		ID3D11Buffer* expected = nullptr;
		if (m_buffer.compare_exchange_strong(expected, buffer.Get(), std::memory_order_acq_rel))
		{
			return buffer.Detach();
		}
		// Another thread's first use made one first.
		return expected;
	}

	bool ConstantBufferDetail_D3D11::update(const void* data, const size_t size)
	{
		// The buffer is made here; the immediate context that maps it is the engine thread's.
		ID3D11Buffer* const buffer = getBuffer();
		if (buffer == nullptr)
		{
			return false;
		}
		return detail::RunOnOwner(detail::EngineOwnerThreadQueue(), false, [&] { return map(data, size); });
	}

	bool ConstantBufferDetail_D3D11::map(const void* data, const size_t size)
	{
		ID3D11Buffer* const buffer = m_buffer.load(std::memory_order_acquire);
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
