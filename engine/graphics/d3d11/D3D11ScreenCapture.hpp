// D3D11ScreenCapture: copies the single-sample scene texture into an Image through a staging
// texture of the scene's size (rebuilt only when the size changes). Row 0 of the Image is the top.
#pragma once
#include "image/Image.hpp"
#include "platform/d3d11/D3D11.hpp"

namespace qrv
{
	class D3D11Device;

	class D3D11ScreenCapture
	{
	public:
		explicit D3D11ScreenCapture(const D3D11Device& device);

		D3D11ScreenCapture(d3d11::ID3D11Device* device, d3d11::ID3D11DeviceContext* context);

		/// False when the staging texture cannot be made or mapped; the Image then keeps its last
		/// pixels (and, when the size changed, its old size).
		bool capture(d3d11::ID3D11Texture2D* texture, Point size);

		[[nodiscard]] const Image& getImage() const noexcept { return m_image; }

	private:
		d3d11::ID3D11Device* m_device;
		d3d11::ID3D11DeviceContext* m_context;
		Image m_image;
		d3d11::ComPtr<d3d11::ID3D11Texture2D> m_staging;
	};
}
