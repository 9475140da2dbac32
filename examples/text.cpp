// Text, time and files: formatting and parsing values, a fixed date in a few patterns, a duration,
// and an INI file and a CSV file written to the temporary folder and read back. Every line on the
// screen is the result of the call written beside it. O opens the system's file dialog and shows
// the chosen file's name and size. Escape or the close button ends the program.
#include <Morvane.hpp>

void Main()
{
	using namespace qrv;

	Window::SetTitle(U"Morvane example: text, time and files");
	Scene::SetBackground(ColorF{ 0.12, 0.14, 0.18 });

	const Font font{ 18 };
	Array<String> lines;

	// Values into text, and text back into values (ParseOpt says "none" instead of throwing).
	lines << Fmt(U"Fmt: {} ships, {:.3f} seconds, {:>6}|", 12, 3.14159, U"right");
	lines << (U"Format: " + Format(U"score ", 4200, U", ratio ", 0.75, U", alive ", true));
	lines << Fmt(U"Parse<int32>(\"42\") + 1 = {}", Parse<int32>(U"42") + 1);
	lines << Fmt(U"ParseOpt<double>(\"oops\") has a value: {}", ParseOpt<double>(U"oops").has_value());

	// A fixed moment, so that the picture is the same on every run (DateTime::Now() gives the clock).
	const DateTime launch{ 2026, 12, 19, 9, 30, 5 };
	lines << (U"DateTime: " + launch.format() + U"  /  " + launch.format(U"dd/MM/yy HH:mm"));
	lines << (U"FormatDuration: " + FormatDuration(Duration{ 3725.5 }, U"H:mm:ss.xx"));

	// An INI file: written, saved atomically and loaded again.
	const FilePath folder = FileSystem::TemporaryDirectoryPath();
	const FilePath iniPath = FileSystem::UniqueFilePath(folder) + U".ini";
	{
		INI ini;
		ini.write(U"Player", U"Name", U"Taldrin");
		ini.write(U"Player", U"Lives", U"3");
		ini.save(iniPath);
	}
	const INI ini{ iniPath };
	lines << Fmt(U"INI [Player] Name = {}, Lives + 1 = {}", ini.getValue(U"Player", U"Name"), Parse<int32>(ini[U"Player.Lives"]) + 1);

	// A CSV file: written line by line as text, then read as rows and columns.
	const FilePath csvPath = FileSystem::UniqueFilePath(folder) + U".csv";
	{
		TextWriter writer{ csvPath };
		writer.writeln(U"stage,enemies,boss");
		writer.writeln(U"1,24,\"Gate, the first\"");
		writer.writeln(U"2,31,Warden");
	}
	const CSV csv{ csvPath };
	for (size_t row = 0; row < csv.rows(); ++row)
	{
		String cells;
		for (const String& cell : csv[row])
		{
			cells += (cells.isEmpty() ? U"" : U" | ") + cell;
		}
		lines << Fmt(U"CSV row {}: {}", row, cells);
	}
	lines << Fmt(U"FileSystem::FileSize(csv) = {} bytes", FileSystem::FileSize(csvPath));
	FileSystem::Remove(iniPath);
	FileSystem::Remove(csvPath);

	String chosen = U"O opens a file dialog";

	while (System::Update())
	{
		// The dialog blocks this thread until it closes; a cancel gives none.
		if (KeyO.down())
		{
			if (const auto path = Dialog::OpenFile({}, FileSystem::TemporaryDirectoryPath()))
			{
				chosen = Fmt(U"Dialog::OpenFile: {}, {} bytes", FileSystem::FileName(*path), FileSystem::FileSize(*path));
			}
			else
			{
				chosen = U"Dialog::OpenFile: nothing chosen";
			}
		}
		font(chosen).draw(Vec2{ 30, 500 }, Palette::Lightgreen);

		for (size_t i = 0; i < lines.size(); ++i)
		{
			font(lines[i]).draw(Vec2{ 30, 30 + 36.0 * static_cast<double>(i) }, (i % 2) ? Palette::Skyblue : Palette::White);
		}

		// Time on screen comes from the frame counter, not the wall clock.
		font(Fmt(U"frame {}", Scene::FrameCount())).draw(Vec2{ 30, 540 }, Palette::Orange);
	}
}
