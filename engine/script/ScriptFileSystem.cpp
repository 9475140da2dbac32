// SpecialFolder, CopyOption, the FileSystem functions and Resource. Every function hands its texts
// to the engine as views and returns the engine's answer; none raises a script exception.
#include <angelscript.h>
#include "base/EmbeddedResource.hpp"
#include "base/FileSystem.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// These wrappers give each script declaration one native function with a fixed signature,
		// so its address can be taken without choosing among overloads. Texts come in by reference
		// and remain owned by the caller.
		bool IsResourcePath(const String& path) { return FileSystem::IsResourcePath(path); }
		bool Exists(const String& path) { return FileSystem::Exists(path); }
		bool IsDirectory(const String& path) { return FileSystem::IsDirectory(path); }
		bool IsFile(const String& path) { return FileSystem::IsFile(path); }
		bool IsResource(const String& path) { return FileSystem::IsResource(path); }
		String FullPath(const String& path) { return FileSystem::FullPath(path); }
		String Extension(const String& path) { return FileSystem::Extension(path); }
		String FileName(const String& path) { return FileSystem::FileName(path); }
		String BaseName(const String& path) { return FileSystem::BaseName(path); }
		// A script's level is passed as 64 bits and converted to the native size type.
		String ParentPath(const String& path, const uint64 level) { return FileSystem::ParentPath(path, static_cast<size_t>(level)); }

		// Has a name of its own because asFUNCTION could not choose between two functions called
		// ParentPath; scripts see both under the one name.
		String ParentPathFrom(const String& path, const uint64 level, String& baseFullPath)
		{
			return FileSystem::ParentPath(path, static_cast<size_t>(level), baseFullPath);
		}

		String VolumePath(const String& path) { return FileSystem::VolumePath(path); }
		bool IsEmptyDirectory(const String& path) { return FileSystem::IsEmptyDirectory(path); }
		int64 Size(const String& path) { return FileSystem::Size(path); }
		int64 FileSize(const String& path) { return FileSystem::FileSize(path); }
		// This and ModulePath return a reference to a text kept by the native side, so no copy is
		// made here.
		const String& InitialDirectory() { return FileSystem::InitialDirectory(); }
		const String& ModulePath() { return FileSystem::ModulePath(); }
		// Returned by value, so a text fetched before ChangeCurrentDirectory keeps the earlier
		// directory.
		String CurrentDirectory() { return FileSystem::CurrentDirectory(); }
		bool ChangeCurrentDirectory(const String& path) { return FileSystem::ChangeCurrentDirectory(path); }

		// A script can make any 32-bit value of the enumeration: past the eleven folders (or in
		// a byte that only aliases one) the answer is an empty text.
		const String& GetFolderPath(const uint32 folder)
		{
			// Static, because the function returns a reference: a local text would be gone by the
			// time the script reads it.
			static const String empty;

			// The test uses the full 32-bit value before any cast. 256 is rejected here, though
			// its low byte is 0, the number of Desktop; -1 arrives as 4294967295 and is rejected
			// too. ProgramFiles must stay the highest folder for this bound to hold.
			if (folder > static_cast<uint32>(SpecialFolder::ProgramFiles))
			{
				return empty;
			}

			return FileSystem::GetFolderPath(static_cast<SpecialFolder>(folder));
		}

		String TemporaryDirectoryPath() { return FileSystem::TemporaryDirectoryPath(); }
		String UniqueFilePath(const String& directory) { return FileSystem::UniqueFilePath(directory); }
		String RelativePath(const String& path, const String& start) { return FileSystem::RelativePath(path, start); }
		bool CreateDirectories(const String& path) { return FileSystem::CreateDirectories(path); }
		bool CreateParentDirectories(const String& path) { return FileSystem::CreateParentDirectories(path); }

		// Only the low byte of the option is used, so 258 acts as 2, OverwriteExisting.
		bool Copy(const String& from, const String& to, const uint32 option)
		{
			return FileSystem::Copy(from, to, static_cast<CopyOption>(static_cast<uint8>(option)));
		}

		// The native result is converted to a String on return, which is the type the script
		// declaration promises.
		String ResourcePath(const String& path) { return Resource(path); }
	}

	// GetFolderPath casts these numbers straight to the native enumeration, so they must equal its
	// values. The enumeration type itself has to be registered beforehand.
	void RegisterSpecialFolder(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "SpecialFolder";
		engine->RegisterEnumValue(TypeName, "Desktop", 0);
		engine->RegisterEnumValue(TypeName, "Documents", 1);
		engine->RegisterEnumValue(TypeName, "LocalAppData", 2);
		engine->RegisterEnumValue(TypeName, "Pictures", 3);
		engine->RegisterEnumValue(TypeName, "Music", 4);
		engine->RegisterEnumValue(TypeName, "Videos", 5);
		// A second name for the value of LocalAppData; Movies likewise shares 5 with Videos.
		// Thirteen names therefore cover eleven folders, and a script cannot tell two names of one
		// value apart.
		engine->RegisterEnumValue(TypeName, "Caches", 2);
		engine->RegisterEnumValue(TypeName, "Movies", 5);
		engine->RegisterEnumValue(TypeName, "SystemFonts", 6);
		engine->RegisterEnumValue(TypeName, "LocalFonts", 7);
		engine->RegisterEnumValue(TypeName, "UserFonts", 8);
		engine->RegisterEnumValue(TypeName, "UserProfile", 9);
		engine->RegisterEnumValue(TypeName, "ProgramFiles", 10);
	}

	// Copy casts these numbers to the native CopyOption, so a renumbering there has to be repeated
	// here.
	void RegisterCopyOption(asIScriptEngine* engine)
	{
		engine->RegisterEnumValue("CopyOption", "Default", 0);
		engine->RegisterEnumValue("CopyOption", "SkipExisting", 1);
		engine->RegisterEnumValue("CopyOption", "OverwriteExisting", 2);
		engine->RegisterEnumValue("CopyOption", "UpdateExisting", 3);
	}

	void RegisterFileSystem(asIScriptEngine* engine)
	{
		// Plain functions have no object argument, so the ordinary C convention applies to all of
		// them.
		const auto function = [engine](const char* declaration, const asSFuncPtr& pointer)
			{
				engine->RegisterGlobalFunction(declaration, pointer, asCALL_CDECL);
			};

		// Everything up to the reset below is reached by scripts as FileSystem::name.
		engine->SetDefaultNamespace("FileSystem");
		function("bool IsResourcePath(const String& in)", asFUNCTION(IsResourcePath));
		function("bool Exists(const String& in)", asFUNCTION(Exists));
		function("bool IsDirectory(const String& in)", asFUNCTION(IsDirectory));
		function("bool IsFile(const String& in)", asFUNCTION(IsFile));
		function("bool IsResource(const String& in)", asFUNCTION(IsResource));
		function("String FullPath(const String& in)", asFUNCTION(FullPath));
		function("String Extension(const String& in)", asFUNCTION(Extension));
		function("String FileName(const String& in)", asFUNCTION(FileName));
		function("String BaseName(const String& in)", asFUNCTION(BaseName));
		// With the level omitted, scripts get level 0. The overload below gives its level no
		// default, so a call with a path alone matches just this one.
		function("String ParentPath(const String& in, size_t level = 0)", asFUNCTION(ParentPath));
		// An out reference carries a value back only: the function fills a fresh String, which is
		// assigned to the script's variable after the call, so the variable's earlier text is not
		// visible to it.
		function("String ParentPath(const String& in, size_t level, String& out baseFullPath)", asFUNCTION(ParentPathFrom));
		function("String VolumePath(const String& in)", asFUNCTION(VolumePath));
		function("bool IsEmptyDirectory(const String& in)", asFUNCTION(IsEmptyDirectory));
		function("int64 Size(const String& in)", asFUNCTION(Size));
		function("int64 FileSize(const String& in)", asFUNCTION(FileSize));
		function("const String& InitialDirectory()", asFUNCTION(InitialDirectory));
		function("const String& ModulePath()", asFUNCTION(ModulePath));
		function("String CurrentDirectory()", asFUNCTION(CurrentDirectory));
		function("bool ChangeCurrentDirectory(const String& in)", asFUNCTION(ChangeCurrentDirectory));
		// Scripts receive a constant reference, either to the native folder text or to the shared
		// empty one, and cannot alter it.
		function("const String& GetFolderPath(SpecialFolder)", asFUNCTION(GetFolderPath));
		function("String TemporaryDirectoryPath()", asFUNCTION(TemporaryDirectoryPath));
		// The default is an expression and not a stored text, so the temporary directory is asked
		// for at each call that omits the argument.
		function("String UniqueFilePath(const String& in = TemporaryDirectoryPath())", asFUNCTION(UniqueFilePath));
		// When the start is omitted, the current directory at the time of the call is used, so the
		// same call can give another result after ChangeCurrentDirectory.
		function("String RelativePath(const String& in, const String& in = CurrentDirectory())", asFUNCTION(RelativePath));
		function("bool CreateDirectories(const String& in)", asFUNCTION(CreateDirectories));
		function("bool CreateParentDirectories(const String& in)", asFUNCTION(CreateParentDirectories));
		function("bool Copy(const String& in, const String& in, CopyOption = CopyOption::Default)", asFUNCTION(Copy));
		// Returns to the global namespace, where the registrations that follow expect to be.
		engine->SetDefaultNamespace("");
	}

	// Sets no namespace of its own, so the function lands in the current one; after the resets
	// used in these functions, that is the global namespace.
	void RegisterResource(asIScriptEngine* engine)
	{
		engine->RegisterGlobalFunction("String Resource(const String& in)", asFUNCTION(ResourcePath), asCALL_CDECL);
	}
}
