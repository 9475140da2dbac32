/*
 * Appends an error's bracketed class name, taken from the virtual type(), and message.
 */
#include "Error.hpp"

namespace qrv
{
	void Formatter(FormatData& formatData, const Error& error)
	{
		String& out = formatData.string;
		out.push_back(U'[');
		out.append(error.type());
		out.append(StringView{ U"] " });
		out.append(error.what().view());
	}
}
