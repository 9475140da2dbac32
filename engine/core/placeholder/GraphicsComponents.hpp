// Interfaces of the engine/graphics components, reduced to what start-up and the frame call.
// engine/graphics replaces them with its own (and deletes this file and its .cpp).
#pragma once
#include "base/StringView.hpp"
#include "core/EngineInstance.hpp"
#include "core/EngineOption.hpp"
#include "geometry/Point.hpp"

namespace qrv
{
	/// The screen-capture component (slot 10).
	class IMorvaneScreenCapture : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneScreenCapture> Create();

		virtual ~IMorvaneScreenCapture() = default;

		virtual void init() = 0;

		virtual void update() = 0;
	};

	/// The shader component (slot 14).
	class IMorvaneShader : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneShader> Create();

		virtual ~IMorvaneShader() = default;

		virtual void init() = 0;
	};

	/// The texture component (slot 15).
	class IMorvaneTexture : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneTexture> Create();

		virtual ~IMorvaneTexture() = default;

		virtual void init() = 0;

		[[nodiscard]]
		virtual size_t getTextureCount() const = 0;
	};

	/// The renderer back end (slot 16).
	class IMorvaneRenderer : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneRenderer> Create();

		virtual ~IMorvaneRenderer() = default;

		[[nodiscard]]
		virtual EngineOption::Renderer getRendererType() const = 0;

		virtual void init() = 0;

		/// "D3D11", "OpenGL" or "Null".
		[[nodiscard]]
		virtual StringView getName() const = 0;

		virtual void beginFrame() = 0;

		virtual void flush() = 0;

		[[nodiscard]]
		virtual bool present() = 0;

		virtual void setSceneBufferSize(Point size) = 0;

		[[nodiscard]]
		virtual Point getSceneBufferSize() const = 0;
	};

	namespace detail
	{
		/// The Direct3D 11 renderer's second initialisation (device, swap chain, textures,
		/// shaders, meshes), run on a start-up task. Throws EngineError.
		[[nodiscard]]
		bool InitRendererDevice();
	}
}
