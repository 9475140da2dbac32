/*
 * Calls the file system functions from scripts and compares the results mostly with what the same
 * C++ functions return, so the expected paths fit the machine the tests run on. Files are written
 * and read back from C++ in a temporary folder, and their paths are pasted into the script text as
 * string literals. Conditions that belong together are joined by && in one script, which stops at
 * the first that fails.
 */
#include "ScriptFixture.hpp"
#include "base/FileSystem.hpp"
#include "support/TemporaryDirectory.hpp"

namespace qrv::test
{
	namespace
	{
		// GoogleTest creates a new fixture object for each test, so files left by one test are not
		// seen by another through this folder.
		class ScriptFileSystem : public ScriptTest
		{
		protected:
			TemporaryDirectory folder;

			// The path is inserted without escaping, so it must hold no double quote or backslash,
			// which the script compiler would interpret.
			String quoted(const StringView name) const { return U"\"" + (folder / name) + U"\""; }
		};

		TEST_F(ScriptFileSystem, ResourcePaths)
		{
			// A missing leading slash is added and an existing one is not doubled.
			const std::pair<const char32*, const char32*> texts[] = {
				{ U"return Resource(\"image/a.png\");", U"/image/a.png" },
				{ U"return Resource(\"/image/a.png\");", U"/image/a.png" },
			};

			for (const auto& [body, expected] : texts)
			{
				EXPECT_EQ(eval<String>(body).value, String{ expected }) << String{ body };
			}

			EXPECT_EQ(eval<bool>(U"return FileSystem::IsResource(\"/no/such/resource.bin\");").value, false);
			EXPECT_EQ(eval<bool>(U"return FileSystem::IsResourcePath(\"/no/such/resource.bin\");").value, FileSystem::IsResourcePath(U"/no/such/resource.bin"));
		}

		TEST_F(ScriptFileSystem, PathTextsAreTheEngines)
		{
			// These five bytes are the size expected below for the file and for the folder that
			// contains only it.
			WriteBytes(folder / U"sub/File.TXT", "12345");
			// Extension also lowers the case, PNG to png. ParentPath without a level means level
			// 0, and its third argument receives the full path of the input. RelativePath without
			// a start measures from the current directory; that row appends directly to
			// CurrentDirectory, which relies on its trailing slash.
			const std::pair<String, String> cases[] = {
				{ U"return FileSystem::Extension(\"a/b.PNG\");", U"png" },
				{ U"return FileSystem::FileName(\"a/b.png\");", U"b.png" },
				{ U"return FileSystem::BaseName(\"a/b.png\");", U"b" },
				{ U"return FileSystem::FullPath(" + quoted(U"sub") + U");", FileSystem::FullPath(folder / U"sub") },
				{ U"return FileSystem::ParentPath(" + quoted(U"sub/File.TXT") + U");", FileSystem::ParentPath(folder / U"sub/File.TXT", 0) },
				{ U"return FileSystem::ParentPath(" + quoted(U"sub/File.TXT") + U", 0);", FileSystem::ParentPath(folder / U"sub/File.TXT", 0) },
				{ U"String base; String p = FileSystem::ParentPath(" + quoted(U"sub/File.TXT") + U", 1, base); return p + \"|\" + base;",
				  FileSystem::ParentPath(folder / U"sub/File.TXT", 1) + U"|" + FileSystem::FullPath(folder / U"sub/File.TXT") },
				{ U"return FileSystem::RelativePath(" + quoted(U"sub/File.TXT") + U", " + quoted(U"") + U");", U"sub/File.TXT" },
				{ U"return FileSystem::CurrentDirectory();", FileSystem::CurrentDirectory() },
				{ U"return FileSystem::RelativePath(FileSystem::CurrentDirectory() + \"a/b.txt\");", U"a/b.txt" },
				{ U"return FileSystem::InitialDirectory();", FileSystem::InitialDirectory() },
				{ U"return FileSystem::ModulePath();", FileSystem::ModulePath() },
				{ U"return FileSystem::TemporaryDirectoryPath();", FileSystem::TemporaryDirectoryPath() },
			};

			for (const auto& [body, expected] : cases)
			{
				const auto result = eval<String>(body);
				EXPECT_EQ(result.value, expected) << body << result.error;
			}

			EXPECT_EQ(eval<int64>(U"return FileSystem::FileSize(" + quoted(U"sub/File.TXT") + U");").value, 5);
			EXPECT_EQ(eval<int64>(U"return FileSystem::Size(" + quoted(U"sub") + U");").value, 5);
			const auto tests = eval<bool>(U"return FileSystem::Exists(" + quoted(U"sub") + U") && FileSystem::IsDirectory(" + quoted(U"sub") + U")"
				U" && FileSystem::IsFile(" + quoted(U"sub/File.TXT") + U") && not FileSystem::IsFile(" + quoted(U"sub") + U")"
				U" && not FileSystem::IsEmptyDirectory(" + quoted(U"sub") + U") && not FileSystem::Exists(\"\");");
			EXPECT_EQ(tests.value, true) << tests.error;
		}

		TEST_F(ScriptFileSystem, SpecialFoldersAndTheirSecondNames)
		{
			const auto same = eval<bool>(U"return FileSystem::GetFolderPath(SpecialFolder::Caches) == FileSystem::GetFolderPath(SpecialFolder::LocalAppData)"
				U" && FileSystem::GetFolderPath(SpecialFolder::Movies) == FileSystem::GetFolderPath(SpecialFolder::Videos);");
			EXPECT_EQ(same.value, true) << same.error;
			EXPECT_EQ(eval<String>(U"return FileSystem::GetFolderPath(SpecialFolder::UserProfile);").value, FileSystem::GetFolderPath(SpecialFolder::UserProfile));

			// A value made from an integer past the eleven folders names none, even when its low byte
			// is a folder's (265 is UserProfile, 9, in its low byte).
			for (const char32* value : { U"11", U"265", U"-1" })
			{
				const auto result = eval<String>(U"return FileSystem::GetFolderPath(SpecialFolder(" + String{ value } + U"));");
				// An optional without a value does not equal any String, so a script that fails to
				// run is not mistaken for an unknown folder.
				EXPECT_EQ(result.value, String{}) << String{ value } << result.error;
			}
		}

		TEST_F(ScriptFileSystem, DirectoriesCopiesAndUniquePaths)
		{
			// The two files differ in content so that the copy can be recognized afterwards.
			WriteBytes(folder / U"from.txt", "new");
			WriteBytes(folder / U"to.txt", "old");
			// The order matters: the first Copy must refuse because to.txt exists, and only then
			// may the second replace it.
			const auto result = eval<bool>(U"return FileSystem::CreateDirectories(" + quoted(U"x/y/") + U")"
				U" && FileSystem::CreateParentDirectories(" + quoted(U"p/q/file.txt") + U") && FileSystem::IsDirectory(" + quoted(U"p/q/") + U")"
				U" && not FileSystem::Copy(" + quoted(U"from.txt") + U", " + quoted(U"to.txt") + U")"
				U" && FileSystem::Copy(" + quoted(U"from.txt") + U", " + quoted(U"to.txt") + U", CopyOption::OverwriteExisting);");
			EXPECT_EQ(result.value, true) << result.error;
			EXPECT_EQ(ReadBytes(folder / U"to.txt"), "new");

			const auto unique = eval<String>(U"return FileSystem::UniqueFilePath();");
			ASSERT_TRUE(unique.value.has_value()) << unique.error;
			EXPECT_TRUE(unique.value->starts_with(FileSystem::TemporaryDirectoryPath())) << *unique.value;
			// The function only proposes a name; it does not create the file.
			EXPECT_FALSE(FileSystem::Exists(*unique.value));
			EXPECT_TRUE(eval<String>(U"return FileSystem::UniqueFilePath(" + quoted(U"") + U");").value->starts_with(folder.path()));
		}

		TEST_F(ScriptFileSystem, TheCurrentDirectoryChangesToFoldersOnly)
		{
			// The current directory belongs to the whole process, so it is remembered here and put
			// back at the end for the tests that follow.
			const FilePath before = FileSystem::CurrentDirectory();
			const auto result = eval<bool>(U"return not FileSystem::ChangeCurrentDirectory(" + quoted(U"missing") + U")"
				U" && FileSystem::ChangeCurrentDirectory(" + quoted(U"") + U") && FileSystem::CurrentDirectory() == " + quoted(U"") + U";");
			// EXPECT and not ASSERT, because leaving the test here would skip the restore below.
			EXPECT_EQ(result.value, true) << result.error;
			EXPECT_TRUE(FileSystem::ChangeCurrentDirectory(before));
		}
	}
}
