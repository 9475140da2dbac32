// CTexture_Null: the texture component of the headless back end. It holds nothing: every creation
// returns the null id and every query a zero value.
#pragma once
#include "graphics/detail/IMorvaneTexture.hpp"

namespace qrv
{
	// Keeps no state at all, so the answers never depend on earlier calls: an id returned by a
	// creation method has no size, format or depth to query afterwards.
	class CTexture_Null : public IMorvaneTexture
	{
	public:
		void updateAsyncTextureLoad(size_t) override {}

		[[nodiscard]] size_t getTextureCount() const override { return 0; }

		// The pixels and mip levels are ignored, so even a valid image yields id 0.
		[[nodiscard]] TextureID create(const Image&, const Array<Image>&, TextureDesc) override { return 0; }

		[[nodiscard]] TextureID create(const Image&, TextureDesc) override { return 0; }

		[[nodiscard]] TextureID createDynamic(const Point&, const ColorF&, const TextureFormat&, TextureDesc) override { return 0; }

		[[nodiscard]] TextureID createDynamic(const Point&, const void*, uint32, const TextureFormat&, TextureDesc) override { return 0; }

		[[nodiscard]] TextureID createRT(const Grid<Float4>&, bool, bool) override { return 0; }

		[[nodiscard]] TextureID createRT(const Grid<Float2>&, bool, bool) override { return 0; }

		[[nodiscard]] TextureID createRT(const Grid<float>&, bool, bool) override { return 0; }

		[[nodiscard]] TextureID createRT(const Image&, bool, bool) override { return 0; }

		// Id 0 is also the answer for render targets, whatever size, format or flags are asked
		// for.
		[[nodiscard]] TextureID createRT(const Point&, const TextureFormat&, bool, bool) override { return 0; }

		[[nodiscard]] TextureID createMSRT(const Point&, const TextureFormat&, bool, bool) override { return 0; }

		// Accepts any id, including the 0 that the creation methods return, and has nothing to
		// free.
		void release(TextureID) override {}

		[[nodiscard]] Point getSize(TextureID) override { return{ 0, 0 }; }

		[[nodiscard]] TextureDesc getDesc(TextureID) override { return TextureDesc::Unmipped; }

		[[nodiscard]] TextureFormat getFormat(TextureID) override { return TextureFormat::Unknown; }

		[[nodiscard]] bool hasDepth(TextureID) override { return false; }

		// The fill methods report false because no pixel is written; a caller that checks the
		// result sees a failed update here, unlike the headless constant buffer, whose update
		// reports true.
		bool fill(TextureID, const void*, uint32, bool) override { return false; }

		bool fill(TextureID, const ColorF&, bool) override { return false; }

		bool fillRegion(TextureID, const void*, uint32, const Rect&, bool) override { return false; }

		bool fillRegion(TextureID, const ColorF&, const Rect&) override { return false; }

		void clearRT(TextureID, const ColorF&) override {}

		void generateMips(TextureID) override {}

		// The readRT methods leave the output argument exactly as it was passed, neither resized
		// nor cleared, so old contents remain in it.
		void readRT(TextureID, Grid<Float4>&) override {}

		void readRT(TextureID, Grid<Float2>&) override {}

		void readRT(TextureID, Grid<float>&) override {}

		void readRT(TextureID, Image&) override {}

		void resolveMSRT(TextureID) override {}
	};
}
