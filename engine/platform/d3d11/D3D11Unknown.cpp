/*
 * Counts references for the layer's objects, gives pixel sizes, and keeps the process-wide state
 * that tests steer. That state is two function-local statics, made on first use: the
 * configuration, handed out without a lock, and the call counts, reached only through an accessor
 * holding their mutex. The testing functions replace or copy them whole.
 */
#include "platform/d3d11/D3D11.hpp"
#include "platform/d3d11/D3D11Internal.hpp"

namespace qrv::d3d11
{
	UINT IUnknown::AddRef() noexcept
	{
		return (++m_references);
	}

	UINT IUnknown::Release() noexcept
	{
		// The decrement's own result is kept, since the object may be gone after destroy() and its
		// member must not be read again.
		const uint32 left = --m_references;
		if (left == 0)
		{
			destroy();
		}
		return left;
	}

	UINT FormatPixelSize(const DXGI_FORMAT format) noexcept
	{
		switch (format)
		{
		case DXGI_FORMAT_R32G32B32A32_FLOAT: return 16;
		case DXGI_FORMAT_R32G32B32_FLOAT: return 12;
		case DXGI_FORMAT_R16G16B16A16_FLOAT:
		case DXGI_FORMAT_R32G32_FLOAT: return 8;
		case DXGI_FORMAT_R10G10B10A2_UNORM:
		case DXGI_FORMAT_R11G11B10_FLOAT:
		case DXGI_FORMAT_R8G8B8A8_UNORM:
		case DXGI_FORMAT_R8G8B8A8_UNORM_SRGB:
		case DXGI_FORMAT_R16G16_FLOAT:
		case DXGI_FORMAT_R16G16_UNORM:
		case DXGI_FORMAT_D32_FLOAT:
		case DXGI_FORMAT_R32_FLOAT:
		case DXGI_FORMAT_R32_UINT: return 4;
		case DXGI_FORMAT_R16_UINT: return 2;
		// Callers must allow for 0 before dividing by the size.
		default: return 0;
		}
	}
}

namespace qrv::d3d11::detail
{
	testing::Configuration& Config()
	{
		static testing::Configuration configuration;
		return configuration;
	}

	LockedCallCounts Counts()
	{
		static std::mutex mutex;
		static testing::CallCounts counts;
		// Built directly in the caller's place, as a lock_guard cannot be moved. In
		// ++Counts()->Present the lock lasts to the end of that statement; a second Counts()
		// within it would lock the same mutex twice.
		return LockedCallCounts{ mutex, counts };
	}
}

namespace qrv::d3d11::testing
{
	void Configure(const Configuration& configuration)
	{
		detail::Config() = configuration;
	}

	void Reset()
	{
		detail::Config() = Configuration{};
		ResetCallCounts();
	}

	CallCounts GetCallCounts()
	{
		return *detail::Counts();
	}

	void ResetCallCounts()
	{
		*detail::Counts() = CallCounts{};
	}
}
