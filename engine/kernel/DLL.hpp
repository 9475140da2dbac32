// Loading shared libraries and their functions.
#pragma once
#include "base/StringView.hpp"

/// Loading shared libraries and the functions they export.
namespace qrv::DLL
{
	using LibraryHandle = void*; ///< A loaded library; null for none.

	/// Loads a library by file name from the system's library search path. Throws EngineError
	/// "Failed to load `{}`".
	[[nodiscard]]
	LibraryHandle LoadSystemLibrary(StringView fileName);

	/// The same, null on failure.
	[[nodiscard]]
	LibraryHandle LoadSystemLibraryNoThrow(StringView fileName) noexcept;

	/// Loads a library by path, null on failure.
	[[nodiscard]]
	LibraryHandle Load(StringView path) noexcept;

	/// Closes the library when the handle is not null, then sets the handle to null.
	void Unload(LibraryHandle& library) noexcept;

	/// A function of a loaded library. Throws EngineError "Failed to get function: `{}`".
	[[nodiscard]]
	void* GetFunction(LibraryHandle library, const char* name);

	/// As above, cast to the function pointer type given.
	template <class Function>
	[[nodiscard]]
	Function GetFunction(LibraryHandle library, const char* name)
	{
		return reinterpret_cast<Function>(GetFunction(library, name));
	}

	/// A function of a loaded library, null when it is missing.
	[[nodiscard]]
	void* GetFunctionNoThrow(LibraryHandle library, const char* name) noexcept;

	/// As above, cast to the function pointer type given.
	template <class Function>
	[[nodiscard]]
	Function GetFunctionNoThrow(LibraryHandle library, const char* name) noexcept
	{
		return reinterpret_cast<Function>(GetFunctionNoThrow(library, name));
	}
}
