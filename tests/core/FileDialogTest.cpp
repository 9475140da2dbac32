// File filters, the dialogs over a fake, and the zenity back end over a stand-in zenity that
// reports the arguments it was given.
#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <Morvane.hpp>
#include "fakes/FakeFileDialog.hpp"
#include "support/LogCapture.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace qrv;
using platform::dialog::FileDialogAnswer;

namespace
{
	[[nodiscard]]
	Array<String> Names(const Array<FileFilter>& filters)
	{
		Array<String> names;

		for (const FileFilter& filter : filters)
		{
			names.push_back(filter.name);
		}

		return names;
	}

	// The dialogs go to a fake while it lives.
	struct ScriptedDialogs
	{
		// The tests change the answer here after the fake is built and read its recorded requests
		// back, so the script has to stay alive as long as the fake is installed.
		fakes::FileDialogScript script;

		ScriptedDialogs()
		{
			detail::SetFileDialogForTesting(std::make_unique<fakes::FakeFileDialog>(script));
		}

		~ScriptedDialogs()
		{
			// A destructor's body runs before the members are destroyed, so the fake is taken out
			// while its script still exists.
			detail::SetFileDialogForTesting(nullptr);
		}
	};
}

TEST(FileDialog, FiltersBecomeTheDialogsFileTypes)
{
	// A filter without patterns becomes "*.*". An empty pattern among others keeps its place
	// between the semicolons, so png, empty and gif give "*.png;;*.gif".
	const Array<detail::FileTypeSpec> specs = detail::MakeFileTypeSpecs({
		FileFilter::JPEG(), FileFilter{ U"Anything", {} }, FileFilter{ U"Gaps", { U"png", U"", U"gif" } } });

	ASSERT_EQ(specs.size(), 3u);
	EXPECT_EQ(specs[0].name, U"JPEG");
	EXPECT_EQ(specs[0].spec, U"*.jpg;*.jpeg");
	EXPECT_EQ(specs[1].spec, U"*.*");
	EXPECT_EQ(specs[2].spec, U"*.png;;*.gif");
}

TEST(FileDialog, TheFourLists)
{
	const Array<FileFilter>& images = detail::ImagesToOpen();
	ASSERT_EQ(images.size(), 9u);
	EXPECT_EQ(images[0].name, U"All Picture Files");
	// Twelve fits two patterns for JPEG, four for PPM and one for each of the other six formats.
	EXPECT_EQ(images[0].patterns.size(), 12u);
	EXPECT_EQ(Names(images), (Array<String>{ U"All Picture Files", U"PNG", U"JPEG", U"BMP", U"GIF", U"TGA", U"SVG", U"WebP", U"PPM" }));
	// Saving offers neither the combined entry nor SVG, so this list is two shorter than the one
	// for opening.
	EXPECT_EQ(Names(detail::ImagesToSave()), (Array<String>{ U"PNG", U"JPEG", U"BMP", U"GIF", U"TGA", U"WebP", U"PPM" }));
	EXPECT_EQ(Names(detail::WavesToSave()), (Array<String>{ U"WAVE", U"Ogg Vorbis" }));
	EXPECT_EQ(Names(detail::AudioFilesToOpen()),
		(Array<String>{ U"All Audio Files", U"WAVE", U"MP3", U"AAC", U"Ogg Vorbis", U"Opus", U"MIDI", U"WMA", U"FLAC" }));
	EXPECT_EQ(FileFilter::PPM().patterns, (Array<String>{ U"ppm", U"pgm", U"pbm", U"pnm" }));
}

TEST(FileDialog, RequestsAndAnswers)
{
	test::TemporaryDirectory folder;
	ScriptedDialogs dialogs;
	test::LogCapture log;

	// Cancelled: none, and the empty objects.
	EXPECT_EQ(Dialog::OpenFile({ FileFilter::PNG() }, folder.path(), U"Pick one"), none);
	EXPECT_TRUE(Dialog::OpenImage().isEmpty());
	EXPECT_TRUE(Dialog::OpenWave().isEmpty());

	ASSERT_EQ(dialogs.script.requests.size(), 3u);
	// A reference into the recorded requests: it is used only before the next dialog call, which
	// adds another request and may move the earlier ones.
	const platform::dialog::FileDialogRequest& first = dialogs.script.requests[0];
	EXPECT_FALSE(first.save);
	EXPECT_EQ(first.title, "Pick one");
	EXPECT_EQ(first.folder, Unicode::ToUTF8(FileSystem::FullPath(folder.path())));
	ASSERT_EQ(first.filters.size(), 1u);
	EXPECT_EQ(first.filters[0].spec, "*.png");
	// OpenImage was called without filters of its own, and its request carries the nine entries of
	// the list for opening images.
	EXPECT_EQ(dialogs.script.requests[1].filters.size(), 9u);
	EXPECT_EQ(dialogs.script.requests[1].filters[0].name, "All Picture Files");

	// A starting folder that does not exist is left out; the save dialog suggests the name.
	(void)Dialog::SaveFile({}, (folder / U"missing/"), U"", U"out.png");
	EXPECT_TRUE(dialogs.script.requests.back().save);
	EXPECT_EQ(dialogs.script.requests.back().folder, "");
	EXPECT_EQ(dialogs.script.requests.back().fileName, "out.png");
	EXPECT_TRUE(dialogs.script.requests.back().filters.empty());

	// A file starts the dialog in its folder: the open dialog selects it, the save dialog suggests
	// it unless it is given a name of its own.
	test::WriteBytes(folder / U"sub/kept.png", "x");
	(void)Dialog::OpenFile({}, (folder / U"sub/kept.png"));
	// The path of an existing file is split in two: the folder keeps its trailing slash, and the
	// file name travels separately.
	EXPECT_EQ(dialogs.script.requests.back().folder, Unicode::ToUTF8(FileSystem::FullPath(folder / U"sub/")));
	EXPECT_EQ(dialogs.script.requests.back().fileName, "kept.png");
	(void)Dialog::SaveFile({}, (folder / U"sub/kept.png"));
	EXPECT_EQ(dialogs.script.requests.back().fileName, "kept.png");
	(void)Dialog::SaveFile({}, (folder / U"sub/kept.png"), U"", U"new.png");
	EXPECT_EQ(dialogs.script.requests.back().fileName, "new.png");
	EXPECT_EQ(dialogs.script.requests.back().owner, 0u) << "no window, no owner";

	// A chosen path comes back in full.
	dialogs.script.answer = FileDialogAnswer::Chosen;
	// The answer contains "sub/..", which must be resolved before the path is returned. Nothing
	// writes picked.wav in this test, so a chosen path comes back even when no such file exists.
	dialogs.script.path = folder.native(U"sub/../picked.wav");
	EXPECT_EQ(Dialog::OpenFile(), (folder / U"picked.wav"));

	// No dialog on this system: a cancel, and nothing is logged.
	dialogs.script.answer = FileDialogAnswer::Unavailable;
	// The script still holds the path chosen above, so the result depends on the answer and not on
	// a leftover path.
	EXPECT_EQ(Dialog::SaveWave(), none);
	EXPECT_EQ(Dialog::SaveImage(), none);
	// The capture has been active since the start of the test, so this covers the cancelled
	// dialogs as well.
	EXPECT_TRUE(log.texts().empty());
}

TEST(FileDialog, SavingWithTheDialog)
{
	test::TemporaryDirectory folder;
	ScriptedDialogs dialogs;
	test::LogCapture log;

	// The emptiness check comes before the dialog: an error is logged and no request reaches the
	// fake.
	EXPECT_FALSE(Image{}.saveWithDialog());
	EXPECT_FALSE(Wave{}.saveWithDialog());
	EXPECT_TRUE(dialogs.script.requests.empty()) << "nothing to save asks nothing";
	EXPECT_TRUE(log.contains(LogLevel::Fail, U"Image::saveWithDialog(): Image is empty"));
	EXPECT_TRUE(log.contains(LogLevel::Fail, U"Wave::saveWithDialog(): Wave is empty"));

	const Image image{ 3, 2, Color{ 10, 20, 30 } };
	EXPECT_FALSE(image.saveWithDialog()) << "cancelled";
	std::vector<std::string> offered;

	for (const platform::dialog::FileDialogFilter& filter : dialogs.script.requests.back().filters)
	{
		offered.push_back(filter.name);
	}

	EXPECT_EQ(offered, (std::vector<std::string>{ "PNG", "JPEG", "BMP", "GIF", "TGA", "WebP", "PPM" }));

	dialogs.script.answer = FileDialogAnswer::Chosen;
	dialogs.script.path = folder.native(U"saved.png");
	EXPECT_TRUE(image.saveWithDialog());
	const Image saved{ folder / U"saved.png" };
	EXPECT_EQ(saved.size(), image.size());
	// Row 1, column 2 is the last pixel of a 3 by 2 image, so a file cut short or with swapped
	// sides would show here.
	EXPECT_EQ(saved[1][2], image[1][2]);

	dialogs.script.path = folder.native(U"saved.wav");
	EXPECT_TRUE(Wave(100).saveWithDialog());
	EXPECT_EQ(Wave{ folder / U"saved.wav" }.lengthSample(), 100u);
}

// A zenity of the test's own that writes its arguments, one a line, and answers as told.
TEST(FileDialog, ZenityGetsEveryTextAsOneArgumentAndAnswersOnItsOutput)
{
	test::TemporaryDirectory bin;
	const std::string argumentsFile = bin.native(U"arguments");
	// Each run overwrites the arguments file, so it holds the latest call only. With ZENITY_ANSWER
	// unset or empty the script exits with 1, which the dialog has to read as a cancel.
	test::WriteBytes(bin / U"zenity", "#!/bin/sh\n"
		"for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + argumentsFile + "\"\n"
		"[ -n \"$ZENITY_ANSWER\" ] || exit 1\n"
		"printf '%s\\n' \"$ZENITY_ANSWER\"\n");
	// The script can only be started by name if it is executable, and a newly written file
	// normally is not.
	std::filesystem::permissions(bin.native(U"zenity"), std::filesystem::perms::owner_all);

	// Kept so that the end of the test can put it back. The test's folder goes in front of it, so
	// this zenity is found before an installed one.
	const std::string path = (std::getenv("PATH") ? std::getenv("PATH") : "");
	::setenv("PATH", (bin.native() + ":" + path).c_str(), 1);
	// One object serves the whole test. It has to look for zenity when shown, because the change
	// of PATH near the end must turn its answer into Unavailable.
	const auto dialog = platform::dialog::OpenZenityFileDialog();

	platform::dialog::FileDialogRequest request;
	request.save = true;
	// If a shell ever parsed this title, it would run the touch command and leave a file named
	// pwned in the working directory, which is looked for below.
	request.title = "$(touch pwned) \"quoted\" ; `x`";
	request.folder = bin.native(U"a folder");
	request.fileName = "name with spaces.png";
	// Zenity separates a filter's name from its patterns with a pipe, so the pipe inside the name
	// becomes a space. Semicolons between patterns become spaces too, and "*.*" becomes "*".
	request.filters = { { "JPEG | odd", "*.jpg;*.jpeg" }, { "All", "*.*" } };

	std::string chosen;
	::unsetenv("ZENITY_ANSWER");
	EXPECT_EQ(dialog->show(request, chosen), FileDialogAnswer::Cancelled);
	// The folder was given without a trailing slash and gets one before the file name. The later
	// request has its own slash, and none is added.
	EXPECT_EQ(test::ReadBytes(argumentsFile), "--file-selection\n--save\n--title=$(touch pwned) \"quoted\" ; `x`\n"
		"--filename=" + bin.native(U"a folder/name with spaces.png") + "\n"
		"--file-filter=JPEG   odd | *.jpg *.jpeg\n--file-filter=All | *\n");
	EXPECT_FALSE(std::filesystem::exists("pwned"));

	::setenv("ZENITY_ANSWER", "/tmp/chosen file.txt", 1);
	request = {};
	EXPECT_EQ(dialog->show(request, chosen), FileDialogAnswer::Chosen);
	// The script ends its answer with a line feed, which must be removed, while the space inside
	// the path stays.
	EXPECT_EQ(chosen, "/tmp/chosen file.txt");
	// An empty request adds no options for title, file name, filters or owner.
	EXPECT_EQ(test::ReadBytes(argumentsFile), "--file-selection\n");

	// An open dialog that selects a file, owned by a window.
	request.folder = bin.native(U"a folder/");
	request.fileName = "picked.png";
	// The window id is passed in decimal: 0x2A00007 is 44040199. An owner also adds the modal
	// option.
	request.owner = 0x2A00007;
	EXPECT_EQ(dialog->show(request, chosen), FileDialogAnswer::Chosen);
	EXPECT_EQ(test::ReadBytes(argumentsFile), "--file-selection\n--filename=" + bin.native(U"a folder/picked.png") + "\n"
		"--attach=44040199\n--modal\n");

	// Without zenity there is no dialog.
	::setenv("PATH", bin.native(U"nothing-here").c_str(), 1);
	EXPECT_EQ(dialog->show(request, chosen), FileDialogAnswer::Unavailable);
	::setenv("PATH", path.c_str(), 1);
	::unsetenv("ZENITY_ANSWER");
}
