// 2D drawing with render states, a camera and a render target. A small scene is drawn into a
// 100 x 75 render texture once a frame, then shown twice: scaled up with the nearest-pixel
// sampler (crisp pixels) and with the linear one (smooth). Glowing circles are drawn with an
// additive blend. The right half is a world seen through a Camera2D that slowly zooms and pans
// (the arrow keys and the wheel move it too). Escape or the close button ends the program.
#include <Morvane.hpp>

void Main()
{
	using namespace qrv;

	Window::SetTitle(U"Morvane example: 2D drawing");
	Scene::SetBackground(ColorF{ 0.05, 0.05, 0.1 });

	const Font font{ 16 };

	// A render texture, cleared to an opaque colour below, since the 2D blend keeps the
	// destination's alpha.
	const RenderTexture target = RenderTexture::Create(Point{ 100, 75 }, TextureFormat::R8G8B8A8_Unorm);

	// Additive blending: the source colour times its alpha is added to what is there.
	// (The default 2D state is the same word with "inverse source alpha" as the destination factor.)
	constexpr BlendState Additive{ 0x220E222Fu };

	Camera2D camera{ Vec2{ 0, 0 }, 1.0, CameraControl::Keyboard };

	while (System::Update())
	{
		const double t = Scene::FrameCount() / 60.0;

		// Into the render target: a little scene of its own.
		target.clear(ColorF{ 0.1, 0.15, 0.3, 1.0 });
		{
			const RenderTargetScope2D into{ target };
			Rect{ 0, 55, 100, 20 }.draw(ColorF{ 0.2, 0.5, 0.2 });
			Circle{ 50 + 30 * std::cos(t), 30, 11 }.draw(Palette::Orange);
			Triangle{ Vec2{ 15, 55 }, Vec2{ 30, 20 }, Vec2{ 45, 55 } }.draw(ColorF{ 0.8, 0.8, 0.9 });
		}

		// The same texture twice: the sampler state decides how it is magnified.
		{
			const ScopedRenderStates2D nearest{ SamplerState{ SamplerState::ClampNearest } };
			target.scaled(3.6).draw(20, 40);
		}
		{
			const ScopedRenderStates2D linear{ SamplerState{ SamplerState::ClampLinear } };
			target.scaled(3.6).draw(20, 330);
		}
		font(U"ClampNearest sampler").draw(Vec2{ 20, 15 }, Palette::White);
		font(U"ClampLinear sampler").draw(Vec2{ 20, 305 }, Palette::White);

		// The camera: everything drawn under its transformer is in world coordinates.
		camera.setTargetScale(1.0 + 0.4 * std::sin(t));
		// The camera sees through a viewport on the right: it centres on that size, not the scene's.
		const Point view{ 380, 600 };
		camera.update(1.0 / 60.0, view);
		{
			const ScopedViewport2D right{ Rect{ Point{ 420, 0 }, view } };
			const Transformer2D world{ camera.getMat3x2(view) };
			for (int32 y = -5; y <= 5; ++y)
			{
				for (int32 x = -5; x <= 5; ++x)
				{
					Rect{ x * 60, y * 60, 58 }.draw(((x + y) % 2) ? ColorF{ 0.25, 0.25, 0.35 } : ColorF{ 0.35, 0.35, 0.45 });
				}
			}

			// Additive circles: where they overlap the colours add up to white.
			const ScopedRenderStates2D glow{ Additive, Graphics2D::GetRasterizerState(), Graphics2D::GetSamplerState(ShaderStage::Pixel, 0) };
			Circle{ Vec2{ -40, -20 }, 80 }.draw(ColorF{ 1.0, 0.2, 0.2, 0.8 });
			Circle{ Vec2{ 40, -20 }, 80 }.draw(ColorF{ 0.2, 1.0, 0.2, 0.8 });
			Circle{ Vec2{ 0, 50 }, 80 }.draw(ColorF{ 0.2, 0.2, 1.0, 0.8 });
		}
		font(Fmt(U"Camera2D, scale {:.2f}, additive blend", camera.getScale())).draw(Vec2{ 430, 570 }, Palette::White);
	}
}
