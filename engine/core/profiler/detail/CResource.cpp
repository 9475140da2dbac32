/*
 * Builds the resource component behind its interface.
 */
#include "core/profiler/detail/CResource.hpp"

namespace qrv
{
	std::unique_ptr<IMorvaneResource> IMorvaneResource::Create()
	{
		return std::make_unique<CResource>();
	}
}
