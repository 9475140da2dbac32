// The notices of the components built into the engine, generated at build time from the Debian
// copyright files of the packages they come from (tools/licenses). UTF-8.
#pragma once
#include <cstddef>

namespace qrv::detail
{
	struct BuiltInLicense
	{
		const char* title;

		const char* copyright;

		const char* text;
	};

	/// The engine's own notice first, then one per component.
	extern const BuiltInLicense BuiltInLicenses[];

	extern const size_t BuiltInLicenseCount;
}
