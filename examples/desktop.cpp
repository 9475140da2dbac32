// The desktop: the clipboard (C copies a line of text, I a small image in its place, V pastes text),
// files and text dropped on the window (listed with where they landed), a toast notification (T)
// and full screen (F11). What happens is written to the log as well. Escape or the close button ends
// the program.
#include <Morvane.hpp>

void Main()
{
	using namespace qrv;

	Window::SetTitle(U"Morvane example: the desktop");
	Scene::SetBackground(ColorF{ 0.93, 0.93, 0.9 });

	const Font font{ 18 };
	const ColorF ink{ 0.15, 0.15, 0.2 };
	const auto log = [](const String& text) { LogToEngine(LogLevel::Info, text); };

	// Dropped text is accepted as well as dropped files.
	DragDrop::AcceptText(true);

	String pasted = U"(nothing pasted yet: press V)";
	String toastState = U"(press T)";
	ToastNotificationID toast = -1;
	Array<String> dropped;
	bool fullscreen = false;

	Image swatch{ 32, 32, Color{ 40, 120, 200 } };
	Circle{ 16, 16, 10 }.paint(swatch, Color{ 250, 200, 40 });
	const Texture swatchTexture{ swatch };

	while (System::Update())
	{
		// Clipboard: text and an image go out; text comes back in.
		// Each copy replaces what the clipboard held, as it does in every other program.
		if (KeyC.down())
		{
			Clipboard::SetText(U"Copied from Morvane");
			log(U"Copied: Copied from Morvane");
		}
		if (KeyI.down())
		{
			Clipboard::SetImage(swatch);
			log(U"Copied a 32 x 32 image");
		}
		if (KeyV.down())
		{
			if (String text; Clipboard::GetText(text))
			{
				pasted = text;
				log(U"Pasted: " + text);
			}
			else
			{
				pasted = U"(the clipboard holds no text)";
				log(U"Pasted nothing: the clipboard holds no text");
			}
		}

		// Drag and drop: what was dropped this frame, with the scene position it landed at.
		if (DragDrop::HasNewFilePaths())
		{
			for (const DroppedFilePath& file : DragDrop::GetDroppedFilePaths())
			{
				dropped << Fmt(U"file {} at ({}, {})", file.path, file.pos.x, file.pos.y);
				log(U"Dropped " + dropped.back());
			}
		}
		if (DragDrop::HasNewText())
		{
			for (const DroppedText& text : DragDrop::GetDroppedText())
			{
				dropped << Fmt(U"text \"{}\" at ({}, {})", text.text, text.pos.x, text.pos.y);
				log(U"Dropped " + dropped.back());
			}
		}
		if (const auto over = DragDrop::DragOver())
		{
			Circle{ over->cursorPos, 30 }.drawFrame(4, Palette::Orange);
		}

		// A toast, where the system shows them; its state is followed every frame.
		if (KeyT.down())
		{
			ToastNotificationItem item;
			item.title = U"Morvane";
			item.message = U"A toast from the desktop example";
			toast = ToastNotification::Show(item);
		}
		if (toast >= 0)
		{
			toastState = Fmt(U"toast {}: state {}", toast, static_cast<int32>(ToastNotification::GetState(toast)));
		}

		// Full screen on and off.
		if (KeyF11.down())
		{
			fullscreen = not fullscreen;
			Window::SetFullscreen(fullscreen);
			log(fullscreen ? U"Full screen on" : U"Full screen off");
		}

		font(U"Clipboard (C copies a text, I this image, V pastes text)").draw(Vec2{ 30, 20 }, ink);
		swatchTexture.draw(560, 18);
		font(pasted).draw(Vec2{ 50, 50 }, ColorF{ 0.2, 0.4, 0.8 });
		font(U"Drag and drop (drop files or text on the window)").draw(Vec2{ 30, 110 }, ink);
		RectF{ 30, 140, 740, 200 }.drawFrame(2, ColorF{ 0.6 });
		for (size_t i = 0; i < dropped.size(); ++i)
		{
			font(dropped[i]).draw(Vec2{ 45, 150 + 28.0 * static_cast<double>(i % 7) }, ink);
		}
		font(Fmt(U"Toast (T): {}", ToastNotification::IsAvailable() ? U"available" : U"not available here")).draw(Vec2{ 30, 370 }, ink);
		font(toastState).draw(Vec2{ 50, 400 }, ColorF{ 0.2, 0.4, 0.8 });
		font(Fmt(U"Full screen (F11): {}, window {} x {}", fullscreen ? U"on" : U"off", Scene::Width(), Scene::Height())).draw(Vec2{ 30, 460 }, ink);
	}
}
