// The script of the script example: shapes, text and a sprite, the arrow keys move the sprite, and
// a button and a text box whose changes go back to the host through takeEvents().
Texture sprite;
Font font;
Vec2 spritePos = Vec2(560, 300);
TextEditState name("Taldrin");
String events;

void setup()
{
	sprite = Texture(Emoji("\U0001F408"));
	font = Font(28, Typeface::Bold);
}

void frame()
{
	Rect(0, 470, 800, 130).draw(ColorF(0.25, 0.55, 0.3));
	Circle(680, 110, 60).draw(ColorF(1.0, 0.6, 0.1));
	Line(0, 468, 800, 468).draw(6, ColorF(0.1, 0.2, 0.5));
	Triangle(60, 460, 140, 320, 220, 460).draw(ColorF(0.5, 0.3, 0.7));
	font("Hello from a script").draw(300, 20, ColorF(0.1, 0.1, 0.1));

	const double speed = 240 * Scene::DeltaTime();
	if (KeyLeft.pressed()) { spritePos.x -= speed; }
	if (KeyRight.pressed()) { spritePos.x += speed; }
	sprite.scaled(0.75).drawAt(spritePos);

	if (SimpleGUI::Button("Jump", Vec2(20, 20), 120))
	{
		events += "Button `Jump` clicked\n";
	}

	if (SimpleGUI::TextBox(name, Vec2(20, 80), 240))
	{
		events += "Text box: " + name.text + "\n";
	}
}

// What happened since the last call, one line an event.
String takeEvents()
{
	const String taken = events;
	events = "";
	return taken;
}

// Where the sprite is, for the host's log when it ends.
double spriteX()
{
	return spritePos.x;
}
