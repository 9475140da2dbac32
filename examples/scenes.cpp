// Assets and scenes: a texture made once and registered under a name, and two scenes of a
// SceneManager that both draw it by that name. Space (or a click) goes to the other scene with a
// fade; the data shared by the scenes counts the changes. Escape or the close button ends it.
#include <Morvane.hpp>

using namespace qrv;

// What the scenes share: the manager makes one and hands it to every scene it creates.
struct GameData
{
	int32 changes = 0;

	Font font{ 28 };
};

using App = SceneManager<String, GameData>;

// Fades are timed on the frame count (60 frames a second) rather than the clock, so a given frame
// looks the same on every run.
class FrameClock : public IClockSource
{
public:
	int64 getMicrosec() override { return (Scene::FrameCount() * int64{ 1'000'000 } / 60); }
};

using AppScene = IScene<String, GameData>;

// The title: the registered texture, large, and the number of scene changes so far.
class Title : public AppScene
{
public:
	explicit Title(const InitData& init)
		: AppScene{ init } {}

	void update() override
	{
		if (KeySpace.down() || MouseL.down())
		{
			++getData()->changes;
			getManager().changeScene(U"Game", 500, false);
		}
	}

	void draw() const override
	{
		Scene::SetBackground(ColorF{ 0.2, 0.3, 0.5 });
		TextureAsset{ U"Ship" }.scaled(3).drawAt(Scene::CenterF().movedBy(0, -40));
		getData()->font(U"Title scene").drawAt(Vec2{ 400, 60 }, Palette::White);
		getData()->font(Fmt(U"changes: {}   Space: to the game", getData()->changes)).drawAt(Vec2{ 400, 520 }, Palette::White);
	}
};

// The game: the same asset, small and many, moving with the frame count.
class Game : public AppScene
{
public:
	explicit Game(const InitData& init)
		: AppScene{ init } {}

	void update() override
	{
		if (KeySpace.down() || MouseL.down())
		{
			++getData()->changes;
			getManager().changeScene(U"Title", 500, false);
		}
	}

	void draw() const override
	{
		Scene::SetBackground(ColorF{ 0.1, 0.1, 0.15 });
		const TextureAsset ship{ U"Ship" };
		for (int32 i = 0; i < 8; ++i)
		{
			ship.drawAt(100 + 85 * i, 300 + 100 * std::sin(Scene::FrameCount() / 30.0 + i));
		}
		getData()->font(U"Game scene").drawAt(Vec2{ 400, 60 }, Palette::White);
	}
};

void Main()
{
	Window::SetTitle(U"Morvane example: assets and scenes");

	// A texture asset is registered by name from a file (or an embedded resource). This one is
	// painted here and saved to the temporary folder first; the first TextureAsset{ U"Ship" } loads it.
	Image ship{ 48, 48, Color{ 0, 0 } };
	// paint() would keep the transparent pixels' alpha; overwrite() sets all four channels.
	Triangle{ Vec2{ 24, 2 }, Vec2{ 46, 44 }, Vec2{ 2, 44 } }.overwrite(ship, Color{ 240, 200, 60 });
	Circle{ 24, 28, 8 }.overwrite(ship, Color{ 60, 160, 230 });
	const FilePath path = FileSystem::UniqueFilePath(FileSystem::TemporaryDirectoryPath()) + U".png";
	ship.save(path);
	TextureAsset::Register(U"Ship", path);

	// The manager starts with the title, faded in over half a second.
	FrameClock clock;
	App manager;
	manager.setClockForTesting(clock);
	manager.add<Title>(U"Title");
	manager.add<Game>(U"Game");
	manager.init(U"Title", 500);

	while (System::Update())
	{
		if (not manager.update())
		{
			break;
		}
	}

	TextureAsset::Unregister(U"Ship");
	FileSystem::Remove(path);
}
