// text/uri-list (RFC 2483): the local file paths of a list of URIs, as the clipboard and drag and
// drop of X programs carry them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qrv::platform::x11
{
	/// The paths of the list's file: URIs in their order (percent escapes decoded), skipping comment
	/// lines, blank lines and URIs of other schemes or other hosts. Lines may end in CR LF or LF.
	[[nodiscard]]
	std::vector<std::string> ParseUriList(std::string_view list);

	/// The list for these absolute paths: one file:// URI a line, CR LF line ends, every byte that
	/// is not unreserved or '/' percent-escaped.
	[[nodiscard]]
	std::string MakeUriList(const std::vector<std::string>& paths);
}
