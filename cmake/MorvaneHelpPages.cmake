# Where a program finds the engine's help pages, the pages its troubleshooting boxes open: a small
# source that names their folder, compiled into the program. The library is built before it is
# installed, so it cannot know the folder itself: the build tree links a copy naming its own
# docs/help (cmake/MorvaneDocs.cmake), and the installed package (MorvaneConfig.cmake) compiles one
# naming the install's share/Morvane/help, found from where the package lies, into every target
# that links Morvane::Engine. The definition is weak, so copies in several of a program's targets
# never clash.
function(morvane_help_pages_source output folder)
    file(CONFIGURE OUTPUT ${output} CONTENT [=[
// Written by the engine's CMake package (MorvaneHelpPages.cmake): the folder of its help pages.
namespace qrv::detail
{
	[[gnu::weak]] const char* HelpPagesFolder() noexcept
	{
		return "@folder@";
	}
}
]=] @ONLY ESCAPE_QUOTES)
endfunction()
