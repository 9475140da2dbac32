/*
 * Supplies the concrete object behind the empty component's factory.
 */
#include "core/detail/IMorvaneEmpty.hpp"

namespace qrv
{
	std::unique_ptr<IMorvaneEmpty> IMorvaneEmpty::Create()
	{
		return std::make_unique<CEmpty>();
	}
}
