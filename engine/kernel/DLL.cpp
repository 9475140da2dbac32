/*
 * Wraps dlopen, dlsym and dlclose. Load does the opening for both LoadSystemLibrary variants, and
 * the throwing functions call their NoThrow twins and turn null into EngineError.
 */
#include "kernel/DLL.hpp"
#include <dlfcn.h>
#include "base/Error.hpp"
#include "base/Format.hpp"
#include "base/Unicode.hpp"

namespace qrv::DLL
{
	LibraryHandle LoadSystemLibrary(const StringView fileName)
	{
		if (LibraryHandle library = LoadSystemLibraryNoThrow(fileName))
		{
			return library;
		}

		throw EngineError{ Fmt(U"Failed to load `{}`", fileName) };
	}

	LibraryHandle LoadSystemLibraryNoThrow(const StringView fileName) noexcept
	{
		// dlopen searches the system's library path only for a name without a slash.
		return Load(fileName);
	}

	LibraryHandle Load(const StringView path) noexcept
	{
		try
		{
			const std::string name = Unicode::ToUTF8(path);
			// RTLD_NOW resolves undefined symbols here, so a missing function fails the load
			// instead of a later call.
			return ::dlopen(name.c_str(), (RTLD_NOW | RTLD_LOCAL));
		}
		catch (...)
		{
			return nullptr;
		}
	}

	void Unload(LibraryHandle& library) noexcept
	{
		if (library)
		{
			::dlclose(library);
			library = nullptr;
		}
	}

	void* GetFunctionNoThrow(const LibraryHandle library, const char* name) noexcept
	{
		if (library && name)
		{
			return ::dlsym(library, name);
		}

		return nullptr;
	}

	void* GetFunction(const LibraryHandle library, const char* name)
	{
		if (void* function = GetFunctionNoThrow(library, name))
		{
			return function;
		}

		throw EngineError{ Fmt(U"Failed to get function: `{}`", Unicode::Widen(name ? name : "")) };
	}
}
