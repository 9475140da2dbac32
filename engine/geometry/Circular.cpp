/*
 * Hashes both polar types over their raw bytes, so angles 2 pi apart count as different input.
 */
#include "geometry/Circular.hpp"
#include "base/Unicode.hpp"

namespace qrv
{
	uint64 Circular::hash() const noexcept { return FNV1a64(this, sizeof(*this)); }

	uint64 OffsetCircular::hash() const noexcept { return FNV1a64(this, sizeof(*this)); }
}
