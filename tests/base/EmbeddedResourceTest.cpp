// The embedded archive of this executable holds tests/base/resources/ (see tests/CMakeLists.txt).
#include <cstring>
#include <mutex>
#include <gtest/gtest.h>
#include "base/EmbeddedResource.hpp"
#include "base/FileSystem.hpp"
#include "base/Unicode.hpp"
#include "support/ChildProcess.hpp"

using namespace qrv;

TEST(EmbeddedResource, FindsFilesWithoutRegardToCase)
{
	EXPECT_TRUE(FileSystem::Exists(U"/Asset/Audio/main.mp3"));
	EXPECT_TRUE(FileSystem::IsFile(U"/ASSET/AUDIO/MAIN.MP3"));
	EXPECT_TRUE(FileSystem::IsResource(U"/asset/audio/Main.Mp3"));
	EXPECT_EQ(FileSystem::FileSize(U"/test/hundred.bin"), 100);
	EXPECT_EQ(FileSystem::Size(U"/test/hundred.bin"), 100);

	// Stored in mixed case on disk, found all the same.
	EXPECT_EQ(FileSystem::FileSize(U"/TEST/TEXT/UTF8BOM.TXT"), 7);
	EXPECT_EQ(FileSystem::FileSize(U"/test/text/utf8bom.txt"), 7);
}

TEST(EmbeddedResource, OnlyTopLevelFoldersMakeResourcePaths)
{
	struct Case
	{
		StringView path;
		bool resourcePath;
		bool resource;
	};
	const Case cases[] = {
		{ U"/test/hundred.bin", true, true },
		{ U"/Test/missing.bin", true, false },
		{ U"/TEST", true, false },     // the folder itself is no file
		{ U"/TEST/", true, false },
		{ U"/nope", false, false },    // no such top-level folder: an ordinary path
		{ U"/tmp/x", false, false },
		{ U"/home/user/a.png", false, false },
		{ U"/", false, false },
		{ U"//TEST/hundred.bin", false, false },
		{ U"TEST/hundred.bin", false, false }, // relative: a file path
		{ U"", false, false },
		{ U"/TEXT/utf8bom.txt", false, false }, // a second-level folder is not a top-level one
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(Unicode::ToUTF8(c.path));
		EXPECT_EQ(FileSystem::IsResourcePath(c.path), c.resourcePath);
		EXPECT_EQ(FileSystem::IsResource(c.path), c.resource);
	}

	EXPECT_FALSE(FileSystem::Exists(U"/Test/missing.bin"));
	EXPECT_EQ(FileSystem::FileSize(U"/Test/missing.bin"), 0);
	EXPECT_FALSE(FileSystem::IsDirectory(U"/TEST"));
	EXPECT_TRUE(FileSystem::IsDirectory(U"/tmp")); // an ordinary absolute path
}

TEST(EmbeddedResource, IsReadInPlace)
{
	const auto first = EmbeddedResources::Find(U"/TEST/HUNDRED.BIN");
	const auto second = EmbeddedResources::Find(U"/test/hundred.bin");
	ASSERT_TRUE(first && second);
	EXPECT_EQ(first->data, second->data);
	EXPECT_EQ(reinterpret_cast<uintptr_t>(first->data) % 16, 0u);
	ASSERT_EQ(first->size, 100);
	for (int32 i = 0; i < 100; ++i)
	{
		EXPECT_EQ(first->data[i], i);
	}
	EXPECT_GE(EmbeddedResources::Count(), 7u);
}

TEST(EmbeddedResource, ResourceMakesResourcePaths)
{
	EXPECT_EQ(Resource(U"engine/font/x"), U"/engine/font/x");
	EXPECT_EQ(Resource(U"/x"), U"/x");
	EXPECT_EQ(Resource(U""), U"/");
	EXPECT_EQ(Resource(U"Asset/Mapdata/Stage1.csv"), U"/Asset/Mapdata/Stage1.csv");
}

// Lookups take no lock: the engine thread and asset-loading tasks find resources at the same time,
// a hidden one included. A child process counts the mutex locks its thread takes.
TEST(EmbeddedResource, LookupsTakeNoLock)
{
	if (not test::InChildProcess())
	{
		const test::ProcessResult child = test::RunThisTestInAChild();
		if (test::ChildSkipped(child))
		{
			GTEST_SKIP() << "the locks of this build are not counted";
		}
		EXPECT_TRUE(test::ChildPassed(child)) << test::ChildReport(child);
		return;
	}

	const std::optional<long long> before = test::MutexLocksOfThisThread();
	{
		std::mutex mutex;
		const std::lock_guard lock{ mutex };
	}
	if ((not before) || (test::MutexLocksOfThisThread() == before))
	{
		GTEST_SKIP() << "the locks of this build are not counted";
	}

	EmbeddedResources::HideForTesting(U"/TEST/hundred.bin");
	(void)EmbeddedResources::Find(U"/TEST/hundred.bin"); // the archives are found once, at the first lookup
	const long long start = *test::MutexLocksOfThisThread();
	size_t found = 0;
	for (int i = 0; i < 100; ++i)
	{
		found += EmbeddedResources::Find(U"/test/text/utf8bom.txt").has_value();
		found += EmbeddedResources::Find(U"/TEST/HUNDRED.BIN").has_value(); // hidden
		found += EmbeddedResources::Find(U"/TEST/missing.bin").has_value();
		found += FileSystem::IsResource(U"/Asset/Audio/main.mp3");
	}
	const long long end = *test::MutexLocksOfThisThread();
	EmbeddedResources::HideForTesting(U"");

	EXPECT_EQ(end, start);
	EXPECT_EQ(found, 200u);
	EXPECT_TRUE(EmbeddedResources::Find(U"/TEST/HUNDRED.BIN").has_value());
}
